// Shared ground for the exchange tests: a recipe book in a scratch data directory,
// opened as the program opens it but without a screen, so the exports and imports
// can be called as the shell calls them; files of the data directory written and
// read back byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "../recipes/recipe_program_support.h"
#include "exchange/exchange_messages.h"

// How a failing comparison shows a message.
void PrintTo(const ExchangeMessage& message, std::ostream* out);

class ExchangeTest : public RecipeProgramTest {
 protected:
  void TearDown() override;

  // Writes `recipes` into the tables, then opens the database (OpenQUAF) with an
  // empty recipe list in sort order `sortOrder`.
  void OpenBook(const std::vector<TestRecipe>& recipes, int sortOrder = 0);
  // The bytes of file `name` of the data directory; empty when there is none.
  std::string Bytes(const std::string& name) const;
  // The bytes of record `number` (1 is the placeholder) of QUAFRCP.DBF as on disk.
  std::string RecordBytes(int number) const;
  // The list texts of RcpList, in list order.
  std::vector<std::string> ListTexts() const;
};

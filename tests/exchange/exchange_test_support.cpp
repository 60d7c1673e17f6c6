/*
 * Sets up a recipe book on disk, opens it without a screen, and reads back what the exports and
 * imports left in the files and the list. RcpList and SortOrder are globals, so ListTexts() needs
 * OpenBook() first, and the teardown frees the list and resets the order before the base class
 * cleans up.
 */
#include "exchange_test_support.h"

#include "app/history.h"
#include "db/open_quaf.h"
#include "recipes/recipe_list.h"

void PrintTo(const ExchangeMessage& message, std::ostream* out) {
  *out << (message.Error ? "error \"" : "notice \"") << message.Text << "\"";
}

void ExchangeTest::TearDown() {
  FreeRecipeList();
  SortOrder = 0;
  RecipeProgramTest::TearDown();
}

void ExchangeTest::OpenBook(const std::vector<TestRecipe>& recipes, int sortOrder) {
  Seed(recipes);
  OpenQUAF();
  CreateRecipeList(100);
  SortOrder = static_cast<std::int16_t>(sortOrder);
}

std::string ExchangeTest::Bytes(const std::string& name) const {
  return ReadBytes(dir / name);
}

std::string ExchangeTest::RecordBytes(int number) const {
  const std::string table = Bytes("QUAFRCP.DBF");
  // A DBF header holds its own length in bytes 8 and 9 and the record length in bytes 10 and 11,
  // low byte first. Record 1 starts right after the header.
  const std::size_t headerLength = static_cast<unsigned char>(table[8]) | static_cast<unsigned char>(table[9])
                                                                              << 8;
  const std::size_t recordLength =
      static_cast<unsigned char>(table[10]) | static_cast<unsigned char>(table[11]) << 8;
  return table.substr(headerLength + static_cast<std::size_t>(number - 1) * recordLength, recordLength);
}

std::vector<std::string> ExchangeTest::ListTexts() const {
  std::vector<std::string> texts;
  for (int i = 0; i < RcpList->GetCount(); ++i) texts.emplace_back(RcpList->Entry(i)->RcpName());
  return texts;
}

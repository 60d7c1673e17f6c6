// Shared ground for the recipe program tests: the real application on the virtual
// terminal in a scratch data directory (QuafAppTest), recipes and their log entries
// put into the tables before a run, the recipe table read back after it (fields,
// text and the memo file's bytes), and the keys a user presses.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "../shell/quaf_app_support.h"
#include "db/records.h"

// A recipe as a test writes it and reads it back.
struct TestRecipe {
  std::int32_t Id = 0;
  std::string Name;
  std::string Category;
  std::string Method;
  double StartingGravity = 0;
  double FinishingGravity = 0;
  double Gallons = 0;
  std::int32_t Weeks = 0;
  std::vector<std::string> Text;  // the memo's lines; none for no text

  friend bool operator==(const TestRecipe&, const TestRecipe&) = default;
};
// How a failing comparison shows a recipe.
void PrintTo(const TestRecipe& recipe, std::ostream* out);

class RecipeProgramTest : public QuafAppTest {
 protected:
  // Writes `recipes` (and, for each of `logOf`, a log entry of that recipe with a
  // hop addition and a tasting) into the tables of the data directory before the
  // application starts; the history file is left alone.
  void Seed(const std::vector<TestRecipe>& recipes, const std::vector<std::int32_t>& logOf = {});
  // After the run: the tables opened again (OpenQUAF), for the readers below.
  void Reopen();
  // The recipes not marked deleted, in identifier order, the placeholder left out.
  std::vector<TestRecipe> Recipes();
  // The memo reference of recipe `id` (0 for none) and the memo file's bytes from
  // that block to the text's end mark, included.
  std::int32_t MemoBlock(std::int32_t id);
  std::string MemoBytes(std::int32_t block);
  // How many records of each table other than recipes are not marked deleted.
  int LiveRecords(int area);

  // Keys: the About box answered; a text typed (CR for Enter); a menu entry chosen
  // by the menu's Alt-letter and the entry's letter.
  void PastAbout() { terminal.AddKey(kbEnter); }
  void Type(std::string_view text);
  void Menu(std::uint16_t altKey, char entry);
  void Quit() { terminal.AddKey(kbAltX); }

  // The snapshot taken `index`-th (from 0), and its rows `top` to `bottom`.
  const TTestQuafApp::Snapshot& Shot(std::size_t index) const { return app->Snapshots.at(index); }
  std::string Rows(std::size_t index, int top, int bottom) const { return Shot(index).Rows(top, bottom); }
  // The words inside the message box of a snapshot (40 x 9, centred on the
  // desktop), its buttons' titles included, joined by blanks.
  std::string BoxText(std::size_t index) const;
  // Whether any row of snapshot `index` contains `text`.
  bool Shows(std::size_t index, std::string_view text) const;
  // How many times `text` came onto the screen in the frames shown so far.
  int TimesShown(std::string_view text) const;
  // Writes `bytes` to file `name` of the data directory and returns its path.
  std::string WriteFile(const std::string& name, std::string_view bytes) const;
};

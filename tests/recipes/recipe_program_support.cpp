/*
 * Fills the tables before a test's run, queues the keys for it, and afterwards reads back the
 * tables, the memo file and the recorded screens. Seed opens and closes the tables itself, so it
 * belongs before the application starts, while Recipes, MemoBlock and LiveRecords need them open,
 * as Reopen leaves them. These readers change the kit's selected table, its order and its current
 * record, so each one selects what it needs first. MemoBytes goes to the file itself, past the
 * kit.
 */
#include "recipe_program_support.h"

#include <fstream>
#include <sstream>

#include "app/memo_text_lines.h"
#include "app/text_utils.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/open_quaf.h"

// GoogleTest finds this function through the argument's namespace, so it has to stay in the same
// one as TestRecipe.
void PrintTo(const TestRecipe& recipe, std::ostream* out) {
  *out << "{" << recipe.Id << ", \"" << recipe.Name << "\", \"" << recipe.Category << "\", \""
       << recipe.Method << "\", " << recipe.StartingGravity << ", " << recipe.FinishingGravity << ", "
       << recipe.Gallons << ", " << recipe.Weeks << ", {";
  for (const std::string& line : recipe.Text) *out << "\"" << line << "\" ";
  *out << "}}";
}

void RecipeProgramTest::Seed(const std::vector<TestRecipe>& recipes, const std::vector<std::int32_t>& logOf) {
  OpenQUAF();
  kit::Select(dbQUAFRCP);
  for (const TestRecipe& recipe : recipes) {
    kit::ClearRecord();
    QUAFRCP._ID_RCP = recipe.Id;
    QUAFRCP._NAM_RCP = Fill(recipe.Name, 50);
    QUAFRCP._CAT_RCP = Fill(recipe.Category, 15);
    QUAFRCP._TXT_METHOD = Fill(recipe.Method, 15);
    QUAFRCP._AVG_SG = recipe.StartingGravity;
    QUAFRCP._AVG_FG = recipe.FinishingGravity;
    QUAFRCP._QTY_RCP = recipe.Gallons;
    QUAFRCP._TME_AGE_WK = recipe.Weeks;
    // The memo is written before Append so that the appended record already holds its block
    // reference.
    if (!recipe.Text.empty()) WriteMemoLines(QUAFRCP._TXT_RCP, recipe.Text);
    kit::Append();
  }
  std::int32_t logId = 0;
  // Log identifiers count up from 1: a logOf of {3, 3} gives logs 1 and 2, both of recipe 3, each
  // with its own hop and tasting. Every pass selects the log table again because the one before
  // ended on the tastings.
  for (std::int32_t recipeId : logOf) {
    ++logId;
    kit::Select(dbQUAFLOG);
    kit::ClearRecord();
    QUAFLOG._ID_LOG = logId;
    QUAFLOG._ID_RCP = recipeId;
    QUAFLOG._DTE_ST = "07/04/1993";
    kit::Append();
    kit::Select(dbQUAFHOP);
    kit::ClearRecord();
    QUAFHOP._ID_LOG = logId;
    QUAFHOP._NAM_HOP = "Cascade";
    QUAFHOP._TME_BOIL = 60;
    kit::Append();
    kit::Select(dbQUAFTST);
    kit::ClearRecord();
    QUAFTST._ID_LOG = logId;
    QUAFTST._NUM_TASTE = 1;
    kit::Append();
  }
  CloseQUAF();
  ResetKit();
}

void RecipeProgramTest::Reopen() {
  OpenQUAF();
}

std::vector<TestRecipe> RecipeProgramTest::Recipes() {
  std::vector<TestRecipe> recipes;
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) {
    if (QUAFRCP._ID_RCP == 0) continue;
    TestRecipe recipe;
    recipe.Id = QUAFRCP._ID_RCP;
    recipe.Name = Trim(QUAFRCP._NAM_RCP.View());
    recipe.Category = Trim(QUAFRCP._CAT_RCP.View());
    recipe.Method = Trim(QUAFRCP._TXT_METHOD.View());
    recipe.StartingGravity = QUAFRCP._AVG_SG;
    recipe.FinishingGravity = QUAFRCP._AVG_FG;
    recipe.Gallons = QUAFRCP._QTY_RCP;
    recipe.Weeks = QUAFRCP._TME_AGE_WK;
    recipe.Text = ReadMemoLines(QUAFRCP._TXT_RCP);
    recipes.push_back(recipe);
  }
  return recipes;
}

std::int32_t RecipeProgramTest::MemoBlock(std::int32_t id) {
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  kit::Find(kit::SInteger(id, 5));
  // -1 marks a recipe that was not found, which keeps it apart from 0, a recipe without text.
  return kit::Found ? QUAFRCP._TXT_RCP.Block : -1;
}

std::string RecipeProgramTest::MemoBytes(std::int32_t block) {
  std::ifstream file(dir / "QUAFRCP.DBT", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  const std::string all = bytes.str();
  // Blocks are 512 bytes, so block 3 starts at byte 1536. A start past the end of the file, which
  // is also where -1 from MemoBlock leads, gives an empty string; a text without its 0x1A mark is
  // returned up to the end of the file.
  const std::size_t start = static_cast<std::size_t>(block) * 512;
  if (start >= all.size()) return {};
  const std::size_t end = all.find('\x1A', start);
  return all.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
}

int RecipeProgramTest::LiveRecords(int area) {
  kit::Select(area);
  kit::Set_Order_To(1);
  int count = 0;
  for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) ++count;
  return count;
}

void RecipeProgramTest::Type(std::string_view text) {
  for (char ch : text) {
    if (ch == '\r') {
      terminal.AddKey(kbEnter);
    } else {
      terminal.AddText(std::string_view(&ch, 1));
    }
  }
}

void RecipeProgramTest::Menu(std::uint16_t altKey, char entry) {
  terminal.AddKey(altKey);
  terminal.AddText(std::string_view(&entry, 1));
}

std::string RecipeProgramTest::BoxText(std::size_t index) const {
  // The region is 38 x 7, the box without its frame. Reading word by word joins a message wrapped
  // over several rows into one line.
  std::istringstream rows(Shot(index).Region(21, 9, 58, 15));
  std::string word;
  std::string text;
  while (rows >> word) {
    // The buttons' shadows are not words.
    if (word.find_first_not_of("\xE2\x96\x84\x80") == std::string::npos) continue;
    text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

bool RecipeProgramTest::Shows(std::size_t index, std::string_view text) const {
  return Shot(index).Screen.find(text) != std::string::npos;
}

int RecipeProgramTest::TimesShown(std::string_view text) const {
  int times = 0;
  bool shown = false;
  for (const std::string& frame : record.Frames) {
    const bool now = frame.find(text) != std::string::npos;
    // Only a change from absent to present counts: absent, present, present, absent, present makes
    // 2. A text already in the first frame counts once.
    if (now && !shown) ++times;
    shown = now;
  }
  return times;
}

std::string RecipeProgramTest::WriteFile(const std::string& name, std::string_view bytes) const {
  const std::string path = dir / name;
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

/*
 * Generates four related tables and their indexes from record numbers. Random fields come from a
 * `Dice` seeded with a kind and the record's number, so a recipe can be made again without
 * replaying the ones before it. `WriteLargeSet` fills the tables one after another, each in its
 * own work area, then builds the indexes and closes everything. The writing and the opening
 * functions find the files through `QUAFPath`, which has to be set first.
 */
#include "large_set_support.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "bench_support.h"
#include "db/create_tables.h"
#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "quaf_indexes_support.h"

namespace {

// A small deterministic generator seeded from a record's kind and number.
class Dice {
 public:
  Dice(std::uint64_t kind, std::uint64_t number) : state_(kind * 0x9E3779B97F4A7C15ULL + number) {}
  // 0 to n - 1.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }

 private:
  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

// The name has a kind apart from the fields and the text, so `RecipeName` can give it again
// without drawing anything else.
enum Kind : std::uint64_t { kRecipeName = 1, kRecipeFields, kRecipeText, kLog, kHop, kTasting };

constexpr std::string_view kAdjectives[] = {"Amber", "Golden", "Dark",  "Hoppy", "Smoky", "Spiced",
                                            "Old",   "Wild",   "Royal", "Misty", "Red",   "Black"};
constexpr std::string_view kStyles[] = {"Ale",    "Stout",  "Porter", "Lager", "Bock",       "Pilsner",
                                        "Weizen", "Saison", "Bitter", "Mild",  "Barleywine", "Kolsch"};
constexpr std::string_view kMethods[] = {"All Grain", "Extract", "Partial Mash"};
constexpr std::string_view kWords[] = {
    "mash", "grain", "boil",  "wort",    "yeast",  "hops",   "malt",    "crystal", "chocolate", "pitch",
    "cool", "rack",  "prime", "bottle",  "sparge", "rest",   "minutes", "degrees", "ounces",    "pounds",
    "add",  "stir",  "steep", "gallons", "clear",  "bitter", "aroma",   "finish",  "carboy",    "airlock"};
constexpr std::string_view kJudges[] = {"Ann Miller", "Bob Hansen", "Carla Diaz", "Dan Okafor", "Eve Larsen"};

std::string Words(Dice& dice, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += kWords[dice.Below(std::size(kWords))];
  }
  return text;
}

std::vector<std::string> Lines(Dice& dice, int low, int high) {
  std::vector<std::string> lines(static_cast<std::size_t>(dice.Between(low, high)));
  for (std::string& line : lines) line = Words(dice, dice.Between(3, 10));
  return lines;
}

// Days stop at 28, so every month and year gives a valid date. The parts are drawn in separate
// statements, which fixes the order of the draws, then joined as year, month, day: 5 March 1994
// becomes 19940305.
std::string Date(Dice& dice) {
  const int month = dice.Between(1, 12);
  const int day = dice.Between(1, 28);
  const int year = dice.Between(1990, 2024);
  char stored[16];
  std::snprintf(stored, sizeof stored, "%04d%02d%02d", year, month, day);
  return kit::DateFromStored(stored);
}

// Ten names with a rising suffix: 0 is "Cascade 1", 10 is "Cascade 2" and 37 is "Nugget 4", so
// different numbers from 0 up never share a name.
std::string HopVariety(int number) {
  static constexpr std::string_view kHops[] = {"Cascade",  "Hallertau", "Fuggle", "Saaz",    "Centennial",
                                               "Goldings", "Tettnang",  "Nugget", "Chinook", "Willamette"};
  return std::string(kHops[number % 10]) + " " + std::to_string(number / 10 + 1);
}

// Writes `lines` as the text of the memo member through `text` (already assigned).
void StoreText(kit::MemoText& text, const std::vector<std::string>& lines) {
  text.Rewrite();
  for (const std::string& line : lines) text.WriteLn(line);
  text.Close();
}

void WriteRecipes(int count) {
  kit::Select(dbQUAFRCP);
  CreateQUAFRCP();
  kit::Use(QUAFPath + "QUAFRCP", QUAFRCP);
  kit::ClearRecord();
  kit::Append();  // the placeholder
  for (int id = 1; id <= count; ++id) {
    FillRecipe(id);
    AppendRecipeWithText(RecipeText(id));
  }
}

void WriteLog(int count, int recipes) {
  kit::Select(dbQUAFLOG);
  CreateQUAFLOG();
  kit::Use(QUAFPath + "QUAFLOG", QUAFLOG);
  kit::ClearRecord();
  kit::Append();
  kit::MemoText notes;
  // The stream is assigned once and rewritten for each entry; `StoreText` closes it before
  // `Append` adds the record.
  kit::AssignMemo(notes, QUAFLOG._TXT_LOG);
  for (int id = 1; id <= count; ++id) {
    Dice dice(kLog, static_cast<std::uint64_t>(id));
    kit::ClearRecord();
    QUAFLOG._ID_LOG = id;
    QUAFLOG._ID_RCP = dice.Between(1, recipes);
    QUAFLOG._DTE_ST = Date(dice);
    QUAFLOG._DTE_END = Date(dice);
    // Runs from 1.030 to 1.089, while the end value below runs from 1.004 to 1.018 and so is
    // always the lower one.
    QUAFLOG._ST_GRAV = 1.030 + dice.Below(60) / 1000.0;
    QUAFLOG._END_GRAV = 1.004 + dice.Below(15) / 1000.0;
    QUAFLOG._QTY_HOP_IB = dice.Below(800) / 10.0;
    StoreText(notes, Lines(dice, 1, 8));
    kit::Append();
  }
}

void WriteHops(int varieties, int records, int logEntries) {
  kit::Select(dbQUAFHOP);
  CreateQUAFHOP();
  kit::Use(QUAFPath + "QUAFHOP", QUAFHOP);
  kit::ClearRecord();
  kit::Append();
  for (int number = 0; number < varieties; ++number) {
    kit::ClearRecord();
    QUAFHOP._NAM_HOP = HopVariety(number);
    QUAFHOP._QTY_AAU = 2.0 + number % 12;
    kit::Append();
  }
  static constexpr int kBoilTimes[] = {60, 45, 30, 15, 5, 0};
  // `records` counts the placeholder and the varieties too: 150,000 less 1 and 100 leaves 149,899.
  // If nothing is left, the loop does not run, so the division in it never meets a zero.
  const int additions = records - 1 - varieties;
  for (int i = 0; i < additions; ++i) {
    Dice dice(kHop, static_cast<std::uint64_t>(i));
    kit::ClearRecord();
    // Spreads the additions evenly and in rising order over the log, about three an entry: the
    // first goes to entry 1, the last (i = 149,898) to entry 50,000. The product reaches about 7.5
    // billion, so it needs `long long`.
    QUAFHOP._ID_LOG = 1 + static_cast<int>(static_cast<long long>(i) * logEntries / additions);
    QUAFHOP._NAM_HOP = HopVariety(dice.Below(varieties));
    QUAFHOP._QTY_AAU = dice.Between(20, 150) / 10.0;
    QUAFHOP._QTY_OZ = dice.Between(25, 300) / 100.0;
    QUAFHOP._TME_BOIL = kBoilTimes[dice.Below(6)];
    kit::Append();
  }
}

void WriteTastings(int count, int logEntries) {
  kit::Select(dbQUAFTST);
  CreateQUAFTST();
  kit::Use(QUAFPath + "QUAFTST", QUAFTST);
  kit::ClearRecord();
  kit::Append();
  kit::MemoText comments;
  kit::AssignMemo(comments, QUAFTST._TXT_NOTES);
  for (int i = 0; i < count; ++i) {
    Dice dice(kTasting, static_cast<std::uint64_t>(i));
    kit::ClearRecord();
    // Tastings 0 and 1 go to entry 1, 2 and 3 to entry 5, and the last pair of 25,000 to entry
    // 49,997. The remainder matters only for larger counts, where it brings the number back into
    // the log.
    QUAFTST._ID_LOG = 1 + (i / 2 * 4) % logEntries;  // two tastings of every fourth entry
    QUAFTST._NUM_TASTE = 1 + i % 2;
    QUAFTST._NAM_JUDGE = kJudges[dice.Below(std::size(kJudges))];
    QUAFTST._DTE_TASTE = Date(dice);
    QUAFTST._CDE_CLAR = dice.Between(1, 4);
    QUAFTST._CDE_HEAD = dice.Between(1, 3);
    QUAFTST._CDE_AROMA = dice.Between(1, 8);
    QUAFTST._CDE_BAL = dice.Between(1, 10);
    QUAFTST._CDE_AFTER = dice.Between(1, 5);
    QUAFTST._CDE_BUBBLE = dice.Between(1, 5);
    QUAFTST._CDE_BODY = dice.Between(1, 5);
    QUAFTST._CDE_DRINK = dice.Between(1, 10);
    StoreText(comments, Lines(dice, 1, 4));
    kit::Append();
  }
}

}  // namespace

// The number at the end makes the name unique. The longest pair of words, such as "Golden
// Barleywine", takes 17 characters, so after a blank five digits end at 23, within the first 25.
std::string RecipeName(int id) {
  Dice dice(kRecipeName, static_cast<std::uint64_t>(id));
  return std::string(kAdjectives[dice.Below(std::size(kAdjectives))]) + " " +
         std::string(kStyles[dice.Below(std::size(kStyles))]) + " " + std::to_string(id);
}

void FillRecipe(int id) {
  Dice dice(kRecipeFields, static_cast<std::uint64_t>(id));
  kit::ClearRecord();
  QUAFRCP._ID_RCP = id;
  QUAFRCP._NAM_RCP = RecipeName(id);
  QUAFRCP._CAT_RCP = kStyles[dice.Below(std::size(kStyles))];
  QUAFRCP._QTY_RCP = dice.Between(10, 150) / 10.0;
  QUAFRCP._TME_AGE_WK = dice.Between(1, 12);
  QUAFRCP._TXT_METHOD = kMethods[dice.Below(std::size(kMethods))];
  QUAFRCP._AVG_SG = 1.030 + dice.Below(70) / 1000.0;
  QUAFRCP._AVG_FG = 1.005 + dice.Below(15) / 1000.0;
}

std::vector<std::string> RecipeText(int id) {
  Dice dice(kRecipeText, static_cast<std::uint64_t>(id));
  return Lines(dice, 10, 60);
}

void AppendRecipeWithText(const std::vector<std::string>& lines) {
  kit::MemoText text;
  kit::AssignMemo(text, QUAFRCP._TXT_RCP);
  StoreText(text, lines);
  kit::Append();
}

void WriteLargeSet(const LargeSetSize& size) {
  kit::Set_Century_On();
  WriteRecipes(size.Recipes);
  WriteLog(size.LogEntries, size.Recipes);
  WriteHops(size.HopVarieties, size.HopRecords, size.LogEntries);
  WriteTastings(size.Tastings, size.LogEntries);
  // Indexes are built only after all tables are filled, so the appends have none to maintain.
  // `Select` relies on the tables still being open in their work areas.
  for (const QuafIndex& index : kQuafIndexes) {
    kit::Select(index.Area);
    kit::MakeIndex(index.Key, QUAFPath + index.BuildSpec);
  }
  kit::CloseDatabases();
}

void UseLargeSetTables() {
  // Set here as well, because a set written in a child process leaves this process's settings as
  // they were.
  kit::Set_Century_On();
  kit::Select(dbQUAFRCP);
  kit::Use(QUAFPath + "QUAFRCP", QUAFRCP);
  kit::Select(dbQUAFLOG);
  kit::Use(QUAFPath + "QUAFLOG", QUAFLOG);
  kit::Select(dbQUAFHOP);
  kit::Use(QUAFPath + "QUAFHOP", QUAFHOP);
  kit::Select(dbQUAFTST);
  kit::Use(QUAFPath + "QUAFTST", QUAFTST);
}

void OpenLargeSet() {
  OpenQUAF();
  kit::Select(dbQUAFRCP);
}

// A kit error in `WriteLargeSet` ends only the child, so the benchmark gets false and can stop in
// its own way.
bool WriteLargeSetInChild(const LargeSetSize& size) {
  bool written = RunInChild([&] {
    WriteLargeSet(size);
    return 0;
  });
  if (!written) std::fprintf(stderr, "writing the large set failed\n");
  return written;
}

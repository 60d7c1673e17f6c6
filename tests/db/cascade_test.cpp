#include "db/cascade.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "db/kit/kit.h"
#include "db/kit/work_area.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "quaf_db_support.h"

namespace {

// Recipes 6, 7 and 8; recipe 7 has log entries 11 (started 1993) and 12 (1994), its
// neighbours one entry each; every entry has two hops and two tastings, except entry
// 20, which has hops and no tastings.
class CascadeTest : public QuafDbTest {
 protected:
  void SetUp() override {
    QuafDbTest::SetUp();
    OpenQUAF();
    AddRecipe(6, "Six");
    AddRecipe(7, "Seven");
    AddRecipe(8, "Eight");
    AddLog(10, 6, "05/01/1993");
    AddLog(11, 7, "05/01/1993");
    AddLog(12, 7, "05/01/1994");
    AddLog(13, 8, "05/01/1993");
    AddLog(20, 8, "06/01/1993");
    for (int log : {10, 11, 12, 13, 20}) {
      AddHop(log, "Cascade", 60);
      AddHop(log, "Hallertau", 5);
      if (log == 20) continue;
      AddTaste(log, 1);
      AddTaste(log, 2);
    }
  }

  // The deletion marks of a table, in record order.
  std::vector<bool> Marks(const char* table) { return StoredMarks(QUAFPath + table); }

  // Record numbers (1-based) of the records of each table, as appended above:
  // placeholder first.
  static std::vector<bool> Only(std::size_t count, std::initializer_list<std::size_t> marked) {
    std::vector<bool> marks(count, false);
    for (std::size_t n : marked) marks[n - 1] = true;
    return marks;
  }
};

TEST_F(CascadeTest, DeletingARecipeHidesItsEntriesTheirHopsAndTastingsAndNothingElse) {
  EXPECT_EQ(DeleteRcp(7), 0);
  EXPECT_EQ(Marks("QUAFRCP.DBF"), Only(4, {3}));
  EXPECT_EQ(Marks("QUAFLOG.DBF"), Only(6, {3, 4}));
  EXPECT_EQ(Marks("QUAFHOP.DBF"), Only(11, {4, 5, 6, 7}));
  EXPECT_EQ(Marks("QUAFTST.DBF"), Only(9, {4, 5, 6, 7}));

  // What it leaves behind: work area 2 current in order 2 after the recipe's entries,
  // work area 1 on the deleted recipe in order 1, areas 3 and 4 in order 1.
  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFLOG);
  EXPECT_EQ(kit::Area(dbQUAFLOG).ControllingOrder, 2);
  EXPECT_EQ(QUAFLOG._ID_RCP, 6) << "not on the entry after recipe 7's in order 2";
  EXPECT_EQ(kit::Area(dbQUAFRCP).ControllingOrder, 1);
  EXPECT_EQ(QUAFRCP._ID_RCP, 7);
  EXPECT_TRUE(QUAFRCP.Deleted);
  EXPECT_EQ(kit::Area(dbQUAFHOP).ControllingOrder, 1);
  EXPECT_EQ(kit::Area(dbQUAFTST).ControllingOrder, 1);
}

// The cascade marks the recipe, then for each log entry, newest first: the entry, its
// tastings, its hops. Filters on the hop and tasting areas, which the cascade's
// searches and walks call, note which of these groups are marked on disk at that
// moment: every note must show a beginning of that order, and together the notes must
// show each step of it.
TEST_F(CascadeTest, ARecipeCascadeMarksInItsOrder) {
  struct Group {
    const char* table;
    std::vector<std::size_t> records;  // 1-based
  };
  const Group order[] = {
      {"QUAFRCP.DBF", {3}}, {"QUAFLOG.DBF", {4}},    {"QUAFTST.DBF", {6, 7}}, {"QUAFHOP.DBF", {6, 7}},
      {"QUAFLOG.DBF", {3}}, {"QUAFTST.DBF", {4, 5}}, {"QUAFHOP.DBF", {4, 5}},
  };
  std::set<std::string> notes;  // per group: F all marked, P some, - none
  auto watch = [&] {
    std::string note;
    for (const Group& group : order) {
      std::vector<bool> marks = Marks(group.table);
      std::size_t marked = 0;
      for (std::size_t n : group.records) marked += marks[n - 1];
      note += marked == group.records.size() ? 'F' : marked > 0 ? 'P' : '-';
    }
    notes.insert(note);
    return true;
  };
  kit::Select(dbQUAFTST);
  kit::Set_Filter_To(watch);
  kit::Select(dbQUAFHOP);
  kit::Set_Filter_To(watch);

  EXPECT_EQ(DeleteRcp(7), 0);
  std::set<std::size_t> steps;
  for (const std::string& note : notes) {
    std::size_t full = note.find_first_not_of('F');
    std::size_t started =
        note.find_first_of('-') == std::string::npos ? note.size() : note.find_first_of('-');
    EXPECT_TRUE(full == std::string::npos ||
                (started - full <= 1 && note.find_first_not_of('-', started) == std::string::npos))
        << "marked out of order: " << note;
    steps.insert(started);
  }
  for (std::size_t step = 2; step <= 7; ++step)
    EXPECT_TRUE(steps.count(step)) << "no note after step " << step;
}

TEST_F(CascadeTest, DeletingALogEntryTakesItsHopsAndTastings) {
  EXPECT_EQ(DeleteLog(20), 0);  // hops, no tastings
  EXPECT_EQ(Marks("QUAFLOG.DBF"), Only(6, {6}));
  EXPECT_EQ(Marks("QUAFHOP.DBF"), Only(11, {10, 11}));
  EXPECT_EQ(Marks("QUAFTST.DBF"), Only(9, {}));
  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFLOG);
  EXPECT_EQ(kit::Area(dbQUAFLOG).ControllingOrder, 1);
  EXPECT_EQ(QUAFLOG._ID_LOG, 20) << "not left on the deleted entry";

  EXPECT_EQ(DeleteLog(11), 0);
  EXPECT_EQ(Marks("QUAFLOG.DBF"), Only(6, {3, 6}));
  EXPECT_EQ(Marks("QUAFHOP.DBF"), Only(11, {4, 5, 10, 11}));
  EXPECT_EQ(Marks("QUAFTST.DBF"), Only(9, {4, 5}));
}

TEST_F(CascadeTest, TheProceduresReportWhatTheyFound) {
  struct Case {
    const char* call;
    std::int16_t (*procedure)(std::int32_t);
    std::int32_t id;
    std::int16_t result;
  } cases[] = {
      {"DeleteAllTaste(20)", DeleteAllTaste, 20, -1}, {"DeleteAllTaste(13)", DeleteAllTaste, 13, 0},
      {"DeleteAllHops(99)", DeleteAllHops, 99, -1},   {"DeleteAllHops(13)", DeleteAllHops, 13, 0},
      {"DeleteLog(99)", DeleteLog, 99, -1},           {"DeleteAllLog(9)", DeleteAllLog, 9, -1},
      {"DeleteAllLog(6)", DeleteAllLog, 6, 0},        {"DeleteRcp(99)", DeleteRcp, 99, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.procedure(c.id), c.result) << c.call;
  EXPECT_EQ(Marks("QUAFRCP.DBF"), Only(4, {}));
  EXPECT_EQ(Marks("QUAFLOG.DBF"), Only(6, {2}));
  EXPECT_EQ(Marks("QUAFHOP.DBF"), Only(11, {2, 3, 8, 9}));
  EXPECT_EQ(Marks("QUAFTST.DBF"), Only(9, {2, 3, 8, 9}));
}

TEST_F(CascadeTest, ARecipeThatDoesNotExistLeavesEntriesCarryingItsIdentifierAlone) {
  AddLog(30, 9, "01/01/1995");  // an entry of recipe 9, which is not in the table
  EXPECT_EQ(DeleteRcp(9), -1);
  EXPECT_EQ(Marks("QUAFLOG.DBF"), Only(7, {}));
}

// The placeholders and the hop list carry identifier 0: no procedure touches them.
TEST_F(CascadeTest, IdentifierZeroIsRefusedAndTouchesNothing) {
  AddHop(0, "Cascade", 0);  // a hop list entry
  kit::Select(dbQUAFRCP);
  for (auto procedure : {DeleteAllTaste, DeleteAllHops, DeleteLog, DeleteAllLog, DeleteRcp}) {
    EXPECT_EQ(procedure(0), -1);
    EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFRCP) << "a refused call changed the work area";
  }
  for (const char* table : {"QUAFRCP.DBF", "QUAFLOG.DBF", "QUAFHOP.DBF", "QUAFTST.DBF"}) {
    std::vector<bool> marks = Marks(table);
    EXPECT_EQ(marks, std::vector<bool>(marks.size(), false)) << table;
  }
}

}  // namespace

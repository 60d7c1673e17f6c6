// The hop list in the hop table: entries found by their whole name (never the
// placeholder, never a longer name that begins with it, never a hop addition), added,
// re-rated, renamed and deleted, and what a hop addition teaches it.
#include "db/hop_list.h"

#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/open_quaf.h"
#include "db/records.h"
#include "quaf_db_support.h"

namespace {

class HopList : public QuafDbTest {
 protected:
  void SetUp() override {
    QuafDbTest::SetUp();
    OpenQUAF();
    AddEntry("Cascade", 5.5);
    AddEntry("Hallertau Mittelfrueh", 4.0);  // longer than the field: kept to 15
    AddEntry("Fuggle", 4.5);
    AddHop(7, "Saaz", 60);  // an addition of log entry 7, not the list
  }
  void TearDown() override {
    CloseQUAF();
    QuafDbTest::TearDown();
  }
  static void AddEntry(const std::string& name, double aau) { AddHopListEntry(name, aau); }

  // The list as "name=aau" in name order, read from the table.
  static std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    kit::Select(dbQUAFHOP);
    kit::Set_Order_To(ixNAMID);
    for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) {
      if (QUAFHOP._ID_LOG != 0 || QUAFHOP._NAM_HOP.View().find_first_not_of(' ') == std::string_view::npos)
        continue;
      std::string name(QUAFHOP._NAM_HOP.View());
      name.erase(name.find_last_not_of(' ') + 1);
      entries.insert(entries.begin(), name + "=" + kit::SReal(QUAFHOP._QTY_AAU, 0, 1));
    }
    return entries;
  }
};

TEST_F(HopList, FindsAnEntryByItsWholeNameOnly) {
  struct Case {
    const char* Name;
    bool Found;
  };
  const Case cases[] = {
      {"Cascade", true}, {"Cascade   ", true},
      {"Casc", false},   {"cascade", false},
      {"", false},       {"   ", false},
      {"Saaz", false},   {"Hallertau Mitte", true},
      {"Fuggle", true},  {"Hallertau Mittelfrueh", true},  // cut to the field, as it was stored
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindHopListEntry(c.Name), c.Found) << '"' << c.Name << '"';
    if (c.Found) {
      EXPECT_EQ(QUAFHOP._ID_LOG, 0);
    }
  }
  EXPECT_EQ(HopListKey("Fuggle"), "    0Fuggle         ");
}

TEST_F(HopList, EntriesAreReRatedRenamedAndDeleted) {
  EXPECT_TRUE(RateHopListEntry("Fuggle", 4.8));
  EXPECT_TRUE(RenameHopListEntry("Cascade", "Centennial", 9.5));
  EXPECT_FALSE(RenameHopListEntry("Cascade", "Chinook", 12.0)) << "the old name is gone";
  EXPECT_FALSE(RateHopListEntry("Saaz", 3.0)) << "an addition is not in the list";
  EXPECT_TRUE(DeleteHopListEntry("Hallertau Mitte"));
  EXPECT_FALSE(DeleteHopListEntry("Hallertau Mitte"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Centennial=9.5", "Fuggle=4.8"}));
}

TEST_F(HopList, AdditionsTeachNewNamesAndRatingsAboveZero) {
  EXPECT_TRUE(TeachHopList("Northern Brewer", 8.5));
  EXPECT_FALSE(TeachHopList("Cascade", 6.0));  // known: re-rated
  EXPECT_FALSE(TeachHopList("Fuggle", 0));     // no rating: the list's stays
  EXPECT_TRUE(TeachHopList("Saaz", 0));        // new, without a rating
  EXPECT_FALSE(TeachHopList("  ", 7.0));       // no name: nothing
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Cascade=6.0", "Fuggle=4.5", "Hallertau Mitte=4.0",
                                                 "Northern Brewer=8.5", "Saaz=0.0"}));
}

}  // namespace

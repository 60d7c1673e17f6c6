// The hop worksheet: the row arithmetic, additions stored with their entry (and only
// once), cleared rows deleting their records, the hop list and the pick list learning
// new names, the AAU offered from the hop list, the fields' limits, and the close
// questions the rows bring.
#include "brewlog/hop_worksheet.h"

#include <cstring>

#include "app/pick_lists.h"
#include "app/quaf_commands.h"
#include "brewlog/log_window.h"
#include "brewlog/open_log.h"
#include "brewlog_test_support.h"
#include "db/cascade.h"
#include "db/hop_list.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "framework/desktop.h"
#include "view_test_support.h"

namespace {

THopIBU Row(const char* qty, const char* name, const char* aau, const char* boil) {
  THopIBU row;
  row.dbQtyHop = qty;
  row.dbNamHop = name;
  row.dbQtyAAU = aau;
  row.dbTmeBoil = boil;
  return row;
}

TEST(HopRows, TheTotalIsTheSumOfEachRowsBitterness) {
  struct Case {
    double Volume;
    THopIBURec Rows;
    const char* Total;  // as the "Hop IBUs" field shows it
  };
  const THopIBU cascade = Row("1", "Cascade", "5.0", "60");
  const THopIBU none = Row("", "", "", "");
  const Case cases[] = {
      {5, {cascade, cascade, cascade, cascade}, " 92.0"},  // 91.993
      {5, {none, none, none, none}, "  0.0"},
      {5, {Row("2", "Saaz", "6.5", "15"), none, none, none}, " 16.0"},  // 15.955
      {0, {cascade, none, none, none}, " 23.0"},                        // no batch size: 5 gallons
      {10, {cascade, none, none, none}, " 11.5"},
      {5, {Row("1.00", "Cascade", " 5.0", " 5"), none, none, none}, "  4.3"},  // as loaded from the table
      {5, {Row("1", "Cascade", "", "60"), Row("", "Saaz", "4.0", "60"), none, none}, "  0.0"},
      {5, {Row("9.99", "Magnum", "25.9", "99"), none, none, none}, "1233.9"},  // beyond the log's field
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::SReal(HopRowsIBU(c.Volume, c.Rows), 5, 1), c.Total) << c.Rows[0].dbQtyHop.View();
  }
  EXPECT_NEAR(HopRowIBU(5, cascade), 22.998288, 5e-7);
}

using HopWorksheet = BrewLogTest;

// The rows of the worksheet of the selected log window.
std::string RowsOf(const TLogWindow& window) {
  std::string rows;
  for (const THopIBU& row : window.dbHopIBURec) {
    rows += std::string(row.dbQtyHop.View()) + "|" + std::string(row.dbNamHop.View()) + "|" +
            std::string(row.dbQtyAAU.View()) + "|" + std::string(row.dbTmeBoil.View()) + "\n";
  }
  return rows;
}

TEST_F(HopWorksheet, AdditionsAreStoredWithTheEntryOnceAndTeachTheHopList) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale", 5.0);
  AddHopListEntry("Cascade", 5.0);
  AddAction([] { OpenRecipeLog(1); });
  terminal.AddEvent(CommandEvent(cmHops));
  terminal.AddText("1").AddKey(kbTab).AddText("Cascade").AddKey(kbTab).AddText("5.5").AddKey(kbTab).AddText(
      "60");
  terminal.AddKey(kbTab).AddText("0.5").AddKey(kbTab).AddText("Saaz").AddKey(kbTab).AddText("3.5").AddKey(
      kbTab);
  terminal.AddText("5").AddKey(kbEnter);
  AddSnapshot();
  terminal.AddKey(kbF2).AddKey(kbEnter);
  terminal.AddKey(kbF2).AddKey(kbEnter);  // saved again: nothing new
  terminal.AddEvent(CommandEvent(cmHops)).AddKey(kbEnter).AddKey(kbF2).AddKey(kbEnter);  // confirmed again
  AddAction([this] {
    std::vector<std::string> names;
    for (int i = 0; i < HopCombo->GetCount(); ++i) names.push_back(HopCombo->TxtPtr(i));
    EXPECT_EQ(names, (std::vector<std::string>{"Cascade", "Saaz"})) << "the new name joined the pick list";
  });
  terminal.AddKey(kbAltX);
  Play();
  EXPECT_EQ(app->Snapshots[0].Region(9, 7, 24, 7), "Hop IBUs   26.8 ");
  // Placeholder, the list's Cascade, then row 1, Cascade re-rated in place, row 2 and
  // the list's new Saaz; nothing after them.
  ASSERT_EQ(DeletionMarks("QUAFHOP.DBF").size(), 5u);
  EXPECT_EQ(RecordBytes("QUAFHOP.DBF", 2), "     0Cascade         5.50.00 0");
  EXPECT_EQ(RecordBytes("QUAFHOP.DBF", 3), "     1Cascade         5.51.0060");
  EXPECT_EQ(RecordBytes("QUAFHOP.DBF", 4), "     1Saaz            3.50.50 5");
  EXPECT_EQ(RecordBytes("QUAFHOP.DBF", 5), "     0Saaz            3.50.00 0");
  EXPECT_EQ(RecordBytes("QUAFLOG.DBF", 2).substr(37, 5), " 26.8");
}

TEST_F(HopWorksheet, StoredAdditionsLoadOnceLongestBoilFirstAndAClearedRowDeletesItsRecord) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddLog(1, 1, "01/05/1996");
  AddHop(1, "Saaz", 3.5, 0.5, 5);
  AddHop(2, "Fuggle", 4.5, 1.0, 60);  // another entry's
  AddHop(1, "Cascade", 5.5, 1.0, 60);
  TLogWindow* window = nullptr;
  AddAction([&window] { window = OpenLogWindow(0, 1); });
  terminal.AddEvent(CommandEvent(cmHops));
  AddAction([&window] { EXPECT_EQ(RowsOf(*window), "1.00|Cascade| 5.5|60\n0.50|Saaz| 3.5| 5\n|||\n|||\n"); });
  terminal.AddKey(kbCtrlY).AddKey(kbEnter);  // row 1 loses its quantity
  terminal.AddKey(kbF2).AddKey(kbEnter);
  terminal.AddEvent(CommandEvent(cmHops));
  AddAction([&window] {
    EXPECT_EQ(RowsOf(*window), "|Cascade| 5.5|60\n0.50|Saaz| 3.5| 5\n|||\n|||\n")
        << "the window's rows, not the table's again";
  });
  terminal.AddKey(kbEnter).AddKey(kbF2).AddKey(kbEnter);
  terminal.AddKey(kbAltX);
  Play();
  // Placeholder, Saaz, Fuggle, Cascade, and the list's Saaz (a row without a
  // quantity is not stored and teaches nothing).
  EXPECT_EQ(DeletionMarks("QUAFHOP.DBF"), (std::vector<bool>{false, false, false, true, false}));
  EXPECT_EQ(RecordBytes("QUAFHOP.DBF", 2), "     1Saaz            3.50.50 5");
  EXPECT_EQ(RecordBytes("QUAFLOG.DBF", 2).substr(37, 5), "  1.5");
}

TEST_F(HopWorksheet, TheRatingIsOfferedFromTheHopListWhenTheFieldIsEmpty) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddHopListEntry("Cascade", 5.5);
  AddHopListEntry("Magnum", 30.0);  // more than the worksheet takes
  AddHopListEntry("Cascade Gold", 7.0);
  AddAction([] { OpenRecipeLog(1); });
  terminal.AddEvent(CommandEvent(cmHops));
  terminal.AddText("1").AddKey(kbTab).AddText("Cascade").AddKey(kbTab);  // row 1: the list's 5.5
  terminal.AddText("4.0").AddKey(kbShiftTab).AddKey(kbTab);              // typed over: kept
  terminal.AddKey(kbTab).AddKey(kbTab).AddText("1").AddKey(kbTab).AddText("Magnum").AddKey(kbTab);
  terminal.AddKey(kbTab).AddKey(kbTab).AddText("1").AddKey(kbTab).AddText("Casc").AddKey(kbTab);
  AddAction([this] {
    auto* dialog = dynamic_cast<THopDialog*>(app->Desktop->Current());
    ASSERT_NE(dialog, nullptr);
    THopIBURec rows;
    std::vector<char> data(dialog->DataSize());
    dialog->GetData(data.data());
    std::memcpy(&rows, data.data(), sizeof rows);
    EXPECT_EQ(rows[0].dbQtyAAU.View(), "4.0");
    EXPECT_EQ(rows[1].dbQtyAAU.View(), "") << "30.0 is more than the field takes";
    EXPECT_EQ(rows[2].dbQtyAAU.View(), "") << "a name that only begins a listed one";
  });
  terminal.AddKey(kbEsc).AddKey(kbAltF3);
  terminal.AddKey(kbAltX);
  Play();
  EXPECT_TRUE(EverSaid("1 Cascade 5.5"));
}

TEST_F(HopWorksheet, TheFieldsKeepToWhatTheEntryAndTheTableCanHold) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  TLogWindow* window = nullptr;
  AddAction([&window] { window = OpenLogWindow(1, 0); });
  terminal.AddText("01051996");
  terminal.AddEvent(CommandEvent(cmHops));
  struct Case {
    std::vector<std::uint16_t> Moves;  // from the first quantity
    const char* Typed;
    const char* Says;  // "" when accepted
  };
  const Case cases[] = {
      {{}, "10", "Value is not in the range 0.00 to 9.99."},
      {{}, "9.99", ""},
      {{kbTab, kbTab}, "26", "Value is not in the range 0.0 to 25.9."},
      {{kbTab, kbTab, kbTab}, "100", ""},  // two characters: "10" is kept
      {{kbTab, kbTab, kbTab}, "", ""},     // empty is accepted
  };
  for (const Case& c : cases) {
    for (std::uint16_t key : c.Moves) terminal.AddKey(key);
    terminal.AddKey(kbCtrlY).AddText(c.Typed).AddKey(kbTab);
    AddSnapshot();
    // Back to the first quantity: from the next field, or from a refused one after
    // the message and with the field emptied.
    std::size_t back = c.Moves.size() + 1;
    if (*c.Says != '\0') {
      terminal.AddKey(kbEnter).AddKey(kbCtrlY);
      --back;
    }
    for (std::size_t i = 0; i < back; ++i) terminal.AddKey(kbShiftTab);
  }
  // 9.99 oz of a 25.9 hop boiled 99 minutes: more than a log entry holds.
  terminal.AddKey(kbTab).AddText("Magnum").AddKey(kbTab).AddText("25.9").AddKey(kbTab).AddText("99");
  terminal.AddKey(kbEnter);
  AddSnapshot();
  terminal.AddKey(kbEnter).AddKey(kbEsc);
  AddAction([&window] { EXPECT_EQ(window->IBUVal->Text(), "") << "left as it was"; });
  terminal.AddKey(kbAltF3).AddText("n");
  terminal.AddKey(kbAltX);
  Play();
  ASSERT_EQ(app->Snapshots.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string words = ScreenWords(app->Snapshots[i].Screen);
    if (*cases[i].Says == '\0') {
      EXPECT_EQ(words.find("Value"), std::string::npos) << "case " << i;
    } else {
      EXPECT_NE(words.find(cases[i].Says), std::string::npos) << "case " << i;
    }
  }
  EXPECT_EQ(SnapshotsSaying("The total of 1233.9 IBU is more than the 999 a log entry can hold."), 1);
}

TEST_F(HopWorksheet, ChangedRowsMakeTheCloseAskEvenWithTheSameTotal) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddLog(1, 1, "01/05/1996");
  QUAFLOG._QTY_HOP_IB = 23.0;
  kit::Replace();
  AddHop(1, "Cascade", 5.0, 1.0, 60);
  struct Case {
    const char* Typed;  // into row 1's name, then OK; "" cancels the worksheet
    bool Asks;
  };
  const Case cases[] = {
      {"", false},           // cancelled
      {"Cascade", false},    // confirmed as it was: the same rows, the same total
      {"Centennial", true},  // another name, the same bitterness
  };
  for (const Case& c : cases) {
    AddAction([] { OpenLogWindow(0, 1); });
    terminal.AddEvent(CommandEvent(cmHops));
    if (*c.Typed == '\0') {
      terminal.AddKey(kbEsc);
    } else {
      terminal.AddKey(kbTab).AddText(c.Typed).AddKey(kbEnter);
    }
    terminal.AddKey(kbAltF3);
    AddSnapshot();
    if (c.Asks) terminal.AddText("n");
    AddAction([this] { EXPECT_EQ(LogWindowCount(), 0); });
  }
  // A save takes the rows as they are: no question after it.
  AddAction([] { OpenLogWindow(0, 1); });
  terminal.AddEvent(CommandEvent(cmHops)).AddKey(kbTab).AddText("Centennial").AddKey(kbEnter);
  terminal.AddKey(kbF2).AddKey(kbEnter).AddKey(kbAltF3);
  AddAction([this] { EXPECT_EQ(LogWindowCount(), 0); });
  terminal.AddKey(kbAltX);
  Play();
  ASSERT_EQ(app->Snapshots.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    bool asked = ScreenWords(app->Snapshots[i].Screen).find("Save Log Entry?") != std::string::npos;
    EXPECT_EQ(asked, cases[i].Asks) << "case " << i;
  }
  EXPECT_EQ(RecordBytes("QUAFHOP.DBF", 2), "     1Centennial      5.01.0060");
}

TEST_F(HopWorksheet, ARightClickOnTheIBUFieldOpensIt) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddAction([] { OpenRecipeLog(1); });
  terminal.AddClick({20, 7}, mbRightButton);  // the "Hop IBUs" field, row 6 of window 1
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbAltX);
  Play();
  EXPECT_NE(app->Snapshots[0].Screen.find("Hop IBU information"), std::string::npos);
}

TEST_F(HopWorksheet, AnEntrySavedAfreshStoresItsRowsAfresh) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddLog(1, 1, "01/05/1996");
  AddHop(1, "Cascade", 5.0, 1.0, 60);
  AddAction([] { OpenLogWindow(0, 1); });
  terminal.AddEvent(CommandEvent(cmHops)).AddKey(kbEnter);
  AddAction([] { DeleteLog(1); });  // from another window: the additions go too
  terminal.AddKey(kbF2).AddText("y").AddKey(kbEnter);
  terminal.AddKey(kbAltX);
  Play();
  EXPECT_EQ(DeletionMarks("QUAFHOP.DBF"), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(RecordBytes("QUAFHOP.DBF", 3), "     1Cascade         5.01.0060");
}

}  // namespace

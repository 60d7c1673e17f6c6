// The commands the application carries out itself: reorganising the database with
// its message on show, the tools windows with their help contexts (the calendar over
// a dialog that asks for it), tiling and cascading.
#include "app/quaf_commands.h"
#include "app/text_utils.h"
#include "app/window_commands.h"
#include "controls/date_line.h"
#include "db/key_makers.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/records.h"
#include "framework/calculator.h"
#include "framework/calendar.h"
#include "framework/desktop.h"
#include "framework/edit_window.h"
#include "quaf_app_support.h"

namespace {

using Dispatch = QuafAppTest;

void AppendRecipe(std::int32_t id, const std::string& name, bool deleted) {
  kit::Select(dbQUAFRCP);
  kit::ClearRecord();
  QUAFRCP._ID_RCP = id;
  QUAFRCP._NAM_RCP = name;
  kit::Append();
  if (deleted) kit::DeleteRec();
}

void AppendLog(std::int32_t id, std::int32_t recipe, bool deleted) {
  kit::Select(dbQUAFLOG);
  kit::ClearRecord();
  QUAFLOG._ID_LOG = id;
  QUAFLOG._ID_RCP = recipe;
  QUAFLOG._DTE_ST = "07/04/1993";
  kit::Append();
  if (deleted) kit::DeleteRec();
}

void AppendHop(std::int32_t log, const std::string& name, bool deleted) {
  kit::Select(dbQUAFHOP);
  kit::ClearRecord();
  QUAFHOP._ID_LOG = log;
  QUAFHOP._NAM_HOP = name;
  QUAFHOP._TME_BOIL = 60;
  kit::Append();
  if (deleted) kit::DeleteRec();
}

void AppendTasting(std::int32_t log, std::int32_t number, bool deleted) {
  kit::Select(dbQUAFTST);
  kit::ClearRecord();
  QUAFTST._ID_LOG = log;
  QUAFTST._NUM_TASTE = number;
  kit::Append();
  if (deleted) kit::DeleteRec();
}

// The values of `field` along order `order` of the table in the current work area.
template <class Field>
std::vector<std::string> Walk(int order, Field field) {
  std::vector<std::string> values;
  kit::Set_Order_To(order);
  for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) values.push_back(field());
  return values;
}

TEST_F(Dispatch, PackRemovesTheDeletedRecordsOfAllFourTablesWithItsMessageOnShow) {
  OpenQUAF();
  kit::Set_Deleted_Off();  // the marks are set on records the walk must still reach
  AppendRecipe(1, "Amber", false);
  AppendRecipe(2, "Bock", true);
  AppendRecipe(3, "Cream Ale", false);
  AppendLog(1, 1, false);
  AppendLog(2, 2, true);
  AppendHop(1, "Cascade", false);
  AppendHop(2, "Hallertau", true);
  AppendTasting(1, 1, false);
  AppendTasting(2, 1, true);
  CloseQUAF();
  ResetKit();

  Start();
  terminal.AddKey(kbEnter).AddKey(kbAltO).AddKey('p').AddKey(kbAltX);
  Play();
  EXPECT_TRUE(EverShown("│Reorganizing QUAF database...│", 12));
  EXPECT_FALSE(record.Frames.back().find("Reorganizing") != std::string::npos) << "the message stayed";

  // Every index opens (its record count matches the packed table) and leads to the
  // records that are left, in its order.
  kit::Select(dbQUAFRCP);
  kit::Use(dir / "QUAFRCP", QUAFRCP);
  EXPECT_EQ(kit::RecCount(), 3);
  kit::Set_Index_To(dir / "RCPID", RcpIDKey, 1);
  kit::Set_Index_To(dir / "RCPNAM", RcpNamKey, 2);
  EXPECT_EQ(Walk(2, [] { return Trim(QUAFRCP._NAM_RCP.View()); }),
            (std::vector<std::string>{"", "Amber", "Cream Ale"}));
  kit::Set_Order_To(1);
  kit::Find("    3");
  EXPECT_TRUE(kit::Found);
  EXPECT_EQ(Trim(QUAFRCP._NAM_RCP.View()), "Cream Ale");

  kit::Select(dbQUAFLOG);
  kit::Use(dir / "QUAFLOG", QUAFLOG);
  EXPECT_EQ(kit::RecCount(), 2);
  kit::Set_Index_To(dir / "LOGID", LogIDKey, 1);
  kit::Set_Index_To(dir / "RCPLID DESCENDING", RcpLIDKey, 2);
  EXPECT_EQ(Walk(1, [] { return std::to_string(QUAFLOG._ID_LOG); }), (std::vector<std::string>{"0", "1"}));

  kit::Select(dbQUAFHOP);
  kit::Use(dir / "QUAFHOP", QUAFHOP);
  EXPECT_EQ(kit::RecCount(), 2);
  kit::Set_Index_To(dir / "HOPLID DESCENDING", HOPLIDKey, 1);
  kit::Set_Index_To(dir / "HOPNAM DESCENDING", HOPNamKey, 2);
  EXPECT_EQ(Walk(2, [] { return Trim(QUAFHOP._NAM_HOP.View()); }), (std::vector<std::string>{"Cascade", ""}));

  kit::Select(dbQUAFTST);
  kit::Use(dir / "QUAFTST", QUAFTST);
  EXPECT_EQ(kit::RecCount(), 2);
  kit::Set_Index_To(dir / "TSTID", TSTKey, 1);
  EXPECT_EQ(Walk(1, [] { return std::to_string(QUAFTST._ID_LOG); }), (std::vector<std::string>{"0", "1"}));
}

TEST_F(Dispatch, TheToolsWindowsOpenBesideTheOtherWindowsWithTheirHelpContexts) {
  WriteHelpFile(dir / "QUAFHELP.HLP", 0, 74);
  Start();
  OpenTestRecipeWindow();
  terminal.AddKey(kbEnter).AddKey(kbAltT).AddKey('l');  // Tools, Calendar
  AddSnapshot();
  terminal.AddKey(kbF1);
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbAltT).AddKey('c');  // Tools, Calculator
  AddSnapshot();
  terminal.AddKey(kbF1);
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbAltX);
  Play();
  EXPECT_NE(app->Snapshots.at(0).Rows(1, 1).find("Calendar"), std::string::npos);
  EXPECT_NE(app->Snapshots.at(1).Screen.find("Topic 3"), std::string::npos);
  EXPECT_NE(app->Snapshots.at(2).Screen.find("Calculator"), std::string::npos);
  EXPECT_NE(app->Snapshots.at(2).Screen.find("Calendar"), std::string::npos) << "the calendar stays open";
  EXPECT_NE(app->Snapshots.at(3).Screen.find("Topic 2"), std::string::npos);
}

TEST_F(Dispatch, ADateLinesRightClickRunsTheCalendarOverItsDialog) {
  Start();
  auto dialog = std::make_unique<TDialog>(TRect(10, 3, 50, 13), "Log Entry");
  dialog->Insert(std::make_unique<TMyDate>(TRect(2, 2, 14, 3)));  // screen row 6, columns 12-23
  terminal.AddClick({15, 6}, mbRightButton);
  AddSnapshot();
  terminal.AddKey(kbPgDn);  // the calendar, not the dialog, takes the keys
  AddSnapshot();
  terminal.AddKey(kbEsc);
  AddSnapshot();
  terminal.AddKey(kbEsc);
  EXPECT_EQ(app->Desktop->ExecView(dialog.get()), cmCancel);
  ASSERT_EQ(app->Snapshots.size(), 3u);
  const auto& shown = app->Snapshots[0];
  EXPECT_NE(shown.Rows(1, 1).find("Calendar"), std::string::npos);
  // In front of the dialog, which it overlaps from column 10 of row 4 on.
  EXPECT_EQ(shown.Region(0, 10, 23, 10), "╚══════════════════════╝");
  EXPECT_EQ(shown.Region(10, 4, 10, 4), " ");
  EXPECT_NE(app->Snapshots[1].Rows(2, 2), shown.Rows(2, 2)) << "PgDn showed the next month";
  EXPECT_EQ(app->Snapshots[2].Rows(1, 1).find("Calendar"), std::string::npos) << "Esc closed the calendar";
  EXPECT_NE(app->Snapshots[2].Rows(4, 4).find("Log Entry"), std::string::npos) << "the dialog still runs";
}

TEST_F(Dispatch, TheClipboardWindowIsHiddenUntilShownAndHidesWhenClosed) {
  Start();
  ASSERT_NE(ClipWindow, nullptr);
  EXPECT_EQ(TEditor::Clipboard, ClipWindow->Editor);
  EXPECT_FALSE(ClipWindow->Editor->CanUndo());
  EXPECT_FALSE(ClipWindow->GetState(sfVisible));
  EXPECT_EQ(ClipWindow->Number, wnNoNumber);
  EXPECT_EQ(ClipWindow->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(ClipWindow->HelpCtx, 61);
  EXPECT_EQ(WinCount, 0) << "the clipboard window is not counted";
  TEditWindow* clip = ClipWindow;
  terminal.AddKey(kbEnter).AddKey(kbAltE).AddKey('s');  // Edit, Show clipboard
  AddSnapshot();
  terminal.AddKey(kbAltF3);
  AddSnapshot();
  terminal.AddKey(kbAltE).AddKey('s');
  AddSnapshot();
  terminal.AddKey(kbAltX);
  app->Session();
  EXPECT_NE(app->Snapshots.at(0).Rows(1, 1).find("Clipboard"), std::string::npos);
  EXPECT_EQ(app->Snapshots.at(1).Screen.find("Clipboard"), std::string::npos);
  EXPECT_NE(app->Snapshots.at(2).Rows(1, 1).find("Clipboard"), std::string::npos);
  EXPECT_EQ(ClipWindow, clip) << "closing it must not free it";
  EXPECT_EQ(app->Desktop->Current(), ClipWindow);
  app->Done();
  EXPECT_EQ(ClipWindow, nullptr);
  EXPECT_EQ(TEditor::Clipboard, nullptr);
}

// As when the clipboard window could not be made, ClipWindow is empty; the hidden
// window is left on the desktop, where Show clipboard would show it if it found it
// some other way than through ClipWindow.
TEST_F(Dispatch, ShowClipboardWithoutAClipboardWindowDoesNothing) {
  Start();
  TEditWindow* hidden = ClipWindow;
  ClipWindow = nullptr;
  terminal.AddKey(kbEnter);
  AddSnapshot();
  terminal.AddEvent(CommandEvent(cmShowClip));
  AddSnapshot();
  terminal.AddKey(kbAltX);
  app->Session();
  EXPECT_FALSE(hidden->GetState(sfVisible));
  EXPECT_EQ(app->Snapshots.at(1).Screen, app->Snapshots.at(0).Screen);
  EXPECT_EQ(app->Snapshots.at(1).Screen.find("Clipboard"), std::string::npos);
  app->Done();
}

TEST_F(Dispatch, ChgDirRunsTheChangeDirectoryDialogWithItsHelpContext) {
  WriteHelpFile(dir / "QUAFHELP.HLP", 0, 74);
  Start();
  terminal.AddKey(kbEnter).AddKey(kbAltF).AddKey('c');  // File, Chg Dir
  AddSnapshot();
  terminal.AddKey(kbF1);
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbEsc);
  AddSnapshot();
  terminal.AddKey(kbAltX);
  Play();
  EXPECT_NE(app->Snapshots.at(0).Screen.find("Change Directory"), std::string::npos);
  EXPECT_NE(app->Snapshots.at(0).Screen.find("Help"), std::string::npos);
  EXPECT_NE(app->Snapshots.at(1).Screen.find("Topic 60"), std::string::npos);
  EXPECT_EQ(app->Snapshots.at(2).Screen.find("Change Directory"), std::string::npos);
}

TEST_F(Dispatch, TileAndCascadeArrangeTheWindowsFromTheWindowsMenu) {
  Start();
  TTestRecipeWindow* first = OpenTestRecipeWindow();
  TTestRecipeWindow* second = OpenTestRecipeWindow();
  terminal.AddKey(kbEnter).AddKey(kbAltW).AddKey('t');
  AddSnapshot();
  terminal.AddKey(kbAltW).AddKey('a');
  AddSnapshot();
  terminal.AddKey(kbAltX);
  app->Session();
  // Tiled: one above the other over the whole desktop (screen rows 1-11 and 12-23).
  const auto& tiled = app->Snapshots.at(0);
  EXPECT_EQ(tiled.Region(0, 1, 0, 12), "┌\n│\n│\n│\n│\n│\n│\n│\n│\n│\n└\n╔");
  EXPECT_EQ(tiled.Region(79, 11, 79, 12), "┘\n╗");
  // Cascaded: each a row lower and a column further right, all to the bottom right.
  EXPECT_EQ(first->GetBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(second->GetBounds(), TRect(1, 1, 80, 23));
  EXPECT_EQ(app->Snapshots.at(1).Region(0, 1, 1, 2), "┌─\n│╔");
  app->Done();
}

}  // namespace

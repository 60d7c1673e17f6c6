// The application object on its own: the first start in an empty directory, the
// About box, the help key with and without a usable help file, the palette, a
// terminal smaller than 80 x 25 and resizing, the shell escape, a window that could
// not be made, and the numbered windows at shut-down.
#include "shell/quaf_app.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/text_utils.h"
#include "db/kit/kit.h"
#include "db/records.h"
#include "framework/desktop.h"
#include "framework/static_text.h"
#include "quaf_app_support.h"
#include "shell/about_box.h"
#include "shell/quaf_palette.h"

namespace {

using QuafApp = QuafAppTest;

// The keys are queued before Play runs the session: Enter answers the About box and Alt-X quits.
// Play ends with Done, so the directory is listed only after the application has finished with its
// files.
TEST_F(QuafApp, FirstRunCreatesTheTablesMemoFilesIndexesAndHistoryEachTableHoldingItsPlaceholder) {
  Start();
  terminal.AddKey(kbEnter).AddKey(kbAltX);
  Play();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Prefix())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator promises no order, so the names are sorted first. The comparison is with
  // the whole list, so an extra file fails it as much as a lacking one.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"HOPLID.IND", "HOPNAM.IND", "LOGID.IND", "QUAFHOP.DBF",
                                             "QUAFHST.DAT", "QUAFLOG.DBF", "QUAFLOG.DBT", "QUAFRCP.DBF",
                                             "QUAFRCP.DBT", "QUAFTST.DBF", "QUAFTST.DBT", "RCPID.IND",
                                             "RCPLID.IND", "RCPNAM.IND", "TSTID.IND"}));

  // The tables are opened again through the kit, each in a work area of its own, and checked
  // through their global record buffers. A count of 1 with zero keys is the placeholder alone.
  kit::Select(1);
  kit::Use(dir / "QUAFRCP", QUAFRCP);
  EXPECT_EQ(kit::RecCount(), 1);
  EXPECT_EQ(QUAFRCP._ID_RCP, 0);
  kit::Select(2);
  kit::Use(dir / "QUAFLOG", QUAFLOG);
  EXPECT_EQ(kit::RecCount(), 1);
  EXPECT_EQ(QUAFLOG._ID_LOG, 0);
  EXPECT_EQ(QUAFLOG._ID_RCP, 0);
  kit::Select(3);
  kit::Use(dir / "QUAFHOP", QUAFHOP);
  EXPECT_EQ(kit::RecCount(), 1);
  EXPECT_EQ(QUAFHOP._ID_LOG, 0);
  EXPECT_EQ(Trim(QUAFHOP._NAM_HOP.View()), "");
  kit::Select(4);
  kit::Use(dir / "QUAFTST", QUAFTST);
  EXPECT_EQ(kit::RecCount(), 1);
  EXPECT_EQ(QUAFTST._ID_LOG, 0);
  EXPECT_EQ(QUAFTST._NUM_TASTE, 0);
}

TEST_F(QuafApp, TheAboutBoxComesFirstAndAgainOnTheAboutCommand) {
  Start();
  AddSnapshot();
  terminal.AddKey(kbEnter);
  AddSnapshot();
  // About is reached by position, one Up further than DOS Shell in the shell escape tests. A
  // change in the order or number of items near it in the File menu makes these keys choose
  // something else.
  terminal.AddKey(kbAltF).AddKey(kbUp).AddKey(kbUp).AddKey(kbUp).AddKey(kbEnter);  // File, About
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbAltX);
  Play();
  ASSERT_EQ(app->Snapshots.size(), 3u);
  const auto& first = app->Snapshots[0];
  // Region counts screen rows and includes its last column and row, while the dialog's bounds (17,
  // 6, 61, 17) count from the desktop, one row below the menu bar, and exclude theirs. So columns
  // 17 to 60 and rows 7 to 17 are the whole box.
  EXPECT_EQ(first.Region(17, 7, 60, 11),
            "╔═[■]═════════════ About ══════════════════╗\n"
            "║                 QUAF 2.2                 ║\n"
            "║                                          ║\n"
            "║   A Brewer's cookbook and log program    ║\n"
            "║                                          ║");
  EXPECT_EQ(first.Region(17, 12, 60, 12), "║             Data directory:              ║");
  // The scratch path is not known beforehand, so this row is searched rather than compared as a
  // picture. The path has to fit the 40 columns of the row; a longer one would have its start
  // replaced by "...".
  std::string directoryRow = first.Region(18, 13, 59, 13);
  EXPECT_NE(directoryRow.find(dir.Prefix()), std::string::npos) << directoryRow;
  EXPECT_EQ(first.Region(17, 14, 60, 17),
            "║                                          ║\n"
            "║                    OK ▄                  ║\n"
            "║                    ▀▀▀▀                  ║\n"
            "╚══════════════════════════════════════════╝");
  EXPECT_EQ(app->Snapshots[1].Screen.find("About"), std::string::npos) << "the box stayed after OK";
  EXPECT_EQ(app->Snapshots[2].Region(17, 7, 60, 17), first.Region(17, 7, 60, 17));
}

TEST(AboutBox, LayoutHelpContextAndALongDataDirectoryCutAtItsStart) {
  // 13 + 50 + 9 = 72 characters, too many for a 40-column row: what remains is "..." and the last
  // 37 characters, which still hold the whole of "/recipes/".
  std::string directory = "/srv/brewing/" + std::string(50, 'q') + "/recipes/";
  std::unique_ptr<TDialog> dialog = AboutDialog(directory);
  EXPECT_EQ(dialog->GetBounds(), TRect(17, 6, 61, 17));
  EXPECT_EQ(dialog->Title, "About");
  EXPECT_EQ(dialog->HelpCtx, 4);
  std::vector<std::string> texts;
  // Only the static texts are gathered, so the button is passed over. The indices used below rest
  // on the order in which ForEach visits the views.
  dialog->ForEach([&texts](TView* view) {
    if (auto* text = dynamic_cast<TStaticText*>(view)) texts.push_back(text->Text);
  });
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "QUAF 2.2");
  EXPECT_EQ(texts[1], "A Brewer's cookbook and log program");
  EXPECT_EQ(texts[3].size(), 41u);  // the centring mark and a 40-column row
  EXPECT_EQ(texts[3].substr(1, 3), "...");
  EXPECT_EQ(texts[3].substr(41 - 9), "/recipes/");
}

// The data directory's UTF-8 letters are shown as the screen's own characters, as the
// change-directory dialog shows them, a byte that is no UTF-8 as "?", and a long path
// is cut by characters, not bytes.
TEST(AboutBox, TheDataDirectoryIsShownInTheScreensCharacters) {
  // The second path has 6 + 40 + 2 + 1 = 49 characters in 51 bytes. Its last 37 characters are 34
  // x's, the two accented letters and the slash; a cut that counted bytes would keep only 32 x's.
  const struct Case {
    std::string directory;
    std::string shown;
  } cases[] = {
      {"/data/caf\xC3\xA9-bi\xC3\xA8re-\xFF/", "/data/caf\x82-bi\x8Are-?/"},
      {"/data/" + std::string(40, 'x') + "\xC3\xA9\xC3\xA8/", "..." + std::string(34, 'x') + "\x82\x8A/"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TDialog> dialog = AboutDialog(c.directory);
    std::vector<std::string> texts;
    dialog->ForEach([&texts](TView* view) {
      if (auto* text = dynamic_cast<TStaticText*>(view)) texts.push_back(text->Text);
    });
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3], "\x03" + c.shown);
  }
}

TEST_F(QuafApp, HelpWithoutOrWithADamagedHelpFileSaysSoAndGoesOn) {
  // The pass without a file has to come first, since the damaged file stays in the directory once
  // written. Both passes feed the same terminal, and each builds its own application, so Snapshots
  // starts empty again.
  for (bool damaged : {false, true}) {
    if (damaged) WriteBytes(dir / "QUAFHELP.HLP", "QUAFHLP\x1A garbage");
    Start();
    terminal.AddKey(kbEnter).AddKey(kbF1);
    AddSnapshot();
    terminal.AddKey(kbEnter);
    AddSnapshot();
    terminal.AddKey(kbAltX);
    Play();
    ASSERT_EQ(app->Snapshots.size(), 2u);
    EXPECT_NE(app->Snapshots[0].Screen.find("Could not open help file."), std::string::npos) << damaged;
    EXPECT_EQ(app->Snapshots[1].Screen.find("Could not open help file."), std::string::npos) << damaged;
    // The snapshots go with the application, so they are checked before this. The kit is then
    // reset so that the next Start opens the tables from a clean state.
    app.reset();
    ResetKit();
  }
}

TEST_F(QuafApp, HelpShowsTheTopicOfTheFocusedViewAndOpensOnlyOnce) {
  // Each topic's title carries its context number, so the title on the screen tells which context
  // was asked for.
  WriteHelpFile(dir / "QUAFHELP.HLP", 0, 74);
  Start();
  terminal.AddKey(kbF1);  // on the About box: hcFAbout
  AddSnapshot();
  terminal.AddKey(kbF1);  // the help window is up: no second one
  // A single Esc is the test for one window: had the second F1 opened another, one would still be
  // up and "Topic" would be found in the next snapshot.
  terminal.AddKey(kbEsc);
  AddSnapshot();
  terminal.AddKey(kbEnter).AddKey(kbF1);  // on the bare desktop: hcMain
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbAltX);
  Play();
  ASSERT_EQ(app->Snapshots.size(), 3u);
  EXPECT_NE(app->Snapshots[0].Screen.find("Topic 4"), std::string::npos);
  EXPECT_EQ(app->Snapshots[1].Screen.find("Topic"), std::string::npos) << "a second help window was opened";
  EXPECT_NE(app->Snapshots[1].Screen.find("QUAF 2.2"), std::string::npos) << "the About box is still there";
  EXPECT_NE(app->Snapshots[2].Screen.find("Topic 0"), std::string::npos);
}

TEST_F(QuafApp, HelpOnAContextTheFileLacksShowsAPlainNotice) {
  // The file holds context 0 alone, while the About box asks for context 4.
  WriteHelpFile(dir / "QUAFHELP.HLP", 0, 0);
  Start();
  terminal.AddKey(kbF1);
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbEnter).AddKey(kbAltX);
  Play();
  EXPECT_NE(app->Snapshots.at(0).Screen.find("There is no help for this item."), std::string::npos);
}

TEST_F(QuafApp, ThePaletteEndsWithTheHelpWindowsEntriesInEveryMode) {
  struct Case {
    PaletteMode Mode;
    std::vector<std::uint8_t> Help;
  } cases[] = {
      {PaletteMode::kColor, {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E}},
      {PaletteMode::kBlackWhite, {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70}},
      {PaletteMode::kMonochrome, {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70}},
  };
  Start();
  // The mode is changed under a running application, so GetPalette has to follow AppPalette at
  // each call and not keep the palette of the start.
  for (const Case& c : cases) {
    AppPalette = c.Mode;
    const TPalette& palette = app->GetPalette();
    ASSERT_EQ(palette.Size(), 135u);
    const TPalette& standard = StandardAppPalette(c.Mode);
    // Palette entries count from 1: 1 to 127 are the standard ones and 128 to 135 the eight for
    // help, 135 in all.
    for (std::size_t i = 1; i <= 127; ++i) EXPECT_EQ(palette[i], standard[i]) << i;
    std::vector<std::uint8_t> help;
    for (std::size_t i = 128; i <= 135; ++i) help.push_back(palette[i]);
    EXPECT_EQ(help, c.Help);
  }
}

TEST_F(QuafApp, TheHelpWindowIsDrawnInTheHelpColours) {
  WriteHelpFile(dir / "QUAFHELP.HLP", 0, 74);
  Start();
  terminal.AddKey(kbEnter).AddKey(kbF1);
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbAltX);
  Play();
  const auto& shot = app->Snapshots.at(0);
  // The help window is centred on the screen; its active frame is entry 129.
  int top = 0;
  while (top < shot.Height && shot.Rows(top, top).find("Help") == std::string::npos) ++top;
  // The search for the corner starts on this row, so the test must stop here when no row was
  // found: with `top` equal to Height, At would throw.
  ASSERT_LT(top, shot.Height);
  int left = 0;
  while (shot.At({left, top}).Char != 0xC9) ++left;  // ╔
  EXPECT_EQ(shot.At({left, top}).Attr, 0x3F);
  // 0x30 is the sixth of the colour help entries listed in the palette test, so entry 133; the
  // frame's 0x3F is the second, 129.
  EXPECT_EQ(shot.At({left + 1, top + 1}).Attr, 0x30) << "help text";
}

class SmallTerminal : public QuafAppTest {
 protected:
  // The size goes in through the fixture's constructor, so the application is built on a small
  // screen and not shrunk to it later.
  SmallTerminal() : QuafAppTest({60, 20}) {}
};

TEST_F(SmallTerminal, TheAboutBoxIsCentredAndResizingKeepsTheDesktopUsable) {
  Start();
  AddSnapshot();
  terminal.AddKey(kbEnter);
  // The next snapshot looks for the status line on row 29, the last of the new height, and for an
  // item of the opened Window menu.
  terminal.AddResize({100, 30});
  terminal.AddKey(kbAltW);
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbEsc);
  terminal.AddResize({20, 6});
  terminal.AddKey(kbAltF);
  terminal.AddKey(kbEsc).AddKey(kbEsc);
  // On a single cell nothing useful can be seen, so the menu choice and the closing key only have
  // to be survived; the snapshot after growing back to 80 x 25 shows the menu bar whole again.
  terminal.AddResize({1, 1});
  terminal.AddKey(kbAltT).AddKey('l').AddKey(kbAltF3);
  terminal.AddResize({80, 25});
  AddSnapshot();
  terminal.AddKey(kbAltX);
  Play();
  ASSERT_EQ(app->Snapshots.size(), 3u);
  // A 60 x 18 desktop holds the 44 x 11 box centred: columns 8-51, rows 4-14.
  EXPECT_EQ(app->Snapshots[0].Region(8, 4, 51, 5),
            "╔═[■]═════════════ About ══════════════════╗\n"
            "║                 QUAF 2.2                 ║");
  EXPECT_EQ(app->Snapshots[0].Region(8, 14, 51, 14), "╚══════════════════════════════════════════╝");
  EXPECT_NE(app->Snapshots[1].Rows(29, 29).find("F10 Menu"), std::string::npos);
  EXPECT_NE(app->Snapshots[1].Screen.find("Size/move"), std::string::npos);
  EXPECT_EQ(app->Snapshots[2].Rows(0, 0).substr(0, 14), "  File  Edit  ");
}

class TinyTerminal : public QuafAppTest {
 protected:
  TinyTerminal() : QuafAppTest({12, 3}) {}
};

TEST_F(TinyTerminal, StartsAndEndsOnAFewCells) {
  Start();
  terminal.AddKey(kbEnter).AddKey(kbF10).AddKey(kbEsc);
  AddSnapshot();
  terminal.AddKey(kbAltX);
  Play();
  // The bar is cut at the twelfth column: two blanks, "File", two blanks and "Edit" fill the row
  // exactly.
  EXPECT_EQ(app->Snapshots.at(0).Rows(0, 0), "  File  Edit");
}

// Sets SHELL for the scope's lifetime.
class ShellVariable {
 public:
  explicit ShellVariable(const std::string& value) {
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("SHELL")) old_ = old;
    setenv("SHELL", value.c_str(), 1);
  }
  ~ShellVariable() {
    // A SHELL that was not set is removed again rather than left empty; the optional keeps those
    // two cases apart.
    if (old_) {
      setenv("SHELL", old_->c_str(), 1);
    } else {
      unsetenv("SHELL");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST_F(QuafApp, TheShellEscapeRunsTheShellAfterItsHintAndComesBack) {
  std::string script = dir / "fake-shell";
  std::string mark = dir / "mark";
  // The temporary stream is closed at the end of this statement, so the script is complete and no
  // longer open for writing when it is run.
  std::ofstream(script) << "#!/bin/sh\necho ran > '" << mark << "'\n";
  chmod(script.c_str(), 0755);
  ShellVariable shell(script);
  Start();
  terminal.AddKey(kbEnter).AddKey(kbAltF).AddKey(kbUp).AddKey(kbUp).AddKey(kbEnter);  // File, DOS Shell
  AddSnapshot();
  terminal.AddKey(kbAltX);
  // Capturing starts right before the session, so the exact comparison below covers all that is
  // printed while it runs. The script's own output goes to the mark file.
  testing::internal::CaptureStdout();
  Play();
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "Type exit to return to QUAF.\n");
  EXPECT_EQ(ReadBytes(mark), "ran\n");
  EXPECT_EQ(terminal.Suspends(), 1);
  EXPECT_FALSE(terminal.Suspended());
  EXPECT_NE(app->Snapshots.at(0).Rows(0, 0).find("File"), std::string::npos) << "the desktop came back";
}

TEST_F(QuafApp, AShellEscapeThatCannotStartAnInterpreterSaysWhy) {
  Start();
  InterpreterRun failed;
  failed.Error = ENOENT;
  // This has to follow Start, which makes the application. The terminal is still suspended and
  // resumed once, but no process is started, so the error is the same on every machine.
  app->ShellStandIn = failed;
  terminal.AddKey(kbEnter);
  AddSnapshot();
  terminal.AddKey(kbAltF).AddKey(kbUp).AddKey(kbUp).AddKey(kbEnter);  // File, DOS Shell
  AddSnapshot();
  terminal.AddKey(kbEnter);
  AddSnapshot();
  terminal.AddKey(kbAltX);
  Play();
  ASSERT_EQ(app->Snapshots.size(), 3u);
  EXPECT_EQ(terminal.Suspends(), 1);
  // The message box, centred on the desktop, wraps the text.
  EXPECT_EQ(app->Snapshots[1].Region(20, 8, 59, 11),
            "╔═[■]═══════════ Error ════════════════╗\n"
            "║                                      ║\n"
            "║  Cannot run the command shell: No    ║\n"
            "║  such file or directory.             ║");
  EXPECT_EQ(app->Snapshots[2].Screen, app->Snapshots[0].Screen) << "the desktop is back as it was";
}

// A window that could not be made is reported in the memory box; the numbering
// itself is the program layer's (tests/app).
TEST_F(QuafApp, AWindowThatCouldNotBeMadeIsReportedAsAShortage) {
  Start();
  // There is no Play here: the message box reads its key within the call below, so the key must
  // already be in the script or the box would find no input.
  terminal.AddKey(kbEnter);  // the memory shortage message
  EXPECT_EQ(OpenTestRecipeWindow(false), nullptr);
  EXPECT_TRUE(terminal.ScriptDone()) << "the shortage was not reported";
  // The box may wrap its text before "operation.".
  bool shown = false;
  // The box is gone when the call returns and no session ran to take a snapshot, so the recorded
  // frames are searched. All three pieces must stand in the same frame.
  for (const std::string& frame : record.Frames) {
    shown |= frame.find(" Error ") != std::string::npos &&
             frame.find("Not enough memory for this") != std::string::npos &&
             frame.find("operation.") != std::string::npos;
  }
  EXPECT_TRUE(shown);
}

using WindowNumbers = QuafAppTest;

TEST_F(WindowNumbers, ClosingEveryWindowAtShutDownGivesTheNumbersBackBeforeThePoolGoes) {
  Start();
  // The windows are still open when Alt-X comes, as no key closes them, so it is the shut-down
  // that must return their numbers while the collection still exists.
  for (int i = 0; i < 3; ++i) OpenTestRecipeWindow();
  terminal.AddKey(kbEnter).AddKey(kbAltX);
  Play();
  EXPECT_EQ(WinCount, 0);
  EXPECT_EQ(WinNoCollection, nullptr);
}

}  // namespace

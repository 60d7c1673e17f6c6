// The help window on a virtual screen: a topic shown and wrapped, cross-references
// drawn in the help colours, moved between with Tab and Shift-Tab and followed with
// Enter or a double click, the way back, a missing topic, re-wrapping on resize,
// scrolling, and Esc ending a modal run.
#include "framework/help_window.h"

#include <sstream>

#include "view_test_support.h"

namespace {

// Topic 1 refers to 2 and 3; topic 2 refers back to 1.
std::unique_ptr<THelpFile> BrewingHelp() {
  const HelpTopics topics = {
      {1,
       {"Brewing",
        {{HelpBlockKind::kParagraph,
          "Mash the grain, then boil the wort with the hops. See Hops or Yeast.",
          {{54, 4, 2}, {62, 5, 3}}},
         {HelpBlockKind::kLine, "", {}},
         {HelpBlockKind::kLine, "  F1  this help", {}}}}},
      {2, {"Hops", {{HelpBlockKind::kParagraph, "Bitter flowers. Back to Brewing.", {{24, 7, 1}}}}}},
      {3, {"Yeast", {{HelpBlockKind::kParagraph, "It makes the alcohol.", {}}}}},
  };
  constexpr std::string_view kSignature{"TESTHLP\x1A", 8};
  std::istringstream stream(EncodeHelpFile(topics, kSignature));
  auto file = std::make_unique<THelpFile>(stream, kSignature);
  EXPECT_EQ(file->Status(), HelpFileStatus::kOk);
  return file;
}

class HelpWindows : public AppTest {
 protected:
  HelpWindows() : AppTest({40, 14}) {}

  // A help window on `context`, inserted beside whatever runs, made 31 x 9 at (1, 1).
  THelpWindow* Open(std::uint16_t context) {
    window = desktop->Insert(std::make_unique<THelpWindow>(BrewingHelp(), context));
    window->Locate(TRect(1, 1, 32, 10));
    return window;
  }

  THelpWindow* window = nullptr;
};

TEST_F(HelpWindows, ShowsTheTopicWrappedWithItsCrossReferencesInTheHelpColours) {
  Open(1);
  RunToQuit();
  EXPECT_TRUE(ShowsPicture(terminal, 1, 2, 31, 10, R"(
╔═[■]═══════ Help ════════[↑]═╗
║Brewing                      ▲
║                             ▓
║Mash the grain, then boil the▓
║wort with the hops. See Hops ▓
║or Yeast.                    ▓
║                             ▓
║  F1  this help              ▼
╚═◄▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓►─┘)"));
  EXPECT_EQ(terminal.AttrAt({2, 5}), 0x30);   // text
  EXPECT_EQ(terminal.AttrAt({26, 6}), 0x1E);  // "Hops", the selected cross-reference
  EXPECT_EQ(terminal.AttrAt({29, 6}), 0x1E);
  EXPECT_EQ(terminal.AttrAt({5, 7}), 0x3E);  // "Yeast", a cross-reference
  EXPECT_EQ(terminal.AttrAt({1, 2}), 0x3F);  // the active frame
  EXPECT_EQ(window->Viewer->SelectedRef(), 0);
}

TEST_F(HelpWindows, TabSelectsEnterFollowsAndBackspaceReturns) {
  Open(1);
  terminal.AddKey(kbTab).AddKey(kbTab).AddKey(kbShiftTab);  // Yeast, around to Hops, back to Yeast
  RunToQuit();
  EXPECT_EQ(window->Viewer->SelectedRef(), 1);
  EXPECT_EQ(terminal.AttrAt({5, 7}), 0x1E);
  EXPECT_EQ(terminal.AttrAt({26, 6}), 0x3E);

  terminal.AddKey(kbShiftTab).AddKey(kbEnter);  // follow Hops
  RunToQuit();
  EXPECT_EQ(window->Viewer->Context(), 2);
  EXPECT_TRUE(ShowsPicture(terminal, 2, 3, 30, 6, R"(
Hops                         
                             
Bitter flowers. Back to      
Brewing.                     )"));
  EXPECT_EQ(terminal.AttrAt({2, 6}), 0x1E);

  terminal.AddKey(kbBack);
  RunToQuit();
  EXPECT_EQ(window->Viewer->Context(), 1);
  EXPECT_EQ(window->Viewer->SelectedRef(), 0);  // as it was left
  terminal.AddKey(kbAltF1);                     // nothing further back: stays
  RunToQuit();
  EXPECT_EQ(window->Viewer->Context(), 1);
}

TEST_F(HelpWindows, AClickSelectsAndADoubleClickFollows) {
  Open(1);
  terminal.AddClick({6, 7});  // on "Yeast"
  RunToQuit();
  EXPECT_EQ(window->Viewer->SelectedRef(), 1);
  EXPECT_EQ(window->Viewer->Context(), 1);
  terminal.AddClick({3, 4});  // on plain text: the selection stays
  RunToQuit();
  EXPECT_EQ(window->Viewer->SelectedRef(), 1);
  terminal.AddClick({27, 6}).AddClick({27, 6});  // a double click on "Hops"
  RunToQuit();
  EXPECT_EQ(window->Viewer->Context(), 2);
  EXPECT_TRUE(ShowsPicture(terminal, 2, 3, 6, 3, "Hops "));
}

TEST_F(HelpWindows, AContextWithoutATopicShowsAPlainNotice) {
  Open(42);
  RunToQuit();
  EXPECT_TRUE(ShowsPicture(terminal, 2, 3, 30, 5, R"(
No help                      
                             
There is no help for this    )"));
  EXPECT_EQ(window->Viewer->SelectedRef(), -1);
  terminal.AddKey(kbTab).AddKey(kbEnter);  // nothing to select or follow
  RunToQuit();
  EXPECT_EQ(window->Viewer->Context(), 42);
}

TEST_F(HelpWindows, ResizingWrapsTheTextAgain) {
  Open(1);
  window->GrowTo(20, 9);
  RunToQuit();
  EXPECT_TRUE(ShowsPicture(terminal, 2, 3, 20, 9, R"(
Brewing           ▲
                  ■
Mash the grain,   ▒
then boil the wort▒
with the hops. See▒
Hops or Yeast.    ▒
                  ▼)"));
  EXPECT_EQ(terminal.AttrAt({2, 8}), 0x1E);  // "Hops" moved to the next line, still selected
}

TEST_F(HelpWindows, TheKeysScrollAndASelectionOutOfViewIsScrolledIn) {
  Open(1);
  window->GrowTo(20, 6);  // four text rows
  terminal.AddKey(kbDown);
  RunToQuit();
  EXPECT_EQ(window->Viewer->Delta.Y, 3);  // "Hops" on line 5 brought into view first, then one down
  EXPECT_TRUE(ShowsPicture(terminal, 2, 3, 20, 6, R"(
then boil the wort▲
with the hops. See▒
Hops or Yeast.    ■
                  ▼)"));
  terminal.AddKey(kbPgUp).AddKey(kbTab);  // to the top, then select "Yeast" on line 5
  RunToQuit();
  EXPECT_EQ(window->Viewer->Delta.Y, 2);
  EXPECT_TRUE(ShowsPicture(terminal, 2, 6, 15, 6, "Hops or Yeast."));
  EXPECT_EQ(terminal.AttrAt({10, 6}), 0x1E);
  terminal.AddWheel({5, 4}, mwDown);  // three lines, held at the end of the text
  RunToQuit();
  EXPECT_EQ(window->Viewer->Delta.Y, 4);
  terminal.AddWheel({5, 4}, mwUp);
  RunToQuit();
  EXPECT_EQ(window->Viewer->Delta.Y, 1);
}

TEST_F(HelpWindows, EscEndsAModalRun) {
  auto help = std::make_unique<THelpWindow>(BrewingHelp(), 1);
  terminal.AddKey(kbTab).AddKey(kbEsc);
  EXPECT_EQ(desktop->ExecView(help.get()), cmCancel);
  EXPECT_EQ(help->Owner(), nullptr);
  EXPECT_EQ(help->Viewer->SelectedRef(), 1);
}

}  // namespace

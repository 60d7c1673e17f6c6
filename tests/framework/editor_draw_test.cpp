// What the editor shows: lines of each break kind, tabs, control characters as
// their glyphs, the selection's colour, the cursor, horizontal scrolling of a very
// long line with the indicator and bars, and the bars hidden while inactive.
#include <string>

#include "editor_test_support.h"
#include "framework/scroll_bar.h"

namespace {

class EditorDrawing : public EditorTest {};

TEST_F(EditorDrawing, ShowsEachKindOfLineTabsAndGlyphs) {
  TFileEditor* editor = AddEditor("crlf\r\nlf\ncr\rtab\tafter\ttab\r\n\x01\x03\x7F\xAB end");
  editor->SetSelect(2, 9, false);
  Play();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 1, 29, 8, R"(
╔═[■]═════ Untitled ═════[↑]═╗
║crlf                        ▲
║lf                          ▓
║cr                          ▓
║tab     after   tab         ▓
║☺♥⌂½ end                    ▓
║                            ▼
╚═══════ 3:1 ═════◄▓▓▓▓▓▓▓▓►─┘)"));
  // Normal text is yellow on blue, the selection black on grey.
  EXPECT_EQ(terminal.AttrAt({1, 2}), 0x1E);
  EXPECT_EQ(terminal.AttrAt({3, 2}), 0x71);
  EXPECT_EQ(terminal.AttrAt({2, 3}), 0x71);
  EXPECT_EQ(terminal.AttrAt({3, 3}), 0x1E);  // the line break itself shows nothing
  EXPECT_EQ(terminal.CursorPosition(), (TPoint{1, 4}));
  EXPECT_EQ(terminal.Cursor(), CursorShape::Underline);
}

TEST_F(EditorDrawing, AVeryLongLineScrollsSidewaysWithTheCursor) {
  std::string line;
  for (int i = 0; i < 3000; ++i) line += static_cast<char>('a' + i % 26);
  TFileEditor* editor = AddEditor(line + "\r\nshort");
  Keys({kbEnd});
  Play();
  EXPECT_EQ(editor->CurPos().X, 3000);
  EXPECT_EQ(editor->Delta().X, 3000 - 27);
  EXPECT_EQ(editor->HScrollBar->Value, 3000 - 27);
  EXPECT_EQ(editor->HScrollBar->Max, 3001 - 28);
  EXPECT_TRUE(ShowsPicture(terminal, 0, 2, 29, 3, R"(
║jklmnopqrstuvwxyzabcdefghij ▲
║                            ▓)"));
  EXPECT_TRUE(ShowsPicture(terminal, 0, 8, 15, 8, "╚═══════ 1:3001 "));
  EXPECT_EQ(terminal.CursorPosition(), (TPoint{28, 2}));
  // Down goes to the short line, which is off to the left: the view follows.
  Keys({kbDown});
  Play();
  EXPECT_EQ(editor->CurPtr(), 3007);
  EXPECT_EQ(editor->Delta().X, 5);
}

TEST_F(EditorDrawing, TheScrollBarsScrollTheText) {
  std::string text;
  for (int line = 0; line < 20; ++line) text += "line " + std::to_string(line) + "\r\n";
  TFileEditor* editor = AddEditor(text);
  // A click on the down arrow of the vertical bar, then two on its page area.
  terminal.AddClick({29, 7}).AddClick({29, 6}).AddWait(Millis{500}).AddClick({29, 6});
  Play();
  EXPECT_EQ(editor->Delta().Y, 11);
  EXPECT_EQ(editor->CurPtr(), 0);  // the cursor stays in the text
  EXPECT_TRUE(ShowsPicture(terminal, 1, 2, 8, 3, R"(
line 11 
line 12 )"));
}

TEST_F(EditorDrawing, AnInactiveWindowHidesItsBarsAndIndicator) {
  AddEditor("first");
  AddEditor("second", TRect(0, 0, 30, 3));
  Play();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 4, 29, 8, R"(
│                            │
│                            │
│                            │
│                            │
└────────────────────────────┘)"));
}

}  // namespace

// The editor's keys: cursor movement (with the column kept on vertical moves),
// typing, line breaks, tabs, overwrite and auto-indent, the deleting keys,
// selection with Shift, the block keys of Ctrl-K and Ctrl-Q, and the mouse.
#include <string>
#include <vector>

#include "editor_test_support.h"

namespace {

// One key press of a script. Shift defaults to no shift state, so a case can write {kbRight} or
// {'b'} and name a state only where a key is held.
struct Key {
  std::uint16_t Code;
  std::uint16_t Shift = 0;
};

// One scripted edit: the text to load, the cursor's offset in it, the keys to press and the state
// to expect. All positions are character offsets into the text, with CR and LF counted separately.
// The selection fields come last and have defaults, so cases that end without a selection leave
// them out.
struct KeyCase {
  const char* Name;
  const char* Text;
  int Start;
  std::vector<Key> Keys;
  const char* Expected;  // the text afterwards; null when unchanged
  int Cursor;
  int SelStart = -1;  // the selection afterwards; -1 for none
  int SelEnd = -1;
};

class EditorKeys : public EditorTest {
 protected:
  // Runs each case on a fresh editor window and checks text, cursor and selection.
  void Check(const std::vector<KeyCase>& cases, bool autoIndent = false) {
    for (const KeyCase& test : cases) {
      // A fresh window for each case means no insert mode, selection or pending Ctrl-K from the
      // previous case can leak into this one.
      TFileEditor* editor = AddEditor(test.Text);
      editor->AutoIndent = autoIndent;
      editor->SetCurPtr(test.Start, 0);
      // The keys are only queued here. Nothing reaches the editor until Play, so the cursor and
      // AutoIndent set above are already in place when the first key arrives.
      for (const Key& key : test.Keys) terminal.AddKey(key.Code, key.Shift);
      Play();
      EXPECT_EQ(editor->Text(), test.Expected != nullptr ? test.Expected : test.Text) << test.Name;
      EXPECT_EQ(editor->CurPtr(), test.Cursor) << test.Name;
      // An editor without a selection is expected to report both ends at the cursor. A case with
      // cursor 10 and no selection fields therefore checks for 10 and 10, which also catches a
      // selection left behind by mistake.
      int selStart = test.SelStart < 0 ? test.Cursor : test.SelStart;
      int selEnd = test.SelEnd < 0 ? test.Cursor : test.SelEnd;
      EXPECT_EQ(editor->SelStart(), selStart) << test.Name;
      EXPECT_EQ(editor->SelEnd(), selEnd) << test.Name;
      // The owner goes, not just the editor, so the whole window leaves the desktop before the
      // next case opens its own. The editor pointer is dead after this.
      TView::Destroy(editor->Owner());
    }
  }
};

// a0 l1 p2 h3 a4 _5 b6 e7 t8 a9 CR10 LF11 g12 a13 m14 m15 a16 CR17 LF18 CR19 LF20
// d21 e22 l23 t24 a25 _26 e27 p28 s29 i30 l31 o32 n33 (34 characters)
constexpr const char* kLines = "alpha beta\r\ngamma\r\n\r\ndelta epsilon";

// Offsets follow the table above kLines. Down from 3 keeps column 3 and lands on 12 + 3 = 15; two
// more presses pass through the empty line at 19 and reach 21 + 3 = 24, so the wanted column
// survives a line too short for it. From column 9, Down stops at 17, the end of the five-letter
// line. Left and right treat CR LF as a single step, hence 10 to 12 and back.
TEST_F(EditorKeys, CursorKeysMoveByCharactersWordsLinesAndToTheEnds) {
  Check({
      {"right", kLines, 9, {{kbRight}}, nullptr, 10},
      {"right over CR LF", kLines, 10, {{kbRight}}, nullptr, 12},
      {"left over CR LF", kLines, 12, {{kbLeft}}, nullptr, 10},
      {"left at the start", kLines, 0, {{kbLeft}}, nullptr, 0},
      {"right at the end", kLines, 34, {{kbRight}}, nullptr, 34},
      {"word right", kLines, 0, {{kbCtrlRight}}, nullptr, 6},
      {"word right over a line break", kLines, 6, {{kbCtrlRight}}, nullptr, 12},
      {"word left", kLines, 12, {{kbCtrlLeft}}, nullptr, 6},
      {"word left from inside a word", kLines, 8, {{kbCtrlLeft}}, nullptr, 6},
      {"down keeps the column", kLines, 3, {{kbDown}}, nullptr, 15},
      {"down through an empty line keeps the column", kLines, 3, {{kbDown}, {kbDown}, {kbDown}}, nullptr, 24},
      {"up to an empty line", kLines, 30, {{kbUp}}, nullptr, 19},
      {"down to a shorter line ends it", kLines, 9, {{kbDown}}, nullptr, 17},
      {"up on the first line", kLines, 3, {{kbUp}}, nullptr, 3},
      {"home", kLines, 15, {{kbHome}}, nullptr, 12},
      {"end", kLines, 12, {{kbEnd}}, nullptr, 17},
      {"text end", kLines, 3, {{kbCtrlEnd}}, nullptr, 34},
      {"text start", kLines, 21, {{kbCtrlHome}}, nullptr, 0},
      {"ctrl-pgdn", kLines, 3, {{kbCtrlPgDn}}, nullptr, 34},
      {"ctrl-pgup", kLines, 30, {{kbCtrlPgUp}}, nullptr, 0},
      {"wordstar character keys", kLines, 5, {{kbCtrlD}, {kbCtrlD}, {kbCtrlS}}, nullptr, 6},
      {"wordstar word keys", kLines, 0, {{kbCtrlF}, {kbCtrlF}, {kbCtrlA}}, nullptr, 6},
      {"wordstar line keys", kLines, 2, {{kbCtrlX}, {kbCtrlX}, {kbCtrlX}, {kbCtrlE}}, nullptr, 19},
      {"ctrl-q s and d", kLines, 14, {{kbCtrlQ}, {'s'}, {kbCtrlQ}, {kbCtrlD}}, nullptr, 17},
      {"ctrl-q r and c", kLines, 14, {{kbCtrlQ}, {'R'}, {kbCtrlQ}, {'c'}}, nullptr, 34},
  });
}

TEST_F(EditorKeys, PageKeysMoveAScreenAndKeepTheCursorRow) {
  std::string text;
  for (int line = 0; line < 40; ++line) text += "line " + std::to_string(line) + "\r\n";
  TFileEditor* editor = AddEditor(text);  // six rows inside the window
  Keys({kbDown, kbDown, kbPgDn});
  Play();
  EXPECT_EQ(editor->CurPos().Y, 7);
  EXPECT_EQ(editor->Delta().Y, 5);
  Keys({kbPgDn, kbPgDn, kbPgUp});
  Play();
  EXPECT_EQ(editor->CurPos().Y, 12);
  EXPECT_EQ(editor->Delta().Y, 10);
  Keys({kbPgUp, kbPgUp, kbPgUp});
  Play();
  EXPECT_EQ(editor->CurPos().Y, 0);
  EXPECT_EQ(editor->Delta().Y, 0);
}

// A break of CR LF is deleted as a unit by Backspace and Del, while a lone LF counts as one
// character. Ctrl-T inside a word takes the rest of it and the blank after it: from 5, "wo " goes
// and "one tthree" remains. After Ctrl-K an unknown key is swallowed, so of 'z' and 'c' only 'c'
// is typed.
TEST_F(EditorKeys, TypingBreakingLinesAndDeleting) {
  Check({
      {"typing in the middle", "ac", 1, {{'b'}}, "abc", 2},
      {"enter inserts CR LF", "ab", 1, {{kbEnter}}, "a\r\nb", 3},
      {"tab inserts a tab", "ab", 1, {{kbTab}}, "a\tb", 2},
      {"backspace", "abc", 2, {{kbBack}}, "ac", 1},
      {"backspace over CR LF", "a\r\nb", 3, {{kbBack}}, "ab", 1},
      {"backspace over a lone LF", "a\nb", 2, {{kbBack}}, "ab", 1},
      {"backspace at the start", "ab", 0, {{kbBack}}, "ab", 0},
      {"del", "abc", 1, {{kbDel}}, "ac", 1},
      {"del at a line end joins", "a\r\nb", 1, {{kbDel}}, "ab", 1},
      {"del at the end", "ab", 2, {{kbDel}}, "ab", 2},
      {"ctrl-g and ctrl-h", "abcd", 2, {{kbCtrlG}, {kbCtrlH}}, "ad", 1},
      {"ctrl-t deletes the word right", "one two three", 4, {{kbCtrlT}}, "one three", 4},
      {"ctrl-t inside a word", "one two three", 5, {{kbCtrlT}}, "one tthree", 5},
      {"ctrl-backspace deletes the word left", "one two three", 8, {{kbCtrlBack}}, "one three", 4},
      {"ctrl-y deletes the line", "one\r\ntwo\r\nsix", 6, {{kbCtrlY}}, "one\r\nsix", 5},
      {"ctrl-y on the last line", "one\r\ntwo", 6, {{kbCtrlY}}, "one\r\n", 5},
      {"ctrl-q y deletes to the line end", "one two\r\nx", 3, {{kbCtrlQ}, {'y'}}, "one\r\nx", 3},
      {"ctrl-q h deletes to the line start", "x\r\none two", 7, {{kbCtrlQ}, {kbCtrlH}}, "x\r\ntwo", 3},
      {"an unknown second key is used up", "ab", 1, {{kbCtrlK}, {'z'}, {'c'}}, "acb", 2},
      {"typing replaces the selection", "abcd", 1, {{kbRight, kbShift}, {kbRight, kbShift}, {'X'}}, "aXd", 2},
      {"enter replaces the selection", "abcd", 1, {{kbRight, kbShift}, {kbEnter}}, "a\r\ncd", 3},
      {"del deletes the selection", "abcd", 3, {{kbLeft, kbShift}, {kbLeft, kbShift}, {kbDel}}, "ad", 1},
  });
}

// The editor is kept across three Play calls, because overwrite mode has to last from one run to
// the next until Ins is pressed again.
TEST_F(EditorKeys, OverwriteReplacesWithinTheLineAndShowsTheBlockCursor) {
  TFileEditor* editor = AddEditor("abc\r\nd");
  Keys({kbIns});
  Type("XY");
  Play();
  EXPECT_TRUE(editor->Overwrite());
  EXPECT_EQ(terminal.Cursor(), CursorShape::Block);
  EXPECT_EQ(editor->Text(), "XYc\r\nd");
  // At the line end the line break stays: typing extends the line.
  Type("ZW");
  // Z replaces the 'c', which brings the cursor to the line break. W then finds nothing to replace
  // on this line and is inserted before CR LF, so the 'd' line is not pulled up.
  Play();
  EXPECT_EQ(editor->Text(), "XYZW\r\nd");
  Keys({kbIns});
  Type("v");
  Play();
  EXPECT_FALSE(editor->Overwrite());
  EXPECT_EQ(terminal.Cursor(), CursorShape::Underline);
  EXPECT_EQ(editor->Text(), "XYZWv\r\nd");
}

// Enter copies only the blanks that lie before the cursor. In "    x" with the cursor at 2 that is
// two blanks; the two already behind the cursor move down as well, so the new line has four, and
// the cursor ends at 2 + 2 + 2 = 6.
TEST_F(EditorKeys, AutoIndentRepeatsLeadingBlanksOnEnterOnly) {
  Check(
      {
          {"spaces and tabs", "  \tindented", 11, {{kbEnter}}, "  \tindented\r\n  \t", 16},
          {"only the blanks before the cursor", "    x", 2, {{kbEnter}}, "  \r\n    x", 6},
          {"a line without blanks", "plain", 5, {{kbEnter}}, "plain\r\n", 7},
      },
      true);
  Check({{"off by default", "  x", 3, {{kbEnter}}, "  x\r\n", 5}});
  // Program text goes in exactly as given.
  TFileEditor* editor = AddEditor("  x");
  editor->AutoIndent = true;
  editor->SetCurPtr(3, 0);
  // InsertText does not pass through the Enter key's handling, so the break gains no indent even
  // though AutoIndent is on.
  EXPECT_TRUE(editor->InsertText("\r\ny", false));
  EXPECT_EQ(editor->Text(), "  x\r\ny");
}

// The end where the selection began stays fixed while the cursor moves. Starting at 6, two steps
// right reach 8 and three steps left reach 5, so the range flips to 5..6 instead of vanishing at
// 6. SelStart is the smaller end whichever way the cursor went.
TEST_F(EditorKeys, ShiftWithMovementKeysSelects) {
  Check({
      {"shift-right", kLines, 6, {{kbRight, kbShift}, {kbRight, kbShift}}, nullptr, 8, 6, 8},
      {"turning back past the start",
       kLines,
       6,
       {{kbRight, kbShift}, {kbRight, kbShift}, {kbLeft, kbShift}, {kbLeft, kbShift}, {kbLeft, kbShift}},
       nullptr,
       5,
       5,
       6},
      {"shift-end then shift-down", kLines, 2, {{kbEnd, kbShift}, {kbDown, kbShift}}, nullptr, 17, 2, 17},
      {"shift-ctrl-right", kLines, 0, {{kbCtrlRight, kbShift}}, nullptr, 6, 0, 6},
      {"shift-ctrl-end", kLines, 21, {{kbCtrlEnd, kbShift}}, nullptr, 34, 21, 34},
      {"a plain move drops the selection", kLines, 6, {{kbRight, kbShift}, {kbRight}}, nullptr, 8},
  });
}

// Unlike a Shift selection, a block marked with Ctrl-K stays while the cursor moves, so block and
// cursor are checked separately. The second key may be a small letter, a capital or its Ctrl form.
TEST_F(EditorKeys, BlockKeysMarkCopyMoveDeleteAndHide) {
  // 0123456789
  // one two three
  constexpr const char* kText = "one two three";
  // Moving "two " (4..8) to the end at 13 first shortens the text by four, so it goes in at 9 and
  // the block becomes 9..13. In the lone CR case the copy of LF and 'A' goes in at 3, right after
  // the CR. The CR now pairs with the copied LF as one break, so cursor and block start step past
  // it from 3 to 4.
  Check({
      {"mark with ctrl-k b and k",
       kText,
       4,
       {{kbCtrlK}, {'b'}, {kbCtrlRight}, {kbCtrlK}, {'K'}},
       nullptr,
       8,
       4,
       8},
      {"the block stays while the cursor moves",
       kText,
       4,
       {{kbCtrlK}, {'b'}, {kbRight}, {kbRight}, {kbRight}, {kbCtrlK}, {'k'}, {kbCtrlHome}},
       nullptr,
       0,
       4,
       7},
      {"copy the block to the cursor",
       kText,
       4,
       {{kbCtrlK}, {'b'}, {kbCtrlRight}, {kbCtrlK}, {'k'}, {kbCtrlHome}, {kbCtrlK}, {'c'}},
       "two one two three",
       0,
       0,
       4},
      {"move the block to the cursor",
       kText,
       4,
       {{kbCtrlK}, {'b'}, {kbCtrlRight}, {kbCtrlK}, {'k'}, {kbCtrlEnd}, {kbCtrlK}, {kbCtrlV}},
       "one threetwo ",
       9,
       9,
       13},
      {"moving into the block itself does nothing",
       kText,
       4,
       {{kbCtrlK}, {'b'}, {kbCtrlRight}, {kbCtrlK}, {'k'}, {kbLeft}, {kbLeft}, {kbCtrlK}, {'v'}},
       nullptr,
       6,
       4,
       8},
      {"delete the block",
       kText,
       0,
       {{kbCtrlK}, {'b'}, {kbCtrlRight}, {kbCtrlK}, {'k'}, {kbCtrlEnd}, {kbCtrlK}, {'y'}},
       "two three",
       9},
      {"hide the block",
       kText,
       0,
       {{kbCtrlK}, {'b'}, {kbCtrlRight}, {kbCtrlK}, {'k'}, {kbCtrlK}, {'h'}},
       nullptr,
       4},
      {"to the block's ends",
       kText,
       4,
       {{kbCtrlK}, {'b'}, {kbCtrlRight}, {kbCtrlK}, {'k'}, {kbCtrlEnd}, {kbCtrlQ}, {'b'}},
       nullptr,
       4,
       4,
       8},
      {"typing elsewhere moves the block along",
       kText,
       4,
       {{kbCtrlK}, {'b'}, {kbCtrlRight}, {kbCtrlK}, {'k'}, {kbCtrlHome}, {'X'}},
       "Xone two three",
       1,
       5,
       9},
      {"a copy next to a lone CR joins the break",
       "\nA\rB",
       0,
       {{kbCtrlK}, {'b'}, {kbRight}, {kbRight}, {kbCtrlK}, {'k'}, {kbRight}, {kbCtrlK}, {'c'}},
       "\nA\r\nAB",
       4,
       4,
       5},
      {"shift-selection ends the block",
       kText,
       4,
       {{kbCtrlK}, {'b'}, {kbCtrlRight}, {kbCtrlK}, {'k'}, {kbCtrlHome}, {kbRight, kbShift}},
       nullptr,
       1,
       0,
       1},
  });
}

TEST_F(EditorKeys, MouseClicksDragsAndDoubleClicksSelect) {
  // The text starts at screen (1, 2): the window is at the desktop's top left.
  TFileEditor* editor = AddEditor("alpha beta\r\ngamma delta\r\nepsilon");
  terminal.AddClick({4, 3});
  Play();
  EXPECT_EQ(editor->CurPtr(), 15);  // "gam|ma"
  EXPECT_FALSE(editor->HasSelection());
  terminal.AddPress({2, 2}).AddMove({5, 2}).AddMove({3, 3}).AddRelease({3, 3});
  Play();
  EXPECT_EQ(editor->SelStart(), 1);
  EXPECT_EQ(editor->SelEnd(), 14);
  EXPECT_EQ(editor->CurPtr(), 14);
  // A double click selects the word; dragging on extends by whole words.
  terminal.AddWait(Millis{1000}).AddClick({8, 2}).AddPress({8, 2}).AddMove({9, 3}).AddRelease({9, 3});
  Play();
  // The double click takes "beta", 6..10. The drag ends inside "delta", 18..23, and the selection
  // grows to that word's far end instead of stopping at the pointer's offset 20.
  EXPECT_EQ(editor->SelStart(), 6);
  EXPECT_EQ(editor->SelEnd(), 23);
  // Shift-click extends from the far end.
  terminal.AddWait(Millis{1000}).AddClick({3, 2});
  Play();
  terminal.AddEvent(MakeMouseEvent(evMouseDown, {3, 4}, mbLeftButton, kbLeftShift)).AddRelease({3, 4});
  Play();
  // The plain click set the fixed end at offset 2. The Shift-click is at column 2 of the line that
  // starts at 25, so the other end is 27.
  EXPECT_EQ(editor->SelStart(), 2);
  EXPECT_EQ(editor->SelEnd(), 27);
  // Beyond the last line and the line's end, a click takes the end.
  terminal.AddWait(Millis{1000}).AddClick({20, 6});
  Play();
  EXPECT_EQ(editor->CurPtr(), editor->BufLen());
}

TEST_F(EditorKeys, DraggingBelowTheViewScrollsAndTheWheelScrolls) {
  std::string text;
  for (int line = 0; line < 30; ++line) text += "row " + std::to_string(line) + "\r\n";
  TFileEditor* editor = AddEditor(text);
  // Held below the last row, each repeat scrolls a line and selects on.
  terminal.AddPress({1, 2}).AddMove({1, 9}).AddWait(Millis{400 + 50 * 3}).AddRelease({1, 9});
  Play();
  EXPECT_EQ(editor->Delta().Y, 4);
  EXPECT_EQ(editor->SelStart(), 0);
  EXPECT_EQ(editor->CurPos().Y, 9);
  terminal.AddWheel({5, 4}, mwDown).AddWheel({5, 4}, mwDown);
  Play();
  // Each wheel step scrolls three lines: two down take the top line from 4 to 10, and one up
  // brings it back to 7.
  EXPECT_EQ(editor->Delta().Y, 10);
  EXPECT_EQ(editor->CurPos().Y, 9);  // the wheel leaves the cursor
  terminal.AddWheel({5, 4}, mwUp);
  Play();
  EXPECT_EQ(editor->Delta().Y, 7);
}

}  // namespace

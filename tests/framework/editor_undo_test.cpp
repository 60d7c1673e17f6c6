// Undo: each kind of edit is taken back as one action and put back by a second
// undo; runs of typing and of deleting join while the cursor stays; the program
// can switch recording off to load text; the modified flag and cmUndo follow.
#include <string>
#include <vector>

#include "editor_test_support.h"
#include "framework/indicator.h"

namespace {

struct Key {
  std::uint16_t Code;
  std::uint16_t Shift = 0;
};

// Cut, copy and paste need an editor to serve as the clipboard. This one belongs to the fixture
// and is on no desktop; the base destructor resets the shared pointer to it.
class EditorUndo : public EditorTest {
 protected:
  EditorUndo() { TEditor::Clipboard = &clipboard; }

  TEditor clipboard{TRect(0, 0, 10, 4), nullptr, nullptr, nullptr, 1000};
};

// Each script must count as one action, however many keys it takes. Moving a block both removes
// and inserts text, and typing over a selection deletes before it inserts, yet one undo has to
// bring back the whole original.
TEST_F(EditorUndo, EachKindOfEditIsUndoneAndRedoneAsOneAction) {
  struct Case {
    const char* Name;
    const char* Text;
    int Start;
    std::vector<Key> Keys;
    const char* Edited;
  };
  const std::vector<Case> cases = {
      {"a run of typing", "xy", 2, {{'a'}, {'b'}, {kbEnter}, {'c'}}, "xyab\r\nc"},
      {"typing over a selection", "one two", 0, {{kbCtrlRight, kbShift}, {'1'}, {'2'}}, "12two"},
      {"overwriting", "xyz!", 0, {{kbIns}, {'a'}, {'b'}, {'c'}}, "abc!"},
      {"a run of backspaces", "abcdef", 6, {{kbBack}, {kbBack}, {kbBack}}, "abc"},
      {"a run of deletes", "abcdef", 1, {{kbDel}, {kbDel}, {kbCtrlG}}, "aef"},
      {"a tab", "ab", 1, {{kbTab}}, "a\tb"},
      {"deleting a word", "one two", 0, {{kbCtrlT}}, "two"},
      {"deleting a line", "one\r\ntwo\r\n", 0, {{kbCtrlY}}, "two\r\n"},
      {"deleting to the line end", "one two\r\nx", 3, {{kbCtrlQ}, {'Y'}}, "one\r\nx"},
      {"clearing the selection", "one two", 3, {{kbEnd, kbShift}, {kbCtrlDel}}, "one"},
      {"cutting", "one two", 0, {{kbCtrlRight, kbShift}, {kbShiftDel}}, "two"},
      {"pasting", "ab", 0, {{kbRight, kbShift}, {kbCtrlIns}, {kbEnd}, {kbShiftIns}}, "aba"},
      {"copying a block",
       "one two",
       0,
       {{kbCtrlK}, {'B'}, {kbCtrlRight}, {kbCtrlK}, {'K'}, {kbEnd}, {kbCtrlK}, {'C'}},
       "one twoone "},
      {"moving a block",
       "one two",
       0,
       {{kbCtrlK}, {'B'}, {kbCtrlRight}, {kbCtrlK}, {'K'}, {kbEnd}, {kbCtrlK}, {'V'}},
       "twoone "},
      {"deleting a block",
       "one two",
       0,
       {{kbCtrlK}, {'B'}, {kbCtrlRight}, {kbCtrlK}, {'K'}, {kbCtrlK}, {'Y'}},
       "two"},
  };
  for (const Case& test : cases) {
    TFileEditor* editor = AddEditor(test.Text);
    editor->SetCurPtr(test.Start, 0);
    for (const Key& key : test.Keys) terminal.AddKey(key.Code, key.Shift);
    Play();
    EXPECT_EQ(editor->Text(), test.Edited) << test.Name;
    EXPECT_TRUE(editor->Modified()) << test.Name;
    EXPECT_TRUE(TView::CommandEnabled(cmUndo)) << test.Name;
    Command(cmUndo);
    Play();
    EXPECT_EQ(editor->Text(), test.Text) << test.Name << ": undone";
    // A second undo in a row reverses the first, so undo also serves as redo: the text goes from
    // Edited to Text and back to Edited.
    Command(cmUndo);
    Play();
    EXPECT_EQ(editor->Text(), test.Edited) << test.Name << ": redone";
    // Removing the window lets the next case start with no recorded action and in insert mode,
    // which the overwriting case has switched off.
    TView::Destroy(editor->Owner());
  }
}

// Left and Right bring the cursor back to the same offset, but the move still ends the run, so
// undo takes away "two" and leaves "one". Later the two backspaces turn "onex" into "on" and are
// undone together, without touching the typed 'x'.
TEST_F(EditorUndo, AMoveOrAnotherKindOfEditStartsANewAction) {
  TFileEditor* editor = AddEditor("");
  Type("one");
  Keys({kbLeft, kbRight});
  Type("two");
  Command(cmUndo);
  Play();
  EXPECT_EQ(editor->Text(), "one");
  Type("x");
  Keys({kbBack, kbBack});
  Command(cmUndo);
  Play();
  EXPECT_EQ(editor->Text(), "onex");  // the backspaces, not the typing before them
}

TEST_F(EditorUndo, TextLoadedWhileRecordingIsOffCannotBeUndone) {
  TFileEditor* editor = AddEditor("");
  editor->SetCanUndo(false);
  editor->InsertText("loaded text", false);
  editor->SetCurPtr(0, 0);
  // Recording resumes only after the text is in, so the load leaves no action behind for cmUndo.
  editor->SetCanUndo(true);
  editor->SetModified(false);
  app->Redraw();
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));
  Command(cmUndo);
  Play();
  EXPECT_EQ(editor->Text(), "loaded text");
  EXPECT_FALSE(editor->Modified());
  // With recording off nothing is recorded, and cmUndo stays off.
  editor->SetCanUndo(false);
  Type("x");
  Command(cmUndo);
  Play();
  // The 'x' typed at offset 0 stays, since the undo command had nothing recorded to take back.
  EXPECT_EQ(editor->Text(), "xloaded text");
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));
}

TEST_F(EditorUndo, TheModifiedFlagIsShownAndCanBeSetAndCleared) {
  TFileEditor* editor = AddEditor("text");
  Play();
  EXPECT_FALSE(editor->Modified());
  EXPECT_TRUE(ShowsPicture(terminal, 0, 8, 15, 8, "╚═══════ 1:1 ═══"));
  Type("a");
  Play();
  EXPECT_TRUE(editor->Modified());
  EXPECT_TRUE(ShowsPicture(terminal, 0, 8, 15, 8, "╚═☼═════ 1:2 ═══"));
  editor->SetModified(false);
  // SetModified is called outside Play, so the screen has to be redrawn before the picture is
  // compared. The mark in the frame follows the flag alone: the text still holds the typed 'a',
  // and the position stays 1:2.
  app->Redraw();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 8, 15, 8, "╚═══════ 1:2 ═══"));
  editor->SetModified(true);
  app->Redraw();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 8, 15, 8, "╚═☼═════ 1:2 ═══"));
}

}  // namespace

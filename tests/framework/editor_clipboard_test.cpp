// The clipboard: cut, copy and paste between editors through the program-wide
// clipboard editor, the clipboard window, and the enabling of cmCut, cmCopy,
// cmPaste, cmClear and cmUndo by the focused editor alone.
#include <string>

#include "editor_test_support.h"
#include "framework/window.h"

namespace {

class EditorClipboard : public EditorTest {
 protected:
  // The program's clipboard: a hidden edit window whose editor records no undo.
  void AddClipboard(const TRect& bounds = TRect(0, 0, 30, 8)) {
    clipWindow = desktop->Insert(std::make_unique<TEditWindow>(bounds, std::string(), wnNoNumber));
    clipWindow->Hide();
    TEditor::Clipboard = clipWindow->Editor;
    TEditor::Clipboard->SetCanUndo(false);
  }
  static std::string ClipSelection() {
    return TEditor::Clipboard->Text(TEditor::Clipboard->SelStart(), TEditor::Clipboard->SelEnd());
  }
  static bool Enabled(std::uint16_t command) { return TView::CommandEnabled(command); }

  TEditWindow* clipWindow = nullptr;
};

TEST_F(EditorClipboard, CutCopyAndPasteGoThroughTheClipboardEditor) {
  AddClipboard();
  TFileEditor* source = AddEditor("pale ale\r\nstout", TRect(0, 0, 30, 8));
  TFileEditor* target = AddEditor("porter", TRect(2, 1, 32, 9));
  source->Owner()->Select();
  Keys({kbCtrlRight}, kbShift);
  Command(cmCopy);
  Play();
  EXPECT_EQ(ClipSelection(), "pale ");
  EXPECT_EQ(source->Text(), "pale ale\r\nstout");
  Keys({kbDown, kbHome});
  Keys({kbEnd}, kbShift);
  Command(cmCut);
  Play();
  EXPECT_EQ(source->Text(), "pale ale\r\n");
  // The clipboard keeps earlier clips; its selection is the last one.
  EXPECT_EQ(TEditor::Clipboard->Text(), "pale stout");
  EXPECT_EQ(ClipSelection(), "stout");
  target->Owner()->Select();
  Keys({kbEnd});
  Type(" & ");
  Command(cmPaste);
  Keys({kbShiftIns});
  Play();
  EXPECT_EQ(target->Text(), "porter & stoutstout");
  // Pasting replaces the selection.
  Keys({kbHome});
  Keys({kbRight, kbRight, kbRight, kbRight, kbRight, kbRight}, kbShift);
  Keys({kbShiftIns});
  Play();
  EXPECT_EQ(target->Text(), "stout & stoutstout");
}

TEST_F(EditorClipboard, TheFocusedEditorSetsTheFiveEditingCommands) {
  AddClipboard();
  TFileEditor* editor = AddEditor("some text");
  Play();
  EXPECT_FALSE(Enabled(cmCut));
  EXPECT_FALSE(Enabled(cmCopy));
  EXPECT_FALSE(Enabled(cmPaste));
  EXPECT_FALSE(Enabled(cmClear));
  EXPECT_FALSE(Enabled(cmUndo));
  Keys({kbRight}, kbShift);
  Play();
  EXPECT_TRUE(Enabled(cmCut));
  EXPECT_TRUE(Enabled(cmCopy));
  EXPECT_TRUE(Enabled(cmClear));
  EXPECT_FALSE(Enabled(cmPaste));
  Keys({kbCtrlIns, kbEnd});
  Play();
  EXPECT_TRUE(Enabled(cmPaste));
  EXPECT_FALSE(Enabled(cmCopy));
  Type("!");
  Play();
  EXPECT_TRUE(Enabled(cmUndo));
  // Other commands are left as they are.
  TView::DisableCommands({cmFind, cmSave});
  TView::EnableCommands({cmReplace});
  Keys({kbHome});
  Keys({kbEnd}, kbShift);
  Play();
  EXPECT_FALSE(Enabled(cmFind));
  EXPECT_FALSE(Enabled(cmSave));
  EXPECT_TRUE(Enabled(cmReplace));

  // An editor that is not focused changes nothing.
  auto* other = desktop->Insert(std::make_unique<TWindow>(TRect(5, 2, 25, 7), "Other", wnNoNumber));
  other->Insert(std::make_unique<TTestControl>(TRect(1, 1, 10, 2), "field"));
  Play();
  ASSERT_FALSE(editor->GetState(sfFocused));
  EXPECT_TRUE(Enabled(cmCut));
  editor->SetSelect(0, 0, true);
  editor->SetCanUndo(false);
  EXPECT_TRUE(Enabled(cmCut));
  EXPECT_TRUE(Enabled(cmUndo));
  // Coming back into focus, it sets them again.
  editor->Owner()->Select();
  EXPECT_FALSE(Enabled(cmCut));
  EXPECT_FALSE(Enabled(cmUndo));
}

TEST_F(EditorClipboard, WithoutAClipboardOnlyClearIsOffered) {
  TFileEditor* editor = AddEditor("some text");
  Keys({kbRight}, kbShift);
  Keys({kbShiftDel, kbCtrlIns});
  Play();
  EXPECT_EQ(editor->Text(), "some text");
  EXPECT_FALSE(Enabled(cmCut));
  EXPECT_FALSE(Enabled(cmCopy));
  EXPECT_FALSE(Enabled(cmPaste));
  EXPECT_TRUE(Enabled(cmClear));
  Keys({kbCtrlDel});
  Play();
  EXPECT_EQ(editor->Text(), "ome text");
}

TEST_F(EditorClipboard, TheClipboardWindowIsTitledClipboardAndHidesOnClose) {
  AddClipboard(TRect(0, 0, 30, 6));
  TFileEditor* editor = AddEditor("copied");
  Keys({kbEnd}, kbShift);
  Keys({kbCtrlIns});
  Play();
  clipWindow->Show();
  clipWindow->Select();
  Play();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 1, 29, 3, R"(
╔═[■]════ Clipboard ═════[↑]═╗
║copied                      ▲
║                            ▓)"));
  // Within the clipboard itself there is nothing to cut, copy or paste.
  EXPECT_FALSE(Enabled(cmCut));
  EXPECT_FALSE(Enabled(cmCopy));
  EXPECT_FALSE(Enabled(cmPaste));
  EXPECT_TRUE(Enabled(cmClear));
  Command(cmClose);
  Play();
  EXPECT_FALSE(clipWindow->GetState(sfVisible));
  EXPECT_EQ(clipWindow->Owner(), desktop);
  EXPECT_EQ(TEditor::Clipboard->Text(), "copied");
  EXPECT_TRUE(Asked.empty());
  EXPECT_TRUE(editor->GetState(sfFocused));
}

TEST_F(EditorClipboard, AFullClipboardIsEmptiedForTheNextCopy) {
  TEditor small(TRect(0, 0, 10, 4), nullptr, nullptr, nullptr, 10);
  TEditor::Clipboard = &small;
  TFileEditor* editor = AddEditor("abcdefgh ijklmnopqrstuvwxyz");
  Keys({kbCtrlRight}, kbShift);
  Keys({kbCtrlIns, kbCtrlIns});
  Play();
  EXPECT_EQ(small.Text(), "abcdefgh ");
  EXPECT_EQ(small.SelStart(), 0);
  // A clip larger than the whole clipboard is refused with the notice.
  Keys({kbCtrlEnd}, kbShift);
  Keys({kbCtrlIns});
  Play();
  EXPECT_EQ(Asked, std::vector<std::string>{"out of memory"});
  EXPECT_EQ(small.Text(), "abcdefgh ");
  EXPECT_EQ(editor->Text(), "abcdefgh ijklmnopqrstuvwxyz");
}

}  // namespace

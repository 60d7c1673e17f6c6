// TEditor: the text editing view over a TTextBuffer, with a cursor, a selection,
// the keys of DOS editors, the mouse, the program-wide clipboard, undo, and find
// and replace that ask their questions through the replaceable EditorDialog hook.
// TMemo (memo.h), TFileEditor (file_editor.h) and TEditWindow build on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/editor_dialog.h"
#include "framework/text_buffer.h"
#include "framework/view.h"
#include "text/str.h"

class TIndicator;
class TScrollBar;
// The editing actions the keys stand for (defined with the key map in
// editor_keys.cpp).
enum class EditorAction;

// Selection modes of SetCurPtr.
inline constexpr std::uint8_t smExtend = 0x01;  // extend the selection from its fixed end
inline constexpr std::uint8_t smDouble = 0x02;  // select whole words (a double click)

class TEditor : public TView {
 public:
  // An empty editor on `bounds` for at most `bufSize` characters, driven by the
  // given scroll bars and showing its place in `indicator` (each may be null; they
  // belong to the same owner, which deletes them). Selectable; the first click also
  // places the cursor; insert mode, auto-indent off, undo recording on.
  TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
          int bufSize);
  // The clipboard editor going away leaves the program without a clipboard.
  ~TEditor() override;

  // --- Program-wide state.

  // The editor that holds the clipboard's text (its selection is what Paste
  // inserts), or null for none: then Cut, Copy and Paste are not offered.
  static TEditor* Clipboard;
  // The hook through which every editor asks its questions (editor_dialog.h).
  static TEditorDialog EditorDialog;
  // The last search: its text, the new text of the last replace, and its options
  // (ef... bits, efDoReplace while it was a replace). Search Again repeats it.
  static Str<80> FindStr;
  static Str<80> ReplaceStr;
  static std::uint16_t EditorFlags;

  // The scroll bars and indicator given at construction (null for none).
  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
  TIndicator* Indicator;
  // Enter repeats the leading blanks (spaces and tabs) of the line it breaks.
  bool AutoIndent = false;

  // --- Reading the text and the editor's state.

  // The number of characters in the text.
  int BufLen() const { return buffer_.Length(); }
  // The capacity: the most characters the text may hold.
  int BufSize() const { return buffer_.Capacity(); }
  // The character at `index` (0 <= index < BufLen()); 0 outside the text.
  char BufChar(int index) const;
  // Characters [from, to) of the text, the range kept within the text.
  std::string Text(int from, int to) const;
  // The whole text.
  std::string Text() const { return buffer_.Text(); }
  // The text with its lines and words, to read.
  const TTextBuffer& Buffer() const { return buffer_; }
  // The cursor's place in the text, and the selection (characters SelStart up to
  // SelEnd; none when they are equal). The cursor is at one end of a selection made
  // by keys, mouse or SetSelect; a block marked with Ctrl-K B and Ctrl-K K stays
  // while the cursor moves elsewhere.
  int CurPtr() const { return curPtr_; }
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  bool HasSelection() const { return selStart_ < selEnd_; }
  // The cursor's column (tabs expanded) and line, both from 0.
  TPoint CurPos() const { return curPos_; }
  // The column and line shown at the view's top left.
  TPoint Delta() const { return delta_; }
  // The extent of the text: the widest line seen plus one, and the line count.
  TPoint Limit() const { return limit_; }
  // Where the cursor is on the screen (screen coordinates).
  TPoint CursorScreenPos() const { return MakeGlobal(Cursor()); }
  // Whether this editor is the program's clipboard.
  bool IsClipboard() const { return Clipboard == this; }

  // Whether the text changed since it was loaded or the flag was cleared. Setting
  // it shows at once in the indicator.
  bool Modified() const { return modified_; }
  void SetModified(bool modified);
  // Whether edits are recorded for Undo. Switching it off forgets what was recorded,
  // so text loaded meanwhile cannot be undone.
  bool CanUndo() const { return canUndo_; }
  void SetCanUndo(bool canUndo);
  // Overwrite mode: typed characters replace the one under the cursor (within the
  // line); the cursor is a block. Insert mode shows the underline cursor.
  bool Overwrite() const { return overwrite_; }
  void SetOverwrite(bool overwrite);

  // --- Changing the text and the view.

  // Replaces the whole text with `text`, loaded as it is: nothing to undo, not
  // modified, the cursor at the start, no selection, scrolled to the top left. A
  // text beyond the capacity is reported as edOutOfMemory and changes nothing
  // (false).
  bool SetText(std::string_view text);
  // Inserts exactly `text` at the cursor, replacing the selection made there (a
  // marked block elsewhere stays and moves with the text); the cursor goes after
  // it, and with `selectText` the inserted text becomes the selection. A text that
  // does not fit is reported as edOutOfMemory and nothing changes (false).
  bool InsertText(std::string_view text, bool selectText);
  // InsertText of the selection of `editor`.
  bool InsertFrom(const TEditor& editor);
  // Deletes the selected text.
  void DeleteSelect();
  // Copies the selection to the end of the clipboard, where it becomes the
  // clipboard's selection (the clipboard is emptied first when it would not fit).
  // False when there is no clipboard, no selection, or this is the clipboard.
  bool ClipCopy();
  // ClipCopy, then deletes the selection when the copy was made.
  void ClipCut();
  // Inserts the clipboard's selection, as InsertText does.
  void ClipPaste();
  // Takes back the last editing action: a run of typing, a run of deletions by
  // Backspace, Del and the like, one paste, cut, block operation, replace or a
  // whole Replace All. Undoing again puts it back.
  void Undo();

  // Selects characters newStart up to newEnd (clamped to the text, either order)
  // with the cursor at the start (`curStart`) or the end.
  void SetSelect(int newStart, int newEnd, bool curStart);
  // Moves the cursor to `pos` (clamped; never between a CR and its LF). Without
  // smExtend the selection goes (a marked block stays); with it the selection runs
  // from its far end (or from the old cursor) to `pos`. smDouble widens the
  // selection to whole words.
  void SetCurPtr(int pos, std::uint8_t selectMode);
  // Scrolls so that column x and line y are at the top left (kept within the text).
  void ScrollTo(int x, int y);
  // Scrolls as little as needed to show the cursor; with `center`, puts its line in
  // the middle of the view.
  void TrackCursor(bool center);

  // Looks for `findStr` from the cursor forward (no wrapping) with the options
  // efCaseSensitive and efWholeWordsOnly of `options`. Found: selects the match with
  // the cursor at its end, brings it into view and answers true. Not found: changes
  // and shows nothing and answers false.
  bool Search(std::string_view findStr, std::uint16_t options);
  // Asks for a search through edFind with FindStr and EditorFlags; unless
  // cancelled, keeps the answer (as the last search) and runs it.
  void Find();
  // Asks through edReplace; unless cancelled, keeps the answer and runs it.
  void Replace();
  // Runs the last search (FindStr, EditorFlags): selects the next match, or reports
  // edSearchFailed. For a replace, replaces the match with ReplaceStr (after asking
  // edReplacePrompt with the cursor's screen place when efPromptOnReplace is set:
  // cmYes replaces, cmNo skips, cmCancel stops), for every match with
  // efReplaceAll. A Replace All that finds nothing at all reports edSearchFailed.
  void DoSearchReplace();

  // --- TView.

  // The lines from Delta, tabs expanded, the selection in colour 2 and the rest in
  // colour 1.
  void Draw() override;
  // Keys (see editor_keys.cpp for the whole map), mouse presses, drags and the
  // wheel, the editing commands (cmCut, cmCopy, cmPaste, cmClear, cmUndo, cmFind,
  // cmReplace, cmSearchAgain) and the changes of its own scroll bars.
  void HandleEvent(TEvent& event) override;
  // Being in the active window shows the scroll bars and the indicator (they hide
  // otherwise); being focused sets the editing commands' states.
  void SetState(std::uint16_t flags, bool enable) override;
  // Keeps the scroll bars' steps in step with the new size.
  void ChangeBounds(const TRect& bounds) override;
  // Normal and selected text: (6, 7) of the owner's palette.
  const TPalette& GetPalette() const override;

 protected:
  // How an edit joins the undo record: kTyping and kDeleting runs merge with the
  // action before them while they touch it and the cursor has not been moved;
  // kNone starts a new action. Between BeginAction and EndAction every edit joins
  // one action, wherever it is.
  enum class UndoGroup { kNone, kTyping, kDeleting };

  // The single way the text changes: replaces [from, to) with `text`, recording it
  // for Undo, keeping the cursor after the change and a marked block on its text,
  // and setting the modified flag. A result beyond the capacity is reported as
  // edOutOfMemory and changes nothing (false).
  bool ReplaceRange(int from, int to, std::string_view text, UndoGroup group);
  // After any change: the cursor's column and line, the text's extent, the cursor
  // on the screen, the scroll bars, the indicator and (while focused) the commands.
  void Update();
  // Enables and disables cmCut, cmCopy, cmPaste, cmClear and cmUndo as the
  // selection, the clipboard and the undo record allow.
  void UpdateCommands();
  // Whether the selection is one the cursor works on (typing replaces it, Del
  // deletes it): any selection but a marked block.
  bool SelectionAtCursor() const { return HasSelection() && !keepSelection_; }

 private:
  // What the last action put in place of what it removed: characters [Start,
  // Start + Inserted) of the text stand where Removed was.
  struct UndoRecord {
    int Start = 0;
    int Inserted = 0;
    std::string Removed;
    bool Empty() const { return Inserted == 0 && Removed.empty(); }
  };

  // Keys (editor_keys.cpp).
  bool HandleKey(const TEvent& event);
  void Perform(EditorAction action, bool extend);
  bool HandleCommand(std::uint16_t command);
  void TrackMouse(TEvent& event);
  // The text position under view cell `local` (clamped into the view).
  int MousePtr(TPoint local) const;
  // The position `lines` lines below (above, when negative) `pos`, at the column
  // vertical moves keep.
  int LineMove(int pos, int lines);
  // Types `text` at the cursor, over the selection there, as part of a run of typing.
  void TypeText(std::string_view text);
  // Types `ch`, over the character at the cursor in overwrite mode.
  void TypeChar(char ch);
  void NewLine();
  // Deletes [from, to) as part of a run of deletions; the selection at the cursor
  // instead, when there is one.
  void DeleteRange(int from, int to);
  void CopyBlock();
  void MoveBlock();

  // SetCurPtr and TrackCursor without the Update that ends them, for actions that
  // update once at their end.
  void MoveCursor(int pos, std::uint8_t selectMode);
  void ScrollToCursor(bool center);
  void RecordUndo(int from, int to, int count, UndoGroup group);
  // Bracket the edits of one action (a Replace All, a block move) for Undo.
  void BeginAction();
  void EndAction();
  // `pos` clamped to the text and moved off the middle of a CR LF pair.
  int Normalized(int pos) const;
  // The cursor and the selection moved off the middle of CR LF pairs, and the
  // cursor's column and line and the extent of the text brought up to date.
  void RefreshPosition();
  void ScrollFromBar(const TScrollBar* bar);
  bool CursorVisible() const;
  // Puts the text through the clipboard editor's end (ClipCopy).
  bool TakeClip(std::string_view text);

  TTextBuffer buffer_;
  int curPtr_ = 0;
  int selStart_ = 0;
  int selEnd_ = 0;
  // Set while the selection is a marked block that cursor moves keep.
  bool keepSelection_ = false;
  TPoint curPos_;
  TPoint delta_;
  TPoint limit_{1, 1};
  bool modified_ = false;
  bool overwrite_ = false;
  bool canUndo_ = true;
  UndoRecord undo_;
  UndoGroup undoGroup_ = UndoGroup::kNone;
  // Set between BeginAction and EndAction; actionStarted_ once its first edit is
  // recorded.
  bool inAction_ = false;
  bool actionStarted_ = false;
  // The column Up, Down, PgUp and PgDn keep while they follow each other; -1 for
  // none.
  int goalColumn_ = -1;
  // 'K' or 'Q' after Ctrl-K or Ctrl-Q, waiting for the second key; 0 otherwise.
  char keyPrefix_ = 0;
};

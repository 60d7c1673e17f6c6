/*
 * Edits a text buffer and keeps the cursor, selection, undo record, scrolling and command states
 * in step with it. Insertions and deletions go through ReplaceRange, which checks the room,
 * records the undo and moves the positions; Undo and SetText change the buffer directly.
 * ReplaceRange, MoveCursor and ScrollToCursor leave the display state stale, so their callers must
 * finish with Update, which clamps the scroll offset and informs the bars, indicator and commands.
 * The clipboard is itself an editor, reached through a static pointer.
 */
#include "framework/editor.h"

#include <algorithm>
#include <utility>

#include "framework/draw_buffer.h"
#include "framework/indicator.h"
#include "framework/scroll_bar.h"

TEditor* TEditor::Clipboard = nullptr;
TEditorDialog TEditor::EditorDialog = DefEditorDialog;
Str<80> TEditor::FindStr;
Str<80> TEditor::ReplaceStr;
std::uint16_t TEditor::EditorFlags = 0;

// Stands in until another dialog function is set: it shows nothing and answers each request with
// cmCancel.
std::uint16_t DefEditorDialog(int, void*) {
  return cmCancel;
}

namespace {

// Where position `pos` goes when [from, to) is replaced by `count` characters:
// positions before and after the change keep their characters; one inside it, or
// at an insertion point, goes to its end when `after` and to its start otherwise.
int MapPosition(int pos, int from, int to, int count, bool after) {
  if (pos < from || (pos == from && !after)) return pos;
  // Replacing [5, 8) with 5 characters moves position 10 to 12.
  if (pos > to) return pos + count - (to - from);
  // The end of a non-empty replaced range goes to the end of the new text whatever `after` says.
  return pos == to && to > from ? from + count : (after ? from + count : from);
}

}  // namespace

TEditor::TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
                 int bufSize)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), Indicator(indicator), buffer_(bufSize) {
  Options |= ofSelectable | ofFirstClick;
  EventMask |= evBroadcast | evMouseWheel;
  GrowMode = gfGrowHiX | gfGrowHiY;
  ShowCursor();
  Update();
}

TEditor::~TEditor() {
  // The shared pointer must not outlive the editor it names.
  if (Clipboard == this) Clipboard = nullptr;
}

char TEditor::BufChar(int index) const {
  return index >= 0 && index < BufLen() ? buffer_.At(index) : '\0';
}

std::string TEditor::Text(int from, int to) const {
  // `to` is clamped first so that it is a valid upper bound for `from`.
  to = std::clamp(to, 0, BufLen());
  return buffer_.Text(std::clamp(from, 0, to), to);
}

// --- Flags.

void TEditor::SetModified(bool modified) {
  modified_ = modified;
  Update();
}

void TEditor::SetCanUndo(bool canUndo) {
  canUndo_ = canUndo;
  // The record is dropped in either case: changes made while recording is off would leave its
  // positions pointing at the wrong text.
  undo_ = UndoRecord{};
  undoGroup_ = UndoGroup::kNone;
  Update();
}

void TEditor::SetOverwrite(bool overwrite) {
  overwrite_ = overwrite;
  SetState(sfCursorIns, overwrite);
}

// --- Changing the text.

int TEditor::Normalized(int pos) const {
  pos = std::clamp(pos, 0, BufLen());
  // No position may stand between a CR and its LF: in "a\r\nb" position 2 becomes 3.
  if (pos > 0 && pos < BufLen() && buffer_.At(pos - 1) == kCr && buffer_.At(pos) == kLf) ++pos;
  return pos;
}

bool TEditor::ReplaceRange(int from, int to, std::string_view text, UndoGroup group) {
  to = std::clamp(to, 0, BufLen());
  from = std::clamp(from, 0, to);
  // The cap keeps a huge size from overflowing int, and at one more than the capacity it still
  // fails the check below.
  int count = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(BufSize()) + 1));
  if (BufLen() - (to - from) + count > BufSize()) {
    EditorDialog(edOutOfMemory, nullptr);
    return false;
  }
  if (from == to && text.empty()) return true;
  // This must come before the replacement, since it reads the text about to be removed.
  if (canUndo_) RecordUndo(from, to, count, group);
  buffer_.Replace(from, to, text);
  curPtr_ = Normalized(MapPosition(curPtr_, from, to, count, true));
  // The start moves past text inserted at it and the end stays before text inserted there, so
  // typing at an edge does not widen the selection. For an empty selection the max below brings
  // the end along with the start.
  selStart_ = Normalized(MapPosition(selStart_, from, to, count, true));
  selEnd_ = std::max(selStart_, Normalized(MapPosition(selEnd_, from, to, count, false)));
  if (!HasSelection()) keepSelection_ = false;
  modified_ = true;
  return true;
}

// Changes made until EndAction share one undo record; clearing actionStarted_ makes the first of
// them start a new one.
void TEditor::BeginAction() {
  inAction_ = true;
  actionStarted_ = false;
}

void TEditor::EndAction() {
  inAction_ = false;
  undoGroup_ = UndoGroup::kNone;
}

void TEditor::RecordUndo(int from, int to, int count, UndoGroup group) {
  int end = undo_.Start + undo_.Inserted;
  bool touches = from <= end && to >= undo_.Start;
  // Inside an action any later change joins, even one elsewhere in the text. Outside, it must
  // belong to the same group and touch the recorded stretch.
  bool joins = inAction_ ? actionStarted_ : group != UndoGroup::kNone && group == undoGroup_ && touches;
  undoGroup_ = group;
  actionStarted_ = true;
  if (!joins) {
    undo_ = UndoRecord{from, count, buffer_.Text(from, to)};
    return;
  }
  // One record over both changes: the stretch from the first to the last changed
  // character, with what stood there before either.
  int first = std::min(from, undo_.Start);
  int last = std::max(to, end);
  // The buffer still holds the text from before the new change, so unchanged text between the two
  // changes is picked up as well.
  undo_.Removed = buffer_.Text(first, undo_.Start) + undo_.Removed + buffer_.Text(end, last);
  undo_.Start = first;
  // After 3 characters typed at 5, a fourth typed at 8 gives 8 - 0 + 1 - 5 = 4 inserted
  // characters.
  undo_.Inserted = last - (to - from) + count - first;
}

void TEditor::Undo() {
  if (undo_.Empty()) return;
  UndoRecord done = std::move(undo_);
  // Saved before the replacement, as it becomes the removed text of the reverse record. Undoing
  // "abc" typed at 5 deletes [5, 8) and leaves a record that puts "abc" back.
  std::string current = buffer_.Text(done.Start, done.Start + done.Inserted);
  buffer_.Replace(done.Start, done.Start + done.Inserted, done.Removed);
  int restoredEnd = done.Start + static_cast<int>(done.Removed.size());
  // The undo itself becomes the action to take back, so undoing twice redoes.
  undo_ = UndoRecord{done.Start, static_cast<int>(done.Removed.size()), std::move(current)};
  undoGroup_ = UndoGroup::kNone;
  keepSelection_ = false;
  curPtr_ = selStart_ = selEnd_ = Normalized(restoredEnd);
  modified_ = true;
  ScrollToCursor(false);
  Update();
}

bool TEditor::SetText(std::string_view text) {
  // A refused text returns before the cursor, selection, undo record or scroll offset is reset.
  if (!buffer_.Assign(text)) {
    EditorDialog(edOutOfMemory, nullptr);
    return false;
  }
  undo_ = UndoRecord{};
  undoGroup_ = UndoGroup::kNone;
  curPtr_ = selStart_ = selEnd_ = 0;
  keepSelection_ = false;
  delta_ = {};
  // Every line is measured here because RefreshPosition later looks only at the cursor's line and
  // never lowers the width. The extra column leaves room for the cursor after the last character.
  limit_.X = 1;
  for (int pos = 0; pos < BufLen(); pos = buffer_.NextLine(pos)) {
    limit_.X = std::max(limit_.X, buffer_.ColumnOf(buffer_.LineEnd(pos)) + 1);
  }
  modified_ = false;
  Update();
  return true;
}

bool TEditor::InsertText(std::string_view text, bool selectText) {
  // When SelectionAtCursor holds, the new text replaces the selection; otherwise it goes in at the
  // cursor and removes nothing.
  bool atSelection = SelectionAtCursor();
  int from = atSelection ? selStart_ : curPtr_;
  int to = atSelection ? selEnd_ : curPtr_;
  if (!ReplaceRange(from, to, text, UndoGroup::kNone)) return false;
  // Inserted text ending in a CR may now stand before an LF, and the cursor then has to step past
  // the pair.
  int end = Normalized(from + static_cast<int>(text.size()));
  curPtr_ = end;
  // A kept block survives the insertion unless the caller wants the new text selected.
  if (selectText || !keepSelection_) {
    selStart_ = selectText ? from : end;
    selEnd_ = end;
    keepSelection_ = false;
  }
  ScrollToCursor(false);
  Update();
  return true;
}

bool TEditor::InsertFrom(const TEditor& editor) {
  // Text returns a separate string, so the source may even be this editor.
  return InsertText(editor.Text(editor.SelStart(), editor.SelEnd()), false);
}

void TEditor::DeleteSelect() {
  if (!HasSelection()) return;
  // A marked block elsewhere goes without taking the cursor along.
  bool block = keepSelection_;
  // `block` had to be read before this call, which clears keepSelection_ once the selection is
  // empty.
  ReplaceRange(selStart_, selEnd_, {}, UndoGroup::kNone);
  if (!block) curPtr_ = selStart_;
  selStart_ = selEnd_ = curPtr_;
  keepSelection_ = false;
  ScrollToCursor(false);
  Update();
}

// --- Clipboard.

bool TEditor::TakeClip(std::string_view text) {
  // A clip larger than the whole buffer is refused before the older clips are touched.
  if (text.size() > static_cast<std::size_t>(BufSize())) {
    EditorDialog(edOutOfMemory, nullptr);
    return false;
  }
  // Clips pile up one after another until the next does not fit: with room for 100 and 80 used, a
  // clip of 30 empties the buffer first. The newest is left selected, and the selection is what
  // ClipPaste inserts.
  if (BufLen() + static_cast<int>(text.size()) > BufSize()) SetText({});
  MoveCursor(BufLen(), 0);
  return InsertText(text, true);
}

bool TEditor::ClipCopy() {
  if (Clipboard == nullptr || IsClipboard() || !HasSelection()) return false;
  bool copied = Clipboard->TakeClip(Text(selStart_, selEnd_));
  // The clipboard's selection has changed, which may enable cmPaste here.
  Update();
  return copied;
}

void TEditor::ClipCut() {
  // The text is deleted only once the clipboard has taken it, so a failed copy loses nothing.
  if (ClipCopy()) DeleteSelect();
}

void TEditor::ClipPaste() {
  if (Clipboard != nullptr && !IsClipboard() && Clipboard->HasSelection()) InsertFrom(*Clipboard);
}

// --- Cursor, selection and scrolling.

void TEditor::SetSelect(int newStart, int newEnd, bool curStart) {
  newStart = Normalized(newStart);
  newEnd = Normalized(newEnd);
  if (newStart > newEnd) std::swap(newStart, newEnd);
  selStart_ = newStart;
  selEnd_ = newEnd;
  curPtr_ = curStart ? newStart : newEnd;
  keepSelection_ = false;
  undoGroup_ = UndoGroup::kNone;
  Update();
}

void TEditor::SetCurPtr(int pos, std::uint8_t selectMode) {
  MoveCursor(pos, selectMode);
  Update();
}

void TEditor::MoveCursor(int pos, std::uint8_t selectMode) {
  pos = Normalized(pos);
  // Moving the cursor closes the undo group, so typing afterwards starts a new record.
  undoGroup_ = UndoGroup::kNone;
  // A plain move leaves a kept block marked and moves only the cursor.
  if ((selectMode & (smExtend | smDouble)) == 0 && keepSelection_) {
    curPtr_ = pos;
    return;
  }
  int anchor = pos;
  if (selectMode & smExtend) {
    // The anchor is the selection's end opposite the cursor. With 4 to 9 selected and the cursor
    // at 9, extending to 2 anchors at 4 and selects 2 to 4 with the cursor at 2.
    anchor = curPtr_ == selStart_ ? selEnd_ : (curPtr_ == selEnd_ ? selStart_ : curPtr_);
  }
  int low = std::min(anchor, pos);
  int high = std::max(anchor, pos);
  // Both ends widen to whole words, and the cursor then goes to the end on the side it was moved
  // towards.
  if (selectMode & smDouble) {
    low = buffer_.WordStart(low);
    high = buffer_.WordEnd(high);
  }
  selStart_ = low;
  selEnd_ = high;
  curPtr_ = pos < anchor ? low : high;
  keepSelection_ = false;
}

void TEditor::ScrollTo(int x, int y) {
  // Values out of range are fine here because Update clamps them.
  delta_ = {x, y};
  Update();
}

bool TEditor::CursorVisible() const {
  // Only rows count; the cursor may still be out of view sideways.
  return curPos_.Y >= delta_.Y && curPos_.Y < delta_.Y + Size().Y;
}

void TEditor::TrackCursor(bool center) {
  ScrollToCursor(center);
  Update();
}

void TEditor::ScrollToCursor(bool center) {
  // The cursor's line and column may be stale after a change to the text, and all the steps below
  // depend on them.
  RefreshPosition();
  if (center) {
    delta_.Y = curPos_.Y - Size().Y / 2;
  } else if (curPos_.Y < delta_.Y) {
    delta_.Y = curPos_.Y;
  } else if (curPos_.Y >= delta_.Y + Size().Y) {
    delta_.Y = curPos_.Y - Size().Y + 1;
  }
  if (curPos_.X < delta_.X) {
    delta_.X = curPos_.X;
  } else if (curPos_.X >= delta_.X + Size().X) {
    delta_.X = curPos_.X - Size().X + 1;
  }
}

void TEditor::RefreshPosition() {
  // Text put in next to a lone CR or LF can make a pair around a place the cursor
  // or the selection was given (a pasted or copied block's ends, say).
  curPtr_ = Normalized(curPtr_);
  selStart_ = Normalized(selStart_);
  selEnd_ = std::max(selStart_, Normalized(selEnd_));
  curPos_ = {buffer_.ColumnOf(curPtr_), buffer_.LineOf(curPtr_)};
  // Only the cursor's line can have grown: every change happens at the cursor.
  int width = buffer_.ColumnOf(buffer_.LineEnd(curPtr_));
  limit_ = {std::max(limit_.X, width + 1), buffer_.LineCount()};
}

void TEditor::Update() {
  RefreshPosition();
  TPoint size = Size();
  // The inner max keeps the upper bound from going negative when the text is smaller than the
  // view, which then stays at 0.
  delta_.X = std::clamp(delta_.X, 0, std::max(0, limit_.X - size.X));
  delta_.Y = std::clamp(delta_.Y, 0, std::max(0, limit_.Y - size.Y));
  SetCursor(curPos_.X - delta_.X, curPos_.Y - delta_.Y);
  if (HScrollBar != nullptr) {
    // The max keeps the step of half a view at 1 or more, even in a very narrow view.
    HScrollBar->SetParams(delta_.X, 0, limit_.X - size.X, std::max(1, size.X / 2), 1);
  }
  if (VScrollBar != nullptr) {
    VScrollBar->SetParams(delta_.Y, 0, limit_.Y - size.Y, std::max(1, size.Y - 1), 1);
  }
  if (Indicator != nullptr) Indicator->SetValue(curPos_, modified_);
  // The command set is shared by the program, so only the focused editor may set it.
  if (GetState(sfFocused)) UpdateCommands();
}

void TEditor::ScrollFromBar(const TScrollBar* bar) {
  // The offset follows the bar while the cursor keeps its place in the text; only its place on the
  // screen is worked out again.
  if (bar == HScrollBar) delta_.X = bar->Value;
  if (bar == VScrollBar) delta_.Y = bar->Value;
  SetCursor(curPos_.X - delta_.X, curPos_.Y - delta_.Y);
}

void TEditor::UpdateCommands() {
  // Cut, copy and paste need a clipboard other than this editor, so they are off inside the
  // clipboard itself.
  bool clipboard = Clipboard != nullptr && !IsClipboard();
  const std::pair<std::uint16_t, bool> states[] = {
      {cmCut, clipboard && HasSelection()},
      {cmCopy, clipboard && HasSelection()},
      {cmPaste, clipboard && Clipboard->HasSelection()},
      {cmClear, HasSelection()},
      {cmUndo, canUndo_ && !undo_.Empty()},
  };
  // Most keys change none of them; the whole set is only copied when one changes.
  bool changed = false;
  for (const auto& [command, enable] : states) changed |= CommandEnabled(command) != enable;
  if (!changed) return;
  // Starting from the current set keeps the state of every command not listed above.
  TCommandSet commands = GetCommands();
  for (const auto& [command, enable] : states) {
    if (enable) {
      commands.EnableCmd(command);
    } else {
      commands.DisableCmd(command);
    }
  }
  SetCommands(commands);
}

// --- TView.

void TEditor::Draw() {
  std::uint8_t normal = MapColor(1);
  std::uint8_t selected = MapColor(2);
  TPoint size = Size();
  int width = std::min(size.X, kMaxViewWidth);
  int left = delta_.X;
  int right = delta_.X + width;
  int line = delta_.Y;
  // The line is looked up once; each row then steps on from the end of the one before.
  int lineStart = buffer_.LinePos(line);
  char cells[kMaxViewWidth];
  TDrawBuffer row;
  for (int y = 0; y < size.Y; ++y, ++line) {
    // Resets the row left from the previous line and gives it the normal attribute; rows below the
    // text stay blank.
    row.MoveChar(0, ' ', normal, width);
    if (line < buffer_.LineCount()) {
      int end = buffer_.LineEnd(lineStart);
      // A cheap test for whether the selection overlaps this line at all.
      bool marked = selStart_ < end && selEnd_ > lineStart;
      int shown = 0;
      int column = 0;
      // Straight to the first character in view: long lines start far to the left.
      int first = buffer_.PosAtColumn(lineStart, left, &column);
      for (int pos = first; pos < end && column < right; ++pos) {
        char ch = buffer_.At(pos);
        int next = TTextBuffer::ColumnAfter(ch, column);
        // A character such as a tab can cover several columns and be cut by either edge: one
        // running from column 8 to 16 with `left` at 10 fills cells 0 to 5.
        for (int cell = std::max(column, left); cell < std::min(next, right); ++cell) {
          cells[cell - left] = ch == '\t' ? ' ' : ch;
          if (marked && pos >= selStart_ && pos < selEnd_) row.PutAttribute(cell - left, selected);
          shown = cell - left + 1;
        }
        column = next;
      }
      // An attribute of 0 keeps the selection colours set cell by cell above.
      row.MoveStr(0, std::string_view(cells, static_cast<std::size_t>(shown)), 0);
      lineStart = buffer_.NextChar(end);
    }
    WriteLine(0, y, width, 1, row);
  }
}

void TEditor::SetState(std::uint16_t flags, bool enable) {
  // The base class goes first so that the focus test below sees the new state.
  TView::SetState(flags, enable);
  if (flags & sfActive) {
    for (TView* part :
         {static_cast<TView*>(HScrollBar), static_cast<TView*>(VScrollBar), static_cast<TView*>(Indicator)}) {
      // An editor may have been made without some of these parts.
      if (part == nullptr) continue;
      if (enable) {
        part->Show();
      } else {
        part->Hide();
      }
    }
  }
  // An editor that has just lost the focus fails this test and leaves the commands alone.
  if ((flags & (sfActive | sfSelected | sfFocused)) && GetState(sfFocused)) UpdateCommands();
}

void TEditor::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // The new size changes the scroll limits and page steps, and may leave the old offset out of
  // range.
  Update();
}

const TPalette& TEditor::GetPalette() const {
  return kScrollerPalette;
}

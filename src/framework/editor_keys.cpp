// TEditor's keys, mouse and editing commands. The keys are those of the DOS
// editors:
//
//   Left/Ctrl-S, Right/Ctrl-D             a character back, on (a CR LF pair is one)
//   Ctrl-Left/Ctrl-A, Ctrl-Right/Ctrl-F   a word back, on
//   Up/Ctrl-E, Down/Ctrl-X                a line up, down, keeping the column
//   PgUp/Ctrl-R, PgDn/Ctrl-C              a screen up, down
//   Home/Ctrl-Q S, End/Ctrl-Q D           the line's start, end
//   Ctrl-Home/Ctrl-PgUp/Ctrl-Q R          the text's start
//   Ctrl-End/Ctrl-PgDn/Ctrl-Q C           the text's end
//   Shift with any of these               extends the selection
//   Enter, Tab                            a line break (CR LF, auto-indented), a tab
//   Backspace/Ctrl-H, Del/Ctrl-G          delete the character before, at the cursor
//   Ctrl-T, Ctrl-Backspace                delete the word right, left of the cursor
//   Ctrl-Y, Ctrl-Q Y, Ctrl-Q H            delete the line, to its end, to its start
//   Ins/Ctrl-V                            insert or overwrite
//   Ctrl-K B, Ctrl-K K                    mark the block's start, end at the cursor
//   Ctrl-K C, Ctrl-K V, Ctrl-K Y          copy, move the block to the cursor; delete it
//   Ctrl-K H                              unmark the block
//   Ctrl-Q B, Ctrl-Q K                    to the block's start, end
//   Ctrl-Q F, Ctrl-Q A, Ctrl-L            find, replace, search again
//   Shift-Del, Ctrl-Ins, Shift-Ins, Ctrl-Del  cut, copy, paste, clear
#include <algorithm>
#include <utility>

#include "framework/editor.h"
#include "framework/scroll_bar.h"
#include "framework/terminal/keys.h"

enum class EditorAction {
  kNone,
  kCharLeft,
  kCharRight,
  kWordLeft,
  kWordRight,
  kLineUp,
  kLineDown,
  kPageUp,
  kPageDown,
  kLineStart,
  kLineEnd,
  kTextStart,
  kTextEnd,
  kBlockStart,
  kBlockEnd,
  kNewLine,
  kTab,
  kBackSpace,
  kDelChar,
  kDelWord,
  kDelWordLeft,
  kDelLine,
  kDelStart,
  kDelEnd,
  kInsMode,
  kMarkStart,
  kMarkEnd,
  kCopyBlock,
  kMoveBlock,
  kDeleteBlock,
  kHideBlock,
  kFind,
  kReplace,
  kSearchAgain,
  kCut,
  kCopy,
  kPaste,
  kClear,
  kUndo,
};

namespace {

using enum EditorAction;

template <class K>
struct Binding {
  K Key;
  EditorAction Action;
};

constexpr Binding<std::uint16_t> kPlainKeys[] = {
    {kbLeft, kCharLeft},     {kbCtrlS, kCharLeft},   {kbRight, kCharRight},      {kbCtrlD, kCharRight},
    {kbCtrlLeft, kWordLeft}, {kbCtrlA, kWordLeft},   {kbCtrlRight, kWordRight},  {kbCtrlF, kWordRight},
    {kbUp, kLineUp},         {kbCtrlE, kLineUp},     {kbDown, kLineDown},        {kbCtrlX, kLineDown},
    {kbPgUp, kPageUp},       {kbCtrlR, kPageUp},     {kbPgDn, kPageDown},        {kbCtrlC, kPageDown},
    {kbHome, kLineStart},    {kbEnd, kLineEnd},      {kbCtrlHome, kTextStart},   {kbCtrlPgUp, kTextStart},
    {kbCtrlEnd, kTextEnd},   {kbCtrlPgDn, kTextEnd}, {kbEnter, kNewLine},        {kbCtrlM, kNewLine},
    {kbTab, kTab},           {kbBack, kBackSpace},   {kbCtrlH, kBackSpace},      {kbDel, kDelChar},
    {kbCtrlG, kDelChar},     {kbCtrlT, kDelWord},    {kbCtrlBack, kDelWordLeft}, {kbCtrlY, kDelLine},
    {kbIns, kInsMode},       {kbCtrlV, kInsMode},    {kbCtrlL, kSearchAgain},    {kbShiftDel, kCut},
    {kbCtrlIns, kCopy},      {kbShiftIns, kPaste},   {kbCtrlDel, kClear},
};

// The second keys after Ctrl-K and after Ctrl-Q, by their letter.
constexpr Binding<char> kBlockKeys[] = {
    {'B', kMarkStart}, {'K', kMarkEnd},     {'C', kCopyBlock},
    {'V', kMoveBlock}, {'Y', kDeleteBlock}, {'H', kHideBlock},
};
constexpr Binding<char> kQuickKeys[] = {
    {'F', kFind},    {'A', kReplace}, {'S', kLineStart}, {'D', kLineEnd},    {'R', kTextStart},
    {'C', kTextEnd}, {'Y', kDelEnd},  {'H', kDelStart},  {'B', kBlockStart}, {'K', kBlockEnd},
};

template <class K, std::size_t N>
EditorAction Lookup(const Binding<K> (&table)[N], K key) {
  for (const Binding<K>& binding : table) {
    if (binding.Key == key) return binding.Action;
  }
  return kNone;
}

// The letter a second key stands for: Ctrl-B, b and B are all 'B'.
char PrefixLetter(std::uint16_t keyCode) {
  auto ch = static_cast<unsigned char>(keyCode & 0xFF);
  if (ch >= 1 && ch <= 26) return static_cast<char>('A' + ch - 1);
  if (ch >= 'a' && ch <= 'z') return static_cast<char>(ch - 'a' + 'A');
  return static_cast<char>(ch);
}

bool IsVertical(EditorAction action) {
  return action == kLineUp || action == kLineDown || action == kPageUp || action == kPageDown;
}

}  // namespace

void TEditor::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown:
      if ((event.Buttons & mbLeftButton) == 0) return;
      TrackMouse(event);
      break;
    case evMouseWheel:
      ScrollTo(delta_.X, delta_.Y + (event.Wheel == mwUp ? -3 : 3));
      break;
    case evKeyDown:
      if (!HandleKey(event)) return;
      break;
    case evCommand:
      if (!HandleCommand(event.Command)) return;
      break;
    case evBroadcast:
      if (event.Command == cmScrollBarChanged && event.InfoPtr != nullptr &&
          (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar)) {
        ScrollFromBar(static_cast<const TScrollBar*>(event.InfoPtr));
      }
      return;
    default:
      return;
  }
  ClearEvent(event);
  Update();
}

bool TEditor::HandleKey(const TEvent& event) {
  std::uint16_t key = event.KeyCode;
  EditorAction action = kNone;
  if (keyPrefix_ != 0) {
    // The second key of a pair is used up even when it means nothing.
    char prefix = std::exchange(keyPrefix_, 0);
    action = prefix == 'K' ? Lookup(kBlockKeys, PrefixLetter(key)) : Lookup(kQuickKeys, PrefixLetter(key));
    if (action == kNone) return true;
  } else if (key == kbCtrlK || key == kbCtrlQ) {
    keyPrefix_ = key == kbCtrlK ? 'K' : 'Q';
    return true;
  } else if (std::uint8_t ch = event.CharCode(); ch >= 0x20 && ch != 0x7F) {
    goalColumn_ = -1;
    TypeChar(static_cast<char>(ch));
    ScrollToCursor(false);
    return true;
  } else {
    action = Lookup(kPlainKeys, key);
    if (action == kNone) return false;
  }
  Perform(action, (event.ShiftState & kbShift) != 0);
  return true;
}

bool TEditor::HandleCommand(std::uint16_t command) {
  switch (command) {
    case cmCut:
      Perform(kCut, false);
      return true;
    case cmCopy:
      Perform(kCopy, false);
      return true;
    case cmPaste:
      Perform(kPaste, false);
      return true;
    case cmClear:
      Perform(kClear, false);
      return true;
    case cmUndo:
      Perform(kUndo, false);
      return true;
    case cmFind:
      Perform(kFind, false);
      return true;
    case cmReplace:
      Perform(kReplace, false);
      return true;
    case cmSearchAgain:
      Perform(kSearchAgain, false);
      return true;
    default:
      return false;
  }
}

void TEditor::Perform(EditorAction action, bool extend) {
  std::uint8_t mode = extend ? smExtend : 0;
  if (!IsVertical(action)) {
    goalColumn_ = -1;
  } else if (goalColumn_ < 0) {
    goalColumn_ = curPos_.X;
  }
  int page = std::max(1, Size().Y - 1);
  switch (action) {
    case kNone:
      break;
    case kCharLeft:
      MoveCursor(buffer_.PrevChar(curPtr_), mode);
      break;
    case kCharRight:
      MoveCursor(buffer_.NextChar(curPtr_), mode);
      break;
    case kWordLeft:
      MoveCursor(buffer_.PrevWord(curPtr_), mode);
      break;
    case kWordRight:
      MoveCursor(buffer_.NextWord(curPtr_), mode);
      break;
    case kLineUp:
      MoveCursor(LineMove(curPtr_, -1), mode);
      break;
    case kLineDown:
      MoveCursor(LineMove(curPtr_, 1), mode);
      break;
    case kPageUp:
      delta_.Y -= page;
      MoveCursor(LineMove(curPtr_, -page), mode);
      break;
    case kPageDown:
      delta_.Y += page;
      MoveCursor(LineMove(curPtr_, page), mode);
      break;
    case kLineStart:
      MoveCursor(buffer_.LineStart(curPtr_), mode);
      break;
    case kLineEnd:
      MoveCursor(buffer_.LineEnd(curPtr_), mode);
      break;
    case kTextStart:
      MoveCursor(0, mode);
      break;
    case kTextEnd:
      MoveCursor(BufLen(), mode);
      break;
    case kBlockStart:
      curPtr_ = selStart_;
      break;
    case kBlockEnd:
      curPtr_ = selEnd_;
      break;
    case kNewLine:
      NewLine();
      break;
    case kTab:
      TypeText("\t");
      break;
    case kBackSpace:
      DeleteRange(buffer_.PrevChar(curPtr_), curPtr_);
      break;
    case kDelChar:
      DeleteRange(curPtr_, buffer_.NextChar(curPtr_));
      break;
    case kDelWord:
      DeleteRange(curPtr_, buffer_.NextWord(curPtr_));
      break;
    case kDelWordLeft:
      DeleteRange(buffer_.PrevWord(curPtr_), curPtr_);
      break;
    case kDelLine:
      ReplaceRange(buffer_.LineStart(curPtr_), buffer_.NextLine(curPtr_), {}, UndoGroup::kNone);
      break;
    case kDelStart:
      DeleteRange(buffer_.LineStart(curPtr_), curPtr_);
      break;
    case kDelEnd:
      DeleteRange(curPtr_, buffer_.LineEnd(curPtr_));
      break;
    case kInsMode:
      SetOverwrite(!overwrite_);
      break;
    case kMarkStart:
      selStart_ = curPtr_;
      selEnd_ = std::max(selEnd_, curPtr_);
      keepSelection_ = true;
      break;
    case kMarkEnd:
      selEnd_ = curPtr_;
      selStart_ = std::min(selStart_, curPtr_);
      keepSelection_ = true;
      break;
    case kCopyBlock:
      CopyBlock();
      break;
    case kMoveBlock:
      MoveBlock();
      break;
    case kDeleteBlock:
    case kClear:
      DeleteSelect();
      break;
    case kHideBlock:
      selStart_ = selEnd_ = curPtr_;
      keepSelection_ = false;
      break;
    case kFind:
      Find();
      break;
    case kReplace:
      Replace();
      break;
    case kSearchAgain:
      DoSearchReplace();
      break;
    case kCut:
      ClipCut();
      break;
    case kCopy:
      ClipCopy();
      break;
    case kPaste:
      ClipPaste();
      break;
    case kUndo:
      Undo();
      break;
  }
  ScrollToCursor(false);
}

int TEditor::LineMove(int pos, int lines) {
  int line = std::clamp(buffer_.LineOf(pos) + lines, 0, buffer_.LineCount() - 1);
  int column = goalColumn_ >= 0 ? goalColumn_ : buffer_.ColumnOf(pos);
  return buffer_.PosAtColumn(buffer_.LinePos(line), column);
}

// --- Typing and deleting.

void TEditor::TypeText(std::string_view text) {
  bool atSelection = SelectionAtCursor();
  ReplaceRange(atSelection ? selStart_ : curPtr_, atSelection ? selEnd_ : curPtr_, text, UndoGroup::kTyping);
}

void TEditor::TypeChar(char ch) {
  std::string_view text(&ch, 1);
  if (overwrite_ && !SelectionAtCursor() && curPtr_ < buffer_.LineEnd(curPtr_)) {
    ReplaceRange(curPtr_, curPtr_ + 1, text, UndoGroup::kTyping);
  } else {
    TypeText(text);
  }
}

void TEditor::NewLine() {
  std::string text = "\r\n";
  if (AutoIndent) {
    int start = buffer_.LineStart(curPtr_);
    int end = start;
    while (end < curPtr_ && (buffer_.At(end) == ' ' || buffer_.At(end) == '\t')) ++end;
    text += buffer_.Text(start, end);
  }
  TypeText(text);
}

void TEditor::DeleteRange(int from, int to) {
  if (SelectionAtCursor()) {
    DeleteSelect();
  } else if (from < to) {
    ReplaceRange(from, to, {}, UndoGroup::kDeleting);
  }
}

// --- Blocks.

void TEditor::CopyBlock() {
  if (!HasSelection()) return;
  int at = curPtr_;
  std::string text = Text(selStart_, selEnd_);
  if (!ReplaceRange(at, at, text, UndoGroup::kNone)) return;
  selStart_ = curPtr_ = at;
  selEnd_ = at + static_cast<int>(text.size());
  keepSelection_ = true;
}

void TEditor::MoveBlock() {
  if (!HasSelection() || (curPtr_ > selStart_ && curPtr_ < selEnd_)) return;
  std::string text = Text(selStart_, selEnd_);
  int length = static_cast<int>(text.size());
  int at = curPtr_ >= selEnd_ ? curPtr_ - length : curPtr_;
  // Both halves are one action to undo. Taking the text out first makes room, so
  // putting it back always fits.
  BeginAction();
  ReplaceRange(selStart_, selEnd_, {}, UndoGroup::kNone);
  ReplaceRange(at, at, text, UndoGroup::kNone);
  EndAction();
  selStart_ = curPtr_ = at;
  selEnd_ = at + length;
  keepSelection_ = true;
}

// --- Mouse.

int TEditor::MousePtr(TPoint local) const {
  TPoint size = Size();
  int x = std::clamp(local.X, 0, std::max(0, size.X - 1));
  int y = std::clamp(local.Y, 0, std::max(0, size.Y - 1));
  int line = std::min(delta_.Y + y, buffer_.LineCount() - 1);
  return buffer_.PosAtColumn(buffer_.LinePos(line), delta_.X + x);
}

void TEditor::TrackMouse(TEvent& event) {
  std::uint8_t mode = (event.ShiftState & kbShift) != 0 ? smExtend : 0;
  if (event.Double) mode |= smDouble;
  goalColumn_ = -1;
  keyPrefix_ = 0;
  do {
    TPoint local = MakeLocal(event.Where);
    if (event.What == evMouseAuto) {
      // Held beyond an edge, the text scrolls toward the mouse.
      TPoint size = Size();
      delta_.X += local.X < 0 ? -1 : (local.X >= size.X ? 1 : 0);
      delta_.Y += local.Y < 0 ? -1 : (local.Y >= size.Y ? 1 : 0);
      Update();
    }
    SetCurPtr(MousePtr(local), mode);
    mode |= smExtend;
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

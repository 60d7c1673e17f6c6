/*
 * Edits one row of text through a cursor, a selection and a scroll offset. HandleEvent passes keys
 * to EditKey, which saves the whole state first so that CheckValid can restore it when the
 * validator refuses the result; KeepCursorVisible then adjusts the offset before the redraw.
 * SetText and SetData replace the text without the IsValidInput check and finish in SelectAll.
 * Positions count characters from 0, and column 0 is reserved for the left arrow. Because
 * subclasses can write Data directly, Draw and HandleEvent first bring the positions back into the
 * text.
 */
#include "framework/input_line.h"

#include <algorithm>
#include <cstring>

#include "framework/draw_buffer.h"
#include "framework/terminal/keys.h"
#include "framework/validator.h"

namespace {

constexpr char kRightArrow = '\x10';
constexpr char kLeftArrow = '\x11';

bool ExtendsSelection(std::uint16_t keyCode) {
  return keyCode == kbLeft || keyCode == kbRight || keyCode == kbHome || keyCode == kbEnd;
}

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen, std::unique_ptr<TValidator> validator)
    : TView(bounds), MaxLen(std::clamp(maxLen, 1, 255)), validator_(std::move(validator)) {
  Options |= ofSelectable | ofFirstClick;
  TView::SetState(sfCursorVis, true);
}

TInputLine::~TInputLine() = default;

void TInputLine::SetText(std::string_view text) {
  Data.assign(text.substr(0, static_cast<std::size_t>(MaxLen)));
  SelectAll(true);
}

void TInputLine::SelectAll(bool enable) {
  SelStart = 0;
  SelEnd = enable ? Length() : 0;
  CurPos = SelEnd;
  // Leaves the last column for the cursor: 20 characters in a field 10 wide give offset 12, so
  // characters 12 to 19 fill columns 1 to 8 and the cursor stands in column 9.
  FirstPos = std::max(0, CurPos - Size().X + 2);
  DrawView();
}

void TInputLine::SetValidator(std::unique_ptr<TValidator> validator) {
  validator_ = std::move(validator);
}

// --- Data transfer.

std::size_t TInputLine::DataSize() const {
  if (validator_ != nullptr && (validator_->Options & voTransfer)) {
    std::string text = Data;
    std::size_t size = validator_->Transfer(text, nullptr, TVTransfer::kDataSize);
    // A size of 0 means the validator does not transfer this text itself, so the plain string size
    // below applies.
    if (size != 0) return size;
  }
  return static_cast<std::size_t>(MaxLen) + 1;
}

void TInputLine::GetData(void* record) {
  if (validator_ != nullptr && (validator_->Options & voTransfer) &&
      validator_->Transfer(Data, record, TVTransfer::kGetData) != 0) {
    return;
  }
  // A subclass may have put a longer text into Data: the record holds MaxLen.
  const std::size_t length = std::min(Data.size(), static_cast<std::size_t>(MaxLen));
  // The record needs room for MaxLen + 1 bytes. The constructor's limit of 255 lets the length fit
  // its single byte.
  auto* bytes = static_cast<unsigned char*>(record);
  bytes[0] = static_cast<unsigned char>(length);
  std::memcpy(bytes + 1, Data.data(), length);
  std::memset(bytes + 1 + length, 0, static_cast<std::size_t>(MaxLen) - length);
}

void TInputLine::SetData(const void* record) {
  if (validator_ == nullptr || (validator_->Options & voTransfer) == 0 ||
      validator_->Transfer(Data, const_cast<void*>(record), TVTransfer::kSetData) == 0) {
    const auto* bytes = static_cast<const unsigned char*>(record);
    std::size_t length = std::min<std::size_t>(bytes[0], static_cast<std::size_t>(MaxLen));
    Data.assign(reinterpret_cast<const char*>(bytes + 1), length);
  }
  SelectAll(true);
}

// --- Drawing.

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return FirstPos > 0;
  // The 2 stands for the two edge columns: in a field 10 wide, 8 characters from FirstPos fit and
  // 9 can scroll.
  if (delta > 0) return Length() - FirstPos + 2 > Size().X;
  return false;
}

void TInputLine::KeepPositionsInText() {
  CurPos = std::clamp(CurPos, 0, Length());
  FirstPos = std::clamp(FirstPos, 0, Length());
  SelStart = std::clamp(SelStart, 0, Length());
  // SelStart must be clamped before this line, as it is the lower bound for SelEnd.
  SelEnd = std::clamp(SelEnd, SelStart, Length());
}

void TInputLine::Draw() {
  KeepPositionsInText();
  const int width = Size().X;
  const bool focused = GetState(sfFocused);
  const std::uint8_t color = MapColor(focused ? 2 : 1);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', color, width);
  if (FirstPos < Length()) {
    buffer.MoveStr(1,
                   std::string_view(Data).substr(static_cast<std::size_t>(FirstPos),
                                                 static_cast<std::size_t>(std::max(width - 2, 0))),
                   color);
  }
  if (CanScroll(1)) buffer.MoveChar(width - 1, kRightArrow, MapColor(4), 1);
  if (focused) {
    if (CanScroll(-1)) buffer.MoveChar(0, kLeftArrow, MapColor(4), 1);
    int left = std::max(SelStart - FirstPos, 0);
    int right = std::min(SelEnd - FirstPos, width - 2);
    // Character 0 changes only the colour and keeps the text drawn above. With offset 12,
    // selection 0 to 20 and width 10, columns 1 to 8 are recoloured.
    if (left < right) buffer.MoveChar(left + 1, 0, MapColor(3), right - left);
  }
  WriteLine(0, 0, width, Size().Y, buffer);
  SetCursor(CurPos - FirstPos + 1, 0);
}

const TPalette& TInputLine::GetPalette() const {
  return kInputLinePalette;
}

// --- Editing.

void TInputLine::Restore(const Saved& saved) {
  Data = saved.Data;
  CurPos = saved.CurPos;
  FirstPos = saved.FirstPos;
  SelStart = saved.SelStart;
  SelEnd = saved.SelEnd;
}

bool TInputLine::CheckValid(bool noAutoFill, const Saved& before) {
  if (validator_ == nullptr) return true;
  int oldLength = Length();
  // The validator may alter the text, so it gets a copy and Data changes only after acceptance.
  std::string text = Data;
  if (!validator_->IsValidInput(text, noAutoFill)) {
    Restore(before);
    return false;
  }
  if (static_cast<int>(text.size()) > MaxLen) text.resize(static_cast<std::size_t>(MaxLen));
  Data = std::move(text);
  // If the validator extends "12" to "12/" with the cursor at 2, the cursor moves to 3 and typing
  // continues after the added character.
  if (CurPos >= oldLength && Length() > oldLength) CurPos = Length();
  CurPos = std::min(CurPos, Length());
  return true;
}

void TInputLine::DeleteSelection() {
  if (SelStart >= SelEnd) return;
  Data.erase(static_cast<std::size_t>(SelStart), static_cast<std::size_t>(SelEnd - SelStart));
  CurPos = SelStart;
  SelEnd = SelStart;
}

void TInputLine::KeepCursorVisible() {
  FirstPos = std::min(FirstPos, CurPos);
  // The first step scrolls left to a cursor before the shown part, this one right to a cursor
  // beyond it.
  FirstPos = std::max({FirstPos, CurPos - Size().X + 2, 0});
}

void TInputLine::AdjustSelection() {
  SelStart = std::min(CurPos, anchor_);
  SelEnd = std::max(CurPos, anchor_);
}

bool TInputLine::EditKey(const TEvent& event) {
  const Saved before = Save();
  const std::uint16_t key = event.KeyCode;
  const bool extend = (event.ShiftState & kbShift) != 0 && ExtendsSelection(key);
  if (extend) {
    if (SelStart == SelEnd) {
      anchor_ = CurPos;
    } else {
      // The cursor sits at one end of the selection, so the other end stays fixed. With 2 to 5
      // selected and the cursor at 2, Shift-Right gives 3 to 5.
      anchor_ = CurPos == SelStart ? SelEnd : SelStart;
    }
  }
  bool kept = true;  // false when the validator refused the edit (and undid it)
  switch (key) {
    case kbLeft:
      CurPos = std::max(CurPos - 1, 0);
      break;
    case kbRight:
      CurPos = std::min(CurPos + 1, Length());
      break;
    case kbHome:
      CurPos = 0;
      break;
    case kbEnd:
      CurPos = Length();
      break;
    case kbBack:
      // Without a selection, the character before the cursor becomes one, so both cases share
      // DeleteSelection.
      if (SelStart == SelEnd && CurPos > 0) {
        SelStart = CurPos - 1;
        SelEnd = CurPos;
      }
      DeleteSelection();
      // Auto-fill is off for deletions, as it could put back what was just removed.
      kept = CheckValid(true, before);
      break;
    case kbDel:
      if (SelStart == SelEnd && CurPos < Length()) {
        SelStart = CurPos;
        SelEnd = CurPos + 1;
      }
      DeleteSelection();
      kept = CheckValid(true, before);
      break;
    case kbIns:
      SetState(sfCursorIns, !GetState(sfCursorIns));
      break;
    case kbCtrlY:
      Data.clear();
      CurPos = 0;
      kept = CheckValid(true, before);
      break;
    default: {
      const char ch = static_cast<char>(event.CharCode());
      // Keys without a printable character leave here before anything has changed, and HandleEvent
      // lets them pass on.
      if (event.CharCode() < ' ') return false;
      DeleteSelection();
      // sfCursorIns set means overwrite mode: the character under the cursor makes room for the
      // new one.
      if (GetState(sfCursorIns) && CurPos < Length()) Data.erase(static_cast<std::size_t>(CurPos), 1);
      kept = CheckValid(true, before);
      if (kept) {
        if (Length() < MaxLen) {
          Data.insert(static_cast<std::size_t>(CurPos), 1, ch);
          ++CurPos;
        }
        // Checked against the same saved state as the removal above, so a refusal also brings back
        // a replaced selection. In a full line the typed character is dropped.
        kept = CheckValid(false, before);
      }
      break;
    }
  }
  // Restore has already put the selection back, and the code below would clear it. The key still
  // counts as handled.
  if (!kept) return true;
  if (extend) {
    AdjustSelection();
  } else {
    SelStart = SelEnd = 0;
  }
  return true;
}

// --- Events.

int TInputLine::TextColumn() const {
  return 1;
}

int TInputLine::MousePos(const TEvent& event) const {
  const int origin = TextColumn();
  int column = std::max(MakeLocal(event.Where).X, origin);
  // Column 4 with text from column 1 and offset 12 is position 15; a click past the end gives the
  // text's length.
  return std::clamp(column - origin + FirstPos, 0, Length());
}

int TInputLine::MouseDelta(const TEvent& event) const {
  int column = MakeLocal(event.Where).X;
  if (column <= 0) return -1;
  if (column >= Size().X - 1) return 1;
  return 0;
}

void TInputLine::TrackMouse(TEvent& event) {
  // Away from the edges delta is 0, for which CanScroll is false, so the press goes on to
  // selecting.
  if (int delta = MouseDelta(event); CanScroll(delta)) {
    // Held on an arrow: the text scrolls while the button is down.
    do {
      delta = MouseDelta(event);
      if (CanScroll(delta)) {
        FirstPos += delta;
        DrawView();
      }
    } while (MouseEvent(event, evMouseAuto));
  } else if (event.Double) {
    SelectAll(true);
  } else {
    anchor_ = MousePos(event);
    do {
      // Scrolling follows the repeat events only, so mouse moves at the edge do not speed it up.
      if (event.What == evMouseAuto) {
        delta = MouseDelta(event);
        if (CanScroll(delta)) FirstPos += delta;
      }
      CurPos = MousePos(event);
      AdjustSelection();
      DrawView();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
  }
  ClearEvent(event);
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // Tested after the base class has run, since a click may select the field there.
  if (!GetState(sfSelected)) return;
  KeepPositionsInText();
  if (event.What == evMouseDown) {
    TrackMouse(event);
  } else if (event.What == evKeyDown && EditKey(event)) {
    KeepCursorVisible();
    DrawView();
    ClearEvent(event);
  }
}

void TInputLine::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  // A field that stays selected also gains or loses its highlight when its window's active state
  // changes.
  if ((flags & sfSelected) || ((flags & sfActive) && GetState(sfSelected))) {
    SelectAll(enable);
  } else if (flags & sfFocused) {
    DrawView();
  }
}

bool TInputLine::Valid(std::uint16_t command) {
  if (validator_ == nullptr || command == cmCancel) return true;
  if (command == cmValid) return validator_->Status == vsOk;
  if (validator_->Valid(Data)) return true;
  // Returns to the refused field, so the user can correct it.
  Select();
  return false;
}

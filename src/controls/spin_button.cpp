/*
 * Keeps a number in two forms, the integer Value and the text of the edit field, and moves between
 * them. SetValue writes both, while Synchronize reads the text back into Value. Arrow clicks and
 * the field's Up and Down therefore synchronize before stepping, or a number just typed would be
 * lost. Increment and Decrement compute the next value and hand it to SetValue, so an override of
 * that method sees steps, typed numbers and loaded records alike.
 */
#include "controls/spin_button.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "framework/draw_buffer.h"
#include "framework/terminal/keys.h"
#include "framework/validator.h"

namespace {

constexpr int kArrowColumns = 4;
constexpr int kEditLength = 11;  // "-2147483648"
constexpr char kDownArrow = '\x19';
constexpr char kUpArrow = '\x18';

// The value of a text that is, in full, an optional sign and the digits of a
// 32-bit integer.
bool ReadInt32(std::string_view text, std::int32_t& value) {
  // std::from_chars takes a minus but no plus, so "+5" is cut to "5"; "+-5" keeps its plus and is
  // refused, where cutting it would have read -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && stop == text.data() + text.size();
}

// `bounds` made one row high.
TRect& OneRow(TRect& bounds) {
  bounds.B.Y = bounds.A.Y + 1;
  return bounds;
}

}  // namespace

// --- TSpinInputLine.

TSpinInputLine::TSpinInputLine(const TRect& bounds, int maxLen, TSpinButton& spin)
    : TRJInputLine(bounds, maxLen), spin_(spin) {}

void TSpinInputLine::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && (event.KeyCode == kbUp || event.KeyCode == kbDown)) {
    spin_.Synchronize();
    if (event.KeyCode == kbUp) {
      spin_.Increment();
    } else {
      spin_.Decrement();
    }
    ClearEvent(event);
    return;
  }
  TRJInputLine::HandleEvent(event);
}

bool TSpinInputLine::Valid(std::uint16_t command) {
  spin_.Synchronize();
  return TRJInputLine::Valid(command);
}

// --- TSpinButton.

TSpinButton::TSpinButton(TRect& bounds, std::int32_t lowLimit, std::int32_t upLimit, std::int32_t stepSize,
                         bool editFlag)
    : TGroup(OneRow(bounds)), AllowEdit(editFlag) {
  Options |= ofFirstClick;
  // The field must exist before SetRange, which hands it the validator.
  InitInputLine();
  SetRange(lowLimit, upLimit);
  SetStep(stepSize);
}

void TSpinButton::InitInputLine() {
  TRect bounds = GetExtent();
  bounds.B.X -= kArrowColumns;
  auto line = std::make_unique<TSpinInputLine>(bounds, kEditLength, *this);
  line->GrowMode = gfGrowHiX;
  InputLine = Insert(std::move(line));
  InputLine->SetState(sfDisabled, !AllowEdit);
  InputLine->SetState(sfCursorVis, AllowEdit);
}

std::size_t TSpinButton::DataSize() const {
  return sizeof(std::int32_t);
}

void TSpinButton::GetData(void* record) {
  // Copies Value as it stands: typed digits count only once Synchronize has run, as
  // TSpinInputLine::Valid makes it do.
  std::memcpy(record, &Value, sizeof Value);
}

void TSpinButton::SetData(const void* record) {
  std::int32_t value;
  std::memcpy(&value, record, sizeof value);
  SetValue(value);
}

void TSpinButton::Draw() {
  TGroup::Draw();
  std::uint8_t color = 10;
  if (GetState(sfSelected)) {
    color = 12;
  } else if (GetState(sfDisabled)) {
    color = 13;
  }
  const std::uint8_t attr = MapColor(color);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', attr, kArrowColumns);
  buffer.PutChar(1, kDownArrow);
  buffer.PutChar(2, kUpArrow);
  WriteLine(Size().X - kArrowColumns, 0, kArrowColumns, 1, buffer);
}

void TSpinButton::Click(TPoint where) {
  const int column = MakeLocal(where).X;
  const int width = Size().X;
  if (column < width - kArrowColumns || column >= width) return;
  Synchronize();
  // In a control 12 columns wide, columns 8 and 9 decrement, 10 and 11 increment, and anything
  // left of 8 was turned away above.
  if (column < width - 2) {
    Decrement();
  } else {
    Increment();
  }
}

void TSpinButton::HandleEvent(TEvent& event) {
  // The edit field clears Up and Down once it has stepped, so the same key does not step a second
  // time below.
  TGroup::HandleEvent(event);
  if (event.What == evMouseDown) {
    do {
      Click(event.Where);
    } while (MouseEvent(event, evMouseAuto));
    ClearEvent(event);
  } else if (event.What == evKeyDown) {
    switch (event.KeyCode) {
      case kbUp:
      case kbRight:
        Increment();
        break;
      case kbDown:
      case kbLeft:
        Decrement();
        break;
      case kbHome:
        SetValue(Max);
        break;
      case kbEnd:
        SetValue(Min);
        break;
      default:
        break;
    }
  }
}

void TSpinButton::SetState(std::uint16_t flags, bool enable) {
  TGroup::SetState(flags, enable);
  // The pointer is null until InitInputLine has stored it; a state change before then reaches the
  // group alone.
  if (InputLine == nullptr) return;
  InputLine->SetState(sfSelected, true);
  const bool locked = GetState(sfDisabled) || !AllowEdit;
  InputLine->SetState(sfDisabled, locked);
  InputLine->SetState(sfCursorVis, !locked);
  DrawView();
}

void TSpinButton::Decrement() {
  // Computed in 64 bits, because a Value near the lowest 32-bit integer would overflow when Step
  // is subtracted.
  const std::int64_t next = std::int64_t{Value} - Step;
  // With 1 to 50 and Step 5, 8 goes to 3, and 3 would give -2, so it wraps to 50. The wrap lands
  // on the limit itself and does not carry the remainder over.
  SetValue(Value <= Max && next >= Min ? static_cast<std::int32_t>(next) : Max);
}

std::int32_t TSpinButton::GetValue() const {
  return Value;
}

void TSpinButton::Increment() {
  const std::int64_t next = std::int64_t{Value} + Step;
  SetValue(Min <= Value && next <= Max ? static_cast<std::int32_t>(next) : Min);
}

// The range is not checked here: with 1 to 50, a typed 99 becomes Value, and the next step then
// leads to a limit, Up to 1 and Down to 50.
void TSpinButton::Synchronize() {
  if (!AllowEdit) return;
  std::int32_t typed;
  // An equal number is left alone so that the text is not rewritten: with Value 7, a typed "007"
  // stays as it is.
  if (ReadInt32(InputLine->Text(), typed) && typed != Value) SetValue(typed);
}

void TSpinButton::SetRange(std::int32_t loVal, std::int32_t hiVal) {
  Min = loVal;
  Max = hiVal;
  InputLine->SetValidator(std::make_unique<TRangeValidator>(loVal, hiVal));
}

void TSpinButton::SetStep(std::int32_t aStep) {
  Step = aStep;
}

void TSpinButton::SetValue(std::int32_t n) {
  Value = n;
  InputLine->SetText(std::to_string(n));
}

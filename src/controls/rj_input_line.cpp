/*
 * Places right-aligned text by one offset, TextColumn, which Draw uses alike for the characters,
 * the selection and the cursor, so the three stay in step when the text scrolls.
 */
#include "controls/rj_input_line.h"

#include <algorithm>
#include <string_view>

#include "framework/draw_buffer.h"

namespace {

constexpr char kRightArrow = '\x10';
constexpr char kLeftArrow = '\x11';

}  // namespace

// With 10 columns, 3 characters start at 10 - 3 - 1 = 6 and fill 6 to 8; 12 characters would give
// -3 and start at 1.
int TRJInputLine::TextColumn() const {
  return std::max(Size().X - static_cast<int>(Data.size()) - 1, 1);
}

void TRJInputLine::Draw() {
  const int width = Size().X;
  const int length = static_cast<int>(Data.size());
  const int first = std::clamp(FirstPos, 0, length);
  const int offset = TextColumn();
  const std::uint8_t color = MapColor(1);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', color, width);
  buffer.MoveStr(offset,
                 std::string_view(Data).substr(static_cast<std::size_t>(first),
                                               static_cast<std::size_t>(std::max(width - 2, 0))),
                 color);
  if (CanScroll(1)) buffer.MoveChar(width - 1, kRightArrow, MapColor(4), 1);
  if (GetState(sfFocused)) {
    if (CanScroll(-1)) buffer.MoveChar(0, kLeftArrow, MapColor(4), 1);
    // Both ends are one less than their screen column, hence left + 1 below; capping right at
    // width - 2 keeps the last column unselected.
    const int left = std::max(SelStart - first + offset - 1, 0);
    const int right = std::min(SelEnd - first + offset - 1, width - 2);
    if (left < right) buffer.MoveChar(left + 1, 0, MapColor(3), right - left);
  }
  WriteLine(0, 0, width, Size().Y, buffer);
  SetCursor(CurPos - first + offset, 0);
}

// TDrawBuffer: one row of screen cells that a view fills before writing it with
// TView::WriteLine or WriteBuf. Also CStrLen, the shown length of a "~X~" text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/terminal/terminal.h"

// The widest row a view can draw; wider screens are drawn up to this column.
inline constexpr int kMaxViewWidth = 512;

class TDrawBuffer {
 public:
  // A row of blanks in attribute 0x07.
  TDrawBuffer() = default;

  // Fills `count` cells from `indent` with `ch` in `attr`. A `ch` of 0 keeps the
  // characters and an `attr` of 0 keeps the attributes already there.
  void MoveChar(int indent, char ch, std::uint8_t attr, int count);
  // Copies `text` from `indent` in `attr` (0 keeps the attributes); returns the
  // number of cells written.
  int MoveStr(int indent, std::string_view text, std::uint8_t attr);
  // Copies `text` from `indent`, leaving out its '~' marks: the text outside marks is
  // drawn in the low byte of `attrs`, the text between a pair of marks in the high
  // byte. Returns the number of cells written.
  int MoveCStr(int indent, std::string_view text, std::uint16_t attrs);
  // Copies `count` cells of another row from `indent`.
  void MoveBuf(int indent, const ScreenCell* cells, int count);
  void PutAttribute(int indent, std::uint8_t attr);
  void PutChar(int indent, char ch);

  const ScreenCell* Data() const { return cells_.data(); }
  const ScreenCell& operator[](int index) const { return cells_[static_cast<std::size_t>(index)]; }

 private:
  // The part of [indent, indent + count) that lies in the row, as a start and an end.
  static bool Span(int indent, int count, int& begin, int& end);

  std::array<ScreenCell, kMaxViewWidth> cells_{};
};

// The number of cells `text` shows: its length without the '~' marks.
int CStrLen(std::string_view text);

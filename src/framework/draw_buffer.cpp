/*
 * Writes characters and attributes into one row of cells, dropping whatever falls outside it.
 * MoveChar, MoveStr and MoveBuf get their visible range from Span, while the other writers test
 * the column themselves. Text and cells are read relative to the unclipped indent, so a clipped
 * piece keeps its place.
 */
#include "framework/draw_buffer.h"

#include <algorithm>

bool TDrawBuffer::Span(int indent, int count, int& begin, int& end) {
  // An indent of -3 with a count of 10 gives cells 0 to 6. A negative count acts as 0 and yields
  // false, as does a range wholly outside the row.
  begin = std::max(indent, 0);
  end = std::min(indent + std::max(count, 0), kMaxViewWidth);
  return begin < end;
}

void TDrawBuffer::MoveChar(int indent, char ch, std::uint8_t attr, int count) {
  int begin = 0;
  int end = 0;
  if (!Span(indent, count, begin, end)) return;
  for (int i = begin; i < end; ++i) {
    ScreenCell& cell = cells_[static_cast<std::size_t>(i)];
    if (ch != 0) cell.Char = static_cast<std::uint8_t>(ch);
    if (attr != 0) cell.Attr = attr;
  }
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, std::uint8_t attr) {
  int begin = 0;
  int end = 0;
  if (!Span(indent, static_cast<int>(text.size()), begin, end)) return 0;
  for (int i = begin; i < end; ++i) {
    ScreenCell& cell = cells_[static_cast<std::size_t>(i)];
    // With an indent of -3, cell 0 gets text[3].
    cell.Char = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i - indent)]);
    if (attr != 0) cell.Attr = attr;
  }
  return end - begin;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view text, std::uint16_t attrs) {
  bool marked = false;
  int column = indent;
  for (char ch : text) {
    if (ch == '~') {
      // A mark takes no column, and one without a partner leaves the rest of the text in the high
      // byte's attribute.
      marked = !marked;
      continue;
    }
    if (column >= 0 && column < kMaxViewWidth) {
      ScreenCell& cell = cells_[static_cast<std::size_t>(column)];
      cell.Char = static_cast<std::uint8_t>(ch);
      // Unlike in MoveStr, an attribute of 0 is written too.
      cell.Attr = static_cast<std::uint8_t>(marked ? attrs >> 8 : attrs & 0xFF);
    }
    ++column;
  }
  // Clamping both ends counts only cells in the row: four characters from indent -1 count as 3.
  return std::clamp(column, 0, kMaxViewWidth) - std::clamp(indent, 0, kMaxViewWidth);
}

void TDrawBuffer::MoveBuf(int indent, const ScreenCell* cells, int count) {
  int begin = 0;
  int end = 0;
  if (!Span(indent, count, begin, end)) return;
  std::copy(cells + (begin - indent), cells + (end - indent), cells_.begin() + begin);
}

void TDrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
  if (indent >= 0 && indent < kMaxViewWidth) cells_[static_cast<std::size_t>(indent)].Attr = attr;
}

void TDrawBuffer::PutChar(int indent, char ch) {
  if (indent >= 0 && indent < kMaxViewWidth)
    cells_[static_cast<std::size_t>(indent)].Char = static_cast<std::uint8_t>(ch);
}

int CStrLen(std::string_view text) {
  return static_cast<int>(text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '~')));
}

/*
 * Keeps the frame's cells row by row in one vector, so cell (x, y) is at y * width + x.
 */
#include "framework/screen_buffer.h"

#include <algorithm>

TScreenBuffer::TScreenBuffer(TPoint size) {
  Resize(size);
}

void TScreenBuffer::Resize(TPoint size) {
  // A negative size becomes 0, giving an empty buffer.
  size_ = {std::max(size.X, 0), std::max(size.Y, 0)};
  cells_.assign(static_cast<std::size_t>(size_.X * size_.Y), ScreenCell{});
}

void TScreenBuffer::Clear() {
  std::fill(cells_.begin(), cells_.end(), ScreenCell{});
}

void TScreenBuffer::Put(int x, int y, const ScreenCell* cells, int count) {
  std::copy(cells, cells + count, cells_.begin() + (y * size_.X + x));
}

void TScreenBuffer::SetAttributes(TRect area, std::uint8_t attr) {
  // Without this clipping the loops could index outside cells_.
  area.Intersect(Extent());
  for (int y = area.A.Y; y < area.B.Y; ++y) {
    for (int x = area.A.X; x < area.B.X; ++x) cells_[static_cast<std::size_t>(y * size_.X + x)].Attr = attr;
  }
}

// TScreenBuffer: the back buffer the program composes each frame in, one cell per
// screen position, before the terminal shows it. Views reach it only through their
// Write operations.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/rect.h"
#include "framework/terminal/terminal.h"

class TScreenBuffer {
 public:
  explicit TScreenBuffer(TPoint size);

  TPoint Size() const { return size_; }
  TRect Extent() const { return TRect(TPoint{}, size_); }
  // Changes the size; every cell becomes a blank.
  void Resize(TPoint size);
  // Fills every cell with a blank in attribute 0x07.
  void Clear();

  // Copies `count` cells to row `y` from column `x`. The caller has clipped them to
  // the buffer.
  void Put(int x, int y, const ScreenCell* cells, int count);
  // Gives every cell of `area` (clipped to the buffer) attribute `attr`, keeping the
  // characters.
  void SetAttributes(TRect area, std::uint8_t attr);

  const ScreenCell& At(int x, int y) const { return cells_[static_cast<std::size_t>(y * size_.X + x)]; }
  std::span<const ScreenCell> Cells() const { return cells_; }

  // Whether a frame is being composed (writes then need no check for views in front).
  bool Composing() const { return composing_; }
  void SetComposing(bool composing) { composing_ = composing; }

 private:
  TPoint size_;
  std::vector<ScreenCell> cells_;
  bool composing_ = false;
};

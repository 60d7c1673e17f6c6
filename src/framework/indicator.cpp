/*
 * Draws a position and a modified mark over a piece of frame line, using values stored by
 * SetValue.
 */
#include "framework/indicator.h"

#include <string>

#include "framework/draw_buffer.h"

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowLoY | gfGrowHiY;
}

void TIndicator::SetValue(TPoint location, bool modified) {
  // Only stored here; the next Draw shows them.
  location_ = location;
  modified_ = modified;
}

void TIndicator::Draw() {
  bool dragging = GetState(sfDragging);
  std::uint8_t color = MapColor(dragging ? 2 : 1);
  TDrawBuffer buffer;
  buffer.MoveChar(0, dragging ? '\xC4' : '\xCD', color, Size().X);
  if (modified_) buffer.PutChar(0, '\x0F');
  std::string line = std::to_string(location_.Y + 1);
  std::string text = " " + line + ":" + std::to_string(location_.X + 1) + " ";
  // The colon stays in column 8 while the line number fits before it.
  int start = std::max(1, 8 - static_cast<int>(line.size()) - 1);
  buffer.MoveStr(start, text, color);
  WriteLine(0, 0, Size().X, 1, buffer);
}

const TPalette& TIndicator::GetPalette() const {
  return kIndicatorPalette;
}

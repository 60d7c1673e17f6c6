/*
 * Prepares one row of the pattern and writes it to all rows of the view, whose right and bottom
 * edges follow the owner's.
 */
#include "framework/background.h"

#include "framework/draw_buffer.h"

TBackground::TBackground(const TRect& bounds, char pattern) : TView(bounds), Pattern(pattern) {
  GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer buffer;
  buffer.MoveChar(0, Pattern, MapColor(1), Size().X);
  WriteLine(0, 0, Size().X, Size().Y, buffer);
}

const TPalette& TBackground::GetPalette() const {
  return kBackgroundPalette;
}

/*
 * Draws a static text through DrawText, with the attribute picked afresh by GetTheColor at each
 * draw.
 */
#include "controls/colored_text.h"

TColoredText::TColoredText(const TRect& bounds, std::string_view aText, std::uint8_t attribute)
    : TStaticText(bounds, aText), Attr(attribute) {}

void TColoredText::Draw() {
  DrawText(GetTheColor());
}

std::uint8_t TColoredText::GetTheColor() const {
  return AppPalette == PaletteMode::kColor ? Attr : MapColor(1);
}

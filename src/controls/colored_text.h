// TColoredText: a static text drawn in a screen attribute of its creator's choice
// on a colour screen (the judging sheet's captions), and as any static text on
// black-and-white and monochrome screens.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/static_text.h"

class TColoredText : public TStaticText {
 public:
  // `aText` on `bounds` in `attribute` (background high four bits, foreground low).
  TColoredText(const TRect& bounds, std::string_view aText, std::uint8_t attribute);

  std::uint8_t Attr;

  // The static text's layout, in GetTheColor.
  void Draw() override;
  // Attr in the colour palette mode; otherwise the view's colour 1 (the owner's
  // static-text colour).
  virtual std::uint8_t GetTheColor() const;
};

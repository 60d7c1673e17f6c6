// TStaticText: a fixed text in a dialog, wrapped at words over the rows of its
// bounds, optionally centred. Descendants (the program's coloured text) reuse the
// layout with a colour of their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/view.h"

class TStaticText : public TView {
 public:
  // A text on `bounds`, with the grow mode and options of a plain view.
  TStaticText(const TRect& bounds, std::string_view text);

  std::string Text;

  // Lays the text out (DrawText) in colour 1.
  void Draw() override;
  // Static text (6) of the owner's palette.
  const TPalette& GetPalette() const override;
  // The text to show; the default is Text.
  virtual std::string GetText() const;

 protected:
  // Fills the view with blanks in `attr` and writes GetText into it, row by row: a
  // character 3 at the start of a row centres the rows from there up to the next
  // carriage return; words (runs up to a blank or carriage return) are taken while
  // they fit the width, a word longer than the row is cut at the width; blanks at
  // the end of a row are skipped; a carriage return (with a line feed after it)
  // ends the row. Text beyond the last row is not shown.
  void DrawText(std::uint8_t attr);
};

// The number of rows DrawText lays `text` out in at `width` columns when it has
// room for all of them, so a caller can make a text fit a view's rows.
int StaticTextRows(std::string_view text, int width);

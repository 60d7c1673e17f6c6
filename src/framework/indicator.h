// TIndicator: the line:column display on an edit window's bottom frame line, with
// a mark while the text is modified. The editor it belongs to keeps it up to date.
#pragma once

#include "framework/view.h"

class TIndicator : public TView {
 public:
  // An indicator on `bounds` (one row of the owner's bottom edge), which stays on
  // that edge when the owner grows.
  explicit TIndicator(const TRect& bounds);

  // Shows `location` (column and line from 0, shown from 1) and the modified mark.
  void SetValue(TPoint location, bool modified);
  // What SetValue gave last.
  TPoint Location() const { return location_; }
  bool Modified() const { return modified_; }

  // The frame line (double, single while the window is dragged), the mark '☼' in
  // column 0 when modified, and "line:column" with the colon in column 8 (further
  // right when the line number needs it).
  void Draw() override;
  // Normal and dragging: (2, 3) of the window's palette, the active frame's colours.
  const TPalette& GetPalette() const override;

 private:
  TPoint location_;
  bool modified_ = false;
};

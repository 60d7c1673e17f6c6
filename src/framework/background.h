// TBackground: the desktop's backdrop, filled with one pattern character in the
// desktop colour.
#pragma once

#include "framework/view.h"

class TBackground : public TView {
 public:
  // The light shade character of the standard desktop.
  static constexpr char kDefaultPattern = '\xB0';

  // A background on `bounds` filled with `pattern`; it grows with its owner.
  TBackground(const TRect& bounds, char pattern = kDefaultPattern);

  void Draw() override;
  // One entry: the desktop colour (application entry 1).
  const TPalette& GetPalette() const override;

  char Pattern;
};

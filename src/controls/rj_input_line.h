// TRJInputLine: an input line that shows its text flush right, as numbers are
// shown. The spin button's edit field derives from it; editing, selection and data
// transfer are the framework input line's.
#pragma once

#include "framework/input_line.h"

class TRJInputLine : public TInputLine {
 public:
  using TInputLine::TInputLine;

  // The input line's picture with the text ending one column before the right edge
  // (from column 1 when it is longer than W - 2, like a left-aligned line): colour
  // 1 focused or not, the selection in colour 3, scroll arrows in colour 4, and the
  // cursor after the character it stands behind.
  void Draw() override;

 protected:
  // The column where the shown text starts: W - length - 1, at least 1.
  int TextColumn() const override;
};

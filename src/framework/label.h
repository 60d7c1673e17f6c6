// TLabel: the caption of a control. Its shortcut letter, or a click on it, focuses
// the control it is linked to, and it is highlighted while that control is focused.
#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

class TLabel : public TView {
 public:
  // A caption `text` ("~X~" marks the shortcut) on `bounds`, linked to `link` (which
  // may be null: then it is only text). Column 0 stays blank (the place of the
  // monochrome marker) and the text starts at column 1.
  TLabel(const TRect& bounds, std::string_view text, TView* link);

  std::string Text;
  TView* Link;

  // The text in colour 1 with its shortcut in colour 3, or, while the link is
  // focused, in colours 2 and 4. With the monochrome palette a '>' marks the
  // highlighted label in column 0.
  void Draw() override;
  // Label normal, selected, shortcut, shortcut (7, 8, 9, 9) of the owner's palette.
  const TPalette& GetPalette() const override;
  // A click on the label, or its shortcut (Alt-letter in any phase, the plain
  // letter in the post-process phase), focuses the link through Focus (so the
  // control being left may refuse).
  void HandleEvent(TEvent& event) override;

 private:
  void FocusLink(TEvent& event);
};

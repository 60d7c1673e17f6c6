// TMenuBox: a framed vertical menu, the drop-down of a menu bar's submenu or a
// menu of its own run with ExecView.
#pragma once

#include "framework/menu_view.h"

class TMenuBox : public TMenuView {
 public:
  // A box for `menu` opened from `parentMenu` (may be null). It is as wide as its
  // longest item (text, key label or submenu mark) and as high as its items plus
  // the frame, placed at the top-left of `anchor` (owner coordinates) or, where it
  // would not fit inside `anchor`, moved left or up to end at its far edge. It
  // casts a shadow.
  TMenuBox(const TRect& anchor, TMenu* menu, TMenuView* parentMenu);

  // A single-line frame with the items inside, text from column 3, key labels
  // right-aligned, "►" for submenus, separators as lines across the frame; the
  // highlighted item in the selected colours, disabled items greyed.
  void Draw() override;
  TRect GetItemRect(int index) const override;
};

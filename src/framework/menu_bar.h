// TMenuBar: the top row of the program, showing the titles of its submenus (and
// plain command entries). It opens on F10, cmMenu, a click or an item's
// Alt-letter, and turns the shortcut keys of all its items into commands.
#pragma once

#include "framework/menu_view.h"

class TMenuBar : public TMenuView {
 public:
  // A bar on `bounds` (one row) showing `menu`, which it keeps. It stretches with the
  // program and sees keys before the focused view (pre-process).
  TMenuBar(const TRect& bounds, TMenu menu);

  // The items side by side from column 1, each with a blank on either side; the
  // highlighted one in the selected colours, disabled ones greyed.
  void Draw() override;
  TRect GetItemRect(int index) const override;
  // Runs the menu (Execute, modally on the owner) for a press on the bar, the
  // Alt-letter of one of its items, F10 or cmMenu, then posts the chosen command.
  // An Alt-letter that opens a submenu wins over a shortcut key that is the same
  // key. Otherwise a shortcut key of an enabled item becomes its posted command.
  // The bar sees the events of the program's own loop: while a modal view runs,
  // neither the bar nor the shortcuts answer.
  void HandleEvent(TEvent& event) override;

 protected:
  bool IsBar() const override { return true; }

 private:
  // Runs the menu, with `start` as its first event when given.
  void Run(TEvent& event, bool withStart);

  TMenu menu_;
};

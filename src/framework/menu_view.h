// TMenuView: what the menu bar and the menu boxes share: the menu they show, the
// highlighted item, finding items by letter and by shortcut key, and the modal loop
// that runs a menu (and the submenus it opens) until an item is chosen or it is
// left. TMenuBar (menu_bar.h) and TMenuBox (menu_box.h) give the look and geometry.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/menu.h"
#include "framework/view.h"

class TMenuView : public TView {
 public:
  // A view of `menu` (which outlives it) opened from `parentMenu` (null for a bar or
  // a box of its own).
  TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  // The menu shown; never null while the view is used.
  TMenu* Menu;
  // The menu this one was opened from; null for a bar or a box of its own.
  TMenuView* ParentMenu;
  // The highlighted item's index in Menu->Items, -1 for none. Only a running menu
  // highlights one.
  int Current = -1;

  // Runs the menu (as ExecView does) until an item is chosen or the menu is left.
  // Returns the chosen item's command, or 0. On a bar, the letters and Alt-letters
  // of the items, Left and Right, Down and Enter (opening a submenu), Esc and F10
  // (leaving) work; in a box Up, Down, Home, End, Enter, the items' letters, Left and
  // Right (to the neighbouring submenu of the bar), Esc (one level back). The mouse
  // opens submenus on the bar as it presses or moves over them and chooses an item
  // where it is released; a press outside all menus leaves them. A disabled item
  // can be highlighted but not chosen. A shortcut key of any enabled item chooses
  // it. Any other command (say a status-line key's) leaves the menus and is posted
  // again for the program.
  std::uint16_t Execute() override;
  // The help context of the highlighted item, or of the highlighted item of the
  // menu it was opened from; the view's own HelpCtx when none has one.
  std::uint16_t GetHelpCtx() const override;
  // Normal, disabled, shortcut, selected, selected disabled, selected shortcut:
  // application entries 2-7.
  const TPalette& GetPalette() const override;

  // The enabled item of this menu whose highlighted letter is `letter` (either
  // case); -1 when there is none.
  int FindItem(char letter) const;
  // The first enabled command item, in this menu or its submenus, with shortcut
  // `keyCode`; null when there is none.
  const TMenuItem* HotKey(std::uint16_t keyCode) const;
  // The cells of item `index`, in the view's coordinates.
  virtual TRect GetItemRect(int index) const = 0;
  // The view of the submenu `menu` opened from `parent`, placed for the owner-area
  // `anchor` (its top-left corner is where the box wants to be). A menu box.
  virtual std::unique_ptr<TMenuView> NewSubView(const TRect& anchor, TMenu* menu, TMenuView* parent) const;

 protected:
  // Whether the items lie side by side (a bar) rather than one under another.
  virtual bool IsBar() const { return false; }
  // Makes `event` the first event the next Execute handles (the press or key that
  // opened the menu).
  void SetStartEvent(const TEvent& event) { start_ = event; }

 private:
  enum class Action { kNone, kClose, kChoose, kPassUp, kOpen };
  struct Step {
    Action What = Action::kNone;
    std::uint16_t Command = 0;
  };

  Step BarStep(const TEvent& event, bool& dropped);
  Step BoxStep(const TEvent& event);
  Step BoxKey(const TEvent& event);
  // Choosing the highlighted item: open a submenu, choose an enabled command.
  Step Choose() const;
  // A key that names an item from anywhere: an enabled shortcut.
  Step ShortcutStep(std::uint16_t keyCode) const;
  // Runs the highlighted item's submenu; its result, and the event it passed up.
  std::uint16_t OpenSubMenu(std::optional<TEvent>& passedUp);

  const TMenuView* TopMenu() const;
  int ItemAt(TPoint global) const;
  // The next item other than a separator from `index` in `direction` (±1), wrapping.
  int NextItem(int index, int direction) const;
  bool InParentMenus(TPoint global) const;
  // Whether `global` is on the parent's highlighted item (the one that opened this).
  bool OnOpeningItem(TPoint global) const;

  std::optional<TEvent> start_;
  // The event this submenu left to its parent when it returned.
  std::optional<TEvent> passedUp_;
};

/*
 * Runs menus modally. Execute reads events, BarStep or BoxStep turns each into a Step, and the
 * loop acts on it; the result is the chosen command or 0. A submenu is a nested run on the same
 * owner, started by OpenSubMenu. An event the inner menu leaves to its parent travels back through
 * passedUp_, and the outer loop handles it before it reads a new one. Current is the highlighted
 * index, or -1 for none.
 */
#include "framework/menu_view.h"

#include <cctype>

#include "framework/group.h"
#include "framework/menu_box.h"

namespace {

// Searches depth first. A disabled item with the key is passed over, so a later enabled item with
// the same key can still match.
const TMenuItem* FindHotKey(const TMenu& menu, std::uint16_t keyCode) {
  for (const TMenuItem& item : menu.Items) {
    if (item.IsSubMenu()) {
      if (const TMenuItem* found = FindHotKey(item.SubMenu, keyCode)) return found;
    } else if (!item.IsSeparator() && item.KeyCode != kbNoKey && item.KeyCode == keyCode && item.Enabled()) {
      return &item;
    }
  }
  return nullptr;
}

bool IsMouse(const TEvent& event) {
  // evMouseAuto is left out, so both step methods ignore the repeats sent while a button is held.
  return (event.What & (evMouseDown | evMouseMove | evMouseUp)) != 0;
}

// The letter a key types or names with Alt, in upper case; 0 for neither.
char KeyLetter(const TEvent& event) {
  if (char alt = GetAltChar(event.KeyCode)) return alt;
  std::uint8_t ch = event.CharCode();
  return ch > ' ' ? static_cast<char>(std::toupper(ch)) : 0;
}

}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), Menu(menu), ParentMenu(parentMenu) {}

const TPalette& TMenuView::GetPalette() const {
  return kMenuPalette;
}

std::uint16_t TMenuView::GetHelpCtx() const {
  // The innermost menu whose highlighted item has a context wins; outer menus are asked next, and
  // the view's own HelpCtx comes last.
  for (const TMenuView* view = this; view != nullptr; view = view->ParentMenu) {
    if (view->Current < 0) continue;
    std::uint16_t context = view->Menu->Items[static_cast<std::size_t>(view->Current)].HelpCtx;
    if (context != hcNone) return context;
  }
  return HelpCtx;
}

int TMenuView::FindItem(char letter) const {
  char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (std::size_t i = 0; i < Menu->Items.size(); ++i) {
    const TMenuItem& item = Menu->Items[i];
    // Items without a marked letter have HotLetter 0, so callers must not pass 0: it would match
    // the first enabled one.
    if (item.Enabled() && HotLetter(item.Name) == wanted) return static_cast<int>(i);
  }
  return -1;
}

const TMenuItem* TMenuView::HotKey(std::uint16_t keyCode) const {
  return FindHotKey(*Menu, keyCode);
}

std::unique_ptr<TMenuView> TMenuView::NewSubView(const TRect& anchor, TMenu* menu, TMenuView* parent) const {
  return std::make_unique<TMenuBox>(anchor, menu, parent);
}

const TMenuView* TMenuView::TopMenu() const {
  const TMenuView* top = this;
  while (top->ParentMenu != nullptr) top = top->ParentMenu;
  return top;
}

int TMenuView::ItemAt(TPoint global) const {
  TPoint local = MakeLocal(global);
  for (std::size_t i = 0; i < Menu->Items.size(); ++i) {
    if (!Menu->Items[i].IsSeparator() && GetItemRect(static_cast<int>(i)).Contains(local)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int TMenuView::NextItem(int index, int direction) const {
  int count = static_cast<int>(Menu->Items.size());
  for (int step = 1; step <= count; ++step) {
    // With 5 items, index 4 and direction 1 give 0, and index 0 and direction -1 give (-1 + 5) % 5
    // = 4. A negative index starts at the first or last item. Letting step reach count allows a
    // lone selectable item to find itself again.
    int candidate = index < 0 ? (direction > 0 ? step - 1 : count - step)
                              : ((index + direction * step) % count + count) % count;
    if (!Menu->Items[static_cast<std::size_t>(candidate)].IsSeparator()) return candidate;
  }
  return -1;
}

bool TMenuView::InParentMenus(TPoint global) const {
  for (const TMenuView* view = ParentMenu; view != nullptr; view = view->ParentMenu) {
    if (view->MouseInView(global)) return true;
  }
  return false;
}

bool TMenuView::OnOpeningItem(TPoint global) const {
  return ParentMenu != nullptr && ParentMenu->Current >= 0 &&
         ParentMenu->GetItemRect(ParentMenu->Current).Contains(ParentMenu->MakeLocal(global));
}

TMenuView::Step TMenuView::Choose() const {
  if (Current < 0) return {};
  const TMenuItem& item = Menu->Items[static_cast<std::size_t>(Current)];
  if (item.IsSubMenu()) return {Action::kOpen};
  if (item.Enabled()) return {Action::kChoose, item.Command};
  return {};
}

TMenuView::Step TMenuView::ShortcutStep(std::uint16_t keyCode) const {
  // The search starts at the top menu and covers the whole tree, so a shortcut works from inside
  // an open submenu too.
  if (const TMenuItem* item = TopMenu()->HotKey(keyCode)) return {Action::kChoose, item->Command};
  return {};
}

std::uint16_t TMenuView::Execute() {
  // Starting one before Default makes NextItem try Default itself first and then skip separators:
  // Default 2 gives index 1 and candidate 2.
  Current = NextItem(static_cast<int>(Menu->Default) - 1, 1);
  // A bar opens the submenus as its highlight moves only once one was opened.
  bool dropped = false;
  // Taking the start event out of start_ keeps the next run from replaying it.
  std::optional<TEvent> next = std::exchange(start_, std::nullopt);
  std::uint16_t result = 0;
  for (bool running = true; running;) {
    TEvent event;
    if (next) {
      event = *next;
      next.reset();
    } else {
      GetEvent(event);
    }
    Step step = IsBar() ? BarStep(event, dropped) : BoxStep(event);
    switch (step.What) {
      case Action::kNone:
        break;
      case Action::kClose:
        running = false;
        break;
      case Action::kChoose:
        result = step.Command;
        running = false;
        break;
      case Action::kPassUp:
        // Under a parent the event waits here for OpenSubMenu to collect. A top menu puts an
        // unused command back with PutEvent and drops other events.
        if (ParentMenu != nullptr) {
          passedUp_ = event;
        } else if (event.What == evCommand) {
          PutEvent(event);
        }
        running = false;
        break;
      case Action::kOpen:
        dropped = true;
        // The call fills next with the event passed up. A Right key from a submenu thus reaches
        // BarStep while dropped is still true, and opens the neighbour at once if that is a
        // submenu.
        result = OpenSubMenu(next);
        if (result != 0) {
          running = false;
        } else if (!next) {
          dropped = false;  // Esc closed the submenu: the bar stays, closed
        }
        break;
    }
  }
  // This must come before the reset below; with no highlight the old Default stays.
  if (Current >= 0) Menu->Default = static_cast<std::size_t>(Current);
  Current = -1;
  DrawView();
  return result;
}

std::uint16_t TMenuView::OpenSubMenu(std::optional<TEvent>& passedUp) {
  TRect item = GetItemRect(Current);
  // For a bar item at x = 7 a TMenuBox starts at 6, so its border, in the box's second cell, lines
  // up with the item's left edge.
  TRect anchor(Origin().X + item.A.X - (IsBar() ? 1 : 0), Origin().Y + item.B.Y, Owner()->Size().X,
               Owner()->Size().Y);
  // The box works on the item's own SubMenu, not on a copy, so the Default it stores is kept for
  // the next opening.
  std::unique_ptr<TMenuView> box =
      TopMenu()->NewSubView(anchor, &Menu->Items[static_cast<std::size_t>(Current)].SubMenu, this);
  std::uint16_t result = Owner()->ExecView(box.get());
  // The event must be taken out here, because box is destroyed on return.
  passedUp = std::exchange(box->passedUp_, std::nullopt);
  return result;
}

TMenuView::Step TMenuView::BarStep(const TEvent& event, bool& dropped) {
  if (IsMouse(event)) {
    int item = MouseInView(event.Where) ? ItemAt(event.Where) : -1;
    if (event.What == evMouseUp) {
      if (item < 0) return {Action::kClose};
      Current = item;
      return Choose();
    }
    if (item >= 0) {
      Current = item;
      if (Menu->Items[static_cast<std::size_t>(item)].IsSubMenu()) return {Action::kOpen};
    } else if (event.What == evMouseDown && !MouseInView(event.Where)) {
      return {Action::kClose};
    }
    return {};
  }
  if (event.What == evCommand) return {event.Command == cmMenu ? Action::kClose : Action::kPassUp};
  if (event.What != evKeyDown) return {};
  switch (event.KeyCode) {
    case kbLeft:
    case kbRight:
      Current = NextItem(Current, event.KeyCode == kbRight ? 1 : -1);
      if (dropped && Current >= 0 && Menu->Items[static_cast<std::size_t>(Current)].IsSubMenu()) {
        return {Action::kOpen};
      }
      return {};
    case kbDown:
    case kbEnter:
      return Choose();
    case kbEsc:
    case kbF10:
      return {Action::kClose};
    default:
      break;
  }
  if (char letter = KeyLetter(event)) {
    int item = FindItem(letter);
    if (item >= 0) {
      Current = item;
      return Choose();
    }
  }
  return ShortcutStep(event.KeyCode);
}

TMenuView::Step TMenuView::BoxStep(const TEvent& event) {
  if (IsMouse(event)) {
    if (MouseInView(event.Where)) {
      int item = ItemAt(event.Where);
      if (event.What != evMouseUp) {
        // Over the frame or a separator ItemAt gives -1, which removes the highlight.
        Current = item;
        return {};
      }
      if (item < 0) return {};
      Current = item;
      return Choose();
    }
    // The press that opened this submenu, and its release, leave it open.
    if (OnOpeningItem(event.Where)) return {};
    if (event.What == evMouseMove && !InParentMenus(event.Where)) {
      Current = -1;
      return {};
    }
    // A parent menu follows the mouse; one outside all menus leaves them.
    return {ParentMenu != nullptr ? Action::kPassUp : Action::kClose};
  }
  if (event.What == evCommand) {
    // Each level hands the command on until the top menu either closes on cmMenu or puts it back.
    if (ParentMenu != nullptr) return {Action::kPassUp};
    return {event.Command == cmMenu ? Action::kClose : Action::kPassUp};
  }
  if (event.What != evKeyDown) return {};
  return BoxKey(event);
}

TMenuView::Step TMenuView::BoxKey(const TEvent& event) {
  bool underBar = ParentMenu != nullptr && ParentMenu->IsBar();
  switch (event.KeyCode) {
    case kbUp:
    case kbDown:
      Current = NextItem(Current, event.KeyCode == kbDown ? 1 : -1);
      return {};
    case kbHome:
      Current = NextItem(-1, 1);
      return {};
    case kbEnd:
      Current = NextItem(-1, -1);
      return {};
    case kbEnter:
      return Choose();
    case kbEsc:
      return {Action::kClose};
    case kbF10:
      return {ParentMenu != nullptr ? Action::kPassUp : Action::kClose};
    case kbLeft:
      // A box directly under the bar sends Left up to move along the bar; a deeper one just closes
      // and returns to its parent.
      if (underBar) return {Action::kPassUp};
      return {ParentMenu != nullptr ? Action::kClose : Action::kNone};
    case kbRight:
      if (Current >= 0 && Menu->Items[static_cast<std::size_t>(Current)].IsSubMenu()) return {Action::kOpen};
      return {underBar ? Action::kPassUp : Action::kNone};
    default:
      break;
  }
  if (char alt = GetAltChar(event.KeyCode)) {
    // Alt-letters belong to the bar: they open its submenus from inside another.
    const TMenuView* top = TopMenu();
    if (top != this && top->IsBar() && top->FindItem(alt) >= 0) return {Action::kPassUp};
  } else if (char letter = KeyLetter(event)) {
    int item = FindItem(letter);
    if (item >= 0) {
      Current = item;
      return Choose();
    }
  }
  // An Alt-letter that the bar does not know arrives here without being tried on this box's own
  // items.
  return ShortcutStep(event.KeyCode);
}

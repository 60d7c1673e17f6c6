// Menus as data: items with their text, key label, key code, command and help
// context, submenus and separators, and the builders an application writes its
// menu bar with. The views that show and run them are in menu_view.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/commands.h"
#include "framework/terminal/keys.h"

struct TMenuItem;

// The items of a menu, top to bottom (or left to right on a bar).
struct TMenu {
  std::vector<TMenuItem> Items;
  // The item highlighted when the menu opens; a menu remembers its last choice here.
  std::size_t Default = 0;
};

// One entry: a command, a submenu (Command 0 with SubMenu items) or a separator
// (no Name).
struct TMenuItem {
  // The text with its highlighted letter marked "~X~".
  std::string Name;
  std::uint16_t Command = 0;
  // The shortcut key that issues Command from anywhere while it is enabled.
  std::uint16_t KeyCode = kbNoKey;
  std::uint16_t HelpCtx = hcNone;
  // The key's name shown at the right of the item ("Alt-X").
  std::string KeyLabel;
  TMenu SubMenu;

  bool IsSeparator() const { return Name.empty(); }
  bool IsSubMenu() const { return !Name.empty() && Command == 0; }
  // Whether the item can be chosen: a submenu always, a command while enabled.
  bool Enabled() const;
};

// A command item.
TMenuItem MenuItem(std::string name, std::uint16_t command, std::uint16_t keyCode = kbNoKey,
                   std::uint16_t helpCtx = hcNone, std::string keyLabel = {});
// A submenu item with its help context and items.
TMenuItem SubMenu(std::string name, std::uint16_t helpCtx, std::vector<TMenuItem> items);
// A separator line.
TMenuItem MenuLine();

// The highlighted letter of a "~X~" text in upper case; 0 when it has none.
char HotLetter(std::string_view text);

/*
 * Builds menu trees out of plain values and answers two questions about them: whether an item can
 * be chosen and which letter picks it.
 */
#include "framework/menu.h"

#include <cctype>

#include "framework/view.h"

bool TMenuItem::Enabled() const {
  return IsSubMenu() || (!IsSeparator() && TView::CommandEnabled(Command));
}

TMenuItem MenuItem(std::string name, std::uint16_t command, std::uint16_t keyCode, std::uint16_t helpCtx,
                   std::string keyLabel) {
  TMenuItem item;
  item.Name = std::move(name);
  // A command of 0 with a name would make IsSubMenu() true.
  item.Command = command;
  item.KeyCode = keyCode;
  item.HelpCtx = helpCtx;
  item.KeyLabel = std::move(keyLabel);
  return item;
}

TMenuItem SubMenu(std::string name, std::uint16_t helpCtx, std::vector<TMenuItem> items) {
  TMenuItem item;
  item.Name = std::move(name);
  item.HelpCtx = helpCtx;
  item.SubMenu.Items = std::move(items);
  return item;
}

TMenuItem MenuLine() {
  return TMenuItem{};
}

char HotLetter(std::string_view text) {
  std::size_t mark = text.find('~');
  // "~O~pen" gives 'O'; text without a mark, or whose first mark ends it or is followed by
  // another, gives 0.
  if (mark == std::string_view::npos || mark + 1 >= text.size() || text[mark + 1] == '~') return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(text[mark + 1])));
}

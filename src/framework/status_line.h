// TStatusLine: the bottom row of the program. It shows the keys of the status
// definition that covers the current help context and turns those keys, and clicks
// on them, into commands (inside TProgram::GetEvent, before the event is returned).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/view.h"

// A key of the status line: its text with "~X~" around the key's name, the key
// and the command. An item with empty text is not shown but its key works.
struct TStatusItem {
  std::string Text;
  std::uint16_t KeyCode = 0;
  std::uint16_t Command = 0;
};

// The items shown while the help context lies in Min..Max (both included).
struct TStatusDef {
  std::uint16_t Min = 0;
  std::uint16_t Max = 0xFFFF;
  std::vector<TStatusItem> Items;
};

class TStatusLine : public TView {
 public:
  // A status line on `bounds` (one row) with `defs`, the first that covers the help
  // context being the one used. It stays at the bottom as the program grows.
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  // The shown items from column 0, each with a blank on either side; items whose
  // command is disabled greyed, the one pressed with the mouse highlighted.
  void Draw() override;
  // A key of an item whose command is enabled becomes that command (InfoPtr null).
  // A press on an item highlights it while the button is held; released on the
  // same enabled item it becomes the item's command too, otherwise nothing.
  void HandleEvent(TEvent& event) override;
  // Normal, disabled, shortcut, selected, selected disabled, selected shortcut:
  // application entries 2-7.
  const TPalette& GetPalette() const override;

  // The definitions, searched in order for the current help context.
  std::vector<TStatusDef> Defs;

 private:
  // The items for the owner's current help context; null when no definition covers it.
  const std::vector<TStatusItem>* CurrentItems() const;
  // The shown item under screen cell `global`; null for none.
  const TStatusItem* ItemAt(TPoint global) const;

  const TStatusItem* pressed_ = nullptr;
};

/*
 * Draws and operates a block of check boxes or radio buttons laid out column by column. TCluster
 * handles layout, mouse, keys and enabling, and leaves the meaning of Value to Mark, Press and
 * MovedTo in the derived classes. Sel is the current item and Value the data; moving changes Sel,
 * and radio buttons choose along with it through MovedTo. Row, Column and FindSel must agree on
 * one layout, since drawing and mouse hits both depend on it.
 */
#include "framework/cluster.h"

#include <algorithm>
#include <cstring>

#include "framework/draw_buffer.h"
#include "framework/group.h"
#include "framework/hot_key.h"
#include "framework/terminal/keys.h"

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), Strings(std::move(items)) {
  // The pre-process and post-process options let the cluster see keys while another view has the
  // focus, which the shortcuts in HandleEvent need.
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  TView::SetState(sfCursorVis, true);
  SetCursor(2, 0);
}

std::size_t TCluster::DataSize() const {
  return sizeof Value;
}

void TCluster::GetData(void* record) {
  std::memcpy(record, &Value, sizeof Value);
}

void TCluster::SetData(const void* record) {
  std::memcpy(&Value, record, sizeof Value);
  DrawView();
}

const TPalette& TCluster::GetPalette() const {
  return kClusterPalette;
}

void TCluster::MovedTo(int) {}

bool TCluster::ButtonState(int item) const {
  // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
  return item >= 32 || ((EnableMask >> item) & 1) != 0;
}

void TCluster::SetButtonState(std::uint32_t mask, bool enable) {
  EnableMask = enable ? EnableMask | mask : EnableMask & ~mask;
  // Selectability is worked out afresh from all items, so enabling one item makes a fully disabled
  // cluster selectable again. A cluster without items ends up not selectable.
  bool any = false;
  for (int item = 0; item < ItemCount(); ++item) any = any || ButtonState(item);
  if (any) {
    Options |= ofSelectable;
  } else {
    Options &= static_cast<std::uint16_t>(~ofSelectable);
  }
  DrawView();
}

// --- Layout.

int TCluster::Row(int item) const {
  return Size().Y > 0 ? item % Size().Y : 0;
}

int TCluster::Column(int item) const {
  int rows = std::max(Size().Y, 1);
  int column = 0;
  // Each column starts 6 cells (icon and gap) after the widest text of the one before.
  for (int first = 0; first + rows <= item; first += rows) {
    // With 2 rows and the items "Red", "Green", "Blue", item 2 starts at column 5 + 6 = 11, after
    // "Green".
    int widest = 0;
    for (int i = first; i < first + rows && i < ItemCount(); ++i) {
      widest = std::max(widest, CStrLen(Strings[static_cast<std::size_t>(i)]));
    }
    column += widest + 6;
  }
  return column;
}

int TCluster::FindSel(TPoint where) const {
  if (!GetExtent().Contains(where)) return -1;
  int rows = std::max(Size().Y, 1);
  // Moves on a column as long as the point lies at or past the next column's start, so the gap
  // after a text belongs to the item on its left. Below the last item of a short column the result
  // is -1.
  int first = 0;
  while (first + rows < ItemCount() && where.X >= Column(first + rows)) first += rows;
  int item = first + where.Y;
  return item < ItemCount() ? item : -1;
}

void TCluster::DrawMultiBox(const char* icon, const char* marker) {
  std::uint16_t normal = GetColor(0x0301);
  std::uint16_t selected = GetColor(0x0402);
  std::uint16_t disabled = GetColor(0x0505);
  int rows = std::max(Size().Y, 1);
  for (int row = 0; row < Size().Y; ++row) {
    TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', static_cast<std::uint8_t>(normal), Size().X);
    // Stepping by rows visits the items that share this screen row, one per column.
    for (int item = row; item < ItemCount(); item += rows) {
      int column = Column(item);
      if (column >= Size().X) break;
      std::uint16_t color = normal;
      if (!ButtonState(item)) {
        color = disabled;
      } else if (item == Sel && GetState(sfFocused)) {
        color = selected;
      }
      // Fills to the right edge in this item's colour; the next column then overwrites the fill
      // from its own start.
      buffer.MoveChar(column, ' ', static_cast<std::uint8_t>(color), Size().X - column);
      buffer.MoveCStr(column, icon, color);
      buffer.PutChar(column + 2, marker[Mark(item) ? 1 : 0]);
      buffer.MoveCStr(column + 5, Strings[static_cast<std::size_t>(item)], color);
      if (AppPalette == PaletteMode::kMonochrome && item == Sel && GetState(sfFocused)) {
        buffer.PutChar(column, '\xAF');
      }
    }
    WriteBuf(0, row, Size().X, 1, buffer);
  }
  // Drawing also places the cursor, on the mark cell of the current item.
  SetCursor(Column(Sel) + 2, Row(Sel));
}

// --- Events.

int TCluster::NextEnabled(int item, int step) const {
  int count = ItemCount();
  for (int tries = 0; tries < count; ++tries) {
    // The remainder of a negative number is negative in C++, so count is added before the second
    // %: from item 0 of 4, step -1 gives (-1 + 4) % 4 = 3.
    item = ((item + step) % count + count) % count;
    if (ButtonState(item)) return item;
  }
  // Reached when no item is enabled; the current item then stays.
  return Sel;
}

void TCluster::MoveSel(int item) {
  if (item < 0 || item >= ItemCount() || !ButtonState(item)) return;
  Sel = item;
  MovedTo(Sel);
  DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    int item = FindSel(MakeLocal(event.Where));
    if (item >= 0 && ButtonState(item)) {
      // MovedTo is not called here, so pressing the mouse button on a radio button moves the
      // cursor, and Value waits for Press on release.
      Sel = item;
      DrawView();
    }
    // Follows the mouse until the button is released; event then holds the last position, which
    // decides the press below.
    while (MouseEvent(event, evMouseMove)) {
    }
    item = FindSel(MakeLocal(event.Where));
    if (item >= 0 && item == Sel && ButtonState(item)) {
      Press(item);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown || ItemCount() == 0) return;
  int rows = std::max(Size().Y, 1);
  bool focused = GetState(sfFocused);
  if (focused) {
    int target = -1;
    switch (event.KeyCode) {
      case kbUp:
        target = NextEnabled(Sel, -1);
        break;
      case kbDown:
        target = NextEnabled(Sel, 1);
        break;
      case kbRight:
        target = Sel + rows;
        // With 3 rows and 7 items, Right from item 4 overshoots to 7 and goes to 4 % 3 + 1 = 2.
        // From item 5 that sum is 3, no longer a row, so it goes to item 0.
        if (target >= ItemCount()) {
          target = Sel % rows + 1;  // the next row, in the first column
          if (target >= rows || target >= ItemCount()) target = 0;
        }
        if (!ButtonState(target)) target = NextEnabled(target, 1);
        break;
      case kbLeft:
        target = Sel - rows;
        // With 3 rows and 7 items, Left from item 2 starts at item 1 and climbs to 4, the last
        // item in that row.
        if (target < 0) {
          // The row above, in the last column that has it; from the first item, the last.
          target = Sel == 0 ? ItemCount() - 1 : Sel - 1;
          while (Sel != 0 && target + rows < ItemCount()) target += rows;
        }
        if (!ButtonState(target)) target = NextEnabled(target, -1);
        break;
      default:
        break;
    }
    if (target >= 0) {
      MoveSel(target);
      ClearEvent(event);
      return;
    }
    if (event.CharCode() == ' ') {
      Press(Sel);
      DrawView();
      ClearEvent(event);
      return;
    }
  }
  // Plain letters must reach the focused view first, as they may be text typed there; an unfocused
  // cluster takes them in the post-process phase.
  bool plainCounts = focused || (Owner() != nullptr && Owner()->Phase == DispatchPhase::kPostProcess);
  for (int item = 0; item < ItemCount(); ++item) {
    if (!ButtonState(item) || !IsHotKey(event, Strings[static_cast<std::size_t>(item)], plainCounts))
      continue;
    // Another view may refuse to give up the focus; then nothing is pressed, yet the key is used
    // up.
    if (Focus()) {
      Sel = item;
      // For radio buttons MovedTo and Press set the same Value; for check boxes MovedTo does
      // nothing and Press toggles once.
      MovedTo(Sel);
      Press(Sel);
      DrawView();
    }
    ClearEvent(event);
    return;
  }
}

// --- TCheckBoxes.

void TCheckBoxes::Draw() {
  DrawMultiBox(" [ ] ", " X");
}

bool TCheckBoxes::Mark(int item) const {
  // Value has 16 bits, so items from 16 on never show a mark.
  return item < 16 && (Value >> item) & 1;
}

void TCheckBoxes::Press(int item) {
  // Exclusive or flips just this bit: Value 5 with item 1 pressed becomes 7, and pressed again 5.
  if (item < 16) Value = static_cast<std::uint16_t>(Value ^ (1u << item));
}

// --- TRadioButtons.

void TRadioButtons::Draw() {
  DrawMultiBox(" ( ) ", " \x07");
}

bool TRadioButtons::Mark(int item) const {
  return item == Value;
}

void TRadioButtons::Press(int item) {
  Value = static_cast<std::uint16_t>(item);
}

void TRadioButtons::MovedTo(int item) {
  Value = static_cast<std::uint16_t>(item);
}

void TRadioButtons::SetData(const void* record) {
  TCluster::SetData(record);
  // A Value beyond the last item marks nothing and leaves Sel alone, so Sel stays usable as an
  // index.
  if (Value < Strings.size()) Sel = Value;
}

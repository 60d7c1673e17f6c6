/*
 * Sizes a framed menu to its items and paints it row by row. BoxBounds runs before the base class
 * is constructed, and its margins must agree with the columns that Draw uses, or names would run
 * into labels and marks. Item i sits at y = i + 1 in both Draw and GetItemRect.
 */
#include "framework/menu_box.h"

#include <algorithm>

#include "framework/draw_buffer.h"

namespace {

// The narrowest box, and the room an item needs beyond its text: the frame and
// margins (6), a key label's gap (2), a submenu mark (3).
constexpr int kMinWidth = 10;
constexpr int kItemMargin = 6;
constexpr int kKeyLabelGap = 2;
constexpr int kSubMenuMark = 3;
constexpr char kSubMenuArrow = '\x10';

// Row kinds: top, item, separator, bottom. Each gives the two left cells, the fill
// and the two right cells.
struct FrameRow {
  const char* Left;
  char Fill;
  const char* Right;
};
constexpr FrameRow kTopRow{" \xDA", '\xC4', "\xBF "};
constexpr FrameRow kItemRow{" \xB3", ' ', "\xB3 "};
constexpr FrameRow kSeparatorRow{" \xC3", '\xC4', "\xB4 "};
constexpr FrameRow kBottomRow{" \xC0", '\xC4', "\xD9 "};

TRect BoxBounds(const TRect& anchor, const TMenu& menu) {
  int width = kMinWidth;
  int height = 2;
  for (const TMenuItem& item : menu.Items) {
    if (!item.IsSeparator()) {
      // A 4-cell name with the label "F3" needs 4 + 6 + 2 + 2 = 14 cells.
      int needed = CStrLen(item.Name) + kItemMargin;
      if (item.IsSubMenu()) {
        needed += kSubMenuMark;
      } else if (!item.KeyLabel.empty()) {
        needed += static_cast<int>(item.KeyLabel.size()) + kKeyLabelGap;
      }
      width = std::max(width, needed);
    }
    ++height;
  }
  TRect bounds = anchor;
  // With an anchor from 70 to 80 and a width of 14, 84 passes the edge, so the box runs from 66 to
  // 80 and starts left of the anchor.
  if (bounds.A.X + width < bounds.B.X) {
    bounds.B.X = bounds.A.X + width;
  } else {
    bounds.A.X = bounds.B.X - width;
  }
  if (bounds.A.Y + height < bounds.B.Y) {
    bounds.B.Y = bounds.A.Y + height;
  } else {
    bounds.A.Y = bounds.B.Y - height;
  }
  return bounds;
}

}  // namespace

// The menu is dereferenced to compute the bounds, so it must not be null.
TMenuBox::TMenuBox(const TRect& anchor, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(BoxBounds(anchor, *menu), menu, parentMenu) {
  SetState(sfShadow, true);
}

TRect TMenuBox::GetItemRect(int index) const {
  return TRect(2, index + 1, Size().X - 2, index + 2);
}

void TMenuBox::Draw() {
  std::uint16_t normal = GetColor(0x0301);
  std::uint16_t selected = GetColor(0x0604);
  std::uint16_t disabled = GetColor(0x0202);
  std::uint16_t selectedDisabled = GetColor(0x0505);
  auto frameAttr = static_cast<std::uint8_t>(normal & 0xFF);
  int width = Size().X;
  TDrawBuffer buffer;
  auto frameRow = [&](const FrameRow& row, std::uint8_t fillAttr) {
    buffer.MoveStr(0, row.Left, frameAttr);
    // Two cells on either side hold the blank margin and the border, hence width - 4 for the fill.
    buffer.MoveChar(2, row.Fill, fillAttr, width - 4);
    buffer.MoveStr(width - 2, row.Right, frameAttr);
  };

  frameRow(kTopRow, frameAttr);
  WriteLine(0, 0, width, 1, buffer);
  int y = 1;
  for (std::size_t i = 0; i < Menu->Items.size(); ++i, ++y) {
    const TMenuItem& item = Menu->Items[i];
    if (item.IsSeparator()) {
      frameRow(kSeparatorRow, frameAttr);
    } else {
      bool highlighted = static_cast<int>(i) == Current;
      std::uint16_t colors =
          item.Enabled() ? (highlighted ? selected : normal) : (highlighted ? selectedDisabled : disabled);
      frameRow(kItemRow, static_cast<std::uint8_t>(colors & 0xFF));
      buffer.MoveCStr(3, item.Name, colors);
      if (item.IsSubMenu()) {
        buffer.PutChar(width - 4, kSubMenuArrow);
      } else if (!item.KeyLabel.empty()) {
        // In a box 14 wide "F3" takes cells 9 and 10, two blanks after a 4-cell name in cells 3 to
        // 6.
        buffer.MoveStr(width - 3 - static_cast<int>(item.KeyLabel.size()), item.KeyLabel, 0);
      }
    }
    WriteLine(0, y, width, 1, buffer);
  }
  frameRow(kBottomRow, frameAttr);
  // After the loop y is one past the last item, which is the bottom row.
  WriteLine(0, y, width, 1, buffer);
}

/*
 * Maps a linear range of items onto a grid filled column by column, and keeps the focus, the first
 * visible item and the vertical scroll bar in step. Keys, mouse tracking and scroll bar broadcasts
 * work out a target item and hand it to FocusItemNum, which clamps it and calls FocusItem to
 * scroll and redraw. Draw and ItemAt share the column width and the item formula, so they must
 * change together.
 */
#include "framework/list_viewer.h"

#include <algorithm>

#include "framework/draw_buffer.h"
#include "framework/group.h"
#include "framework/scroll_bar.h"
#include "framework/terminal/keys.h"

namespace {

constexpr char kDivider = '\xB3';  // │
constexpr const char* kEmptyText = "<empty>";

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar), NumCols(std::max(numCols, 1)) {
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast;
  UpdateScrollSteps();
}

void TListViewer::UpdateScrollSteps() {
  if (VScrollBar != nullptr) {
    // A viewer of 10 rows gets a page step of 9 and an arrow step of 1 with one column; with three
    // columns it gets 30 and 10, a whole column per arrow.
    VScrollBar->SetStep(NumCols == 1 ? Size().Y - 1 : Size().Y * NumCols, NumCols == 1 ? 1 : Size().Y);
  }
  if (HScrollBar != nullptr) HScrollBar->SetStep(Size().X / NumCols, 1);
}

std::string TListViewer::GetText(int, int) {
  return {};
}

bool TListViewer::IsSelected(int item) {
  return item == Focused;
}

void TListViewer::SelectItem(int) {
  Message(Owner(), evBroadcast, cmListItemSelected, this);
}

void TListViewer::FocusItem(int item) {
  Focused = item;
  const int rows = std::max(Size().Y, 1);
  if (item < TopItem) {
    TopItem = NumCols == 1 ? item : item - item % rows;
  } else if (item >= TopItem + rows * NumCols) {
    // Scrolling down puts the item on the last row of a single column, or its column at the right
    // edge of several. With 10 rows, 3 columns and TopItem 0, item 34 gives 34 - 4 - 20 = 10, so
    // the columns start at 10, 20 and 30.
    TopItem = NumCols == 1 ? item - rows + 1 : item - item % rows - rows * (NumCols - 1);
  }
  TopItem = std::max(TopItem, 0);
  if (VScrollBar != nullptr) {
    movingScrollBar_ = true;
    VScrollBar->SetValue(item);
    movingScrollBar_ = false;
  }
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  if (Range <= 0) return;
  item = std::clamp(item, 0, Range - 1);
  if (item != Focused) FocusItem(item);
}

void TListViewer::SetRange(int range) {
  Range = std::max(range, 0);
  // Focused changes here without FocusItem, so TopItem stays put. A focus of 3 in a range of 3
  // becomes 2, and an empty range gives 0.
  if (Focused >= Range) Focused = std::max(Range - 1, 0);
  if (VScrollBar != nullptr) {
    movingScrollBar_ = true;
    VScrollBar->SetParams(Focused, 0, std::max(Range - 1, 0), VScrollBar->PgStep, VScrollBar->ArStep);
    movingScrollBar_ = false;
  }
  DrawView();
}

// --- Drawing.

int TListViewer::ColumnWidth() const {
  // The extra cell pushes the last column's divider past the right edge: 20 cells in 2 columns
  // give a width of 11, with dividers at 10 and 21. It also keeps the divisor in ItemAt above
  // zero.
  return Size().X / NumCols + 1;
}

void TListViewer::Draw() {
  const bool active = GetState(sfSelected) && GetState(sfActive);
  const std::uint8_t normal = MapColor(active ? 1 : 2);
  const std::uint8_t focused = MapColor(3);
  const std::uint8_t selected = MapColor(4);
  const std::uint8_t divider = MapColor(5);
  const int width = ColumnWidth();
  const int indent = HScrollBar != nullptr ? HScrollBar->Value : 0;
  for (int row = 0; row < Size().Y; ++row) {
    TDrawBuffer buffer;
    for (int column = 0; column < NumCols; ++column) {
      const int item = column * Size().Y + row + TopItem;
      const int x = column * width;
      std::uint8_t color = normal;
      if (item < Range && active && item == Focused) {
        color = focused;
        SetCursor(x + 1, row);
      } else if (item < Range && IsSelected(item)) {
        color = selected;
      }
      buffer.MoveChar(x, ' ', color, width);
      if (item < Range) {
        // The request includes the part scrolled off to the left, because the first indent
        // characters are dropped below. The size test matters there: substr throws for a start
        // beyond the end.
        std::string text = GetText(item, width + indent);
        if (indent < static_cast<int>(text.size())) {
          buffer.MoveStr(x + 1,
                         std::string_view(text).substr(static_cast<std::size_t>(indent),
                                                       static_cast<std::size_t>(width - 2)),
                         color);
        }
      } else if (item == 0) {
        // Item 0 lies outside the range only when the range is empty.
        buffer.MoveStr(x + 1, kEmptyText, normal);
      }
      buffer.MoveChar(x + width - 1, kDivider, divider, 1);
    }
    WriteLine(0, row, Size().X, 1, buffer);
  }
}

const TPalette& TListViewer::GetPalette() const {
  return kListViewerPalette;
}

// --- Events.

int TListViewer::ItemAt(TPoint where) const {
  // Inverts the layout of Draw: with 10 rows and TopItem 20, row 3 of the second column is 3 + 10
  // + 20 = 33. The result can lie past the last item; FocusItemNum brings it back.
  return where.Y + Size().Y * (where.X / ColumnWidth()) + TopItem;
}

// Targets are left unclamped, so Up on item 0 yields -1 and FocusItemNum makes it 0. Left and
// Right fill target even when they return false in a single column.
bool TListViewer::KeyTarget(std::uint16_t keyCode, int& target) const {
  const int rows = std::max(Size().Y, 1);
  const int page = rows * NumCols;
  switch (keyCode) {
    case kbUp:
      target = Focused - 1;
      return true;
    case kbDown:
      target = Focused + 1;
      return true;
    case kbRight:
      target = Focused + rows;
      return NumCols > 1;
    case kbLeft:
      target = Focused - rows;
      return NumCols > 1;
    case kbPgDn:
      target = Focused + page;
      return true;
    case kbPgUp:
      target = Focused - page;
      return true;
    case kbHome:
      target = TopItem;
      return true;
    case kbEnd:
      target = TopItem + page - 1;
      return true;
    case kbCtrlPgDn:
      target = Range - 1;
      return true;
    case kbCtrlPgUp:
      target = 0;
      return true;
    default:
      return false;
  }
}

void TListViewer::TrackMouse(TEvent& event) {
  // Read before the loop, since MouseEvent refills event with later mouse events.
  const bool pick = event.Double;
  int item = Focused;
  do {
    TPoint where = MakeLocal(event.Where);
    if (GetExtent().Contains(where)) {
      item = ItemAt(where);
    } else if (event.What == evMouseAuto || event.What == evMouseMove) {
      // Held beyond an edge: the focus walks on, one item per repeat.
      if (NumCols == 1 || (where.X >= 0 && where.X < Size().X)) {
        if (where.Y < 0) item = Focused - 1;
        if (where.Y >= Size().Y) item = Focused + 1;
      } else {
        item = where.X < 0 ? Focused - Size().Y : Focused + Size().Y;
      }
    }
    FocusItemNum(item);
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
  if (pick && Focused < Range) SelectItem(Focused);
  ClearEvent(event);
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown:
      TrackMouse(event);
      break;
    case evKeyDown:
      if (event.CharCode() == ' ' && Focused < Range) {
        SelectItem(Focused);
        ClearEvent(event);
      } else if (int target = 0; KeyTarget(event.KeyCode, target)) {
        FocusItemNum(target);
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      if ((Options & ofSelectable) == 0 || GetState(sfDisabled)) break;
      // A missing bar is null and would equal a null InfoPtr, hence the extra test.
      if (event.Command == cmScrollBarClicked &&
          (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar) && event.InfoPtr != nullptr) {
        Focus();
      } else if (event.Command == cmScrollBarChanged && event.InfoPtr != nullptr) {
        if (event.InfoPtr == VScrollBar && !movingScrollBar_) {
          FocusItemNum(VScrollBar->Value);
        } else if (event.InfoPtr == HScrollBar) {
          DrawView();
        }
      }
      break;
    default:
      break;
  }
}

void TListViewer::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if ((flags & (sfSelected | sfActive | sfVisible)) == 0) return;
  bool show = GetState(sfActive) && GetState(sfVisible);
  for (TScrollBar* bar : {HScrollBar, VScrollBar}) {
    if (bar != nullptr && bar->GetState(sfVisible) != show) bar->SetState(sfVisible, show);
  }
  DrawView();
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  // The new size must be in place first, since the steps are computed from it.
  TView::ChangeBounds(bounds);
  UpdateScrollSteps();
}

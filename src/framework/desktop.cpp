/*
 * Holds the windows above a background view, cycles through them and lays them out. An event goes
 * to the group first, and only a command it leaves unanswered can cycle the windows. Tile and
 * Cascade both start from Tileable's back-to-front list, work out a rectangle for each view and
 * place it with Locate.
 */
#include "framework/desktop.h"

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Background = Insert(std::make_unique<TBackground>(GetExtent()));
}

void TDesktop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Command) {
    case cmNext:
      FocusNext(false);
      break;
    case cmPrev:
      // The current window may refuse to lose the focus; the order then stays as it is, but the
      // command still counts as answered.
      if (Current() == nullptr || !Valid(cmReleasedFocus)) break;
      Current()->PutInFrontOf(Background);
      if (TView* front = FrontmostSelectable()) front->Select();
      break;
    default:
      return;
  }
  ClearEvent(event);
}

namespace {

int IntegerSqrt(int n) {
  int root = 0;
  while ((root + 1) * (root + 1) <= n) ++root;
  return root;
}

// The grid for `count` windows: columns by rows as near square as divisors allow.
void TileGrid(int count, bool moreColumns, int& columns, int& rows) {
  // The divisions by i need a count of at least 1, which Tile ensures. For 8 windows the root is
  // 2, which 8 / 2 raises to 4: 2 columns by 4 rows, or 4 by 2 with moreColumns.
  int i = IntegerSqrt(count);
  if (count % i != 0 && count % (i + 1) == 0) ++i;
  if (i < count / i) i = count / i;
  if (moreColumns) {
    columns = i;
    rows = count / i;
  } else {
    columns = count / i;
    rows = i;
  }
}

// The edge of cell `index` of `count` equal cells between `low` and `high`.
int Divider(int low, int high, int count, int index) {
  // Multiplying before dividing spreads the remainder and makes neighbours share an edge: 80
  // columns in 3 cells give edges 0, 26, 53 and 80.
  return (high - low) * index / count + low;
}

}  // namespace

std::vector<TView*> TDesktop::Tileable() {
  std::vector<TView*> views;
  ForEach([&views](TView* view) {
    if (view->GetState(sfVisible) && (view->Options & ofTileable)) views.push_back(view);
  });
  return views;
}

void TDesktop::Tile(const TRect& area) {
  std::vector<TView*> views = Tileable();
  int count = static_cast<int>(views.size());
  if (count == 0) return;
  int columns = 0;
  int rows = 0;
  TileGrid(count, TileColumnsFirst, columns, rows);
  if (area.Width() / columns == 0 || area.Height() / rows == 0) return;
  // The last `leftOver` columns take one window more each.
  int leftOver = count % columns;
  // Positions below this fall in columns of `rows` windows. Five windows make 2 columns by 2 rows
  // with 1 left over: positions 0-1 fill the first column, 2-4 the second.
  int even = (columns - leftOver) * rows;
  for (int position = 0; position < count; ++position) {
    int column = 0;
    int row = 0;
    int rowsHere = rows;
    if (position < even) {
      column = position / rows;
      row = position % rows;
    } else {
      column = (position - even) / (rows + 1) + columns - leftOver;
      row = (position - even) % (rows + 1);
      rowsHere = rows + 1;
    }
    views[static_cast<std::size_t>(position)]->Locate(TRect(
        Divider(area.A.X, area.B.X, columns, column), Divider(area.A.Y, area.B.Y, rowsHere, row),
        Divider(area.A.X, area.B.X, columns, column + 1), Divider(area.A.Y, area.B.Y, rowsHere, row + 1)));
  }
}

void TDesktop::Cascade(const TRect& area) {
  std::vector<TView*> views = Tileable();
  std::vector<TRect> places;
  for (std::size_t i = 0; i < views.size(); ++i) {
    TRect place = area;
    place.A += TPoint{static_cast<int>(i), static_cast<int>(i)};
    TPoint min;
    TPoint max;
    views[i]->SizeLimits(min, max);
    // Nothing has moved yet, so one window that would be too small leaves them all where they
    // were.
    if (place.Width() < min.X || place.Height() < min.Y) return;
    places.push_back(place);
  }
  for (std::size_t i = 0; i < views.size(); ++i) views[i]->Locate(places[i]);
}

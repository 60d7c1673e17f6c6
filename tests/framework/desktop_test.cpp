// The desktop's Tile and Cascade: which windows they arrange, the grid, the
// staircase, and the areas too small to arrange anything in.
#include <vector>

#include "desk_test_support.h"

namespace {

class Arranging : public DeskTest {
 protected:
  Arranging() : DeskTest({}, WindowStatusKeys(), {80, 25}) {
    // Not arranged: a window without ofTileable, and a hidden tileable one.
    plain = AddWindow(TRect(3, 3, 30, 12), "plain", wnNoNumber);
    hidden = AddWindow(TRect(4, 4, 30, 12), "hidden", wnNoNumber);
    hidden->Options |= ofTileable;
    hidden->Hide();
  }

  std::vector<TWindow*> AddTileable(int count) {
    std::vector<TWindow*> windows;
    for (int i = 1; i <= count; ++i) {
      TWindow* window = AddWindow(TRect(10, 5, 40, 15), std::to_string(i), i);
      window->Options |= ofTileable;
      windows.push_back(window);
    }
    return windows;
  }

  static std::vector<TRect> BoundsOf(const std::vector<TWindow*>& windows) {
    std::vector<TRect> bounds;
    for (const TWindow* window : windows) bounds.push_back(window->GetBounds());
    return bounds;
  }

  TWindow* plain = nullptr;
  TWindow* hidden = nullptr;
};

TEST_F(Arranging, TileMakesANearSquareGridFillingColumnsFromTheBackmost) {
  struct Case {
    int Count;
    bool ColumnsFirst;
    std::vector<TRect> Expected;
  };
  const Case cases[] = {
      {1, false, {TRect(0, 0, 80, 23)}},
      {2, false, {TRect(0, 0, 80, 11), TRect(0, 11, 80, 23)}},
      {2, true, {TRect(0, 0, 40, 23), TRect(40, 0, 80, 23)}},
      {4, false, {TRect(0, 0, 40, 11), TRect(0, 11, 40, 23), TRect(40, 0, 80, 11), TRect(40, 11, 80, 23)}},
      // Five: the last column takes the extra window.
      {5,
       false,
       {TRect(0, 0, 40, 11), TRect(0, 11, 40, 23), TRect(40, 0, 80, 7), TRect(40, 7, 80, 15),
        TRect(40, 15, 80, 23)}},
  };
  for (const Case& test : cases) {
    std::vector<TWindow*> windows = AddTileable(test.Count);
    desktop->TileColumnsFirst = test.ColumnsFirst;
    desktop->Tile(desktop->GetExtent());
    EXPECT_EQ(BoundsOf(windows), test.Expected) << test.Count << " windows";
    for (TWindow* window : windows) desktop->Delete(window);
  }
  EXPECT_EQ(plain->GetBounds(), TRect(3, 3, 30, 12));
  EXPECT_EQ(hidden->GetBounds(), TRect(4, 4, 30, 12));
}

TEST_F(Arranging, CascadeStepsEachWindowOneCellFromTheOneBehind) {
  std::vector<TWindow*> windows = AddTileable(3);
  desktop->Cascade(desktop->GetExtent());
  EXPECT_EQ(BoundsOf(windows),
            (std::vector<TRect>{TRect(0, 0, 80, 23), TRect(1, 1, 80, 23), TRect(2, 2, 80, 23)}));
  EXPECT_EQ(plain->GetBounds(), TRect(3, 3, 30, 12));
  EXPECT_EQ(desktop->Current(), windows.back());  // the order and the selection stay
  app->Redraw();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 1, 11, 4, R"(
┌───────────
│┌──────────
││╔═[■]═════
││║         )"));
}

TEST_F(Arranging, AnAreaTooSmallLeavesTheWindowsWhereTheyAre) {
  std::vector<TWindow*> windows = AddTileable(3);
  std::vector<TRect> before = BoundsOf(windows);
  desktop->Cascade(TRect(0, 0, 17, 7));  // the frontmost would get 15 x 5
  EXPECT_EQ(BoundsOf(windows), before);
  desktop->Tile(TRect(0, 0, 80, 2));  // three rows in two
  EXPECT_EQ(BoundsOf(windows), before);
}

}  // namespace

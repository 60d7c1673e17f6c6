// Window numbering: the lowest free number first, 0 once nine are in use with the
// bounds from (-1, -1), numbers given back on closing, and a window counted exactly
// once whatever becomes of its creation.
#include "app/window_numbers.h"

#include <stdexcept>

#include "app/quaf_commands.h"
#include "app_test_support.h"
#include "framework/desktop.h"

namespace {

using WindowNumbers = AppTest;

TEST_F(WindowNumbers, TenWindowsGetNumbersOneToNineAndThenZeroFromMinusOne) {
  std::vector<TTestRecipeWindow*> windows;
  for (int i = 0; i < 10; ++i) windows.push_back(OpenTestRecipeWindow());
  for (int i = 0; i < 9; ++i) {
    ASSERT_NE(windows[i], nullptr);
    EXPECT_EQ(windows[i]->Number, i + 1);
    EXPECT_EQ(windows[i]->GetBounds(), TRect(i, i, 80, 23)) << "window " << i + 1;
  }
  ASSERT_NE(windows[9], nullptr);
  EXPECT_EQ(windows[9]->Number, 0);
  EXPECT_EQ(windows[9]->GetBounds(), TRect(-1, -1, 80, 23));
  EXPECT_EQ(WinCount, 10);
  EXPECT_EQ(WinNoCollection->GetCount(), 0);

  // The tenth window, having no number, gives none back; window 2 gives back its 2.
  TView::Destroy(windows[9]);
  EXPECT_EQ(WinNoCollection->GetCount(), 0);
  TView::Destroy(windows[1]);
  EXPECT_EQ(WinCount, 8);
  TTestRecipeWindow* again = OpenTestRecipeWindow();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Number, 2);
  EXPECT_EQ(again->GetBounds(), TRect(1, 1, 80, 23));
}

TEST_F(WindowNumbers, NumbersCycleLowestFirst) {
  TTestRecipeWindow* one = OpenTestRecipeWindow();
  TTestRecipeWindow* two = OpenTestRecipeWindow();
  TTestRecipeWindow* three = OpenTestRecipeWindow();
  TView::Destroy(one);
  TView::Destroy(three);
  EXPECT_EQ(OpenTestRecipeWindow()->Number, 1);
  EXPECT_EQ(OpenTestRecipeWindow()->Number, 3);
  EXPECT_EQ(OpenTestRecipeWindow()->Number, 4);
  EXPECT_EQ(two->Number, 2);
}

TEST_F(WindowNumbers, AWindowThatFailsValidViewIsCountedOnceAndGivesEverythingBack) {
  OpenTestLogWindow();
  EXPECT_EQ(OpenTestRecipeWindow(false), nullptr);
  EXPECT_EQ(app->Shortages, 1) << "the shortage was not reported";
  EXPECT_EQ(WinCount, 1);
  EXPECT_EQ(NextWind(), 2) << "number 2 was not given back";
  GiveBackWindowNumber(2);

  // Closing the log window leaves no window counted: Pack is available again.
  app->Desktop->ForEach([](TView* view) {
    if (dynamic_cast<TTestLogWindow*>(view) != nullptr) TView::Destroy(view);
  });
  EXPECT_EQ(WinCount, 0);
  EXPECT_TRUE(TView::CommandEnabled(cmPack));
}

TEST_F(WindowNumbers, AWindowWhoseBuildingFailsGivesItsTicketBack) {
  EXPECT_THROW(MakeNumberedWindow<TTestRecipeWindow>([](const TRect&, TWindowTicket ticket) {
                 TWindowTicket kept = std::move(ticket);
                 throw std::runtime_error("no window");
                 return std::unique_ptr<TTestRecipeWindow>();
               }),
               std::runtime_error);
  EXPECT_EQ(WinCount, 0);
  EXPECT_EQ(WinNoCollection->GetCount(), 9);
  EXPECT_TRUE(MakeNumberedWindow<TTestRecipeWindow>([](const TRect&, TWindowTicket) {
                return std::unique_ptr<TTestRecipeWindow>();
              }) == nullptr);
  EXPECT_EQ(app->Shortages, 1) << "no window at all is reported as a shortage too";
  EXPECT_EQ(WinCount, 0);
  EXPECT_EQ(WinNoCollection->GetCount(), 9);
}

}  // namespace

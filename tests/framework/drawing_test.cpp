// Drawing: full recomposition back to front, shadows, the cursor rule, writes
// outside Draw, immediate flushes outside the event loop, and re-layout on resize.
#include "framework/draw_buffer.h"
#include "view_test_support.h"

namespace {

// On 22 x 12 cells the desktop has rows 1 to 10, between the empty top row and the status line. A
// window's row on the desktop is therefore one less than its row on the screen.
class Drawing : public AppTest {
 protected:
  Drawing() : AppTest({22, 12}) {}
};

TEST_F(Drawing, RecomposesDesktopWindowsAndStatusLine) {
  desktop->Insert(std::make_unique<TTestWindow>(TRect(2, 1, 14, 5), "One"));
  auto* two = desktop->Insert(std::make_unique<TTestWindow>(TRect(8, 3, 20, 7), "Two"));
  two->Insert(std::make_unique<TTestControl>(TRect(1, 1, 6, 2), "ctl"));
  EXPECT_TRUE(ShowsPicture(terminal, 0, 0, 21, 11, R"(
                      
░░░░░░░░░░░░░░░░░░░░░░
░░┌───One────┐░░░░░░░░
░░│          │░░░░░░░░
░░│     ╔═══Two════╗░░
░░└─────║ctl       ║░░
░░░░░░░░║          ║░░
░░░░░░░░╚══════════╝░░
░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░
 F1 Help              )"));
  EXPECT_EQ(terminal.AttrAt({0, 1}), 0x17);   // desktop
  EXPECT_EQ(terminal.AttrAt({2, 11}), 0x74);  // status line shortcut
  EXPECT_EQ(terminal.AttrAt({8, 4}), 0x1F);   // active frame
  EXPECT_EQ(terminal.AttrAt({2, 2}), 0x17);   // passive frame
}

TEST_F(Drawing, ShadowsDarkenTheCellsRightAndBelowKeepingTheirCharacters) {
  auto* window = desktop->Insert(std::make_unique<TTestWindow>(TRect(2, 1, 8, 4), "S"));
  window->SetState(sfShadow, true);
  app->Redraw();
  EXPECT_TRUE(ShowsPicture(terminal, 1, 1, 10, 5, R"(
░░░░░░░░░░
░╔═S══╗░░░
░║    ║░░░
░╚════╝░░░
░░░░░░░░░░)"));
  // The window covers columns 2 to 7 and rows 2 to 4. Its shadow is two columns wide and one row
  // high: columns 8 and 9 from row 3 down, and row 5 from column 4.
  for (TPoint cell : {TPoint{8, 3}, TPoint{9, 3}, TPoint{8, 5}, TPoint{4, 5}}) {
    EXPECT_EQ(terminal.AttrAt(cell), 0x08) << cell.X << "," << cell.Y;
  }
  // These lie just outside it: above its start, left of its start, past its second column, and on
  // the window itself.
  for (TPoint cell : {TPoint{8, 2}, TPoint{3, 5}, TPoint{10, 3}, TPoint{2, 2}}) {
    EXPECT_NE(terminal.AttrAt(cell), 0x08) << cell.X << "," << cell.Y;
  }
  // A window in front of the shadow is not darkened.
  desktop->Insert(std::make_unique<TTestWindow>(TRect(7, 2, 12, 6), "F"));
  EXPECT_EQ(terminal.AttrAt({8, 3}), 0x1F);
}

TEST_F(Drawing, TheFocusedViewsCursorShowsUnlessAnotherViewCoversIt) {
  auto* window = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 12, 5), "W"));
  auto* field = window->Insert(std::make_unique<TTestControl>(TRect(1, 1, 10, 2), "field"));
  field->SetCursor(3, 0);
  field->ShowCursor();
  app->Redraw();
  EXPECT_EQ(terminal.Cursor(), CursorShape::Underline);
  // Column 0 + 1 + 3 = 4; row 1 for the desktop, 0 for the window, 1 for the field and 0 for the
  // cursor make 2.
  EXPECT_EQ(terminal.CursorPosition(), (TPoint{4, 2}));
  field->BlockCursor();
  app->Redraw();
  EXPECT_EQ(terminal.Cursor(), CursorShape::Block);

  // A modeless window slid over the cell: the cursor hides, and returns with it gone.
  auto over = std::make_unique<TTestWindow>(TRect(3, 0, 9, 4), "X");
  // A window that cannot be selected leaves the focus on the field, so only the covering can hide
  // the cursor. It spans screen columns 3 to 8 and rows 1 to 4, which include cell (4, 2).
  over->Options &= static_cast<std::uint16_t>(~ofSelectable);
  TView* overView = desktop->Insert(std::move(over));
  EXPECT_TRUE(field->GetState(sfFocused));
  EXPECT_EQ(terminal.Cursor(), CursorShape::Hidden);
  desktop->Delete(overView);
  EXPECT_EQ(terminal.Cursor(), CursorShape::Block);

  field->SetCursor(20, 0);  // outside the view
  app->Redraw();
  EXPECT_EQ(terminal.Cursor(), CursorShape::Hidden);
  // Puts the cursor back inside the view, so that its position no longer explains a hidden cursor.
  field->SetCursor(0, 0);
  window->SelectNext(false);
  desktop->Insert(std::make_unique<TTestWindow>(TRect(14, 0, 20, 4), "Y"));  // takes the focus
  EXPECT_EQ(terminal.Cursor(), CursorShape::Hidden);
}

TEST_F(Drawing, InsertShowDrawViewAndDeleteShowAtOnceOutsideTheLoop) {
  auto message = std::make_unique<TTestWindow>(TRect(2, 2, 18, 5), "Working");
  int writes = terminal.Writes();
  TView* shown = desktop->Insert(std::move(message));
  // The insertion must reach the terminal in a single write, without a call to Redraw or the event
  // loop.
  EXPECT_EQ(terminal.Writes(), writes + 1);
  EXPECT_TRUE(ShowsPicture(terminal, 2, 3, 17, 3, "╔═══Working════╗"));
  shown->Hide();
  EXPECT_TRUE(ShowsPicture(terminal, 2, 3, 17, 3, "░░░░░░░░░░░░░░░░"));
  shown->Show();
  EXPECT_TRUE(ShowsPicture(terminal, 2, 3, 17, 3, "╔═══Working════╗"));
  // Setting the title draws nothing by itself; DrawView below brings it to the screen. The cast
  // holds because the view was made as a TTestWindow.
  static_cast<TTestWindow*>(shown)->Title = "Done";
  shown->DrawView();
  EXPECT_TRUE(ShowsPicture(terminal, 2, 3, 17, 3, "╔═════Done═════╗"));
  std::unique_ptr<TView> removed = desktop->Delete(shown);
  EXPECT_EQ(removed.get(), shown);
  EXPECT_TRUE(ShowsPicture(terminal, 2, 3, 17, 3, "░░░░░░░░░░░░░░░░"));
  // The removed window covered 16 x 3 = 48 of the 264 cells, and the background returns in just
  // those.
  EXPECT_EQ(terminal.LastWriteChanges(), 16u * 3u);  // only the cells that changed
}

TEST_F(Drawing, WritesOutsideDrawShowAtOnceAroundViewsInFrontAndLastOneFrame) {
  auto* back = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 14, 5), "Back"));
  desktop->Insert(std::make_unique<TTestWindow>(TRect(8, 1, 20, 6), "Front"));
  // Row 2 of the window is screen row 3. The front window starts at column 8, so from column 1
  // only the seven characters "searchi" show.
  back->WriteStr(1, 2, "searching...", 6);
  EXPECT_TRUE(ShowsPicture(terminal, 0, 3, 13, 3, "│searchi║     "));
  // Redraw composes the screen from the views' Draw methods, and the text belongs to none of them,
  // so it is gone.
  app->Redraw();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 3, 13, 3, "│       ║     "));
}

TEST_F(Drawing, AGroupMayDrawOverItsChildren) {
  // The children are drawn first and the arrows after them; in the other order the field would
  // cover the arrows. The width of 9 puts them in columns 7 and 8, so "field12" stays visible.
  struct TArrows : TGroup {
    using TGroup::TGroup;
    void Draw() override {
      TGroup::Draw();
      WriteStr(Size().X - 2, 0, "\x19\x18", 1);
    }
    const TPalette& GetPalette() const override { return kButtonPalette; }
  };
  auto* dialog = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 14, 4), "D", kGrayDialogPalette));
  auto* spin = dialog->Insert(std::make_unique<TArrows>(TRect(1, 1, 10, 2)));
  spin->Insert(std::make_unique<TTestControl>(TRect(0, 0, 9, 1), "field12345"));
  EXPECT_TRUE(ShowsPicture(terminal, 1, 2, 10, 2, "field12↓↑ "));
  EXPECT_EQ(terminal.AttrAt({8, 2}), 0x20);  // the spin's colour 1 -> button normal
}

TEST_F(Drawing, ResizeLaysTheViewsOutByTheirGrowModes) {
  auto* window = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 11, 5), "W"));
  // Relative growth scales the edges with the desktop, which goes from 22 x 10 to 44 x 20: the
  // right edge moves from 11 to 22 and the bottom from 5 to 10.
  window->GrowMode = gfGrowAll | gfGrowRel;
  auto* wide = window->Insert(std::make_unique<TTestControl>(TRect(1, 1, 10, 2), "wide"));
  // Moves the right edge by the window's gain in width, 11 cells, from 10 to 21; the left edge
  // stays.
  wide->GrowMode = gfGrowHiX;
  // The resize is an event in the script, so the layout changes only once the loop runs.
  terminal.AddResize({44, 22});
  RunToQuit();
  EXPECT_EQ(app->GetBounds(), TRect(0, 0, 44, 22));
  EXPECT_EQ(desktop->GetBounds(), TRect(0, 1, 44, 21));
  EXPECT_EQ(desktop->Background->GetBounds(), TRect(0, 0, 44, 20));
  EXPECT_EQ(app->StatusLine->GetBounds(), TRect(0, 21, 44, 22));
  EXPECT_EQ(window->GetBounds(), TRect(0, 0, 22, 10));  // kept its share of the desktop
  EXPECT_EQ(wide->GetBounds(), TRect(1, 1, 21, 2));     // its right edge followed the window
  EXPECT_TRUE(ShowsPicture(terminal, 0, 21, 9, 21, " F1 Help  "));
  EXPECT_EQ(terminal.Picture(0, 1, 43, 1), "╔═════════W══════════╗░░░░░░░░░░░░░░░░░░░░░░");
}

TEST_F(Drawing, InsertCentresAndKeepsSizeLimits) {
  auto centred = std::make_unique<TTestWindow>(TRect(5, 0, 15, 4), "C");
  centred->Options |= ofCentered;
  TView* view = desktop->Insert(std::move(centred));
  // The window is 10 x 4 and the desktop 22 x 10, so it goes to (22 - 10) / 2 = 6 and (10 - 4) / 2
  // = 3, whatever origin it was given.
  EXPECT_EQ(view->GetBounds(), TRect(6, 3, 16, 7));
  view->Locate(TRect(2, 2, 60, 5));  // no larger than its owner
  // The width asked for, 58, is cut to the desktop's 22 while the origin stays, so the right edge
  // becomes 2 + 22 = 24.
  EXPECT_EQ(view->GetBounds(), TRect(2, 2, 24, 5));
  // Global means screen coordinates, so the row gains one for the desktop: 2 + 1 + 1 = 4.
  EXPECT_EQ(view->MakeGlobal({1, 1}), (TPoint{3, 4}));
  EXPECT_EQ(view->MakeLocal({3, 4}), (TPoint{1, 1}));
  // Takes screen coordinates too: the view covers rows 3 to 5, so row 3 is its first and row 6 is
  // just past its end.
  EXPECT_TRUE(view->MouseInView({2, 3}));
  EXPECT_FALSE(view->MouseInView({2, 6}));
}

}  // namespace

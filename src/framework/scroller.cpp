/*
 * Treats the bars as the source of the scroll position. ScrollTo only sets their values; their
 * broadcast comes back through HandleEvent to ScrollDraw, which updates Delta. A direction without
 * a bar stays at 0.
 */
#include "framework/scroller.h"

#include "framework/scroll_bar.h"

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
  Options |= ofSelectable;
  EventMask |= evBroadcast;
}

void TScroller::ScrollTo(int x, int y) {
  if (HScrollBar != nullptr) HScrollBar->SetValue(x);
  if (VScrollBar != nullptr) VScrollBar->SetValue(y);
}

void TScroller::SetLimit(int x, int y) {
  Limit = {x, y};
  if (HScrollBar != nullptr) {
    // For 100 columns of content in an 80-column view the range is 0..20 and the page step 79.
    // Content smaller than the view gives a negative maximum, which SetParams raises to 0.
    HScrollBar->SetParams(HScrollBar->Value, 0, x - Size().X, Size().X - 1, HScrollBar->ArStep);
  }
  if (VScrollBar != nullptr) {
    VScrollBar->SetParams(VScrollBar->Value, 0, y - Size().Y, Size().Y - 1, VScrollBar->ArStep);
  }
}

void TScroller::ScrollDraw() {
  TPoint delta{HScrollBar != nullptr ? HScrollBar->Value : 0, VScrollBar != nullptr ? VScrollBar->Value : 0};
  if (delta == Delta) return;
  // Scrolling from 0 to 3 moves a cursor at column 5 to column 2, keeping it on the same content.
  SetCursor(Cursor().X + Delta.X - delta.X, Cursor().Y + Delta.Y - delta.Y);
  Delta = delta;
  DrawView();
}

void TScroller::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  SetLimit(Limit.X, Limit.Y);
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // The null test matters because a missing bar is null too and would match an empty InfoPtr.
  if (event.What == evBroadcast && event.Command == cmScrollBarChanged && event.InfoPtr != nullptr &&
      (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar)) {
    ScrollDraw();
  }
}

void TScroller::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & (sfActive | sfSelected)) {
    ShowBar(HScrollBar);
    ShowBar(VScrollBar);
  }
}

void TScroller::ShowBar(TScrollBar* bar) {
  if (bar == nullptr) return;
  if (GetState(sfActive | sfSelected)) {
    bar->Show();
  } else {
    bar->Hide();
  }
}

const TPalette& TScroller::GetPalette() const {
  return kScrollerPalette;
}

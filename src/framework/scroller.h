// TScroller: a view onto a larger virtual area, scrolled by an optional horizontal
// and vertical scroll bar. Subclasses draw the part of their content that starts at
// Delta; the scroller keeps Delta and the bars in step.
#pragma once

#include "framework/view.h"

class TScrollBar;

class TScroller : public TView {
 public:
  // A scroller on `bounds` driven by the given bars (either may be null; they
  // belong to the same owner, which deletes them).
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  // The top-left cell of the content that is shown at the view's (0, 0).
  TPoint Delta;
  // The size of the content.
  TPoint Limit;
  // The bars that scroll it, or null.
  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;

  // Scrolls so that (x, y) of the content is at the top left (kept within range).
  void ScrollTo(int x, int y);
  // Sets the content size; the bars' ranges become 0..Limit - view size, and their
  // page steps one less than the view's size.
  void SetLimit(int x, int y);
  // Takes Delta from the bars; when it changed, moves the cursor along with the
  // content and redraws.
  virtual void ScrollDraw();

  // Keeps the bars' page steps in step with the new size.
  void ChangeBounds(const TRect& bounds) override;
  // Follows cmScrollBarChanged from its own bars.
  void HandleEvent(TEvent& event) override;
  // The bars are shown while the scroller is in the active window and selected,
  // and hidden otherwise.
  void SetState(std::uint16_t flags, bool enable) override;
  // Normal and selected text: (6, 7) of the owner's palette.
  const TPalette& GetPalette() const override;

 private:
  void ShowBar(TScrollBar* bar);
};

// TScrollBar: a horizontal or vertical bar with two arrows, page areas and a thumb
// that shows and sets a value in a range. It tells its owner about changes with
// the cmScrollBarChanged broadcast (and about clicks with cmScrollBarClicked), so a
// scroller or list viewer beside it can follow.
#pragma once

#include "framework/view.h"

// The parts of a scroll bar, as ScrollStep and the mouse name them. For either
// orientation an odd part moves forward, and bit 2 marks a page step.
inline constexpr int sbLeftArrow = 0;
inline constexpr int sbRightArrow = 1;
inline constexpr int sbPageLeft = 2;
inline constexpr int sbPageRight = 3;
inline constexpr int sbUpArrow = 4;
inline constexpr int sbDownArrow = 5;
inline constexpr int sbPageUp = 6;
inline constexpr int sbPageDown = 7;
inline constexpr int sbIndicator = 8;

class TScrollBar : public TView {
 public:
  // A bar on `bounds`: vertical when one column wide, horizontal otherwise, with the
  // range 0..0, page step 1 and arrow step 1. It stays on its owner's right (or
  // bottom) edge when the owner grows. A bar placed this way takes its keys once
  // given ofPostProcess (what sbHandleKeyboard does for TWindow::StandardScrollBar).
  explicit TScrollBar(const TRect& bounds);

  // Changes all parameters at once: the range becomes min..max (max is raised to
  // min), the value is kept within it. Redraws on a change and broadcasts
  // cmScrollBarChanged (through ScrollDraw) when the value changed.
  void SetParams(int value, int min, int max, int pgStep, int arStep);
  void SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
  void SetStep(int pgStep, int arStep) { SetParams(Value, Min, Max, pgStep, arStep); }
  void SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

  // The change of value a click on `part` asks for: minus or plus ArStep for the
  // arrows, PgStep for the page areas.
  virtual int ScrollStep(int part) const;
  // Called after the value changed; tells the owner with cmScrollBarChanged.
  virtual void ScrollDraw();

  // Arrows at the ends, the page area between them with the thumb at the value's
  // place (shaded all through when the range is empty).
  void Draw() override;
  // Page (1), arrows (2) and thumb (3): (4, 5, 5) of the owner's palette.
  const TPalette& GetPalette() const override;
  // Mouse: an arrow or a page area steps the value and repeats while the button is
  // held over it; the thumb is dragged and the value set where it is released.
  // Keys, for a visible bar that gets them (sbHandleKeyboard makes it a
  // post-process view): a vertical bar takes Up, Down, PgUp, PgDn, Ctrl-PgUp (to
  // Min) and Ctrl-PgDn (to Max), a horizontal one Left, Right, Ctrl-Left,
  // Ctrl-Right (page steps), Home and End. Every press first broadcasts
  // cmScrollBarClicked.
  void HandleEvent(TEvent& event) override;

  // Read them; change them through SetParams and the setters above.
  int Value = 0;
  int Min = 0;
  int Max = 0;
  int PgStep = 1;
  int ArStep = 1;

 private:
  bool Vertical() const { return Size().X == 1; }
  // The cells along the bar: its length, never less than 3.
  int Length() const;
  // The cell of the thumb for the current value.
  int ThumbPosition() const;
  // The part under `local` (the bar's coordinates), -1 outside the bar.
  int PartAt(TPoint local, int thumb) const;
  void TrackArrowOrPage(TEvent& event, int part);
  void TrackThumb(TEvent& event);
  bool HandleKey(std::uint16_t keyCode);

  // The thumb's cell while it is being dragged; -1 otherwise.
  int trackedThumb_ = -1;
};

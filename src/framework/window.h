// TWindow: a movable, resizable, numbered group with a frame, the kind of view the
// desktop holds. It answers the window commands (close, zoom, resize, Alt-digit
// selection) and keeps them enabled while it is the selected window.
#pragma once

#include <cstdint>
#include <string>

#include "framework/group.h"

class TFrame;
class TScrollBar;

// Window flags (TWindow::Flags): what the user may do with the window.
inline constexpr std::uint8_t wfMove = 0x01;   // move by the title bar or by keys
inline constexpr std::uint8_t wfGrow = 0x02;   // resize by the corner or by Shift-arrows
inline constexpr std::uint8_t wfClose = 0x04;  // close icon and cmClose
inline constexpr std::uint8_t wfZoom = 0x08;   // zoom icon and cmZoom

// The window number of a window that shows none and no Alt-digit selects.
inline constexpr int wnNoNumber = 0;

// Window palettes (TWindow::Palette).
inline constexpr int wpBlueWindow = 0;
inline constexpr int wpCyanWindow = 1;
inline constexpr int wpGrayWindow = 2;

// Options for TWindow::StandardScrollBar.
inline constexpr std::uint16_t sbHorizontal = 0x0000;
inline constexpr std::uint16_t sbVertical = 0x0001;
inline constexpr std::uint16_t sbHandleKeyboard = 0x0002;  // the bar takes its keys (post-process)

class TWindow : public TGroup {
 public:
  // The smallest size SizeLimits allows.
  static constexpr TPoint kMinWinSize{16, 6};

  // A window on `bounds` (which may lie partly outside the owner, e.g. from
  // (-1, -1)) with `title` and `number` (wnNoNumber for none), and its frame. It is
  // selectable, comes to the front when selected, casts a shadow, may be moved,
  // resized, closed and zoomed, and scales with the desktop. It is not tileable: a
  // window that Tile and Cascade arrange sets ofTileable.
  TWindow(const TRect& bounds, std::string title, int number);

  // What the user may do with the window (wf flags).
  std::uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  // The bounds Zoom goes back to.
  TRect ZoomRect;
  // Shown in the frame and selected by Alt-<Number>; wnNoNumber for neither.
  int Number;
  // wpBlueWindow, wpCyanWindow or wpGrayWindow.
  int Palette = wpBlueWindow;
  // What GetTitle gives unless a subclass says otherwise.
  std::string Title;
  // The window's frame, the backmost subview.
  TFrame* Frame = nullptr;

  // Closes the window when Valid(cmClose) agrees: it leaves its owner and is
  // deleted (after the event, when called during one; so a window may close itself
  // from its own HandleEvent).
  virtual void Close();
  // The title the frame shows, at most `maxSize` characters wide; called at every
  // draw of the frame. The default is Title.
  virtual std::string GetTitle(int maxSize) const;
  // Fills the owner (the largest size SizeLimits allows), or, when it already does,
  // goes back to ZoomRect.
  virtual void Zoom();
  // Inserts a scroll bar on the frame: vertical along the right edge, or horizontal
  // along the bottom edge, taking its keys when `options` has sbHandleKeyboard.
  TScrollBar* StandardScrollBar(std::uint16_t options);

  // cmClose (Close, or for a modal window the end of its run with cmCancel), cmZoom
  // and cmResize (the keyboard move and resize of DragView) when their InfoPtr is
  // null or this window and its flags allow them; Tab and Shift-Tab move the focus;
  // the Alt-digit broadcast with its number selects it.
  void HandleEvent(TEvent& event) override;
  // Being selected makes the window active and enables cmNext, cmPrev and those of
  // cmResize, cmClose and cmZoom its flags allow; losing the selection disables them.
  void SetState(std::uint16_t flags, bool enable) override;
  // At least kMinWinSize, at most the owner's size; a window that may not be resized
  // (no wfGrow) is never made smaller than it is to fit its owner.
  void SizeLimits(TPoint& min, TPoint& max) const override;
  // After the owner's size changed the window stays where it can be reached: its
  // title row on the owner and its close icon inside it. At the size it was placed
  // at it is back exactly where it was placed (but for that); at any other size it
  // is laid out by its grow mode, one that may not be resized keeping its size,
  // and it moves back in as far as the owner has room.
  TRect CalcBounds(TPoint ownerSize) const override;
  // A window opened in an owner smaller than itself stays in reach: centring starts
  // it at the owner's edge instead of above or left of it, and one placed beyond
  // the owner's bottom or right edge moves back in as far as the owner has room. A
  // placement above or left of the owner (a frame meant to hide) stays as it is.
  TPoint InsertOrigin(TPoint ownerSize) const override;
  // The blue, cyan or gray window palette, as Palette says.
  const TPalette& GetPalette() const override;
  // A window deleted while it is selected takes its window commands with it.
  ~TWindow() override;

 private:
  TCommandSet WindowCommands() const;
};

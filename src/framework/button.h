// TButton: a push button of a dialog. Pressing it (click, Space while focused,
// its shortcut letter, or Enter while it is the default button) posts its command.
// It is greyed and inert while its command is disabled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/view.h"

// Button flags (TButton::Flags).
inline constexpr std::uint8_t bfNormal = 0x00;
inline constexpr std::uint8_t bfDefault = 0x01;    // the default button: Enter presses it
inline constexpr std::uint8_t bfLeftJust = 0x02;   // the title starts at the left instead of centred
inline constexpr std::uint8_t bfBroadcast = 0x04;  // the command is broadcast to the owner, not posted
inline constexpr std::uint8_t bfGrabFocus = 0x08;  // a click also focuses the button

class TButton : public TView {
 public:
  // A button on `bounds` (the last column and row hold its shadow) showing `title`
  // ("~X~" marks the shortcut) that issues `command`. Disabled from the start when
  // `command` is.
  TButton(const TRect& bounds, std::string_view title, std::uint16_t command, std::uint8_t flags);

  std::string Title;
  std::uint16_t Command;
  std::uint8_t Flags;
  // Whether Enter presses this button now: the bfDefault button, unless another
  // button has the focus (which is then the default while it keeps it).
  bool AmDefault;

  // The face (all but the shadow column and row) with the title on its middle row,
  // the shadow to its right and below; while the mouse holds it down the face moves
  // right by one and the shadow disappears.
  void Draw() override;
  // Normal, default, selected, disabled, shortcut x3, shadow (10-15) of the owner's.
  const TPalette& GetPalette() const override;
  // Presses on: a left click released on it (shown pressed while held); Space while
  // focused; the Alt-letter of its shortcut in any phase and the plain letter in the
  // post-process phase; the cmDefault broadcast while AmDefault. Follows the
  // default role (cmGrabDefault, cmReleaseDefault) and the command set.
  void HandleEvent(TEvent& event) override;
  // A focused button takes the default role, and gives it back when it loses the
  // focus.
  void SetState(std::uint16_t flags, bool enable) override;

  // Takes (`enable`) or gives back the default role; the bfDefault button keeps it.
  void MakeDefault(bool enable);
  // Issues the command: posted as an evCommand event (information: the button), or
  // broadcast to the owner at once with bfBroadcast.
  virtual void Press();

 private:
  void TrackPress(TEvent& event);

  bool down_ = false;
};

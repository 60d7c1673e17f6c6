// Message boxes: the small modal dialogs that tell the user something or ask a
// question — error, warning, information and confirmation, with OK, Yes, No and
// Cancel buttons — and answer with the command of the button chosen.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/rect.h"

// The style (one of these) names the box in its title.
inline constexpr std::uint16_t mfWarning = 0x0000;       // "Warning"
inline constexpr std::uint16_t mfError = 0x0001;         // "Error"
inline constexpr std::uint16_t mfInformation = 0x0002;   // "Information"
inline constexpr std::uint16_t mfConfirmation = 0x0003;  // "Confirm"

// The buttons, in this order from left to right; combine them with a style.
inline constexpr std::uint16_t mfYesButton = 0x0100;     // "~Y~es", cmYes
inline constexpr std::uint16_t mfNoButton = 0x0200;      // "~N~o", cmNo
inline constexpr std::uint16_t mfOKButton = 0x0400;      // "O~K~", cmOK
inline constexpr std::uint16_t mfCancelButton = 0x0800;  // "Cancel", cmCancel
inline constexpr std::uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
inline constexpr std::uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// Shows `text` in a box 40 columns wide and 9 rows high, centred on the desktop,
// and runs it modally. The first button has the focus, so Enter presses it; Esc
// answers cmCancel; a button's letter (Y, N, K) or a click presses that button.
// Returns the command of the button chosen, or cmCancel.
std::uint16_t MessageBox(std::string_view text, std::uint16_t options);

// As MessageBox, on `bounds` of the desktop (desktop coordinates).
std::uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, std::uint16_t options);

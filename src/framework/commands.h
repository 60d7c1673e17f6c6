// The framework's command and help-context vocabulary: the commands its views issue
// and answer, with the values the program's menus use. Values 2, 101-128 and 2200
// belong to the program and are never used here.
#pragma once

#include <cstdint>

// Asked of a view before it is used (ValidView) and of a modal view before it ends.
inline constexpr std::uint16_t cmValid = 0;
inline constexpr std::uint16_t cmQuit = 1;
inline constexpr std::uint16_t cmMenu = 3;
inline constexpr std::uint16_t cmClose = 4;
inline constexpr std::uint16_t cmZoom = 5;
inline constexpr std::uint16_t cmResize = 6;
inline constexpr std::uint16_t cmNext = 7;
inline constexpr std::uint16_t cmPrev = 8;
inline constexpr std::uint16_t cmHelp = 9;
inline constexpr std::uint16_t cmOK = 10;
inline constexpr std::uint16_t cmCancel = 11;
inline constexpr std::uint16_t cmYes = 12;
inline constexpr std::uint16_t cmNo = 13;
// Pressed by Enter in a dialog: the default button answers it.
inline constexpr std::uint16_t cmDefault = 14;

inline constexpr std::uint16_t cmCut = 20;
inline constexpr std::uint16_t cmCopy = 21;
inline constexpr std::uint16_t cmPaste = 22;
inline constexpr std::uint16_t cmUndo = 23;
inline constexpr std::uint16_t cmClear = 24;

inline constexpr std::uint16_t cmSave = 32;
inline constexpr std::uint16_t cmSaveAs = 33;

// Broadcasts. The information pointer is named with each.
// To the owner of a view that gained the focus; information: that view.
inline constexpr std::uint16_t cmReceivedFocus = 50;
// To the owner of a view that lost the focus; information: that view.
inline constexpr std::uint16_t cmReleasedFocus = 51;
// To the whole program after the command set changed; no information.
inline constexpr std::uint16_t cmCommandSetChanged = 52;
// From a scroll bar whose value changed, or that was clicked; information: the scroll bar.
inline constexpr std::uint16_t cmScrollBarChanged = 53;
inline constexpr std::uint16_t cmScrollBarClicked = 54;
// To the desktop for Alt-1...Alt-9; information: the number as an integer in the pointer.
// The window with that number answers by clearing the event.
inline constexpr std::uint16_t cmSelectWindowNum = 55;
// From a list viewer to its owner when an item is picked; information: the list viewer.
inline constexpr std::uint16_t cmListItemSelected = 56;
// To a window's owner when the window's title changed, so its frame redraws;
// information: the window.
inline constexpr std::uint16_t cmUpdateTitle = 57;
// To a dialog's views when it ends with a command other than cmCancel, so history
// lists record their lines; no information.
inline constexpr std::uint16_t cmRecordHistory = 60;
// From a focused button to take the default role, and to give it back.
inline constexpr std::uint16_t cmGrabDefault = 61;
inline constexpr std::uint16_t cmReleaseDefault = 62;

inline constexpr std::uint16_t cmFind = 82;
inline constexpr std::uint16_t cmReplace = 83;
inline constexpr std::uint16_t cmSearchAgain = 84;

// "No help context". A group whose current view answers it answers its own context.
inline constexpr std::uint16_t hcNone = 0;

// Shortcut letters of control texts: the character marked "~X~" in a button's,
// label's or cluster item's text, and whether a key event presses it.
#pragma once

#include <string_view>

#include "framework/terminal/event.h"

// The upper-case character after the first '~' of `text`; 0 when there is none.
char HotKey(std::string_view text);

// Whether `event` is a key press of the shortcut of `text`: its Alt-key code in
// any case, or the plain character (either case) when `plainCounts` is true (the
// post-process phase, or the control itself is focused). Never true for a text
// without a shortcut.
bool IsHotKey(const TEvent& event, std::string_view text, bool plainCounts);

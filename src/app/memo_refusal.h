// What QUAF says when a text typed into a window cannot be kept as a memo text (too
// many lines, a line too long, a character the memo file cannot hold): told before
// anything is written, so a user's text never reaches the kit's fatal stop.
#pragma once

#include <string>
#include <string_view>

#include "db/kit/memo_limits.h"

// `subject` (capitalised, e.g. "The notes") + " cannot be saved: " + the kit's
// description of the fault of `check` (which must not be Ok).
std::string MemoRefusalText(std::string_view subject, const kit::MemoTextCheck& check);

// MemoRefusalText in an error box with an OK button.
void ShowMemoRefusal(std::string_view subject, const kit::MemoTextCheck& check);

// Texts typed in QUAF's windows and dialogs (recipe texts, log notes, judges'
// comments) stored as memos: the lines a typed text is stored as, and the error box
// that tells the user why a text cannot be stored, so that a typed text never
// reaches the kit's fatal refusal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/kit/memo_limits.h"

// The lines `text` is stored as under the kit's memo line model: CR, LF and CR LF
// each end one line, and characters after the last line end form the last line (an
// empty text, or one ending with a line end, has no such line).
std::vector<std::string> MemoLinesOfText(std::string_view text);

// Whether `text` can be stored as a memo and read back unchanged: CheckMemoText of
// its lines.
kit::MemoTextCheck CheckTextAsMemo(std::string_view text);

// Shows, in an error box with an OK button, "The <what> cannot be saved: " followed
// by the kit's description of the fault (DescribeMemoTextCheck), e.g. `what` =
// "comments".
void ShowTextCannotBeSaved(std::string_view what, const kit::MemoTextCheck& check);

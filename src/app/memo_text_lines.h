// How an editor's text is kept in a memo field, for the recipe texts, the log notes
// and the judging comments alike: the text's lines and back, the check that a text
// can be stored as it stands, and reading and writing a memo of the record buffer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/kit/field_types.h"

// The lines a memo stores for `text`: CR, LF and CR LF each end a line, and after
// the last character one more line end follows, so a text ending with a line end
// gets an empty last line and one whose last line is not ended keeps that line as
// its last. An empty text is one empty line. A single empty last line beyond the
// memo's line limit is left out: the text reads back the same without it.
std::vector<std::string> MemoLinesOfText(std::string_view text);

// The editor text of a memo's lines: each line followed by CR, except an empty
// last line, which is left out.
std::string TextOfMemoLines(const std::vector<std::string>& lines);

// Empty when `lines` can be stored as one memo text; otherwise why not, for an
// error box: `subject` (say "The recipe text"), " cannot be saved: " and what the
// kit finds wrong (the limit and the first line that breaks it).
std::string MemoTextRefusal(std::string_view subject, const std::vector<std::string>& lines);

// The lines of the memo that `memo`, a memo member of the current work area's
// record buffer, refers to (none for no memo). With `cut` given, it tells whether
// reading had to cut a line to the kit's line length or leave lines beyond the
// kit's line limit out, so the lines are not the whole stored text.
std::vector<std::string> ReadMemoLines(kit::MemoRef& memo, bool* cut = nullptr);

// Writes `lines` as a new memo text of the current work area's memo file and puts
// its reference into `memo` (0 for no line or a single empty one); the record is
// written by the caller. The lines must pass MemoTextRefusal: the kit refuses
// others by its error rule.
void WriteMemoLines(kit::MemoRef& memo, const std::vector<std::string>& lines);

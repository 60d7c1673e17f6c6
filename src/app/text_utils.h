// The program's small text utilities: trailing blanks off, blanks on up to a length,
// a text centred, a long text cut to fit from its start, and the sortable date (the one
// implementation the database layer's log key maker uses too).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "db/date_key.h"

// `s` without its trailing blanks and NUL characters; leading and inner ones stay.
// Unlike the kit's kit::Trim (db/kit/strings.h), which drops blanks only and keeps
// trailing NULs, this one drops trailing NULs too.
std::string Trim(std::string_view s);

// `s` extended with blanks at its end to `n` characters; a longer `s` is returned
// unchanged.
std::string Fill(std::string_view s, std::size_t n);

// `s` centred in `width` columns as the reports and labels centre their texts:
// preceded by (width - length) / 2 blanks (rounded down) when shorter, nothing
// after it; a text of `width` characters or more is returned unchanged.
std::string Centred(std::string_view s, std::size_t width);

// `s` when it fits in `width` characters; otherwise its last characters with "..."
// in front, `width` characters in all (only dots when `width` is 3 or less), so the
// end of a long path or message stays readable.
std::string CutAtStart(std::string_view s, std::size_t width);

// The history file QUAFHST.DAT: text lines, each a one-letter tag followed directly
// by its value, that keep the recipe sort order, a text setting and the category and
// method pick lists between runs. This file reads and writes the lines; history.h
// applies them to the program.
//
//   line                 written                              read
//   "S" digit            always, first: the sort order 0 or 1 a value starting with
//                                                             "0" is 0, anything else 1
//   "E" text (<= 80)     when ExtEditor is not empty, second  ExtEditor, cut to 80
//   "C" category         one per StyleCombo entry, in order   into StyleCombo
//   "M" method           one per MethodCombo entry, in order  into MethodCombo
//   "H" hop name         never (older files)                  into the hop list
//
// Lines end with CR LF (LF alone is read as well). Values are written without their
// trailing blanks and NULs. Lines with any other first character are ignored; a
// line is read as a text of at most 255 characters (the rest of a longer one is
// passed over).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TComboList;

// The longest line read.
inline constexpr std::size_t kHistoryLineLimit = 255;

// Calls `apply` with the tag and the value of every line of `bytes` that has a tag,
// in file order; an empty line has none.
void ReadHistoryLines(std::string_view bytes,
                      const std::function<void(char tag, std::string_view value)>& apply);

// The file's text for these settings and pick lists: the "S" line, the "E" line
// when `extEditor` holds more than blanks and NULs, then a "C" line per style and an
// "M" line per method. An entry that holds a line feed, which no line can carry, is
// left out.
std::string FormatHistory(std::int16_t sortOrder, std::string_view extEditor, const TComboList& styles,
                          const TComboList& methods);

// The characters of BeerXML files against the program's character set (code page
// 437): text read from a file (UTF-8 once decoded) made CP437, and CP437 text
// written as the character data of an ISO-8859-1 document.
#pragma once

#include <string>
#include <string_view>

// `utf8` in CP437. A character CP437 has becomes its byte; one it lacks becomes its
// closest unaccented letter ("Ł" "L", "ő" "o", "Œ" "O"), typographic quotes, dashes
// and the ellipsis their ASCII look-alikes, combining accents nothing, anything else
// "?". A tab stays a tab; every other control character (CR and LF included) and a
// malformed byte becomes a blank, so the text is one line of a memo.
std::string BeerXmlTextToCp437(std::string_view utf8);

// Appends `cp437` to `out` as XML character data of an ISO-8859-1 document: "&", "<"
// and ">" as entity references, each other byte its Unicode character (0x01-0x1F,
// which XML forbids, through the PC's glyph table; a tab stays a tab), written as its
// Latin-1 byte or, beyond Latin-1, as a numeric character reference ("&#8962;").
void AppendXmlText(std::string& out, std::string_view cp437);

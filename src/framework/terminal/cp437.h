// The PC character set (code page 437) of every text in the program, against
// Unicode: the glyph the terminal draws for each byte, the byte a typed character
// stands for, and a plain-ASCII look for terminals that cannot show Unicode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The Unicode glyph of CP437 byte `ch` as the PC screen shows it: 0x01-0x1F and 0x7F
// are the PC's symbols (smileys, arrows, house), never control characters; 0x00 is a
// blank (U+0020) and 0xFF the no-break space.
char32_t Cp437ToUnicode(std::uint8_t ch);

// The CP437 byte whose glyph is `codePoint`, or nothing when CP437 has no such glyph.
// U+0020 gives 0x20 (not 0x00). Callers that insert typed text must still refuse the
// results 0x00-0x1F and 0x7F, which are glyphs here but control characters in a text.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// A printable ASCII character (0x20..0x7E) that stands in for CP437 byte `ch` where
// Unicode cannot be shown: itself for ASCII, '+', '-', '|', '=' for box lines, the bare
// letter for accented ones, '>' for a right-pointing triangle, and so on. Glyphs that
// share a screen keep distinct stand-ins: '~' for the plus-minus sign beside '+' and
// '-', '{' and '}' for the double angle quotes beside the triangles' '<' and '>'.
char Cp437ToAscii(std::uint8_t ch);

// The letter of the VT100 alternate character set (as terminfo's acsc names them)
// whose glyph draws CP437 byte `ch` where Unicode cannot be shown; 0 when the set has
// none. Box lines become its single lines (it has no double ones), arrows and
// triangles its arrows, and so on; the terminal may still lack a letter.
char Cp437ToAcs(std::uint8_t ch);

// Appends `codePoint` to `out` in UTF-8 (code points above U+10FFFF and surrogates
// are written as U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);

// The UTF-8 text of CP437 text `text`, glyph for glyph (for screen pictures in tests
// and for anything else that shows CP437 text outside the terminal).
std::string Cp437ToUtf8(std::string_view text);

// Decodes the UTF-8 character at `at` (before the end) of `text` into `codePoint`
// and moves `at` past it: true for a well-formed character (shortest form, no
// surrogate, at most U+10FFFF); false for a malformed byte, which `at` passes alone.
bool NextUtf8(std::string_view text, std::size_t& at, char32_t& codePoint);

// The CP437 text of UTF-8 text `text` (file names, help sources): each character
// becomes its CP437 byte; a character CP437 lacks, a control character and each
// malformed byte become `replacement`. `exact`, when given, tells whether nothing
// was replaced.
std::string Utf8ToCp437(std::string_view text, char replacement = '?', bool* exact = nullptr);

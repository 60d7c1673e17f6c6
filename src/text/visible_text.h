// Outside bytes (file and field names, messages that quote them) made harmless for
// plain text written straight to a terminal: the fatal error report, QUAFCVT's console
// lines and every message on the standard error. The screen's own drawing needs none
// of this: it maps every byte to a glyph.
#pragma once

#include <string>
#include <string_view>

// `text` with every terminal control shown as a visible escape "\xHH" (lower-case hex,
// one per byte): the C0 controls 0x00-0x1F, DEL 0x7F, and the C1 controls in either
// form, U+0080-U+009F encoded in UTF-8 (both bytes escaped) and the raw bytes 0x80-0x9F
// that are not part of a valid UTF-8 character. Every other byte stays as it is, so a
// UTF-8 name stays readable and other text is unchanged.
std::string VisibleText(std::string_view text);

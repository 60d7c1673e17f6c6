/*
 * Compares VisibleText with a table in which control bytes turn into a backslash, an x and two
 * lower-case hex digits, while other bytes pass unchanged, even those that are not valid UTF-8.
 */
#include "text/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VisibleText, EscapesTerminalControlsAndKeepsEverythingElse) {
  // Some literals are split after a hex escape because it would otherwise swallow the following 5
  // as a digit. The text with a NUL needs its explicit length of 5.
  const struct Case {
    const char* what;
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain ASCII", "/home/brewer/quaf/QUAFRCP.DBF", "/home/brewer/quaf/QUAFRCP.DBF"},
      {"UTF-8 letters", "caf\xC3\xA9-bi\xC3\xA8re \xE2\x82\xAC \xF0\x9F\x8D\xBA",
       "caf\xC3\xA9-bi\xC3\xA8re \xE2\x82\xAC \xF0\x9F\x8D\xBA"},
      {"a title change and a clear screen", "wA\x1B]0;pwned\x07\x1B[2J", "wA\\x1b]0;pwned\\x07\\x1b[2J"},
      {"every other C0 control and DEL", std::string("\0\t\n\r\x7F", 5), "\\x00\\x09\\x0a\\x0d\\x7f"},
      {"raw C1 bytes (CSI, OSC)",
       "\x9B"
       "5n\x9D",
       "\\x9b5n\\x9d"},
      {"C1 controls encoded in UTF-8",
       "\xC2\x9B"
       "5n\xC2\x80",
       "\\xc2\\x9b5n\\xc2\\x80"},
      {"the first character after the C1 range", "\xC2\xA0", "\xC2\xA0"},
      {"bytes that are no UTF-8 but no control", "\xE9t\xE9 \xFF \xC3", "\xE9t\xE9 \xFF \xC3"},
      {"a C1 byte that ends a cut character", "\xE2\x9Bx", "\xE2\\x9bx"},
  };
  for (const Case& c : cases) EXPECT_EQ(VisibleText(c.text), c.shown) << c.what;
}

}  // namespace

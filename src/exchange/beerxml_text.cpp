#include "exchange/beerxml_text.h"

#include <optional>

#include "framework/terminal/cp437.h"

namespace {

// The unaccented letters of U+00C0 to U+017F, one a character (those CP437 has are
// never looked up here).
constexpr std::string_view kLatinLetters =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo?ouuuuyty"   // U+00C0
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"   // U+0100
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";  // U+0140
constexpr char32_t kFirstLatinLetter = 0x00C0;
static_assert(kLatinLetters.size() == 0x0180 - kFirstLatinLetter);

// What a character CP437 lacks becomes; nothing for a combining accent.
std::string_view Substitute(char32_t codePoint) {
  if (codePoint >= kFirstLatinLetter && codePoint < kFirstLatinLetter + kLatinLetters.size()) {
    return kLatinLetters.substr(codePoint - kFirstLatinLetter, 1);
  }
  if (codePoint >= 0x0300 && codePoint <= 0x036F) return {};
  switch (codePoint) {
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
      return "'";
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2033:
      return "\"";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
      return "-";
    case 0x2022:
      return "*";
    case 0x2026:
      return "...";
    default:
      return "?";
  }
}

}  // namespace

std::string BeerXmlTextToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    // Printable ASCII and tabs, most of any text, stay as they are: a run at once.
    std::size_t run = at;
    while (run < utf8.size() && ((utf8[run] >= 0x20 && utf8[run] < 0x7F) || utf8[run] == '\t')) ++run;
    out.append(utf8.substr(at, run - at));
    at = run;
    if (at == utf8.size()) break;
    char32_t codePoint = 0;
    if (!NextUtf8(utf8, at, codePoint) || (codePoint < 0x20 && codePoint != '\t') || codePoint == 0x7F) {
      out += ' ';
      continue;
    }
    if (codePoint < 0x80) {
      out += static_cast<char>(codePoint);
      continue;
    }
    // The PC's glyphs for the control bytes are no text: a character that maps to
    // one is a character CP437 lacks.
    const std::optional<std::uint8_t> byte = UnicodeToCp437(codePoint);
    if (byte && *byte >= 0x20 && *byte != 0x7F) {
      out += static_cast<char>(*byte);
    } else {
      out += Substitute(codePoint);
    }
  }
  return out;
}

void AppendXmlText(std::string& out, std::string_view cp437) {
  for (char ch : cp437) {
    switch (ch) {
      case '&':
        out += "&amp;";
        continue;
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '\t':
        out += '\t';
        continue;
      default:
        break;
    }
    const char32_t codePoint = Cp437ToUnicode(static_cast<std::uint8_t>(ch));
    if (codePoint < 0x100) {
      out += static_cast<char>(codePoint);
    } else {
      out += "&#" + std::to_string(codePoint) + ";";
    }
  }
}

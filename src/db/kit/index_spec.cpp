/*
 * Splits an index spec into a file name and option words by peeling known words off the end.
 * Anything else stays in the name, which may therefore contain blanks.
 */
#include "db/kit/index_spec.h"

#include <cctype>

namespace kit {

namespace {

bool EqualsIgnoringCase(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast matters because toupper is undefined for negative char values.
    if (std::toupper(static_cast<unsigned char>(text[i])) != upper[i]) return false;
  }
  return true;
}

// Sets the flag that `word` names; false when it is no option word.
bool TakeOption(std::string_view word, IndexSpec& spec) {
  if (EqualsIgnoringCase(word, "NOCACHE")) return spec.NoCache = true;
  if (EqualsIgnoringCase(word, "DESCENDING")) return spec.Descending = true;
  if (EqualsIgnoringCase(word, "SOUNDEX")) return spec.Soundex = true;
  return false;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

IndexSpec ParseIndexSpec(std::string_view text) {
  IndexSpec spec;
  std::string_view name = TrimTrailingBlanks(text);
  // For "my data nocache descending" this takes DESCENDING, then NOCACHE, and stops at "data",
  // leaving "my data". An option word with nothing before it stays as the name.
  for (;;) {
    std::size_t blank = name.rfind(' ');
    if (blank == std::string_view::npos) break;
    std::string_view rest = TrimTrailingBlanks(name.substr(0, blank));
    if (rest.empty() || !TakeOption(name.substr(blank + 1), spec)) break;
    name = rest;
  }
  spec.FileName = name;
  constexpr std::string_view kExtension = ".IND";
  // The size test comes first so that the subtraction below cannot wrap.
  if (name.size() < kExtension.size() ||
      !EqualsIgnoringCase(name.substr(name.size() - kExtension.size()), kExtension)) {
    spec.FileName += kExtension;
  }
  return spec;
}

}  // namespace kit

/*
 * Guesses a recipe's name and its two gravities by scanning plain text; both functions are pure,
 * and an empty string or a 0 stands for no proposal.
 */
#include "recipes/recipe_proposals.h"

#include <utility>

#include "app/text_utils.h"
#include "db/kit/numbers.h"

namespace {

constexpr std::size_t kNameLength = 50;
constexpr std::string_view kTemplatePrefix = "Template";
constexpr std::string_view kGravityStart = "1.0";

bool IsLetterOrDigit(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

}  // namespace

std::string SeedRecipeName(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && !IsLetterOrDigit(text[start])) ++start;
  if (start == text.size()) return {};
  std::string_view line = text.substr(start);
  line = line.substr(0, line.find_first_of("\r\n"));
  // The raw cut can leave blanks at the end of the 50 characters, while a line of up to 51 is
  // trimmed before it is cut.
  std::string name = line.size() > kNameLength + 1 ? std::string(line.substr(0, kNameLength))
                                                   : Trim(line).substr(0, kNameLength);
  if (name.starts_with(kTemplatePrefix)) return {};
  return name;
}

TGravityProposal SeedGravity(std::string_view text) {
  double found[2] = {0, 0};
  int count = 0;
  for (std::size_t at = text.find(kGravityStart); at != std::string_view::npos && count < 2;
       at = text.find(kGravityStart, at + kGravityStart.size())) {
    // The length test must come first, as it keeps both digit reads inside the text. "1.048"
    // passes; "1.05 gal" fails on the blank.
    if (at + 5 > text.size() || !IsDigit(text[at + 3]) || !IsDigit(text[at + 4])) continue;
    found[count++] = kit::RealVal(text.substr(at, 5));
  }
  if (found[0] < found[1]) std::swap(found[0], found[1]);
  return {found[0], found[1]};
}

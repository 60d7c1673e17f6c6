/*
 * Turns the filter dialog's record into a test that a list build runs on one recipe after another.
 * ActiveRecipeFilter decides from the two globals whether there is a filter, and QUAFFilter
 * prepares it once for the whole build. Passes then checks the recipe in QUAFRCP, leaving the
 * recipe text, which has to be read from the memo, until last.
 */
#include "recipes/recipe_filter.h"

#include <algorithm>

#include "app/brewing_calculations.h"
#include "app/text_utils.h"
#include "db/kit/kit.h"
#include "db/kit/memo_text.h"
#include "db/kit/numbers.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "recipes/recipe_list.h"

std::unique_ptr<TFilterRec> FilterRec;
bool RecipeFiltered = false;

namespace {

// The search text of `filter`: its length kept within the buffer.
std::string_view SearchText(const TFilterRec& filter) {
  return std::string_view(filter.dbflText, std::min<std::size_t>(filter.dbflTextLen.Get(), kFilterTextSize));
}

// Whether `value` lies from `min` up to `max`, a `max` of 0 or less being no limit.
bool InRange(double value, double min, double max) {
  // A minimum of 1.040 with a maximum of 0 lets 1.090 through.
  return value >= min && (max <= 0 || value <= max);
}

}  // namespace

// "ale", CR LF, CR LF, "Pale" gives "ALE" and "PALE"; the empty line between them adds nothing.
std::vector<std::string> SearchPhrases(std::string_view text) {
  std::vector<std::string> phrases;
  while (!text.empty()) {
    std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    if (end > 0) phrases.push_back(kit::Upper(text.substr(0, end)));
    bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
    // A last line without a line end has nothing after it to skip, so the count is held to what is
    // left.
    text.remove_prefix(std::min(text.size(), end + (crLf ? 2 : 1)));
  }
  // unique removes only neighbouring duplicates, so the phrases must be sorted first.
  std::sort(phrases.begin(), phrases.end());
  phrases.erase(std::unique(phrases.begin(), phrases.end()), phrases.end());
  return phrases;
}

TRecipeFilter::TRecipeFilter(const TFilterRec& filter)
    : SearchPhrase(SearchPhrases(SearchText(filter))),
      category_(Trim(filter.dbflCategory.View())),
      method_(Trim(filter.dbflMethod.View())),
      minSG_(kit::RealVal(filter.dbflMinSG.View())),
      maxSG_(kit::RealVal(filter.dbflMaxSG.View())),
      minFG_(kit::RealVal(filter.dbflMinFG.View())),
      maxFG_(kit::RealVal(filter.dbflMaxFG.View())),
      minAlc_(kit::RealVal(filter.dbflMinAlc.View())),
      maxAlc_(kit::RealVal(filter.dbflMaxAlc.View())) {}

bool TRecipeFilter::Passes() const {
  const QUAFRCP_Record& recipe = QUAFRCP;
  if (recipe._ID_RCP == 0) return false;
  if (!category_.empty() && Trim(recipe._CAT_RCP.View()) != category_) return false;
  if (!method_.empty() && Trim(recipe._TXT_METHOD.View()) != method_) return false;
  if (!InRange(recipe._AVG_SG, minSG_, maxSG_)) return false;
  if (!InRange(recipe._AVG_FG, minFG_, maxFG_)) return false;
  // Alcohol is calculated from both gravities, so a recipe with either one at 0 fails, but only
  // when an alcohol bound is set.
  if (minAlc_ > 0 || maxAlc_ > 0) {
    if (recipe._AVG_SG == 0 || recipe._AVG_FG == 0) return false;
    if (!InRange(AlcPercent(recipe._AVG_SG, recipe._AVG_FG), minAlc_, maxAlc_)) return false;
  }
  return SearchPhrase.empty() || TextMatches();
}

bool TRecipeFilter::TextMatches() const {
  // Every line of every recipe passes through here in a filtered build: read into
  // one buffer, upper-cased there as kit::Upper folds (ASCII letters only).
  kit::MemoText text;
  kit::AssignMemo(text, QUAFRCP._TXT_RCP);
  text.Reset();
  bool found = false;
  for (std::string line; !found && text.ReadLn(line);) {
    for (char& ch : line) {
      // Without a branch, so the compiler can fold many characters at a time.
      const bool lower = static_cast<unsigned char>(ch - 'a') < 26;
      // 'b' differs from 'a' by 1 and becomes 'B'; 'B' gives -31, which is 225 as an unsigned
      // char, and stays.
      ch = static_cast<char>(ch - (lower ? 'a' - 'A' : 0));
    }
    found = std::any_of(SearchPhrase.begin(), SearchPhrase.end(), [&line](const std::string& phrase) {
      return line.find(phrase) != std::string::npos;
    });
  }
  // A match ends the loop through `found` instead of returning, so the memo is closed either way.
  text.Close();
  return found;
}

kit::RecordTest QUAFFilter(const TFilterRec& filter) {
  // The test holds its own copy of the criteria, shared between copies of the test, so dropping
  // FilterRec does not affect it.
  auto prepared = std::make_shared<const TRecipeFilter>(filter);
  return [prepared] { return prepared->Passes(); };
}

kit::RecordTest ActiveRecipeFilter() {
  // The empty test makes BuildList take every recipe.
  return RecipeFiltered && FilterRec != nullptr ? QUAFFilter(*FilterRec) : kit::RecordTest{};
}

void DropFilter() {
  RecipeFiltered = false;
  FilterRec.reset();
  // The list may not exist yet, or may be freed already.
  if (RcpList != nullptr) RcpList->FreeAll();
}

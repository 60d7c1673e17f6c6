// The recipe filter: the criteria that narrow the recipe list (category, method,
// ranges of starting gravity, finishing gravity and alcohol, and phrases of the
// recipe text), the test a list build applies with them, and the state of the
// filter between builds. The criteria live in memory only, until the filter is
// dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/kit/callbacks.h"
#include "framework/unaligned.h"
#include "text/str.h"

// The capacity of the search text, one phrase a line.
inline constexpr std::size_t kFilterTextSize = 4096;

// The filter dialog's transfer record, fields in control order. The numbers are
// texts as typed (empty is 0); the last two fields are the search text's memo
// data: its length, then the text (phrases ended by CR LF as typed, or LF).
struct TFilterRec {
  Str<15> dbflCategory;  // empty: any
  Str<15> dbflMethod;    // empty: any
  Str<5> dbflMinSG;
  Str<5> dbflMaxSG;  // empty or 0: no limit
  Str<5> dbflMinFG;
  Str<5> dbflMaxFG;  // empty or 0: no limit
  Str<4> dbflMinAlc;
  Str<4> dbflMaxAlc;  // empty or 0: no limit
  Unaligned<std::uint16_t> dbflTextLen;
  char dbflText[kFilterTextSize] = {};
};
static_assert(sizeof(TFilterRec) == 16 * 2 + 6 * 4 + 5 * 2 + 2 + kFilterTextSize,
              "a filter record is packed");

// The one filter record of the run: made (every byte zero) when the filter dialog
// first opens, freed when the filter is dropped; null while there is none.
extern std::unique_ptr<TFilterRec> FilterRec;
// True while the recipe list is filtered: from an accepted filter dialog until
// UnFilter, or a filtered build that finds nothing, drops the filter.
extern bool RecipeFiltered;

// The filter as one list build applies it: FilterRec's criteria read once and its
// search text prepared into phrases.
class TRecipeFilter {
 public:
  explicit TRecipeFilter(const TFilterRec& filter);

  // Whether the recipe in the record buffer QUAFRCP passes, each step only while
  // it still does: not the placeholder (identifier 0); the category and the method,
  // when given, equal to the recipe's without trailing blanks (capitals count); its
  // gravities within their ranges and, when an alcohol bound is above 0, both
  // gravities there and their alcohol (AlcPercent) within its range (every bound
  // inclusive, a maximum of 0 no limit); and with phrases, one of its text's lines
  // (read from the recipe table's memo, which must be the current work area)
  // containing one of them, ASCII letters of either case alike.
  bool Passes() const;

  // The prepared phrases: every line of the search text (CR, LF and CR LF each end
  // one) that is not empty, untrimmed and upper-cased (ASCII letters only), sorted,
  // each once.
  const std::vector<std::string> SearchPhrase;

 private:
  bool TextMatches() const;

  std::string category_;
  std::string method_;
  double minSG_, maxSG_, minFG_, maxFG_, minAlc_, maxAlc_;
};

// The phrases of search text `text` as TRecipeFilter prepares them.
std::vector<std::string> SearchPhrases(std::string_view text);

// The table filter of a list build under `filter` as it is now: the recipe in
// QUAFRCP passes as TRecipeFilter::Passes says. The prepared filter lives as long
// as the test, so it is discarded when the build lets the test go.
kit::RecordTest QUAFFilter(const TFilterRec& filter);

// The filter of the list build to come: QUAFFilter of FilterRec while
// RecipeFiltered, else none (every recipe).
kit::RecordTest ActiveRecipeFilter();

// Drops the filter: RecipeFiltered false, FilterRec freed and the recipe list
// emptied, so that the next Get Recipe lists every recipe.
void DropFilter();

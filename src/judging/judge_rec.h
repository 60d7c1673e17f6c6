// The judging sheet's transfer record TJudgeRec, in the order of the sheet's data
// controls, with the defaults of a new tasting and the total of its scores. The
// dialog, the tasting table code and the judging report all read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/unaligned.h"
#include "text/str.h"

// Characters the comments field holds.
inline constexpr int kCommentsSize = 4096;
// Characters of the total: three, so that any scores another tool stored add up to
// a number that shows whole (eight N(1) and N(2) fields give -18 to 252).
inline constexpr int kTotalLength = 3;

struct TJudgeRec {
  Str<25> dbJudgedBy;
  Str<10> dbJudgeDate;  // MM/DD/YYYY
  Unaligned<std::int32_t> dbClarity;
  Unaligned<std::int32_t> dbHead;
  Unaligned<std::int32_t> dbAroma;
  Unaligned<std::int32_t> dbBalance;
  Unaligned<std::int32_t> dbAftertaste;
  Unaligned<std::int32_t> dbBubbles;
  Unaligned<std::int32_t> dbBody;
  Unaligned<std::int32_t> dbDrinkability;
  // The comments as the memo control holds them: dbTextLen characters of dbText.
  Unaligned<std::uint16_t> dbTextLen;
  char dbText[kCommentsSize] = {};
  Str<kTotalLength> dbTotal;  // the total, 2 wide (3 when it needs them)

  // The comments as text.
  std::string Comments() const;
  // The memo lines the comments are stored and printed as: CR, LF and CR LF each end
  // a line (the shared memo text rules), and a last line counts only when it holds
  // characters, so comments ending with a line end get no empty line after it.
  std::vector<std::string> CommentLines() const;
  // Puts `text` (at most kCommentsSize characters) into dbText and dbTextLen, the
  // unused characters zero.
  void SetComments(std::string_view text);
};
static_assert(sizeof(TJudgeRec) == 26 + 11 + 8 * 4 + 2 + kCommentsSize + 1 + kTotalLength,
              "TJudgeRec moves through the controls' data without gaps");

// The sum of the eight scores.
std::int32_t ScoreTotal(const TJudgeRec& rec);
// `total` as the total field shows it: right-aligned in 2 characters (more when it
// needs them).
std::string TotalText(std::int32_t total);
// A new tasting: no judge, no date, no comments, every score 1 and the total " 8".
TJudgeRec NewJudgeRec();

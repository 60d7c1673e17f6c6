/*
 * Converts between the fixed comment buffer of TJudgeRec and text, and works out the total and the
 * defaults of a new tasting.
 */
#include "judging/judge_rec.h"

#include <algorithm>
#include <cstring>

#include "app/memo_text_lines.h"
#include "db/kit/strings.h"

std::string TJudgeRec::Comments() const {
  // dbTextLen can hold up to 65535, so it is capped to keep the read inside dbText.
  const std::size_t length = std::min<std::size_t>(dbTextLen, kCommentsSize);
  return std::string(dbText, length);
}

std::vector<std::string> TJudgeRec::CommentLines() const {
  std::vector<std::string> lines = MemoLinesOfText(Comments());
  // Drops one empty line at most: text ending in a single line end loses it, while a blank line
  // typed before that stays.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Text beyond kCommentsSize is cut off without notice.
void TJudgeRec::SetComments(std::string_view text) {
  const std::size_t length = std::min<std::size_t>(text.size(), kCommentsSize);
  std::memcpy(dbText, text.data(), length);
  std::memset(dbText + length, 0, kCommentsSize - length);
  dbTextLen = static_cast<std::uint16_t>(length);
}

std::int32_t ScoreTotal(const TJudgeRec& rec) {
  return rec.dbClarity + rec.dbHead + rec.dbAroma + rec.dbBalance + rec.dbAftertaste + rec.dbBubbles +
         rec.dbBody + rec.dbDrinkability;
}

std::string TotalText(std::int32_t total) {
  return kit::SInteger(total, 2);
}

TJudgeRec NewJudgeRec() {
  TJudgeRec rec;
  for (Unaligned<std::int32_t>* score :
       {&rec.dbClarity, &rec.dbHead, &rec.dbAroma, &rec.dbBalance, &rec.dbAftertaste, &rec.dbBubbles,
        &rec.dbBody, &rec.dbDrinkability}) {
    *score = 1;
  }
  // Eight scores of 1 give " 8".
  rec.dbTotal = TotalText(ScoreTotal(rec));
  return rec;
}

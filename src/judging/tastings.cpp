/*
 * Carries tastings between the record buffer QUAFTST and the judging sheet's TJudgeRec. Loading
 * and editing both start with FindTasting, which selects the table and leaves the wanted record in
 * the buffer; a new tasting starts from a cleared buffer instead. GetJudgeTransfer then fills the
 * buffer, and the record changes only with the Append or Replace that follows.
 */
#include "judging/tastings.h"

#include "app/memo_text_lines.h"
#include "app/text_utils.h"
#include "db/identifiers.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"

namespace {

// The stored comments of the tasting in the record buffer, as the comments field
// holds them: each line followed by CR LF, as many whole lines as fit. `cut` tells
// whether any of them had to be left out, or were read cut.
std::string ReadComments(bool& cut) {
  std::string text;
  for (const std::string& line : ReadMemoLines(QUAFTST._TXT_NOTES, &cut)) {
    // The 2 counts the CR LF, so a line of 10 characters needs 12 free. Stopping at the first line
    // that does not fit keeps the text an unbroken beginning of the comments.
    if (text.size() + line.size() + 2 > static_cast<std::size_t>(kCommentsSize)) {
      cut = true;
      break;
    }
    text += line + "\r\n";
  }
  return text;
}

}  // namespace

std::string TastingKey(std::int32_t logId, std::int32_t number) {
  // Entry 123, tasting 7 gives "  123 7".
  return kit::SInteger(logId, 5) + kit::SInteger(number, 2);
}

bool FindTasting(std::int32_t logId, std::int32_t number) {
  kit::Select(dbQUAFTST);
  kit::Set_Order_To(ixTSTID);
  kit::Find(TastingKey(logId, number));
  return kit::Found;
}

LoadedTasting LoadTasting(std::int32_t logId, std::int32_t number, TJudgeRec& rec) {
  rec = TJudgeRec();
  LoadedTasting loaded;
  if (!FindTasting(logId, number)) return loaded;
  loaded.Found = true;
  rec.dbJudgedBy = Trim(QUAFTST._NAM_JUDGE.View());
  rec.dbJudgeDate = Trim(QUAFTST._DTE_TASTE.View());
  rec.dbClarity = QUAFTST._CDE_CLAR;
  rec.dbHead = QUAFTST._CDE_HEAD;
  rec.dbAroma = QUAFTST._CDE_AROMA;
  rec.dbBalance = QUAFTST._CDE_BAL;
  rec.dbAftertaste = QUAFTST._CDE_AFTER;
  rec.dbBubbles = QUAFTST._CDE_BUBBLE;
  rec.dbBody = QUAFTST._CDE_BODY;
  rec.dbDrinkability = QUAFTST._CDE_DRINK;
  // The total is worked out from the eight scores, so they must be loaded first.
  rec.dbTotal = TotalText(ScoreTotal(rec));
  rec.SetComments(ReadComments(loaded.CommentsCut));
  return loaded;
}

void GetJudgeTransfer(const TJudgeRec& JTRec, bool storeComments) {
  QUAFTST._NAM_JUDGE = JTRec.dbJudgedBy.View();
  QUAFTST._DTE_TASTE = JTRec.dbJudgeDate.View();
  QUAFTST._CDE_CLAR = JTRec.dbClarity;
  QUAFTST._CDE_HEAD = JTRec.dbHead;
  QUAFTST._CDE_AROMA = JTRec.dbAroma;
  QUAFTST._CDE_BAL = JTRec.dbBalance;
  QUAFTST._CDE_AFTER = JTRec.dbAftertaste;
  QUAFTST._CDE_BUBBLE = JTRec.dbBubbles;
  QUAFTST._CDE_BODY = JTRec.dbBody;
  QUAFTST._CDE_DRINK = JTRec.dbDrinkability;
  if (storeComments) WriteMemoLines(QUAFTST._TXT_NOTES, JTRec.CommentLines());
}

std::int32_t StoreNewTasting(std::int32_t logId, const TJudgeRec& rec) {
  const std::int32_t number = NextTasteNum(logId);
  if (number == 0) return 0;
  // Clearing comes before the fields are set. It also keeps the previous record's comments
  // reference out of a tasting that has no comments.
  kit::ClearRecord();
  QUAFTST._NUM_TASTE = number;
  QUAFTST._ID_LOG = logId;
  GetJudgeTransfer(rec, rec.dbTextLen > 0);
  kit::Append();
  return number;
}

bool StoreEditedTasting(std::int32_t logId, std::int32_t number, const TJudgeRec& rec, bool commentsChanged) {
  if (!FindTasting(logId, number)) return false;
  // The buffer holds the stored record here, so whatever is not copied over, such as the key, is
  // written back unchanged.
  GetJudgeTransfer(rec, commentsChanged);
  kit::Replace();
  return true;
}

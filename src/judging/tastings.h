// The tasting table's side of judging: finding a tasting by its key, loading one
// into the judging sheet's transfer record, and storing a new or an edited one with
// its comments. Every function works in work area 4 (tastings) and leaves it
// current.
#pragma once

#include <cstdint>
#include <string>

#include "judging/judge_rec.h"

// The tasting index's key of tasting `number` of log entry `logId`: the entry in 5
// characters, the number in 2, each right-aligned.
std::string TastingKey(std::int32_t logId, std::int32_t number);

// Positions on tasting (logId, number), loading it into the record buffer; false,
// past the end, when there is none (or it is marked deleted).
bool FindTasting(std::int32_t logId, std::int32_t number);

// What loading a tasting found.
struct LoadedTasting {
  bool Found = false;
  // The stored comments did not fit the comments field (or the kit delivered them
  // cut): only the whole lines that fit were loaded.
  bool CommentsCut = false;
};

// Loads tasting (logId, number) into `rec`, cleared first: the judge and the date
// without trailing blanks, the eight scores as stored (in range or not), their
// total, and the comments, each line followed by CR LF, as many whole lines as the
// comments field holds. Without the tasting `rec` stays cleared.
LoadedTasting LoadTasting(std::int32_t logId, std::int32_t number, TJudgeRec& rec);

// Copies `JTRec` into the tasting record buffer: judge, date and the eight scores;
// with `storeComments` also the comments, written as a new memo of the record (their
// CommentLines) and its reference put in _TXT_NOTES, 0 when the comments are empty.
// The comments must be within the memo limits (MemoTextRefusal). The record itself
// is not written.
void GetJudgeTransfer(const TJudgeRec& JTRec, bool storeComments);

// Appends `rec` as a new tasting of log entry `logId` under its next tasting number
// (NextTasteNum), its comments stored when there are any. Returns that number; 0,
// with nothing stored, when the entry has tasting number 99 already.
std::int32_t StoreNewTasting(std::int32_t logId, const TJudgeRec& rec);

// Writes `rec` over tasting (logId, number), its comments only with
// `commentsChanged` (otherwise the stored ones stay). False, with nothing written,
// when the tasting is no longer there.
bool StoreEditedTasting(std::int32_t logId, std::int32_t number, const TJudgeRec& rec, bool commentsChanged);

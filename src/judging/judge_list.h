// The judging of a log entry: "Judging Maintenance", the list of its tastings (one
// line per tasting with its date and judge) with Add, Edit and Delete, or, for an
// entry not yet judged, the judging sheet of a first tasting at once. The log
// window's Judge command runs JudgeListDialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/sorted_list.h"

// One tasting of the list.
class TJudgeListRecord : public TObject {
 public:
  // A line for tasting number `judgeId` dated `judgeDate` (the display date as
  // stored) and judged by `judgedBy`.
  TJudgeListRecord(std::string_view judgeDate, std::string_view judgedBy, std::int32_t judgeId);

  std::string JudgeDate;
  std::string JudgedBy;
  std::int32_t JudgeID;
  // The sort key: the date blank-padded to 10, then the tasting number in 2, so
  // tastings of one day are distinct lines, in the order they were first stored.
  std::string Key;

  // Takes a new date and judge, and the key that goes with them.
  void Refresh(std::string_view judgeDate, std::string_view judgedBy);
};

// The tastings of one log entry, in the text order of their dates (month first, so
// 01/05/1996 comes before 12/01/1995), adding, editing and deleting them in the
// tasting table for the list dialog.
class TJudgeList : public TSortedList {
 public:
  // An empty list for the tastings of log entry `logId`.
  TJudgeList(int limit, int delta, std::int32_t logId);

  std::int32_t LogID;

  // The tasting's Key.
  std::string_view KeyOf(const TObject* item) const override;
  // The date blank-padded to 10, a blank, the judge blank-padded to 25; at most
  // `maxLen` characters.
  std::string GetItemText(const TObject* item, std::uint16_t maxLen) const override;
  // A new tasting: refused with "This batch already has 99 tastings." when the
  // entry has tasting number 99; otherwise the judging sheet with the defaults of a
  // new tasting, and after OK the tasting stored under the next number and its line
  // returned. None when cancelled or refused.
  std::unique_ptr<TObject> CreateItem(TPoint corner) override;
  // The judging sheet on the stored tasting of `item`; after OK the tasting is
  // stored again and the line takes its new date and judge. A tasting no longer
  // stored shows "Judge record not found!" and its line leaves the list
  // (StillListed).
  void editItem(TPoint corner, TObject* item) override;
  // Whether `item` was found when last edited.
  bool StillListed(const TObject* item) const override;
  // Marks the tasting of `item` deleted (its comments stay in the memo file until
  // the tables are packed); "Judge record not found!" when it is not there.
  void DeleteItem(TObject* item) override;

  // Adds the lines of every stored tasting of LogID.
  void Load();

 private:
  const TObject* vanished_ = nullptr;
};

// Runs the judging of log entry `LID` (a saved entry, LID > 0; nothing happens for
// 0): with tastings, the list "Judging Maintenance"; without, the judging sheet of
// a first tasting, stored after OK. The current work area is the caller's again
// afterwards.
void JudgeListDialog(std::int32_t LID);

// The log selection list: one line per log entry, its start date and its recipe's
// name, newest first, built for the whole log or for one recipe (then headed by the
// "--- New Entry ---" line), and the list dialog that shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "controls/list_dialog.h"
#include "controls/sorted_list.h"
#include "text/str.h"

// The text of the line that starts a new entry.
inline constexpr std::string_view NewEntry = "--- New Entry ---";

// The longest line of the list.
inline constexpr std::size_t kLogLineLength = 66;

// One line of the list: the entry's identifier (0 for the new-entry line) and the
// line's text (its first kLogLineLength characters).
class TLogRecords : public TObject {
 public:
  TLogRecords(std::int32_t logID, std::string_view logName) : LogID(logID), LogName(logName) {}

  std::int32_t LogID;
  // Held in place: the whole log's list is made of tens of thousands of lines.
  Str<kLogLineLength> LogName;
};

// The lines in the order of Compare. Lines with the same text are kept as distinct
// entries (two batches of one recipe started the same day), the newer entry (the
// higher identifier) first.
class TLogList : public TSortedList {
 public:
  // An empty list with room for `limit` lines.
  explicit TLogList(int limit, int delta = 5);

  // The line's text.
  std::string_view KeyOf(const TObject* item) const override;
  // -1 when `key1` is the new-entry line (+1 when only `key2` is); otherwise both
  // are compared with their first 10 characters (the date) made YYYY.MM.DD
  // (AnsiDate), the rest after them: 0 when equal, +1 when `key1` is less, else -1.
  // So the latest date comes first, an empty date after every real one.
  int Compare(std::string_view key1, std::string_view key2) const override;
  // The line's text, at most `maxLen` characters.
  std::string GetItemText(const TObject* item, std::uint16_t maxLen) const override;
  std::size_t ItemTextLength(const TObject* item) const override;

  // Removes and frees the line of entry `logID`, if there is one.
  void EraseItem(std::int32_t logID);
};

// The list of the log selection dialog; null outside a run (CreateLogList makes
// it, FreeLogList frees it).
extern std::unique_ptr<TLogList> LogList;
// What the log selection dialog picked last.
extern TListRec SelLog;

// Makes LogList, empty, with room for as many lines as the log table has records.
void CreateLogList();
void FreeLogList();

// The line of an entry started on `startDate` (MM/DD/YYYY or blank) of the recipe
// named `recipeName`: the date blank-padded to 11 characters, a blank, the name
// without trailing blanks; cut to kLogLineLength characters.
std::string LogLineText(std::string_view startDate, std::string_view recipeName);

// Fills LogList afresh: with `rcpID` 0 every log entry (the placeholder left out);
// otherwise the entries of recipe `rcpID` after the new-entry line, or nothing at all
// when the recipe has none. The log and recipe tables, and the current work area,
// are left as they were (WalkGuard), for the windows that stand on them.
void BuildLogList(std::int32_t rcpID);

// A new, not yet run list dialog over LogList: "Log Selection", the heading
// "Date        Recipe", type-ahead but no Add, Edit or Delete, fitted to the
// widest line from (5, 5) down to row 18, centred, help context hcSelScreens.
std::unique_ptr<TSortedListDialog> LogDialog();

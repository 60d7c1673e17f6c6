// TTpzMemo: a memo view whose text is the memo field of one record of a table. It
// loads that record's memo when it is made and writes the text back as a new memo
// when asked; the log window's notes use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/kit/field_types.h"
#include "db/kit/memo_limits.h"
#include "framework/memo.h"

class TTpzMemo : public TMemo {
 public:
  // The characters the view holds.
  static constexpr int kBufSize = 16394;

  // A memo view on `bounds` with the given scroll bars and indicator (each may be
  // null) over the memo member `aMemoField` of the record buffer of the work area
  // whose alias is `aDbName` ("QUAFLOG"). With `aRecNo` (a record number) not 0 the
  // record's memo is loaded at once (LoadMemo); with 0 the view starts empty.
  // `subject` names the text in the view's messages ("The notes").
  TTpzMemo(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, TIndicator* aIndicator,
           std::string_view aDbName, std::int32_t aRecNo, kit::MemoRef& aMemoField, std::string_view subject);

  // The alias of the work area that holds the table.
  std::string DbName;
  // The memo member of that work area's record buffer.
  kit::MemoRef* MemoPtr;
  // The record whose memo is shown; 0 for none (a new record).
  std::int32_t TpzRecNo;

  // Selects the work area DbName, goes to record TpzRecNo and shows its memo: each
  // line ended by a CR, a last empty line left out, nothing to undo, the cursor at
  // the start, not modified. A text the view cannot hold whole (more characters than
  // kBufSize, or lines the kit cuts or drops when reading) is shown as far as whole
  // lines fit, with the notice "<subject> are too long to edit here; they are shown
  // cut and will not be changed." in an error box. Always answers true.
  bool LoadMemo();

  // Whether a save may go on, told to the user first: a modified text the memo file
  // cannot hold is refused ("<subject> cannot be saved: " and what is wrong, error
  // box) and the answer is false; a modified text that was shown cut gets the cut
  // notice again (its changes will not be stored) and the answer is true.
  bool CanSave();

  // Puts the text into the memo member: a modified text, unless it was shown cut, is
  // written as a new memo (its lines as MemoLinesOfText makes them) of the work area DbName (which Save
  // selects) and the modified flag is cleared; otherwise nothing is written, and for a `newRecord` (a record
  // made afresh from the one loaded) the member gets back the memo the view was loaded from. The caller has
  // the record in the buffer and writes it afterwards (Replace or Append) so the reference persists. A text
  // CanSave would refuse is not written (false); otherwise true.
  bool Save(bool newRecord);

  // Whether the text shown was cut when loaded.
  bool ShownCut() const { return shownCut_; }

  // The text does not travel with the owner's data record: both do nothing. The data
  // size stays the memo's (2 + kBufSize bytes), which an owner allows for.
  void GetData(void* record) override;
  void SetData(const void* record) override;

 private:
  void ShowCutNotice() const;

  std::string subject_;
  bool shownCut_ = false;
  kit::MemoRef loadedRef_;
};

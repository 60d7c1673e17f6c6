// The log window's saving, deleting and closing, with their questions.
#include "app/quaf_commands.h"
#include "brewlog/log_list.h"
#include "brewlog/log_window.h"
#include "controls/tpz_memo.h"
#include "db/cascade.h"
#include "db/identifiers.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "framework/message_box.h"

namespace {

// Whether recipe `rcpID` is in the recipe table.
bool RecipeExists(std::int32_t rcpID) {
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  kit::Find(kit::SInteger(rcpID, 5));
  return kit::Found;
}

}  // namespace

// The checks that can refuse come before the first write. The recipe is looked up before the log
// table is selected, because that lookup leaves the recipe table current.
bool TLogWindow::SaveInQuaf() {
  if (!TpzMemo->CanSave()) return false;
  ReadControls();
  if (!RecipeExists(RcpRecNo)) {
    MessageBox("The recipe of this log entry is no longer in the recipe book.", mfError | mfOKButton);
    return false;
  }
  kit::Select(dbQUAFLOG);
  kit::Set_Order_To(ixLOGID);
  bool newRecord = LogRecNo == 0;
  if (!newRecord) {
    kit::Find(kit::SInteger(LogRecNo, 5));
    if (!kit::Found) {
      if (MessageBox("This log entry is no longer in the log. Save it as a new entry?",
                     mfConfirmation | mfYesButton | mfNoButton) != cmYes) {
        return false;
      }
      newRecord = true;
      // Its additions went with it: the rows, when known, are stored afresh.
      HopRecNo.fill(0);
      HopUpdate = hopsLoaded_;
    }
  }
  if (newRecord) {
    std::int32_t id = NextLogID();
    // 0 also marks a never saved entry in LogRecNo, so it can't serve as an identifier.
    if (id == 0) {
      MessageBox("The brewing log is full (99999 entries).", mfError | mfOKButton);
      return false;
    }
    kit::ClearRecord();
    QUAFLOG._ID_LOG = id;
  }
  QUAFLOG.Deleted = false;
  TpzMemo->Save(newRecord);
  GetDBFields();
  if (newRecord) {
    kit::Append();
  } else {
    kit::Replace();
  }
  LogRecNo = QUAFLOG._ID_LOG;
  // Has to precede StoreHopRows, which selects the hop table and so changes what RecNo refers to.
  TpzMemo->TpzRecNo = kit::RecNo();
  if (HopUpdate) StoreHopRows();
  // Together with the rows kept by StoreHopRows and the cleared memo flag, this makes Changed
  // answer false until the next edit.
  OldLogDetRec = LogDetRec;
  TpzMemo->SetModified(false);
  CalcAlc();
  MessageBox("Log Entry has been saved", mfInformation | mfOKButton);
  return true;
}

void TLogWindow::DeleteLog() {
  if (LogRecNo == 0) return;
  deleted_ = EraseLog(LogRecNo);
}

bool TLogWindow::Valid(std::uint16_t command) {
  if (command == cmQuafSave) return TDialog::Valid(command);
  // Quitting asks as closing does, so that leaving QUAF never drops what was typed.
  if (command != cmClose && command != cmQuit) return true;
  // deleted_ is tested first: a deleted entry must not raise the save question, whatever the
  // fields hold.
  if (deleted_ || !Changed()) return true;
  // Checked before asking, so a field with a bad value keeps the window open even if the answer
  // would have been No.
  if (!TDialog::Valid(cmClose)) return false;
  switch (MessageBox("Save Log Entry?", mfInformation | mfYesNoCancel)) {
    case cmYes:
      return SaveInQuaf();
    case cmNo:
      TpzMemo->SetModified(false);
      return true;
    default:
      return false;
  }
}

bool TLogWindow::SaveNewEntryFirst(std::uint16_t boxStyle) {
  if (LogRecNo != 0) return true;
  // Each step runs if the one before it agreed: the answer, the field checks, then the save.
  // Callers can use LogRecNo as a stored identifier once this returns true.
  return MessageBox("Save Log Entry?", boxStyle | mfYesNoCancel) == cmYes && Valid(cmQuafSave) &&
         SaveInQuaf();
}

bool EraseLog(std::int32_t logRecord) {
  if (MessageBox("Log entry to be deleted.  Proceed with deletion?", mfConfirmation | mfYesNoCancel) !=
      cmYes) {
    return false;
  }
  // LogList exists only while the selection list is in use, so a deletion from an open log window
  // may find none.
  if (LogList) LogList->EraseItem(logRecord);
  DeleteLog(logRecord);
  return true;
}

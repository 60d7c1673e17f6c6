// The log window's hop worksheet: running it, loading the entry's stored hop
// additions into its rows, and storing the rows when the entry is saved.
#include <cstring>
#include <vector>

#include "app/pick_lists.h"
#include "app/text_utils.h"
#include "brewlog/hop_worksheet.h"
#include "brewlog/log_window.h"
#include "db/hop_list.h"
#include "db/kit/kit.h"
#include "db/kit/numbers.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "framework/desktop.h"
#include "framework/program.h"

namespace {

// The batch size of recipe `rcpID`; 5 gallons when it is not there (FHopIBU counts
// a size of 0 or less as 5 as well).
double BatchGallons(std::int32_t rcpID) {
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  kit::Find(kit::SInteger(rcpID, 5));
  return kit::Found ? QUAFRCP._QTY_RCP : 5.0;
}

}  // namespace

// Before a stored entry's additions are loaded both sides are empty, so an unopened worksheet
// never counts as a change.
bool TLogWindow::HopRowsChanged() const {
  return std::memcmp(&dbHopIBURec, &savedHopRows_, sizeof dbHopIBURec) != 0;
}

// The rows are loaded once per window, so opening the worksheet again shows edits confirmed
// earlier but not yet saved. A new entry starts with hopsLoaded_ set and empty rows.
void TLogWindow::CalcHops() {
  if (!hopsLoaded_) {
    GetHopRecords();
    hopsLoaded_ = true;
  }
  auto dialog = TProgram::Application->ValidView(HopIBUDialog());
  if (!dialog) return;
  dialog->Volume = BatchGallons(RcpRecNo);
  std::vector<char> data(dialog->DataSize());
  std::memcpy(data.data(), &dbHopIBURec, std::min(sizeof dbHopIBURec, data.size()));
  dialog->SetData(data.data());
  // Any ending but Cancel takes over the rows. Nothing is stored yet: HopUpdate leaves that to
  // SaveInQuaf, and the total reaches LogDetRec when the controls are next read.
  if (TProgram::Application->Desktop->ExecView(dialog.get()) != cmCancel) {
    dialog->GetData(data.data());
    std::memcpy(&dbHopIBURec, data.data(), std::min(sizeof dbHopIBURec, data.size()));
    HopUpdate = true;
    IBUVal->SetText(kit::SReal(HopRowsIBU(dialog->Volume, dbHopIBURec), 5, 1));
  }
  IBUVal->DrawView();
}

// Find goes to the entry's first addition, and the walk ends at another entry's record, at the end
// of the table or when the rows are full.
void TLogWindow::GetHopRecords() {
  dbHopIBURec = THopIBURec{};
  HopRecNo.fill(0);
  kit::Select(dbQUAFHOP);
  kit::Set_Order_To(1);
  kit::Find(kit::SInteger(LogRecNo, 5));
  for (std::size_t row = 0;
       kit::Found && row < dbHopIBURec.size() && !kit::dEOF() && QUAFHOP._ID_LOG == LogRecNo;
       ++row, kit::Skip(1)) {
    HopRecNo[row] = kit::RecNo();
    THopIBU& hop = dbHopIBURec[row];
    // The cut matters from 10 ounces up: 12.5 with 2 decimals is "12.50", one character too long,
    // and is kept as "12.5".
    hop.dbQtyHop = kit::SReal(QUAFHOP._QTY_OZ, 4, 2).substr(0, 4);
    hop.dbNamHop = Trim(QUAFHOP._NAM_HOP.View());
    hop.dbQtyAAU = kit::SReal(QUAFHOP._QTY_AAU, 4, 1);
    hop.dbTmeBoil = kit::SInteger(QUAFHOP._TME_BOIL, 2);
  }
  savedHopRows_ = dbHopIBURec;
}

// LogRecNo must already be the saved entry's identifier, so SaveInQuaf calls this after writing
// the log record.
void TLogWindow::StoreHopRows() {
  for (std::size_t row = 0; row < dbHopIBURec.size(); ++row) {
    const THopIBU& hop = dbHopIBURec[row];
    const double quantity = kit::RealVal(hop.dbQtyHop.View());
    // Selected again for each row, so nothing depends on the work area TeachHopList leaves behind.
    kit::Select(dbQUAFHOP);
    kit::Set_Order_To(ixNAMID);
    if (quantity > 0) {
      const double aau = kit::RealVal(hop.dbQtyAAU.View());
      if (HopRecNo[row] != 0) {
        kit::Go(HopRecNo[row]);
      } else {
        kit::ClearRecord();
      }
      QUAFHOP.Deleted = false;
      QUAFHOP._ID_LOG = LogRecNo;
      QUAFHOP._NAM_HOP = hop.dbNamHop.View();
      QUAFHOP._QTY_AAU = aau;
      QUAFHOP._QTY_OZ = quantity;
      QUAFHOP._TME_BOIL = kit::IntegerVal(hop.dbTmeBoil.View());
      if (HopRecNo[row] != 0) {
        kit::Replace();
      } else {
        kit::Append();
        // Remembered so that the next save replaces this record instead of appending a second one.
        HopRecNo[row] = kit::RecNo();
      }
      // TeachHopList stands first in the test so that the hop list learns the name even when there
      // is no pick list.
      if (TeachHopList(hop.dbNamHop.View(), aau) && HopCombo) HopCombo->Insert(Trim(hop.dbNamHop.View()));
    } else if (HopRecNo[row] != 0) {
      kit::Go(HopRecNo[row]);
      kit::DeleteRec();
      HopRecNo[row] = 0;
    }
  }
  savedHopRows_ = dbHopIBURec;
  HopUpdate = false;
}

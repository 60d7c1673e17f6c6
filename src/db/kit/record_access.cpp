// Record counts and positions, positioning by record number, writing records (with
// their index entries) and marking them deleted (declared in kit.h).
#include <string>

#include "db/kit/index_upkeep.h"
#include "db/kit/kit.h"
#include "db/kit/work_area.h"

namespace kit {

std::int32_t RecCount() {
  // Cleared first, so that an error found after the call belongs to this call.
  ClearError();
  WorkArea* area = CurrentAreaInUse("RecCount");
  // A result of 0 means an empty table or no area in use; the error state tells them apart.
  return area ? area->Table().RecordCount() : 0;
}

std::int32_t RecNo() {
  ClearError();
  WorkArea* area = CurrentAreaInUse("RecNo");
  return area ? area->RecNo : 0;
}

void Go(std::int32_t n) {
  ClearError();
  WorkArea* area = CurrentAreaInUse("Go");
  if (!area) return;
  if (n < 1 || n > area->Table().RecordCount()) {
    // The area is moved before failing, so a bad number does not leave the old record current.
    // With 10 records, both 0 and 11 end up past the end.
    area->PositionPastEnd();
    return Fail(kErrPosition, "Invalid record number = " + std::to_string(n) +
                                  " (DBF=" + area->Table().Path() + ") [Go(" + std::to_string(n) + ")]");
  }
  area->Load(n);
}

void ClearRecord() {
  ClearError();
  if (WorkArea* area = CurrentAreaInUse("ClearRecord")) area->ClearBuffer();
}

void Append() {
  ClearError();
  if (WorkArea* area = CurrentAreaInUse("Append")) AppendWithIndexes(*area);
}

void Replace() {
  ClearError();
  WorkArea* area = CurrentAreaInUse("Replace");
  if (!area) return;
  const TableFile& table = area->Table();
  // Tested apart from the range check below for the sake of the message: with a count of 0, any
  // record number would fail there too.
  if (table.RecordCount() == 0)
    return Fail(kErrPosition,
                "Attempt to replace a record of an empty table (DBF=" + table.Path() + ") [Replace]");
  if (area->RecNo < 1 || area->RecNo > table.RecordCount())
    return Fail(kErrPosition, "Attempt to replace past the end of the table, record number = " +
                                  std::to_string(area->RecNo) + " (DBF=" + table.Path() + ") [Replace]");
  ReplaceWithIndexes(*area);
}

void DeleteRec() {
  ClearError();
  WorkArea* area = CurrentAreaInUse("DeleteRec");
  // A position outside the table is passed over without an error, unlike in Replace, which fails.
  if (!area || area->RecNo < 1 || area->RecNo > area->Table().RecordCount()) return;
  area->MarkDeleted();
}

bool dEOF() {
  ClearError();
  WorkArea* area = CurrentAreaInUse("dEOF");
  // With no area in use the answer is true, so a loop that runs until dEOF ends instead of
  // spinning.
  return area ? area->Eof : true;
}

bool dBOF() {
  ClearError();
  WorkArea* area = CurrentAreaInUse("dBOF");
  return area ? area->Bof : true;
}

}  // namespace kit

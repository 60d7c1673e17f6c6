#include "db/cascade.h"

#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"

namespace {

constexpr std::int16_t kDeleted = 0;
constexpr std::int16_t kNotFound = -1;

// Selects `area`, sets `order` and finds the records whose key starts with `id` in
// 5 characters; true when there is one.
bool FindIn(int area, int order, std::int32_t id) {
  kit::Select(area);
  kit::Set_Order_To(order);
  kit::Find(kit::SInteger(id, 5));
  return kit::Found;
}

// Marks every record of a log entry in `area` (order 1 leads with _ID_LOG).
template <class Record>
std::int16_t DeleteAllOfLog(int area, const Record& buffer, std::int32_t LID) {
  if (LID == 0 || !FindIn(area, 1, LID)) return kNotFound;
  while (!kit::dEOF() && buffer._ID_LOG == LID) {
    kit::DeleteRec();
    kit::Skip(1);
  }
  return kDeleted;
}

}  // namespace

std::int16_t DeleteAllTaste(std::int32_t LID) {
  return DeleteAllOfLog(dbQUAFTST, QUAFTST, LID);
}

std::int16_t DeleteAllHops(std::int32_t LID) {
  return DeleteAllOfLog(dbQUAFHOP, QUAFHOP, LID);
}

std::int16_t DeleteLog(std::int32_t LID) {
  if (LID == 0) return kNotFound;
  DeleteAllTaste(LID);
  DeleteAllHops(LID);
  if (!FindIn(dbQUAFLOG, 1, LID)) return kNotFound;
  kit::DeleteRec();
  return kDeleted;
}

std::int16_t DeleteAllLog(std::int32_t RID) {
  if (RID == 0 || !FindIn(dbQUAFLOG, 2, RID)) return kNotFound;
  while (!kit::dEOF() && QUAFLOG._ID_RCP == RID) {
    kit::DeleteRec();
    std::int32_t logID = QUAFLOG._ID_LOG;
    DeleteAllTaste(logID);
    DeleteAllHops(logID);
    kit::Select(dbQUAFLOG);
    kit::Skip(1);
  }
  return kDeleted;
}

std::int16_t DeleteRcp(std::int32_t RID) {
  if (RID == 0 || !FindIn(dbQUAFRCP, 1, RID)) return kNotFound;
  kit::DeleteRec();
  DeleteAllLog(RID);
  return kDeleted;
}

#include "db/identifiers.h"

#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"

namespace {

// One more than `highest`, or 0 ("full") when that does not fit `limit`.
std::int32_t NextWithin(std::int32_t highest, std::int32_t limit) {
  return highest >= limit ? 0 : highest + 1;
}

// The identifier member of the last valid record in order 1 of the current work
// area, or 0 when the area has none.
template <class Record>
std::int32_t HighestInOrder1(const Record& buffer, std::int32_t Record::*id) {
  kit::Set_Order_To(1);
  kit::GoBottom();
  if (kit::dEOF() || kit::dBOF()) return 0;
  return buffer.*id;
}

}  // namespace

std::int32_t NextRcpID() {
  kit::Select(dbQUAFRCP);
  return NextWithin(HighestInOrder1(QUAFRCP, &QUAFRCP_Record::_ID_RCP), kMaxRecordID);
}

std::int32_t NextLogID() {
  kit::Select(dbQUAFLOG);
  kit::GoTop();
  return NextWithin(HighestInOrder1(QUAFLOG, &QUAFLOG_Record::_ID_LOG), kMaxRecordID);
}

std::int32_t NextTasteNum(std::int32_t logid) {
  std::int32_t highest = 0;
  kit::Select(dbQUAFTST);
  kit::GoTop();
  kit::Set_Order_To(1);
  kit::Find(kit::SInteger(logid, 5));
  if (kit::Found) {
    while (!kit::dEOF() && QUAFTST._ID_LOG == logid) {
      highest = QUAFTST._NUM_TASTE;
      kit::Skip(1);
    }
  }
  return NextWithin(highest, kMaxTasteNum);
}

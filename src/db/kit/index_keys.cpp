/*
 * Makes index keys by running each order's key maker on the work area's buffer. For a stored
 * record the buffer is set aside and refilled from the table first, and a record's node is then
 * found from such a key.
 */
#include "db/kit/index_keys.h"

#include "db/kit/errors.h"

namespace kit {

OrderKeys BufferKeys(WorkArea& area) {
  OrderKeys keys;
  for (int order = 1; order <= kMaxOrders; ++order) {
    if (area.Order(order).IsOpen()) keys[static_cast<std::size_t>(order - 1)] = area.Order(order).Maker();
  }
  return keys;
}

bool StoredKeys(WorkArea& area, std::int32_t recordNumber, OrderKeys& keys) {
  // Must come before DecodeStored, which overwrites the buffer, and must outlive the key makers'
  // run.
  SavedBuffer saved(area);
  if (!area.DecodeStored(recordNumber)) return false;
  keys = BufferKeys(area);
  return true;
}

bool StoredKey(WorkArea& area, int order, std::int32_t recordNumber, std::string& key) {
  SavedBuffer saved(area);
  if (!area.DecodeStored(recordNumber)) return false;
  key = area.Order(order).Maker();
  return true;
}

NodeNumber NodeOfRecord(WorkArea& area, int order, std::int32_t recordNumber, std::string_view key) {
  const IndexFile& index = area.Order(order).File;
  const auto record = static_cast<std::uint32_t>(recordNumber);
  NodeNumber node = index.Locate(key, record);
  // Entered only when Locate returned 0; stops at the first entry with this record number.
  for (NodeNumber each = index.First(); node == 0 && each != 0; each = index.Next(each)) {
    if (index.RecordNumber(each) == record) node = each;
  }
  if (node == 0) {
    Fail(kErrIndexFile, "Index file corrupted. " + index.FileName() + " (no entry for record " +
                            std::to_string(recordNumber) + " of " + area.Table().Path() + ").");
  }
  return node;
}

}  // namespace kit

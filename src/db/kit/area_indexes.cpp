#include "db/kit/area_indexes.h"

#include <string>

#include "db/kit/errors.h"
#include "db/kit/index_keys.h"

namespace kit {

namespace {

// The keys of every record of the area's table back to back, and their length.
bool KeysOfAllRecords(WorkArea& area, const KeyMaker& keyMaker, std::string& keys, std::size_t& keyLength) {
  SavedBuffer saved(area);
  const std::int32_t count = area.Table().RecordCount();
  if (count == 0) {
    area.ClearBuffer();
    keyLength = keyMaker().size();
    return true;
  }
  for (std::int32_t recordNumber = 1; recordNumber <= count; ++recordNumber) {
    if (!area.DecodeStored(recordNumber)) return false;
    std::string key = keyMaker();
    if (recordNumber == 1) {
      keyLength = key.size();
      keys.reserve(keyLength * static_cast<std::size_t>(count));
    } else if (!CheckKeyLength(key, keyLength)) {
      return false;
    }
    keys += key;
  }
  return true;
}

// Opens order `order` again on its file after the file was rebuilt.
bool ReopenOrder(WorkArea& area, int order) {
  IndexOrder& index = area.Order(order);
  if (index.File.Open(index.Spec) &&
      index.File.CheckRecordCount(static_cast<std::uint32_t>(area.Table().RecordCount()),
                                  area.Table().Path()))
    return true;
  area.CloseOrder(order);
  return false;
}

}  // namespace

bool BuildIndexOf(WorkArea& area, const KeyMaker& keyMaker, const IndexSpec& spec) {
  std::string keys;
  std::size_t keyLength = 0;
  if (!KeysOfAllRecords(area, keyMaker, keys, keyLength) || !IndexFile::Build(spec, keyLength, keys))
    return false;
  bool reopened = true;
  for (int order = 1; order <= kMaxOrders; ++order) {
    IndexOrder& index = area.Order(order);
    if (index.IsOpen() && index.Spec.FileName == spec.FileName)
      reopened = ReopenOrder(area, order) && reopened;
  }
  return reopened;
}

bool OpenIndexOrder(WorkArea& area, const IndexSpec& spec, const KeyMaker& keyMaker, int order) {
  area.CloseOrder(order);
  IndexOrder& index = area.Order(order);
  // Every way out but the last, failures thrown while halting included, closes it again.
  struct CloseUnlessKept {
    WorkArea& Area;
    int Order;
    bool Kept = false;
    ~CloseUnlessKept() {
      if (!Kept) Area.CloseOrder(Order);
    }
  } guard{area, order};
  if (!index.File.Open(spec)) return false;
  index.Spec = spec;
  index.Maker = keyMaker;
  if (!index.File.CheckRecordCount(static_cast<std::uint32_t>(area.Table().RecordCount()),
                                   area.Table().Path()))
    return false;
  OrderKeys keys;
  if (!StoredKeys(area, area.RecNo, keys)) return false;
  // The new order's key first, so that its own key maker is the one named.
  if (!CheckKeyLength(keys[static_cast<std::size_t>(order - 1)], index.File.KeyLength())) return false;
  for (int other = 1; other <= kMaxOrders; ++other) {
    const IndexOrder& each = area.Order(other);
    if (each.IsOpen() && !CheckKeyLength(keys[static_cast<std::size_t>(other - 1)], each.File.KeyLength()))
      return false;
  }
  guard.Kept = true;
  if (order == 1) area.ControllingOrder = 1;
  return true;
}

bool RebuildIndexes(WorkArea& area) {
  bool rebuilt = true;
  for (int order = 1; order <= kMaxOrders; ++order) {
    IndexOrder& index = area.Order(order);
    if (!index.IsOpen()) continue;
    // Copies: the rebuild reopens (or on failure closes) the order.
    const IndexSpec spec = index.Spec;
    const KeyMaker keyMaker = index.Maker;
    rebuilt = BuildIndexOf(area, keyMaker, spec) && rebuilt;
  }
  return rebuilt;
}

}  // namespace kit

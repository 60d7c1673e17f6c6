/*
 * Writes a record to the table and carries its keys into the open indexes. Both operations make
 * the keys from the normalised buffer and check their lengths before writing, then write the
 * record, then change the indexes one by one. An index that fails does not stop the later ones; it
 * only turns the result false.
 */
#include "db/kit/index_upkeep.h"

#include "db/kit/index_keys.h"

namespace kit {

namespace {

// Every key has its index's key length; otherwise fails with kErrKeyLength.
bool KeyLengthsFit(WorkArea& area, const OrderKeys& keys) {
  // Orders count from 1 but keys from 0, so order 1 uses keys[0].
  for (int order = 1; order <= kMaxOrders; ++order) {
    const IndexOrder& index = area.Order(order);
    if (index.IsOpen() && !CheckKeyLength(keys[static_cast<std::size_t>(order - 1)], index.File.KeyLength()))
      return false;
  }
  return true;
}

bool AnyOrderOpen(WorkArea& area) {
  for (int order = 1; order <= kMaxOrders; ++order) {
    if (area.Order(order).IsOpen()) return true;
  }
  return false;
}

}  // namespace

bool AppendWithIndexes(WorkArea& area) {
  area.NormaliseBuffer();
  const OrderKeys keys = BufferKeys(area);
  if (!KeyLengthsFit(area, keys) || !area.AppendNormalised()) return false;
  bool added = true;
  for (int order = 1; order <= kMaxOrders; ++order) {
    IndexOrder& index = area.Order(order);
    if (!index.IsOpen()) continue;
    // RecNo is read only now, after the append, when it names the new record.
    NodeNumber node =
        index.File.Insert(keys[static_cast<std::size_t>(order - 1)], static_cast<std::uint32_t>(area.RecNo));
    added = added && node != 0;
    if (node != 0 && order == area.ControllingOrder) area.RememberNode(order, node);
  }
  return added;
}

bool ReplaceWithIndexes(WorkArea& area) {
  if (!AnyOrderOpen(area)) {
    area.NormaliseBuffer();
    return area.WriteNormalised();
  }
  OrderKeys oldKeys;
  // The old keys lead to the existing entries, so they must be read before the record is
  // overwritten.
  if (!StoredKeys(area, area.RecNo, oldKeys)) return false;
  area.NormaliseBuffer();
  const OrderKeys newKeys = BufferKeys(area);
  if (!KeyLengthsFit(area, newKeys)) return false;
  auto changed = [&](int order) {
    auto i = static_cast<std::size_t>(order - 1);
    return area.Order(order).IsOpen() && oldKeys[i] != newKeys[i];
  };
  // A loop of its own, so that every mark is set before the record is written; a failure here
  // leaves the record as it was.
  for (int order = 1; order <= kMaxOrders; ++order) {
    if (changed(order) && !area.Order(order).File.MarkChanging()) return false;
  }
  if (!area.WriteNormalised()) return false;
  bool moved = true;
  for (int order = 1; order <= kMaxOrders; ++order) {
    if (!changed(order)) continue;
    auto i = static_cast<std::size_t>(order - 1);
    NodeNumber node = NodeOfRecord(area, order, area.RecNo, oldKeys[i]);
    // Move may return a different node, and that is the one to remember.
    if (node != 0) node = area.Order(order).File.Move(node, newKeys[i]);
    moved = moved && node != 0;
    if (node != 0 && order == area.ControllingOrder) area.RememberNode(order, node);
  }
  return moved;
}

}  // namespace kit

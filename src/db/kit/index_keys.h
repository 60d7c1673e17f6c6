// Keys of a work area's records for its index orders. Keys come from values as they
// are stored: the buffer right after a write (normalised), or the stored record
// decoded into the buffer while the program's values are set aside. So opening an
// index or setting an order never depends on values the program has just assigned.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/kit/work_area.h"

namespace kit {

// One key per order, index 0 for order 1; empty for orders without an index.
using OrderKeys = std::array<std::string, kMaxOrders>;

// The keys of every open order for the values now in the buffer.
OrderKeys BufferKeys(WorkArea& area);

// The keys of every open order for record `recordNumber` as stored; a number outside
// 1 to the record count gives the keys of the cleared buffer. The buffer is left as
// it was. False after failing on a read error.
bool StoredKeys(WorkArea& area, std::int32_t recordNumber, OrderKeys& keys);

// The key of the open order `order` for record `recordNumber` as stored, like
// StoredKeys.
bool StoredKey(WorkArea& area, int order, std::int32_t recordNumber, std::string& key);

// The node of record `recordNumber` in the index at `order`, found by `key`, or by a
// walk over every entry when the entry does not carry that key (the record was changed
// by another program). 0 after failing with kErrIndexFile when the index has no entry
// for the record.
NodeNumber NodeOfRecord(WorkArea& area, int order, std::int32_t recordNumber, std::string_view key);

}  // namespace kit

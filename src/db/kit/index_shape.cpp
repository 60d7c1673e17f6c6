#include "db/kit/index_shape.h"

#include <algorithm>
#include <cstring>

namespace kit {

namespace {

std::uint64_t BigEndian64(const std::uint8_t* bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

// Each entry is compared first by its leading sixteen key bytes as two numbers, which
// settles every pair of keys up to that length and most pairs of longer ones.
void SortEntries(std::size_t keyLength, std::vector<std::uint32_t>& records,
                 std::vector<std::uint8_t>& keys) {
  struct Item {
    std::uint64_t Lead[2];
    std::uint32_t Record;
    std::uint32_t Index;
  };
  const std::size_t count = records.size();
  const std::uint8_t* bytes = keys.data();
  std::vector<Item> items(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t lead[16] = {};
    std::memcpy(lead, bytes + i * keyLength, std::min<std::size_t>(keyLength, 16));
    items[i] = Item{{BigEndian64(lead), BigEndian64(lead + 8)}, records[i], static_cast<std::uint32_t>(i)};
  }
  auto less = [bytes, keyLength](const Item& a, const Item& b) {
    if (a.Lead[0] != b.Lead[0]) return a.Lead[0] < b.Lead[0];
    if (a.Lead[1] != b.Lead[1]) return a.Lead[1] < b.Lead[1];
    if (keyLength > 16) {
      int order =
          std::memcmp(bytes + a.Index * keyLength + 16, bytes + b.Index * keyLength + 16, keyLength - 16);
      if (order != 0) return order < 0;
    }
    return a.Record < b.Record;
  };
  if (std::is_sorted(items.begin(), items.end(), less)) return;
  std::sort(items.begin(), items.end(), less);
  std::vector<std::uint8_t> sorted(count * keyLength);
  for (std::size_t i = 0; i < count; ++i) {
    records[i] = items[i].Record;
    std::memcpy(sorted.data() + i * keyLength, bytes + items[i].Index * keyLength, keyLength);
  }
  keys.swap(sorted);
}

}  // namespace kit

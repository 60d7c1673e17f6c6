#include "db/kit/block_cache.h"

#include <algorithm>

namespace kit {

void BlockCache::Reset(std::size_t blockBytes, std::size_t limitBytes) {
  blockBytes_ = blockBytes;
  limitBytes_ = limitBytes;
  limitBlocks_ = std::max(kMinimumBlocks, blockBytes == 0 ? 0 : limitBytes / blockBytes);
  slotOf_.clear();
  entries_.clear();
  free_.clear();
  hand_ = 0;
  held_ = 0;
}

std::uint8_t* BlockCache::Add(std::uint32_t number) {
  if (number >= slotOf_.size()) slotOf_.resize(std::size_t{number} + 1, -1);
  const std::size_t index = TakeEntry();
  Entry& entry = entries_[index];
  if (!entry.Bytes) {
    // Not value-initialised: the caller fills what it uses.
    entry.Bytes.reset(new std::uint8_t[blockBytes_]);
    ++held_;
  }
  entry.Number = number;
  entry.Referenced = true;
  entry.Pinned = false;
  slotOf_[number] = static_cast<std::int32_t>(index);
  return entry.Bytes.get();
}

// An entry for a new block: a free one, a new one below the bound, else the first
// unpinned block the clock hand finds not looked at since it last passed (given back);
// only when every block is pinned does the cache grow beyond its bound.
std::size_t BlockCache::TakeEntry() {
  if (!free_.empty()) {
    const std::size_t index = free_.back();
    free_.pop_back();
    return index;
  }
  if (entries_.size() < limitBlocks_) {
    entries_.emplace_back();
    return entries_.size() - 1;
  }
  for (std::size_t looked = 0; looked < 2 * entries_.size(); ++looked) {
    const std::size_t index = hand_;
    hand_ = (hand_ + 1) % entries_.size();
    Entry& entry = entries_[index];
    if (!entry.Bytes || entry.Pinned) continue;
    if (entry.Referenced) {
      entry.Referenced = false;
      continue;
    }
    slotOf_[entry.Number] = -1;
    return index;
  }
  entries_.emplace_back();
  return entries_.size() - 1;
}

void BlockCache::Release(Entry& entry) {
  slotOf_[entry.Number] = -1;
  entry.Bytes.reset();
  entry.Pinned = false;
  --held_;
  free_.push_back(static_cast<std::size_t>(&entry - entries_.data()));
}

void BlockCache::Drop(std::uint32_t number) {
  if (number >= slotOf_.size() || slotOf_[number] < 0) return;
  Release(entries_[static_cast<std::size_t>(slotOf_[number])]);
}

void BlockCache::Pin(std::uint32_t number, bool pinned) {
  if (number >= slotOf_.size() || slotOf_[number] < 0) return;
  entries_[static_cast<std::size_t>(slotOf_[number])].Pinned = pinned;
}

void BlockCache::KeepToBound() {
  for (std::size_t index = entries_.size(); index-- > 0 && held_ > limitBlocks_;) {
    Entry& entry = entries_[index];
    if (entry.Bytes && !entry.Pinned) Release(entry);
  }
}

}  // namespace kit

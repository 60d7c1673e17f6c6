// A bounded cache of equal-sized blocks of a file, numbered from 0, that the kit's file
// classes fill and read: a block not looked at since the clock hand last passed is given
// back first, and a pinned block (one holding changes not yet written) never.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kit {

class BlockCache {
 public:
  // Empties the cache and sets its block size and the bytes it may hold (at least
  // kMinimumBlocks blocks) beyond pinned blocks.
  void Reset(std::size_t blockBytes, std::size_t limitBytes);
  void Clear() { Reset(blockBytes_, limitBytes_); }

  std::size_t BlockBytes() const { return blockBytes_; }

  // The bytes of block `number` when held (it counts as looked at), else null.
  std::uint8_t* Find(std::uint32_t number) {
    if (number >= slotOf_.size() || slotOf_[number] < 0) return nullptr;
    Entry& entry = entries_[static_cast<std::size_t>(slotOf_[number])];
    entry.Referenced = true;
    return entry.Bytes.get();
  }

  // Room for block `number` (not held), its bytes for the caller to fill; a block given
  // back may make room. The new block counts as looked at and is not pinned.
  std::uint8_t* Add(std::uint32_t number);

  // Gives back block `number` if held (a pinned one too).
  void Drop(std::uint32_t number);

  // Pins or unpins a held block.
  void Pin(std::uint32_t number, bool pinned);

  // Whether the blocks held, pinned ones included, exceed the bound; KeepToBound gives
  // back unpinned ones until they do not (or only pinned ones are left).
  bool OverBound() const { return held_ > limitBlocks_; }
  void KeepToBound();

 private:
  struct Entry {
    std::unique_ptr<std::uint8_t[]> Bytes;  // null: a free entry
    std::uint32_t Number = 0;
    bool Referenced = false;
    bool Pinned = false;
  };
  static constexpr std::size_t kMinimumBlocks = 8;

  std::size_t TakeEntry();
  void Release(Entry& entry);

  std::size_t blockBytes_ = 0;
  std::size_t limitBytes_ = 0;
  std::size_t limitBlocks_ = kMinimumBlocks;
  std::vector<std::int32_t> slotOf_;  // block number -> index in entries_, -1 when not held
  std::vector<Entry> entries_;
  std::vector<std::size_t> free_;  // entries without bytes
  std::size_t hand_ = 0;
  std::size_t held_ = 0;
};

}  // namespace kit

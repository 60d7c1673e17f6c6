// Feeds arbitrary bytes to the index reader as an index file: open, walk both ways,
// a few finds, an append and a key change; an index the kit has changed must then
// reopen and walk in order. The last input byte chooses a DESCENDING open.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "db/kit/errors.h"
#include "db/kit/index_file.h"

namespace {

const std::string& ScratchPath() {
  static const std::string path = "/tmp/quaf-index-fuzz-" + std::to_string(getpid()) + ".IND";
  return path;
}

// Counts the entries of a walk, stopping the run if it does not end where it must.
std::uint32_t Walk(const kit::IndexFile& index, bool forward) {
  std::uint32_t count = 0;
  for (kit::NodeNumber node = forward ? index.First() : index.Last(); node != 0;
       node = forward ? index.Next(node) : index.Prev(node)) {
    if (++count > index.RecordCount()) __builtin_trap();
  }
  return count;
}

void CheckOrder(const kit::IndexFile& index) {
  std::string previous;
  for (kit::NodeNumber node = index.First(); node != 0; node = index.Next(node)) {
    std::string key = index.Key(node);
    if (node != index.First() && (index.Descending() ? key > previous : key < previous)) __builtin_trap();
    previous = key;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(ScratchPath().c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  kit::Set_AutoHalt_Off();
  kit::IndexSpec spec;
  spec.FileName = ScratchPath();
  spec.Descending = size > 0 && (data[size - 1] & 1) != 0;
  kit::IndexFile index;
  if (!index.Open(spec)) return 0;
  std::uint32_t entries = Walk(index, true);
  if (Walk(index, false) != entries || entries != (index.Empty() ? 0 : index.RecordCount())) __builtin_trap();
  CheckOrder(index);

  // Probe keys cut from the input itself, so some of them match.
  const std::size_t keyLength = index.KeyLength();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t offset = 0; offset + 3 <= size && offset < 64; offset += 7) {
    std::string probe = bytes.substr(offset, 1 + data[offset] % keyLength);
    kit::NodeNumber found = index.Find(probe);
    if (found != 0 && !index.Matches(found, probe)) __builtin_trap();
    if (found != 0 && index.Matches(index.Prev(found), probe)) __builtin_trap();
  }

  std::string key = bytes.substr(size > keyLength ? size - keyLength : 0, keyLength);
  key.resize(keyLength, ' ');
  if (index.Insert(key, index.RecordCount() + 1) == 0) return 0;
  if (index.Locate(key, index.RecordCount()) == 0) __builtin_trap();
  std::string other = key;
  other[0] = static_cast<char>(~other[0]);
  if (index.Move(index.First(), other) == 0) return 0;

  std::uint32_t count = index.RecordCount();
  index.Close();
  if (!index.Open(spec) || index.RecordCount() != count || Walk(index, true) != count) __builtin_trap();
  CheckOrder(index);
  return 0;
}

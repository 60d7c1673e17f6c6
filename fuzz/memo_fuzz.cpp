// Fuzz target for the memo file reader. The first input byte picks the variant (bit 0:
// the file belongs to a dBase IV table) and a block number; the rest is the memo file.
// Each input is opened, read at several blocks, copied into a new file and packed, and
// the packed copy read again: no input may crash, hang or leak.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "db/kit/errors.h"
#include "db/kit/memo_file.h"

namespace {

std::string ScratchPath(const char* name) {
  // Memory-backed when there is one: packing flushes its copy to the disk.
  std::filesystem::path folder =
      std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  return (folder / ("quaf-memo-fuzz-" + std::to_string(getpid()) + "-" + name)).string();
}

void WriteFile(const std::string& path, const char* bytes, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes, static_cast<std::streamsize>(size));
}

void ReadSeveral(kit::MemoFile& memo, const std::vector<std::int32_t>& blocks) {
  for (std::int32_t block : blocks) memo.ReadText(block, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string source = ScratchPath("source.dbt");
  static const std::string copy = ScratchPath("copy.dbt");
  static const std::string packed = ScratchPath("packed.dbt");
  if (size == 0) return 0;
  kit::Set_AutoHalt_Off();
  bool dbase4 = (data[0] & 1) != 0;
  std::vector<std::int32_t> blocks = {0, 1, 2, 3, 5, data[0] >> 1, -1, 0x7FFFFFFF};

  WriteFile(source, reinterpret_cast<const char*>(data + 1), size - 1);
  std::unique_ptr<kit::MemoFile> memo = kit::MemoFile::Open(source, dbase4);
  if (memo != nullptr) {
    ReadSeveral(*memo, blocks);
    std::string newFile(512, '\0');
    newFile[0] = 1;
    newFile += '\x1A';
    WriteFile(copy, newFile.data(), newFile.size());
    if (std::unique_ptr<kit::MemoFile> target = kit::MemoFile::Open(copy, false)) {
      for (std::int32_t block : blocks) target->CopyFrom(*memo, block);
      ReadSeveral(*target, blocks);
    }
    std::vector<std::int32_t> moved = memo->WritePackedCopy(packed, {1, 2, data[0] >> 1});
    if (!moved.empty()) {
      if (std::unique_ptr<kit::MemoFile> again = kit::MemoFile::Open(packed, false))
        ReadSeveral(*again, moved);
    }
  }
  unlink(source.c_str());
  unlink(copy.c_str());
  unlink(packed.c_str());
  return 0;
}

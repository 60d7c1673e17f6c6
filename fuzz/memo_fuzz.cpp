// Fuzz target for the memo file reader. The first input byte picks the variant (bit 0:
// the file belongs to a dBase IV table) and a block number; the rest is the memo file.
// Each input is opened, read at several blocks, copied into a new file and packed, and
// the packed copy read again: no input may crash, hang or leak, and every text copied
// or packed must read back as the same lines as its source.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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

void Check(bool condition) {
  if (!condition) std::abort();
}

// The text at `block`, or nothing when it cannot be read.
std::optional<kit::MemoLines> Text(kit::MemoFile& memo, std::int32_t block) {
  kit::MemoLines text = memo.ReadText(block, 1);
  if (kit::DBFError != 0) return std::nullopt;
  return text;
}

// Whether the text at `block` of `copy` reads as `source` does, line for line.
void CheckSameText(kit::MemoFile& copy, std::int32_t block, const kit::MemoLines& source) {
  std::optional<kit::MemoLines> copied = Text(copy, block);
  Check(copied.has_value() && copied->Lines == source.Lines && copied->CutLine == source.CutLine &&
        copied->DroppedLines == source.DroppedLines);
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
    for (std::int32_t block : blocks) memo->ReadText(block, 1);
    std::string newFile(512, '\0');
    newFile[0] = 1;
    newFile += '\x1A';
    WriteFile(copy, newFile.data(), newFile.size());
    if (std::unique_ptr<kit::MemoFile> target = kit::MemoFile::Open(copy, false)) {
      for (std::int32_t block : blocks) {
        std::optional<kit::MemoLines> source = Text(*memo, block);
        std::int32_t copied = target->CopyFrom(*memo, block);
        if (kit::DBFError != 0) continue;
        Check(source.has_value());
        CheckSameText(*target, copied, *source);
      }
    }
    const std::vector<std::int32_t> kept = {1, 2, data[0] >> 1};
    std::vector<std::int32_t> moved = memo->WritePackedCopy(packed, kept);
    if (!moved.empty()) {
      std::unique_ptr<kit::MemoFile> again = kit::MemoFile::Open(packed, false);
      Check(again != nullptr && moved.size() == kept.size());
      for (std::size_t i = 0; i < kept.size(); ++i) {
        std::optional<kit::MemoLines> source = Text(*memo, kept[i]);
        Check(source.has_value());
        CheckSameText(*again, moved[i], *source);
      }
    }
  }
  unlink(source.c_str());
  unlink(copy.c_str());
  unlink(packed.c_str());
  return 0;
}

/*
 * Restores the user's settings and pick lists from the history file and writes them back.
 * GetHistory passes the file's lines to ApplyLine, which sets the sort order and editor, fills the
 * two combo lists and adds hops to the hop table; SaveHistory writes all but the hops. Both combo
 * lists and the hop table must be ready before GetHistory runs. A failed read sets `unreadable`,
 * which makes SaveHistory leave the file alone.
 */
#include "app/history.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "app/history_file.h"
#include "app/pick_lists.h"
#include "db/data_files.h"
#include "db/kit/file_io.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"

std::int16_t SortOrder = 0;
std::string ExtEditor;

namespace {

constexpr std::string_view kHistoryName = "QUAFHST.DAT";
constexpr std::size_t kExtEditorLength = 80;
constexpr std::size_t kHopNameLength = 15;

// Set when the file could not be read: it is then kept as it is at exit.
bool unreadable = false;

enum class ReadOutcome { kRead, kMissing, kFailed };

// The whole file `path`; errno tells why it failed.
ReadOutcome ReadFile(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // A missing file is kept apart from a failed read, so that starting without one is not reported
  // as a problem.
  if (file == nullptr) return errno == ENOENT ? ReadOutcome::kMissing : ReadOutcome::kFailed;
  char chunk[4096];
  std::size_t count;
  while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, count);
  const bool failed = std::ferror(file) != 0;
  // fclose may change errno, and the caller builds its message from it.
  const int error = errno;
  std::fclose(file);
  errno = error;
  return failed ? ReadOutcome::kFailed : ReadOutcome::kRead;
}

// Appends `name` to the hop list unless an entry of exactly that name is there. The
// hop table is selected in order ixNAMID.
void AddHistoryHop(std::string_view name) {
  name = name.substr(0, kHopNameLength);
  std::string key = kit::SInteger(0, 5) + std::string(name);
  // The key is padded to its full 20 characters, 5 for the number and 15 for the name, so a name
  // does not match as the start of a longer one.
  key.resize(5 + kHopNameLength, ' ');
  kit::Find(key);
  if (kit::Found) return;
  kit::ClearRecord();
  QUAFHOP.Deleted = false;
  QUAFHOP._ID_LOG = 0;
  QUAFHOP._NAM_HOP = name;
  QUAFHOP._QTY_AAU = 0;
  QUAFHOP._QTY_OZ = 0;
  QUAFHOP._TME_BOIL = 0;
  kit::Append();
}

void ApplyLine(char tag, std::string_view value) {
  switch (tag) {
    case 'S':
      // Only a leading 0 gives order 0; an empty value gives 1.
      SortOrder = !value.empty() && value.front() == '0' ? 0 : 1;
      break;
    case 'E':
      ExtEditor = value.substr(0, kExtEditorLength);
      break;
    case 'C':
    case 'M':
      if (std::string entry = TrimPickText(value); !entry.empty()) {
        (tag == 'C' ? StyleCombo : MethodCombo)->Insert(entry);
      }
      break;
    case 'H':
      if (std::string name = TrimPickText(value); !name.empty()) AddHistoryHop(name);
      break;
    default:
      break;
  }
}

std::string Reason() {
  return std::strerror(errno);
}

}  // namespace

std::string GetHistory() {
  std::string problem;
  std::string bytes;
  SortOrder = 0;
  ExtEditor.clear();
  unreadable = false;
  switch (ReadFile(DataFilePath(kHistoryName), bytes)) {
    case ReadOutcome::kRead:
      kit::Select(dbQUAFHOP);
      kit::GoTop();
      kit::Set_Order_To(ixNAMID);
      ReadHistoryLines(bytes, ApplyLine);
      break;
    case ReadOutcome::kMissing:
      break;
    case ReadOutcome::kFailed:
      unreadable = true;
      problem = "Could not read the history file QUAFHST.DAT: " + Reason() + ".";
      break;
  }
  // Runs after the lines, which may have added hops, and whatever the outcome of the read.
  LoadHopNames();
  AddPickListDefaults();
  return problem;
}

std::string SaveHistory() {
  if (unreadable) return {};
  // Through a symbolic link the file it names is replaced, not the link.
  const std::string path = DataFilePath(kHistoryName);
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  // When the path cannot be resolved, it is used as it stands.
  const std::string target = error ? path : resolved.string();
  if (kit::WriteWholeFile(target, FormatHistory(SortOrder, ExtEditor, *StyleCombo, *MethodCombo))) return {};
  return "Could not save the history file QUAFHST.DAT: " + Reason() + ". The previous file is kept.";
}

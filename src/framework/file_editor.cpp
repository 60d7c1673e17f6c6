/*
 * Loads a file's bytes into the editor and writes them back by way of a temporary file and a
 * rename. LoadFile and SaveFile work on FileName; while it is empty, Save goes through SaveAs,
 * which sets it first. Valid asks about unsaved changes before a close or quit and calls Save on a
 * yes. Failures are reported through EditorDialog, and a save clears the modified flag only once
 * the rename has succeeded.
 */
#include "framework/file_editor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "framework/group.h"

namespace {

// kMissing stands apart from kFailed because LoadFile keeps the name for it and starts with an
// empty text.
enum class ReadResult { kRead, kMissing, kFailed, kTooLarge };

ReadResult ReadWholeFile(const std::string& name, int limit, std::string& text) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
  text.clear();
  char chunk[65536];
  ReadResult result = ReadResult::kRead;
  while (result == ReadResult::kRead) {
    std::size_t count = std::fread(chunk, 1, sizeof chunk, file);
    // A file of exactly limit bytes still fits: at 16 MiB, 256 full chunks are read, the next read
    // returns 0 and the loop ends.
    if (text.size() + count > static_cast<std::size_t>(limit)) result = ReadResult::kTooLarge;
    text.append(chunk, count);
    if (count < sizeof chunk) break;
  }
  if (std::ferror(file)) result = ReadResult::kFailed;
  std::fclose(file);
  return result;
}

// The permission bits the saved file gets: the old file's, or what a newly
// created file would get under the process's umask.
mode_t PermissionsFor(const std::string& target) {
  struct stat status;
  if (::stat(target.c_str(), &status) == 0) return status.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives a new
  // file 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int descriptor, const std::string& text) {
  std::size_t written = 0;
  // A write may take only part of the text, so the loop goes on from where it stopped. An
  // interrupted call is repeated, and an empty text succeeds without writing.
  while (written < text.size()) {
    ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         TIndicator* indicator, std::string fileName)
    : TEditor(bounds, hScrollBar, vScrollBar, indicator, kFileBufSize), FileName(std::move(fileName)) {
  if (!FileName.empty()) LoadFile();
}

bool TFileEditor::LoadFile() {
  std::string text;
  switch (ReadWholeFile(FileName, BufSize(), text)) {
    case ReadResult::kRead:
      return SetText(text);
    case ReadResult::kMissing:
      return SetText({});
    case ReadResult::kFailed:
      EditorDialog(edReadError, const_cast<char*>(FileName.c_str()));
      break;
    case ReadResult::kTooLarge:
      EditorDialog(edOutOfMemory, nullptr);
      break;
  }
  FileName.clear();
  SetText({});
  return false;
}

bool TFileEditor::Save() {
  return FileName.empty() ? SaveAs() : SaveFile();
}

bool TFileEditor::SaveAs() {
  TEditorFileName name;
  name.Assign(FileName);
  if (EditorDialog(edSaveAs, &name) == cmCancel || name.View().empty()) return false;
  FileName = std::string(name.View());
  UpdateTitle();
  return SaveFile();
}

bool TFileEditor::SaveFile() {
  // Through a symbolic link the file it names is replaced, not the link.
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(FileName, error);
  std::string target = error ? FileName : resolved.string();
  // mkstemp fills in the X's in place, so it needs a writable, terminated buffer. Staying in the
  // target's directory lets rename replace the target in one step.
  std::vector<char> temporary(target.begin(), target.end());
  for (char ch : std::string_view(".XXXXXX")) temporary.push_back(ch);
  temporary.push_back('\0');
  int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) {
    EditorDialog(edCreateError, const_cast<char*>(FileName.c_str()));
    return false;
  }
  // mkstemp makes a file only its owner can use, so the permissions have to be set. The fsync
  // comes before the rename so that the target's name does not pass to data not yet on disk.
  bool written = WriteAll(descriptor, Text()) && ::fchmod(descriptor, PermissionsFor(target)) == 0 &&
                 ::fsync(descriptor) == 0;
  // The close stands on the left so that it runs even after a failed write.
  written = ::close(descriptor) == 0 && written;
  if (!written || std::rename(temporary.data(), target.c_str()) != 0) {
    ::unlink(temporary.data());
    EditorDialog(edWriteError, const_cast<char*>(FileName.c_str()));
    return false;
  }
  SetModified(false);
  UpdateTitle();
  return true;
}

void TFileEditor::UpdateTitle() {
  TGroup* window = Owner();
  if (window == nullptr) return;
  Message(window->Owner() != nullptr ? window->Owner() : window, evBroadcast, cmUpdateTitle, window);
}

void TFileEditor::HandleEvent(TEvent& event) {
  TEditor::HandleEvent(event);
  if (event.What != evCommand) return;
  if (event.Command == cmSave) {
    Save();
  } else if (event.Command == cmSaveAs) {
    SaveAs();
  } else {
    return;
  }
  ClearEvent(event);
}

bool TFileEditor::Valid(std::uint16_t command) {
  if ((command != cmClose && command != cmQuit) || !Modified() || IsClipboard()) return true;
  std::uint16_t answer = FileName.empty() ? EditorDialog(edSaveUntitled, nullptr)
                                          : EditorDialog(edSaveModify, const_cast<char*>(FileName.c_str()));
  switch (answer) {
    case cmYes:
      return Save();
    case cmNo:
      // With the flag cleared, another call on the way to closing does not ask again.
      SetModified(false);
      return true;
    default:
      return false;
  }
}

/*
 * Builds a file chooser around a name line, a file list and an info pane, and turns the name
 * line's text into a full path. The constructor fills the list through ChangeListing, as later
 * changes of directory or wildcard do. The list reports by broadcast: HandleEvent copies a focused
 * entry into the name line and enters or accepts a picked one. Valid judges the text before a
 * command may end the dialog, and GetData resolves the same text through FullPath.
 */
#include "framework/file_dialog.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include "framework/button.h"
#include "framework/draw_buffer.h"
#include "framework/file_list.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/scroll_bar.h"
#include "framework/terminal/cp437.h"

namespace fs = std::filesystem;

namespace {

struct ButtonKind {
  std::uint16_t Flag;
  const char* Title;
  std::uint16_t Command;
};

// The buttons in the order they stand, top to bottom.
constexpr ButtonKind kButtons[] = {
    {fdOpenButton, "~O~pen", cmFileDlgOpen},
    {fdOKButton, "O~K~", cmOK},
    {fdReplaceButton, "~R~eplace", cmFileDlgReplace},
    {fdClearButton, "~C~lear", cmFileDlgClear},
    {0, "Cancel", cmCancel},
    {fdHelpButton, "Help", cmHelp},
};

// The commands that take the name line as the answer. Valid checks the name for these alone, and
// the first such button shown becomes the default.
bool Accepts(std::uint16_t command) {
  return command == cmFileDlgOpen || command == cmOK || command == cmFileDlgReplace;
}

}  // namespace

TFileDialog::TFileDialog(std::string_view wildcard, std::string_view title, std::string_view inputName,
                         std::uint16_t options, std::uint8_t historyId)
    : TDialog(TRect(0, 0, 54, 19), std::string(title)) {
  Options |= ofCentered;
  FileName = Insert(std::make_unique<TInputLine>(TRect(3, 3, 34, 4), kNameLineLength));
  Insert(std::make_unique<TLabel>(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, FileName));
  Insert(std::make_unique<THistory>(TRect(34, 3, 37, 4), FileName, historyId));
  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(3, 14, 37, 15)));
  FileList = Insert(std::make_unique<TFileList>(TRect(3, 6, 37, 14), bar));
  Insert(std::make_unique<TLabel>(TRect(2, 5, 10, 6), "~F~iles", FileList));

  // A button left out takes no row. With fdOpenButton and fdHelpButton, Open stands at row 3 as
  // the default, Cancel at 5 and Help at 7.
  int y = 3;
  bool haveDefault = false;
  for (const ButtonKind& kind : kButtons) {
    if (kind.Flag != 0 && (options & kind.Flag) == 0) continue;
    const bool isDefault = !haveDefault && Accepts(kind.Command);
    if (isDefault) {
      defaultCommand_ = kind.Command;
      haveDefault = true;
    }
    Insert(std::make_unique<TButton>(TRect(40, y, 52, y + 2), kind.Title, kind.Command,
                                     isDefault ? bfDefault : bfNormal));
    y += 2;
  }
  InfoPane = Insert(std::make_unique<TFileInfoPane>(TRect(1, 16, 53, 18), *FileList));

  std::error_code error;
  const std::string current = fs::current_path(error).string();
  const std::string pattern =
      ResolvePath(error ? "/" : current, wildcard.empty() ? "*" : std::string(wildcard));
  // An unreadable start shows an empty list: there is no one to tell yet.
  ChangeListing(ParentDirectory(pattern), BaseName(pattern), false);
  FileName->SetText(Wildcard());
  FileName->Select();
}

const std::string& TFileDialog::Directory() const {
  return FileList->Directory();
}

const std::string& TFileDialog::Wildcard() const {
  return FileList->Wildcard();
}

std::size_t TFileDialog::DataSize() const {
  return sizeof(PathText);
}

void TFileDialog::GetData(void* record) {
  auto* path = static_cast<PathText*>(record);
  *path = PathText{};
  // An empty or overlong name leaves the record with an empty path.
  path->Assign(FullPath());
}

void TFileDialog::SetData(const void* record) {
  const std::string proposed(static_cast<const PathText*>(record)->View());
  if (proposed.find('/') == std::string::npos) {
    FileName->SetText(Utf8ToCp437(proposed));
    return;
  }
  const std::string full = ResolvePath(Directory(), proposed);
  // An unreadable directory leaves the old listing in place, so the whole proposed text is shown;
  // its last part alone would point into the wrong directory.
  const bool listed = ChangeListing(ParentDirectory(full), Wildcard(), false);
  FileName->SetText(Utf8ToCp437(listed ? BaseName(full) : proposed));
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What == evCommand && GetState(sfModal) &&
      (event.Command == cmFileDlgOpen || event.Command == cmFileDlgReplace ||
       event.Command == cmFileDlgClear)) {
    EndModal(event.Command);
    ClearEvent(event);
  } else if (event.What == evBroadcast && event.InfoPtr == FileList) {
    const TFileItem* item = FileList->FocusedItem();
    if (item == nullptr) return;
    // The list also broadcasts without having the focus, for instance after a relisting, and must
    // not then overwrite the text in the name line.
    if (event.Command == cmFileFocused && FileList->GetState(sfSelected)) {
      FileName->SetText(item->Shown);
    } else if (event.Command == cmListItemSelected) {
      ClearEvent(event);
      if (item->Entry.IsDirectory) {
        // ChangeListing replaces the items, so item must not be used after this call.
        if (ChangeListing(ResolvePath(Directory(), item->Entry.Name), Wildcard(), true)) Relisted();
      } else {
        FileName->SetText(item->Shown);
        if (GetState(sfModal)) EndModal(defaultCommand_);
      }
    }
  }
}

bool TFileDialog::Valid(std::uint16_t command) {
  if (command == cmFileDlgClear) return true;
  if (!TDialog::Valid(command)) return false;
  if (!Accepts(command)) return true;
  const std::string text = TrimmedName(FileName->Text());
  if (text.empty()) return false;
  const std::string path = ResolvePath(Directory(), NativeName(text));
  const std::string base = BaseName(path);
  std::error_code error;
  if (HasWildcard(base)) {
    if (ChangeListing(ParentDirectory(path), base, true)) Relisted();
    return false;
  }
  if (fs::is_directory(path, error)) {
    if (ChangeListing(path, Wildcard(), true)) Relisted();
    return false;
  }
  const std::string directory = ParentDirectory(path);
  if (!fs::is_directory(directory, error)) {
    MessageBox("The directory " + Utf8ToCp437(directory) + " does not exist.", mfError | mfOKButton);
    return false;
  }
  // Measured with the extension added, as in FullPath; otherwise a path that fits only without it
  // would pass here and come back empty from GetData.
  if (WithDefaultExtension(path, Wildcard()).size() > PathText::kCapacity) {
    MessageBox("The file name is too long.", mfError | mfOKButton);
    return false;
  }
  return true;
}

std::string TFileDialog::FullPath() const {
  const std::string text = TrimmedName(FileName->Text());
  if (text.empty()) return {};
  std::string path = WithDefaultExtension(ResolvePath(Directory(), NativeName(text)), Wildcard());
  return path.size() > PathText::kCapacity ? std::string() : path;
}

bool TFileDialog::ChangeListing(std::string directory, std::string wildcard, bool report) {
  // Copies are needed because ReadDirectory overwrites the strings these references lead to.
  const std::string oldDirectory = Directory();
  const std::string oldWildcard = Wildcard();
  if (!FileList->ReadDirectory(directory, std::move(wildcard))) return true;
  // The failed read has already replaced the list, so the old directory is read again. The first
  // listing has no old directory to return to and stays on the failed one.
  if (!oldDirectory.empty()) FileList->ReadDirectory(oldDirectory, oldWildcard);
  if (report) MessageBox("Cannot read the directory " + Utf8ToCp437(directory) + ".", mfError | mfOKButton);
  return false;
}

std::string TFileDialog::NativeName(const std::string& shown) const {
  // CP437 lacks most Unicode characters, so a listed entry supplies its real name, which
  // converting the shown text might not give back. Text that matches no entry is converted.
  if (const TFileItem* item = FileList->ItemShownAs(shown)) return item->Entry.Name;
  return Cp437ToUtf8(shown);
}

void TFileDialog::Relisted() {
  // With the list focused, FocusItem(0) inside ReadDirectory has already broadcast, and
  // HandleEvent has put the first entry's name here if there is one.
  if (!FileList->GetState(sfSelected)) FileName->SetText(Wildcard());
}

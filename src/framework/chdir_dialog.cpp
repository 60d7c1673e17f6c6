/*
 * Lets the user pick a directory from a tree or by typing, and makes it the process's current one
 * on OK. TDirList rebuilds its tree in ShowDirectory and broadcasts cmDirFocused when an entry
 * gets the focus; the dialog answers by copying that entry's path to the name line. Chdir, Revert,
 * a picked entry and OK go through TChDirDialog::Show, which brings tree and name line to the same
 * directory. The process's directory changes in Valid, after Show has accepted the new one. Paths
 * are kept in native form and converted to CP437 for display.
 */
#include "framework/chdir_dialog.h"

#include <filesystem>

#include "framework/button.h"
#include "framework/file_listing.h"
#include "framework/group.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/scroll_bar.h"
#include "framework/terminal/cp437.h"

namespace fs = std::filesystem;

namespace {

// The tree's lines, in CP437.
const std::string kLast = "\xC0\xC4";    // └─
const std::string kMiddle = "\xC3\xC4";  // ├─

}  // namespace

TDirList::TDirList(const TRect& bounds, TScrollBar* vScrollBar)
    : TListBox(bounds, 1, vScrollBar), items_(std::make_unique<TCollection>()) {
  NewList(items_.get());
}

TDirList::~TDirList() {
  // items_ is destroyed right after this body, before the base list box, so the box must let go of
  // the collection first.
  NewList(nullptr);
}

std::error_code TDirList::ShowDirectory(std::string directory) {
  DirectoryListing listing = ReadDirectory(directory, "");
  // Leaving before anything is built keeps the old tree, items_ and directory_ together.
  if (listing.Error) return listing.Error;
  auto items = std::make_unique<TCollection>();
  // Down the path: "/" then one line per component, each indented one step more.
  std::vector<std::string> path;
  // Walks up from the directory, inserting at the front so that the root side comes first:
  // "/usr/lib" gives "/usr", "/usr/lib". The loop ends at "/", so the path must be absolute.
  for (std::string at = directory; at != "/"; at = ParentDirectory(at)) path.insert(path.begin(), at);
  items->Insert(new TDirItem("/", "/"));
  std::string indent;
  for (const std::string& step : path) {
    items->Insert(new TDirItem(step, indent + kLast + Utf8ToCp437(BaseName(step))));
    indent += "  ";
  }
  // Taken before the subdirectories are added, so it is the index of the directory itself: 2 for
  // "/usr/lib", 0 for "/".
  const int focus = items->GetCount() - 1;
  std::vector<const FileEntry*> subdirectories;
  for (const FileEntry& entry : listing.Entries) {
    // The pointers refer into listing.Entries, which must stay unchanged until the lines below are
    // built.
    if (entry.IsDirectory && !entry.IsParent) subdirectories.push_back(&entry);
  }
  for (std::size_t i = 0; i < subdirectories.size(); ++i) {
    const std::string& name = subdirectories[i]->Name;
    const std::string& line = i + 1 == subdirectories.size() ? kLast : kMiddle;
    items->Insert(new TDirItem(ResolvePath(directory, name), indent + line + Utf8ToCp437(name)));
  }
  // The box gets the new collection before the move below frees the old one; otherwise it would
  // hold a dangling pointer for a moment. Moving the unique_ptr does not change the address.
  NewList(items.get());
  items_ = std::move(items);
  directory_ = std::move(directory);
  // Comes last because it broadcasts to the owner, which reads the focused entry out of items_.
  FocusItem(focus);
  return {};
}

const TDirItem* TDirList::FocusedItem() const {
  // At gives null for an index outside the collection, and the cast passes null on.
  return dynamic_cast<const TDirItem*>(items_->At(Focused));
}

std::string TDirList::GetText(int item, int maxLen) {
  const auto* entry = dynamic_cast<const TDirItem*>(items_->At(item));
  return entry == nullptr ? std::string()
                          : entry->Shown.substr(0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

void TDirList::FocusItem(int item) {
  TListBox::FocusItem(item);
  Message(Owner(), evBroadcast, cmDirFocused, this);
}

TChDirDialog::TChDirDialog(std::uint16_t options, std::uint8_t historyId)
    : TDialog(TRect(0, 0, 50, 17), "Change Directory") {
  Options |= ofCentered;
  // The name line is made first because its label and history button take a pointer to it; the
  // scroll bar precedes the tree for the same reason.
  DirName = Insert(std::make_unique<TInputLine>(TRect(3, 3, 44, 4), kNameLineLength));
  Insert(std::make_unique<TLabel>(TRect(2, 2, 18, 3), "Directory ~n~ame", DirName));
  Insert(std::make_unique<THistory>(TRect(44, 3, 47, 4), DirName, historyId));
  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(33, 6, 34, 15)));
  DirList = Insert(std::make_unique<TDirList>(TRect(3, 6, 33, 15), bar));
  Insert(std::make_unique<TLabel>(TRect(2, 5, 18, 6), "Directory ~t~ree", DirList));
  Insert(std::make_unique<TButton>(TRect(36, 6, 48, 8), "O~K~", cmOK, bfDefault));
  Insert(std::make_unique<TButton>(TRect(36, 8, 48, 10), "~C~hdir", cmChangeDir, bfNormal));
  Insert(std::make_unique<TButton>(TRect(36, 10, 48, 12), "~R~evert", cmRevert, bfNormal));
  if (options & cdHelpButton)
    Insert(std::make_unique<TButton>(TRect(36, 12, 48, 14), "Help", cmHelp, bfNormal));

  std::error_code error;
  // Kept unchanged afterwards: Revert returns to it, and Directory() falls back on it while the
  // tree shows nothing.
  original_ = fs::current_path(error).string();
  if (error) original_ = "/";
  // An unreadable start shows no tree: there is no one to tell yet.
  DirList->ShowDirectory(original_);
  DirName->SetText(Utf8ToCp437(original_));
  DirName->Select();
}

const std::string& TChDirDialog::Directory() const {
  return DirList->Directory().empty() ? original_ : DirList->Directory();
}

void TChDirDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.What == evCommand && (event.Command == cmChangeDir || event.Command == cmRevert)) {
    const std::string directory = event.Command == cmRevert ? original_ : NamedDirectory();
    // An empty name line makes Chdir do nothing, but the command is still used up.
    if (!directory.empty()) Show(directory);
    ClearEvent(event);
  } else if (event.What == evBroadcast && event.InfoPtr == DirList) {
    const TDirItem* item = DirList->FocusedItem();
    if (item == nullptr) return;
    // ShowDirectory focuses an entry too, so this broadcast also comes while the user is elsewhere
    // in the dialog; without the sfSelected test it would overwrite the name line then.
    if (event.Command == cmDirFocused && DirList->GetState(sfSelected)) {
      DirName->SetText(Utf8ToCp437(item->Path));
    } else if (event.Command == cmListItemSelected) {
      // Show frees the collection that holds item, so the path is passed by value and item must
      // not be used afterwards.
      Show(item->Path);
      ClearEvent(event);
    }
  }
}

bool TChDirDialog::Valid(std::uint16_t command) {
  if (!TDialog::Valid(command)) return false;
  if (command != cmOK) return true;
  const std::string directory = NamedDirectory();
  // Show reports an unreadable directory itself, so no second message is needed here.
  if (directory.empty() || !Show(directory)) return false;
  std::error_code error;
  // A directory can be readable and still refuse to be entered, so the change has its own check.
  // When it fails, the tree already shows the new directory.
  fs::current_path(directory, error);
  if (error) {
    MessageBox("Cannot change to " + Utf8ToCp437(directory) + ": " + error.message(), mfError | mfOKButton);
    return false;
  }
  return true;
}

std::string TChDirDialog::NamedDirectory() const {
  const std::string text = TrimmedName(DirName->Text());
  if (text.empty()) return {};
  const TDirItem* item = DirList->FocusedItem();
  // CP437 lacks many characters, so a path converted to it may not convert back. While the line
  // still matches the focused entry, that entry's native path is used instead.
  const std::string native =
      item != nullptr && Utf8ToCp437(item->Path) == text ? item->Path : Cp437ToUtf8(text);
  return ResolvePath(Directory(), native);
}

bool TChDirDialog::Show(std::string directory) {
  // ShowDirectory returns an error code, so a true condition here means failure.
  if (DirList->ShowDirectory(directory)) {
    MessageBox("Invalid directory: " + Utf8ToCp437(directory), mfError | mfOKButton);
    return false;
  }
  DirName->SetText(Utf8ToCp437(directory));
  return true;
}

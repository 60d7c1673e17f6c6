// TChDirDialog: the dialog that changes the process's current directory. It shows
// the path of a directory as a tree with the directory's subdirectories below it,
// takes a typed directory, and changes to the one chosen when it is confirmed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

#include "framework/collection.h"
#include "framework/dialog.h"
#include "framework/list_box.h"

class TInputLine;

// The commands of the dialog's Chdir and Revert buttons.
inline constexpr std::uint16_t cmChangeDir = 1005;
inline constexpr std::uint16_t cmRevert = 1006;
// Broadcast by a TDirList to its owner when its focused entry changed; information:
// the list.
inline constexpr std::uint16_t cmDirFocused = 1008;

// The buttons a directory dialog offers beyond OK, Chdir and Revert.
inline constexpr std::uint16_t cdHelpButton = 0x0001;  // "Help", cmHelp

// One line of the directory tree: a directory and the text shown for it.
class TDirItem : public TObject {
 public:
  TDirItem(std::string path, std::string shown) : Path(std::move(path)), Shown(std::move(shown)) {}

  std::string Path;   // absolute, native
  std::string Shown;  // CP437, indented with the tree's lines
};

// The tree of one directory: the root, each directory down its path, then its own
// subdirectories (sorted regardless of case, hidden ones left out).
class TDirList : public TListBox {
 public:
  TDirList(const TRect& bounds, TScrollBar* vScrollBar);
  ~TDirList() override;

  // Shows the tree of `directory` (absolute, native) and focuses it. A directory
  // that cannot be read leaves the tree as it was and gives the error. (`directory`
  // is taken by value: callers pass paths of the entries this replaces.)
  std::error_code ShowDirectory(std::string directory);
  const std::string& Directory() const { return directory_; }
  // The focused entry; null for an empty tree.
  const TDirItem* FocusedItem() const;

  std::string GetText(int item, int maxLen) override;
  // Also tells the owner (cmDirFocused).
  void FocusItem(int item) override;

 private:
  std::unique_ptr<TCollection> items_;
  std::string directory_;
};

class TChDirDialog : public TDialog {
 public:
  // A dialog titled "Change Directory", 50 x 17 and centred when inserted, on the
  // process's current directory; the name line keeps its texts in history list
  // `historyId` and has the focus. `options` may add a Help button (cdHelpButton).
  TChDirDialog(std::uint16_t options, std::uint8_t historyId);

  // The directory shown in the tree (the one the dialog started in while it shows
  // none).
  const std::string& Directory() const;

  // No data: the dialog's work is the change of directory.
  std::size_t DataSize() const override { return 0; }

  // Chdir shows the directory the name line names (relative to the one shown);
  // Revert goes back to the directory the dialog started in; moving in the tree
  // shows the focused directory in the name line, and picking an entry (a double
  // click, Space) shows its tree.
  void HandleEvent(TEvent& event) override;
  // For OK: changes the process's current directory to the one the name line
  // names. A directory that does not exist or cannot be read or entered is refused
  // with a message, and the dialog stays open.
  bool Valid(std::uint16_t command) override;

  TInputLine* DirName = nullptr;
  TDirList* DirList = nullptr;

 private:
  // The directory the name line names; empty when the line is empty.
  std::string NamedDirectory() const;
  // Shows `directory`'s tree and puts it into the name line; a directory that
  // cannot be read is refused with a message.
  bool Show(std::string directory);

  std::string original_;
};

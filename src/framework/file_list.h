// The parts of the file dialog (file_dialog.h) that show a directory: TFileList,
// the multi-column list of its entries with a case-insensitive incremental search,
// and TFileInfoPane, which shows the directory and the focused entry's details.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "framework/collection.h"
#include "framework/file_listing.h"
#include "framework/list_box.h"

// Broadcast by a TFileList to its owner when its focused entry changed; information:
// the list.
inline constexpr std::uint16_t cmFileFocused = 1007;

// One entry of a TFileList: the file system's entry and the text shown for it.
class TFileItem : public TObject {
 public:
  explicit TFileItem(FileEntry entry);

  FileEntry Entry;
  // The name in CP437, with a '/' after a directory's name.
  std::string Shown;
};

class TFileList : public TListBox {
 public:
  // An empty list on `bounds` in two columns, scrolled by `scrollBar` (a horizontal
  // bar that follows the focused entry).
  TFileList(const TRect& bounds, TScrollBar* scrollBar);
  ~TFileList() override;

  // Lists `directory` (absolute, native) through `wildcard` (ReadDirectory) and
  // focuses the first entry. A directory that cannot be read is listed empty, and
  // its error given. (Taken by value: callers pass texts this list holds.)
  std::error_code ReadDirectory(std::string directory, std::string wildcard);
  const std::string& Directory() const { return directory_; }
  const std::string& Wildcard() const { return wildcard_; }
  // The focused entry; null for an empty list.
  const TFileItem* FocusedItem() const;
  // The entry shown as `shown` (CP437, directories with their '/'); null for none.
  const TFileItem* ItemShownAs(std::string_view shown) const;

  // The entry's Shown text.
  std::string GetText(int item, int maxLen) override;
  // Also tells the owner (cmFileFocused).
  void FocusItem(int item) override;
  // Tells the owner of the focused entry (cmFileFocused) when the list is selected,
  // so the name line names what Enter will take.
  void SetState(std::uint16_t flags, bool enable) override;
  // The list box's keys and mouse, and an incremental search: characters typed
  // while the list is focused (a blank too, once a search has begun) focus the first
  // entry whose name begins with them, letters compared regardless of case;
  // Backspace takes the last one back; any other move of the focus starts afresh.
  void HandleEvent(TEvent& event) override;

 private:
  // Focuses the first entry beginning with `prefix`; false when there is none.
  bool FocusPrefix(std::string_view prefix);

  std::unique_ptr<TCollection> items_;
  std::string directory_;
  std::string wildcard_;
  std::string search_;
  bool searching_ = false;  // set while the search itself moves the focus
};

// Two rows: the directory and wildcard being listed, then the focused entry's name,
// size (or "Directory") and date and time of its last change.
class TFileInfoPane : public TView {
 public:
  TFileInfoPane(const TRect& bounds, const TFileList& list);

  void Draw() override;
  // Information pane (30) of the dialog's palette.
  const TPalette& GetPalette() const override;

 private:
  const TFileList& list_;
};

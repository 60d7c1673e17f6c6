/*
 * Keeps a directory's matching entries in a list box, finds them by typed prefix, and draws a
 * summary of the focused one. ReadDirectory swaps in a new collection and focuses its first item;
 * FocusItem and SetState broadcast cmFileFocused to the owner. HandleEvent gathers typed
 * characters in search_, and FocusPrefix sets searching_ so that FocusItem does not drop them. The
 * info pane takes the directory, wildcard and focused item from the list when it draws.
 */
#include "framework/file_list.h"

#include <ctime>

#include "framework/draw_buffer.h"
#include "framework/group.h"
#include "framework/terminal/cp437.h"
#include "framework/terminal/keys.h"

namespace {

// `text` cut to `width` cells; a longer one keeps its end after "...".
std::string KeepEnd(const std::string& text, int width) {
  if (static_cast<int>(text.size()) <= width) return text;
  if (width <= 3) return text.substr(text.size() - static_cast<std::size_t>(std::max(width, 0)));
  return "..." + text.substr(text.size() - static_cast<std::size_t>(width - 3));
}

std::string DateAndTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  // The format gives 17 characters, the width TFileInfoPane::Draw reserves.
  std::strftime(text, sizeof text, "%m/%d/%Y  %H:%M", &local);
  return text;
}

}  // namespace

TFileItem::TFileItem(FileEntry entry) : Entry(std::move(entry)) {
  Shown = Utf8ToCp437(Entry.Name);
  if (Entry.IsDirectory) Shown += '/';
}

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar)
    : TListBox(bounds, 2, scrollBar), items_(std::make_unique<TCollection>()) {
  NewList(items_.get());
}

TFileList::~TFileList() {
  // items_ is destroyed before the base class, which must not be left holding it.
  NewList(nullptr);
}

std::error_code TFileList::ReadDirectory(std::string directory, std::string wildcard) {
  DirectoryListing listing = ::ReadDirectory(directory, wildcard);
  auto items = std::make_unique<TCollection>(static_cast<int>(listing.Entries.size()));
  for (FileEntry& entry : listing.Entries) items->Insert(new TFileItem(std::move(entry)));
  // The base must switch to the new collection before the assignment below gives up the old one.
  NewList(items.get());
  items_ = std::move(items);
  directory_ = std::move(directory);
  wildcard_ = std::move(wildcard);
  search_.clear();
  // Comes last so that whoever receives the broadcast already sees the new directory, wildcard and
  // items. It is sent for an empty listing too.
  FocusItem(0);
  return listing.Error;
}

const TFileItem* TFileList::FocusedItem() const {
  return dynamic_cast<const TFileItem*>(items_->At(Focused));
}

const TFileItem* TFileList::ItemShownAs(std::string_view shown) const {
  for (int i = 0; i < items_->GetCount(); ++i) {
    const auto* item = static_cast<const TFileItem*>(items_->At(i));
    if (item->Shown == shown) return item;
  }
  return nullptr;
}

std::string TFileList::GetText(int item, int maxLen) {
  const auto* file = dynamic_cast<const TFileItem*>(items_->At(item));
  return file == nullptr ? std::string()
                         : file->Shown.substr(0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

void TFileList::FocusItem(int item) {
  TListBox::FocusItem(item);
  // A move that FocusPrefix did not make starts the prefix afresh.
  if (!searching_) search_.clear();
  Message(Owner(), evBroadcast, cmFileFocused, this);
}

void TFileList::SetState(std::uint16_t flags, bool enable) {
  TListBox::SetState(flags, enable);
  // The list can gain the focus without a change of item, so the owner is told here as well.
  if ((flags & sfSelected) != 0 && enable && Range > 0) Message(Owner(), evBroadcast, cmFileFocused, this);
}

// Searches from the top, so the first match wins wherever the focus is. Without a match the focus
// stays put.
bool TFileList::FocusPrefix(std::string_view prefix) {
  for (int i = 0; i < Range; ++i) {
    if (StartsWithIgnoringCase(static_cast<const TFileItem*>(items_->At(i))->Shown, prefix)) {
      searching_ = true;
      if (i != Focused) FocusItem(i);
      searching_ = false;
      return true;
    }
  }
  return false;
}

void TFileList::HandleEvent(TEvent& event) {
  // A space cannot start a prefix, only extend one; otherwise it goes on to the base class.
  const bool typing = event.What == evKeyDown && GetState(sfSelected) &&
                      (event.CharCode() > ' ' || (event.CharCode() == ' ' && !search_.empty())) &&
                      event.CharCode() != 0x7F;
  if (typing) {
    std::string candidate = search_ + static_cast<char>(event.CharCode());
    // With readme and report listed in that order, "re" finds readme and "rep" moves to report. A
    // further "x" matches nothing, so search_ stays "rep" and the key is still consumed.
    if (FocusPrefix(candidate)) search_ = std::move(candidate);
    ClearEvent(event);
    return;
  }
  if (event.What == evKeyDown && event.KeyCode == kbBack && GetState(sfSelected) && !search_.empty()) {
    search_.pop_back();
    if (!search_.empty()) FocusPrefix(search_);
    ClearEvent(event);
    return;
  }
  TListBox::HandleEvent(event);
}

TFileInfoPane::TFileInfoPane(const TRect& bounds, const TFileList& list) : TView(bounds), list_(list) {}

void TFileInfoPane::Draw() {
  const std::uint8_t color = MapColor(1);
  const int width = Size().X;
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', color, width);
  std::string where = list_.Directory();
  if (where.empty() || where.back() != '/') where += '/';
  buffer.MoveStr(1, KeepEnd(Utf8ToCp437(where) + list_.Wildcard(), width - 2), color);
  WriteLine(0, 0, width, 1, buffer);

  buffer.MoveChar(0, ' ', color, width);
  if (const TFileItem* item = list_.FocusedItem()) {
    constexpr int kDetailsWidth = 29;  // size (10), two blanks, date and time (17)
    // At a width of 52 the name gets columns 1 to 20, column 21 stays blank and the details start
    // at 22. A four-digit size then starts at column 28 and the date at 34.
    const int nameRoom = width - 2 - kDetailsWidth - 1;
    buffer.MoveStr(1, item->Shown.substr(0, static_cast<std::size_t>(std::max(nameRoom, 0))), color);
    const FileEntry& entry = item->Entry;
    if (entry.HasInfo) {
      std::string size = entry.IsDirectory ? "Directory" : std::to_string(entry.Size);
      const int detailsAt = width - 1 - kDetailsWidth;
      buffer.MoveStr(detailsAt + 10 - static_cast<int>(size.size()), size, color);
      buffer.MoveStr(detailsAt + 12, DateAndTime(entry.Modified), color);
    }
  }
  WriteLine(0, 1, width, 1, buffer);
  for (int row = 2; row < Size().Y; ++row) {
    buffer.MoveChar(0, ' ', color, width);
    WriteLine(0, row, width, 1, buffer);
  }
}

const TPalette& TFileInfoPane::GetPalette() const {
  return kInfoPanePalette;
}

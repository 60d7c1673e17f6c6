/*
 * Lays menu titles out on one row and starts the modal menu loop. HandleEvent decides what opens
 * the menu; Run then executes the bar through its owner and posts the chosen command as a new
 * event. Draw and GetItemRect compute the same positions separately, so a change to the spacing
 * must be made in both.
 */
#include "framework/menu_bar.h"

#include "framework/draw_buffer.h"
#include "framework/group.h"

namespace {

void PostCommand(TView& view, std::uint16_t command) {
  TEvent event;
  event.What = evCommand;
  event.Command = command;
  view.PutEvent(event);
}

}  // namespace

TMenuBar::TMenuBar(const TRect& bounds, TMenu menu)
    : TMenuView(bounds, nullptr, nullptr), menu_(std::move(menu)) {
  // The base constructor gets null because menu_ is built after it; the pointer is set once menu_
  // exists.
  Menu = &menu_;
  GrowMode = gfGrowHiX;
  Options |= ofPreProcess;
}

TRect TMenuBar::GetItemRect(int index) const {
  int x = 1;
  // Two names of 4 cells put item 1 at 1 + 4 + 2 = 7, ending before 13.
  for (int i = 0; i < index; ++i) x += CStrLen(Menu->Items[static_cast<std::size_t>(i)].Name) + 2;
  return TRect(x, 0, x + CStrLen(Menu->Items[static_cast<std::size_t>(index)].Name) + 2, 1);
}

void TMenuBar::Draw() {
  std::uint16_t normal = GetColor(0x0301);
  std::uint16_t selected = GetColor(0x0604);
  std::uint16_t disabled = GetColor(0x0202);
  std::uint16_t selectedDisabled = GetColor(0x0505);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', static_cast<std::uint8_t>(normal & 0xFF), Size().X);
  int x = 1;
  for (std::size_t i = 0; i < Menu->Items.size(); ++i) {
    const TMenuItem& item = Menu->Items[i];
    int length = CStrLen(item.Name);
    if (x + length >= Size().X) break;
    bool highlighted = static_cast<int>(i) == Current;
    std::uint16_t colors =
        item.Enabled() ? (highlighted ? selected : normal) : (highlighted ? selectedDisabled : disabled);
    buffer.MoveChar(x, ' ', static_cast<std::uint8_t>(colors & 0xFF), length + 2);
    buffer.MoveCStr(x + 1, item.Name, colors);
    x += length + 2;
  }
  WriteLine(0, 0, Size().X, 1, buffer);
}

void TMenuBar::HandleEvent(TEvent& event) {
  TMenuView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown:
      Run(event, true);
      break;
    case evKeyDown:
      // FindItem skips disabled items, so their Alt-letters fall through to the shortcut test.
      if (char letter = GetAltChar(event.KeyCode); letter != 0 && FindItem(letter) >= 0) {
        Run(event, true);
      } else if (event.KeyCode == kbF10) {
        Run(event, false);
      } else if (const TMenuItem* item = HotKey(event.KeyCode)) {
        ClearEvent(event);
        PostCommand(*this, item->Command);
      }
      break;
    case evCommand:
      if (event.Command == cmMenu) Run(event, false);
      break;
    default:
      break;
  }
}

void TMenuBar::Run(TEvent& event, bool withStart) {
  // The event must be stored before ClearEvent wipes it.
  if (withStart) SetStartEvent(event);
  ClearEvent(event);
  if (Owner() == nullptr) return;
  std::uint16_t command = Owner()->ExecView(this);
  if (command != 0 && CommandEnabled(command)) PostCommand(*this, command);
}

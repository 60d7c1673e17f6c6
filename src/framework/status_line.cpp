/*
 * Turns keys and mouse clicks into commands by rewriting the event in place, so the caller of
 * HandleEvent finds an evCommand in it. CurrentItems picks the items for the help context, and
 * drawing, hit testing and key look-up all start from it. While the button is held, pressed_ tells
 * Draw which item to highlight; it points into Defs, so Defs must not change during a press.
 */
#include "framework/status_line.h"

#include "framework/draw_buffer.h"
#include "framework/group.h"

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

const TPalette& TStatusLine::GetPalette() const {
  return kMenuPalette;
}

const std::vector<TStatusItem>* TStatusLine::CurrentItems() const {
  std::uint16_t context = Owner() != nullptr ? Owner()->GetHelpCtx() : HelpCtx;
  // The first match wins, so a definition with a narrow range must stand before a wider one that
  // includes it.
  for (const TStatusDef& def : Defs) {
    if (context >= def.Min && context <= def.Max) return &def.Items;
  }
  return nullptr;
}

const TStatusItem* TStatusLine::ItemAt(TPoint global) const {
  const std::vector<TStatusItem>* items = CurrentItems();
  if (items == nullptr || !MouseInView(global)) return nullptr;
  int mouse = MakeLocal(global).X;
  int x = 0;
  for (const TStatusItem& item : *items) {
    if (item.Text.empty()) continue;
    // The two blanks must agree with the step in Draw: a shown length of 7 at column 0 covers
    // columns 0 to 8, and the next item starts at 9.
    int width = CStrLen(item.Text) + 2;
    if (mouse >= x && mouse < x + width) return &item;
    x += width;
  }
  return nullptr;
}

void TStatusLine::Draw() {
  std::uint16_t normal = GetColor(0x0301);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', static_cast<std::uint8_t>(normal & 0xFF), Size().X);
  if (const std::vector<TStatusItem>* items = CurrentItems()) {
    int x = 0;
    for (const TStatusItem& item : *items) {
      if (item.Text.empty()) continue;
      int length = CStrLen(item.Text);
      // Only the trailing blank may fall off the row: at x 70 in 80 columns a length of 9 fits, 10
      // does not.
      if (x + length >= Size().X) break;
      bool enabled = CommandEnabled(item.Command);
      // The low byte colours the text and the high byte the shortcut; equal bytes, as in 0x0202,
      // keep a disabled item's key from standing out.
      std::uint16_t colors =
          &item == pressed_ ? GetColor(enabled ? 0x0604 : 0x0505) : (enabled ? normal : GetColor(0x0202));
      buffer.MoveChar(x, ' ', static_cast<std::uint8_t>(colors & 0xFF), length + 2);
      buffer.MoveCStr(x + 1, item.Text, colors);
      x += length + 2;
    }
  }
  WriteLine(0, 0, Size().X, 1, buffer);
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  const TStatusItem* chosen = nullptr;
  if (event.What == evMouseDown) {
    do {
      const TStatusItem* item = ItemAt(event.Where);
      if (item != pressed_) {
        pressed_ = item;
        DrawView();
      }
    } while (MouseEvent(event, evMouseMove));
    pressed_ = nullptr;
    chosen = ItemAt(event.Where);
    DrawView();
    ClearEvent(event);
  } else if (event.What == evKeyDown) {
    if (const std::vector<TStatusItem>* items = CurrentItems()) {
      for (const TStatusItem& item : *items) {
        // A disabled item is passed over, so a later item with the same key can still act.
        if (item.KeyCode == event.KeyCode && CommandEnabled(item.Command)) {
          chosen = &item;
          break;
        }
      }
    }
  }
  if (chosen == nullptr || !CommandEnabled(chosen->Command)) return;
  event.What = evCommand;
  event.Command = chosen->Command;
  event.InfoPtr = nullptr;
}

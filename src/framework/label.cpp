/*
 * Draws a one-row caption whose colours follow the focus state of its linked view, and sends both
 * clicks and shortcut keys through FocusLink.
 */
#include "framework/label.h"

#include "framework/draw_buffer.h"
#include "framework/group.h"
#include "framework/hot_key.h"

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TView(bounds), Text(text), Link(link) {
  Options |= ofPreProcess | ofPostProcess;
}

void TLabel::Draw() {
  // The link's focus is read anew at every draw; the label keeps no copy of it.
  bool light = Link != nullptr && Link->GetState(sfFocused);
  std::uint16_t colors = GetColor(light ? 0x0402 : 0x0301);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', static_cast<std::uint8_t>(colors), Size().X);
  buffer.MoveCStr(1, Text, colors);
  if (light && AppPalette == PaletteMode::kMonochrome) buffer.PutChar(0, '>');
  WriteLine(0, 0, Size().X, 1, buffer);
}

const TPalette& TLabel::GetPalette() const {
  return kLabelPalette;
}

void TLabel::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    FocusLink(event);
  } else if (event.What == evKeyDown &&
             IsHotKey(event, Text, Owner() != nullptr && Owner()->Phase == DispatchPhase::kPostProcess)) {
    FocusLink(event);
  }
}

void TLabel::FocusLink(TEvent& event) {
  if (Link != nullptr && (Link->Options & ofSelectable) && !Link->GetState(sfDisabled)) Link->Focus();
  // The event is consumed even when the link is null, disabled or not selectable, so a click or
  // shortcut that reached the label goes no further.
  ClearEvent(event);
}

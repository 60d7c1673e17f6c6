/*
 * Packs the editor's text into a fixed-size record and back, and lets the two tab keys pass the
 * editor by.
 */
#include "framework/memo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/terminal/keys.h"

TMemo::TMemo(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
             int bufSize)
    : TEditor(bounds, hScrollBar, vScrollBar, indicator, std::min(bufSize, kMaxBufSize)) {}

std::size_t TMemo::DataSize() const {
  return sizeof(std::uint16_t) + static_cast<std::size_t>(BufSize());
}

void TMemo::GetData(void* record) {
  auto* bytes = static_cast<unsigned char*>(record);
  auto length = static_cast<std::uint16_t>(BufLen());
  std::memcpy(bytes, &length, sizeof length);
  bytes += sizeof length;
  std::string text = Text();
  std::memcpy(bytes, text.data(), text.size());
  // The record always has its full size, so the unused capacity is zeroed: 5 characters in a
  // capacity of 100 leave 95 zeros. The text must not exceed BufSize(), or the unsigned
  // subtraction would wrap.
  std::memset(bytes + text.size(), 0, static_cast<std::size_t>(BufSize()) - text.size());
}

void TMemo::SetData(const void* record) {
  const auto* bytes = static_cast<const unsigned char*>(record);
  std::uint16_t length = 0;
  std::memcpy(&length, bytes, sizeof length);
  int kept = std::min<int>(length, BufSize());
  SetText(
      std::string_view(reinterpret_cast<const char*>(bytes + sizeof length), static_cast<std::size_t>(kept)));
}

void TMemo::HandleEvent(TEvent& event) {
  // Returning without clearing the event leaves it for the other handlers.
  if (event.What == evKeyDown && (event.KeyCode == kbTab || event.KeyCode == kbShiftTab)) return;
  TEditor::HandleEvent(event);
}

const TPalette& TMemo::GetPalette() const {
  return kMemoPalette;
}

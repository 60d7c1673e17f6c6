// Random byte streams through the terminal input decoder and the mouse timing, in
// random pieces at random times: no crash, no hang, nothing held beyond one
// sequence, and every event well formed.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "framework/terminal/input_decoder.h"
#include "framework/terminal/keys.h"
#include "framework/terminal/mouse_timing.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckEvent(const TEvent& event) {
  if (event.What == evKeyDown) {
    std::uint8_t ch = event.CharCode();
    if (ch >= 0x20 && ch != 0x7F) Check(event.ScanCode() != 0);  // printable keys carry a scan code
  } else {
    Check((event.What & evMouse) != 0);
    Check(event.Where.X >= 0 && event.Where.Y >= 0);
  }
}

}  // namespace

// Layout of an input: byte 0 chooses the options (bit 0: not UTF-8, bit 1: a terminal
// key table); then pieces, each a header byte (low 4 bits: length - 1, high 4 bits:
// milliseconds to wait before it, times 10) followed by that many bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  DecoderOptions options;
  options.Utf8 = (data[0] & 1) == 0;
  if (data[0] & 2) options.Sequences = {{"\x1b[[A", kbF1, 0}, {"\x1b[[B", kbF2, 0}, {"\x1bOw", kbHome, 0}};
  TInputDecoder decoder(options);
  TMouseTiming mouse;
  std::vector<TEvent> events;
  Millis now{0};
  std::size_t position = 1;
  while (position < size) {
    std::uint8_t header = data[position++];
    std::size_t length = (header & 0x0F) + 1u;
    now += Millis((header >> 4) * 10);
    decoder.Expire(now, events);
    std::string_view piece(reinterpret_cast<const char*>(data + position), std::min(length, size - position));
    position += piece.size();
    std::size_t before = events.size();
    std::size_t held = decoder.Held();
    decoder.Feed(piece, now, events);
    Check(events.size() - before <= piece.size() + held);  // at most one event per byte
    Check(decoder.Held() <= TInputDecoder::kMaxSequence);
    for (TEvent& event : events) {
      CheckEvent(event);
      mouse.Process(event, now);
    }
    events.clear();
    int repeats = 0;
    while (mouse.Poll(now)) Check(++repeats == 1);  // never a burst
  }
  decoder.Expire(now + Millis(1000), events);
  Check(decoder.Held() == 0);
  for (const TEvent& event : events) CheckEvent(event);
  return 0;
}

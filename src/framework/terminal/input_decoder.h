// TInputDecoder: turns the bytes a terminal sends (typed text in UTF-8, control
// keys, CSI/SS3 escape sequences, SGR and X10 mouse reports) into key events and raw
// mouse events. It depends only on the bytes and the times they arrived, so it is
// tested and fuzzed without a terminal; CursesTerminal feeds it what it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/terminal/clock.h"
#include "framework/terminal/event.h"

// A key sequence a particular terminal sends (from its terminfo entry), matched
// before the built-in xterm-style table.
struct KeySequence {
  std::string Bytes;  // starts with ESC and has at least two bytes
  std::uint16_t KeyCode = 0;
  std::uint16_t ShiftState = 0;
};

struct DecoderOptions {
  // Text arrives in UTF-8; otherwise each byte 0x80-0xFF is the ISO 8859-1 character.
  bool Utf8 = true;
  // How long the beginning of an escape sequence waits for its rest. A lone ESC
  // becomes the Esc key once this has passed with nothing after it.
  Millis EscapeDelay{50};
  std::vector<KeySequence> Sequences;
};

class TInputDecoder {
 public:
  // An unfinished sequence longer than this is dropped as garbage, which bounds
  // what the decoder holds between reads.
  static constexpr std::size_t kMaxSequence = 64;

  TInputDecoder();
  explicit TInputDecoder(DecoderOptions options);

  // Decodes `bytes`, read at time `now`, appending the events to `out`: evKeyDown
  // events with PC key codes, and evMouseDown/evMouseUp/evMouseMove/evMouseWheel
  // with 0-based positions (an X10 release, which names no button, has Buttons 0).
  // The beginning of a sequence at the end of `bytes` is kept for the next call.
  // Bytes that form nothing known are dropped; a typed character without a CP437
  // form, or one whose CP437 form is a control byte, gives no event.
  void Feed(std::string_view bytes, Millis now, std::vector<TEvent>& out);

  // Once the escape delay has passed since the last byte (now >= Deadline()),
  // decodes what is held as complete: ESC alone is Esc, ESC '[' and ESC 'O' are
  // Alt-[ and Alt-O, any other unfinished sequence is dropped. Does nothing before.
  void Expire(Millis now, std::vector<TEvent>& out);

  // When held bytes are due for Expire; nothing when none are held.
  std::optional<Millis> Deadline() const;

  // How many bytes are held for the next call (never more than kMaxSequence).
  std::size_t Held() const { return held_.size(); }

 private:
  void Decode(bool complete, std::vector<TEvent>& out);
  std::size_t DecodeOne(std::string_view bytes, bool complete, std::vector<TEvent>& out) const;
  std::size_t DecodeEscape(std::string_view bytes, bool complete, std::vector<TEvent>& out) const;
  std::size_t DecodeCsi(std::string_view bytes, bool complete, std::vector<TEvent>& out) const;
  std::size_t DecodeSs3(std::string_view bytes, bool complete, std::vector<TEvent>& out) const;
  std::size_t DecodeText(std::string_view bytes, bool complete, bool alt, std::vector<TEvent>& out) const;

  DecoderOptions options_;
  std::string held_;
  Millis lastByte_{0};
};

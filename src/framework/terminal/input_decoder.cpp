#include "framework/terminal/input_decoder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/terminal/cp437.h"
#include "framework/terminal/keys.h"

namespace {

constexpr char kEscape = 0x1B;

// Keys that escape sequences name, with their codes unmodified, with Shift, with
// Ctrl and with Alt (Alt wins over Ctrl, Ctrl over Shift; ShiftState tells the rest).
enum SpecialKey {
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kSpecialKeyCount
};

struct SpecialCodes {
  std::uint16_t Plain, Shift, Ctrl, Alt;
};

constexpr SpecialCodes kSpecialCodes[kSpecialKeyCount] = {
    {kbUp, kbUp, kbCtrlUp, kbAltUp},          {kbDown, kbDown, kbCtrlDown, kbAltDown},
    {kbLeft, kbLeft, kbCtrlLeft, kbAltLeft},  {kbRight, kbRight, kbCtrlRight, kbAltRight},
    {kbHome, kbHome, kbCtrlHome, kbAltHome},  {kbEnd, kbEnd, kbCtrlEnd, kbAltEnd},
    {kbPgUp, kbPgUp, kbCtrlPgUp, kbAltPgUp},  {kbPgDn, kbPgDn, kbCtrlPgDn, kbAltPgDn},
    {kbIns, kbShiftIns, kbCtrlIns, kbAltIns}, {kbDel, kbShiftDel, kbCtrlDel, kbAltDel},
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},     {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},     {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},     {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},     {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},     {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11}, {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
};

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
std::uint16_t ShiftStateOf(int modifier) {
  if (modifier < 2) return 0;
  int bits = modifier - 1;
  std::uint16_t state = 0;
  if (bits & 1) state |= kbLeftShift;
  if (bits & (2 | 8)) state |= kbAltShift;
  if (bits & 4) state |= kbCtrlShift;
  return state;
}

TEvent SpecialKeyEvent(SpecialKey key, int modifier) {
  std::uint16_t state = ShiftStateOf(modifier);
  const SpecialCodes& codes = kSpecialCodes[key];
  std::uint16_t code = (state & kbAltShift)    ? codes.Alt
                       : (state & kbCtrlShift) ? codes.Ctrl
                       : (state & kbShift)     ? codes.Shift
                                               : codes.Plain;
  return MakeKeyEvent(code, state);
}

// The key of a single byte below 0x80: control keys by the PC convention (Enter for
// both CR and LF, Backspace for both DEL and BS), printable characters with their
// scan code. With `alt` (the byte came right after ESC) the Alt form of the key.
TEvent ByteKeyEvent(std::uint8_t byte, bool alt) {
  std::uint16_t code;
  std::uint16_t state = 0;
  switch (byte) {
    case 0x08:
    case 0x7F:
      code = alt ? kbAltBack : kbBack;
      break;
    case 0x09:
      code = alt ? kbAltTab : kbTab;
      break;
    case 0x0A:
    case 0x0D:
      code = alt ? kbAltEnter : kbEnter;
      break;
    case 0x1B:
      code = kbEsc;
      break;
    case 0x00:
      code = 0x0300, state = kbCtrlShift;
      break;  // Ctrl-@ (Ctrl-Space)
    case 0x1C:
      code = 0x2B1C, state = kbCtrlShift;
      break;  // Ctrl-backslash
    case 0x1D:
      code = 0x1B1D, state = kbCtrlShift;
      break;  // Ctrl-]
    case 0x1E:
      code = 0x071E, state = kbCtrlShift;
      break;  // Ctrl-^
    case 0x1F:
      code = 0x0C1F, state = kbCtrlShift;
      break;  // Ctrl-_
    default:
      if (byte < 0x20) {  // Ctrl-A .. Ctrl-Z: the letter's scan code with the control character
        code = static_cast<std::uint16_t>(ScanCodeOf(static_cast<std::uint8_t>('@' + byte)) << 8 | byte);
        state = kbCtrlShift;
      } else {
        code = alt ? GetAltCode(static_cast<char>(byte)) : CharKeyCode(byte);
      }
  }
  if (alt) state |= kbAltShift;
  return MakeKeyEvent(code, state);
}

// A typed character given as a code point: its CP437 byte with a scan code, or
// nothing when it has no CP437 form or that form is a control byte.
std::optional<TEvent> CharacterEvent(char32_t codePoint, bool alt) {
  if (codePoint < 0x80) return ByteKeyEvent(static_cast<std::uint8_t>(codePoint), alt);
  std::optional<std::uint8_t> byte = UnicodeToCp437(codePoint);
  if (!byte || *byte < 0x20 || *byte == 0x7F) return std::nullopt;
  return MakeKeyEvent(CharKeyCode(*byte), alt ? kbAltShift : 0);
}

// Up to four numeric parameters of a CSI sequence; missing ones are 0.
struct CsiParameters {
  std::array<int, 4> Values{};
  int Count = 0;
  bool Valid = true;  // false when a parameter holds something other than digits
};

CsiParameters ParseParameters(std::string_view text) {
  CsiParameters parameters;
  if (text.empty()) return parameters;
  parameters.Count = 1;
  for (char ch : text) {
    if (ch == ';') {
      if (parameters.Count == static_cast<int>(parameters.Values.size())) break;
      ++parameters.Count;
    } else if (ch >= '0' && ch <= '9') {
      int& value = parameters.Values[parameters.Count - 1];
      value = std::min(value * 10 + (ch - '0'), 0xFFFF);
    } else {
      parameters.Valid = false;
    }
  }
  return parameters;
}

// The mouse button of the two low bits of a report's button byte (3 = none).
std::uint8_t ButtonOf(int code) {
  switch (code & 3) {
    case 0:
      return mbLeftButton;
    case 1:
      return mbMiddleButton;
    case 2:
      return mbRightButton;
    default:
      return 0;
  }
}

std::uint16_t MouseShiftState(int code) {
  std::uint16_t state = 0;
  if (code & 4) state |= kbLeftShift;
  if (code & 8) state |= kbAltShift;
  if (code & 16) state |= kbCtrlShift;
  return state;
}

// One mouse report: button byte `code` (SGR/X10 layout), 0-based position, and
// whether it is a release (SGR 'm'; X10 says so with button 3).
void EmitMouse(int code, TPoint where, bool release, std::vector<TEvent>& out) {
  if (code & 128) return;  // buttons 8-11: not ours
  where.X = std::max(where.X, 0);
  where.Y = std::max(where.Y, 0);
  std::uint8_t button = ButtonOf(code);
  std::uint16_t state = MouseShiftState(code);
  if (code & 64) {
    if (release || (code & 3) > 1) return;  // horizontal wheels are not used
    TEvent event = MakeMouseEvent(evMouseWheel, where, 0, state);
    event.Wheel = (code & 3) == 0 ? mwUp : mwDown;
    out.push_back(event);
  } else if (code & 32) {
    out.push_back(MakeMouseEvent(evMouseMove, where, button, state));
  } else if (release) {
    out.push_back(MakeMouseEvent(evMouseUp, where, button, state));
  } else if (button != 0) {
    out.push_back(MakeMouseEvent(evMouseDown, where, button, state));
  }
}

// Number of bytes of a UTF-8 sequence with lead byte `lead`; 0 for a byte that
// cannot start one.
std::size_t Utf8Length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

TInputDecoder::TInputDecoder() : TInputDecoder(DecoderOptions{}) {}

TInputDecoder::TInputDecoder(DecoderOptions options) : options_(std::move(options)) {
  std::erase_if(options_.Sequences, [](const KeySequence& sequence) {
    return sequence.Bytes.size() < 2 || sequence.Bytes[0] != kEscape || sequence.Bytes.size() > kMaxSequence;
  });
}

void TInputDecoder::Feed(std::string_view bytes, Millis now, std::vector<TEvent>& out) {
  if (bytes.empty()) return;
  Expire(now, out);  // what waited past the delay does not join the new bytes
  held_.append(bytes);
  lastByte_ = now;
  Decode(false, out);
}

void TInputDecoder::Expire(Millis now, std::vector<TEvent>& out) {
  if (!held_.empty() && now >= lastByte_ + options_.EscapeDelay) Decode(true, out);
}

std::optional<Millis> TInputDecoder::Deadline() const {
  if (held_.empty()) return std::nullopt;
  return lastByte_ + options_.EscapeDelay;
}

void TInputDecoder::Decode(bool complete, std::vector<TEvent>& out) {
  std::size_t position = 0;
  while (position < held_.size()) {
    std::size_t used = DecodeOne(std::string_view(held_).substr(position), complete, out);
    if (used == 0) break;
    position += used;
  }
  held_.erase(0, position);
}

// Each Decode* returns how many bytes it used (at least 1), or 0 when `bytes` holds
// only the beginning of an item and more may follow (never when `complete`).
std::size_t TInputDecoder::DecodeOne(std::string_view bytes, bool complete, std::vector<TEvent>& out) const {
  if (bytes[0] == kEscape) return DecodeEscape(bytes, complete, out);
  return DecodeText(bytes, complete, false, out);
}

std::size_t TInputDecoder::DecodeEscape(std::string_view bytes, bool complete,
                                        std::vector<TEvent>& out) const {
  if (bytes.size() == 1) {
    if (!complete) return 0;
    out.push_back(MakeKeyEvent(kbEsc));
    return 1;
  }
  bool mayGrow = false;
  for (const KeySequence& sequence : options_.Sequences) {
    if (bytes.starts_with(sequence.Bytes)) {
      out.push_back(MakeKeyEvent(sequence.KeyCode, sequence.ShiftState));
      return sequence.Bytes.size();
    }
    if (std::string_view(sequence.Bytes).starts_with(bytes)) mayGrow = true;
  }
  if (mayGrow && !complete) return 0;
  switch (bytes[1]) {
    case '[':
      return DecodeCsi(bytes, complete, out);
    case 'O':
      return DecodeSs3(bytes, complete, out);
    case kEscape:  // a second ESC starts afresh: two Esc presses, not Alt-Esc
      out.push_back(MakeKeyEvent(kbEsc));
      return 1;
    default: {
      std::size_t used = DecodeText(bytes.substr(1), complete, true, out);
      return used == 0 ? 0 : used + 1;
    }
  }
}

std::size_t TInputDecoder::DecodeCsi(std::string_view bytes, bool complete, std::vector<TEvent>& out) const {
  // X10 mouse report: ESC [ M and three bytes (button + 32, column + 33, row + 33).
  if (bytes.size() >= 3 && bytes[2] == 'M') {
    if (bytes.size() < 6) return complete ? bytes.size() : 0;
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    int code = at(3) - 32;
    if (code >= 0) EmitMouse(code, {at(4) - 33, at(5) - 33}, (code & 3) == 3 && !(code & 96), out);
    return 6;
  }
  std::size_t end = 2;
  while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F) ++end;
  std::size_t parametersEnd = end;
  while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F) ++end;
  if (end == bytes.size()) {
    if (bytes.size() >= kMaxSequence) return bytes.size();
    if (!complete) return 0;
    if (bytes.size() == 2) out.push_back(MakeKeyEvent(GetAltCode('['), kbAltShift));
    return bytes.size();
  }
  char final = bytes[end];
  if (final < 0x40 || final > 0x7E) {  // not a sequence after all
    if (end == 2) {
      out.push_back(MakeKeyEvent(GetAltCode('['), kbAltShift));
      return 2;
    }
    return end;
  }
  std::string_view parameterText = bytes.substr(2, parametersEnd - 2);
  if (parametersEnd != end) return end + 1;  // intermediates: nothing we know
  if (!parameterText.empty() && parameterText[0] == '<') {
    CsiParameters report = ParseParameters(parameterText.substr(1));
    if ((final == 'M' || final == 'm') && report.Valid && report.Count == 3) {
      EmitMouse(report.Values[0], {report.Values[1] - 1, report.Values[2] - 1}, final == 'm', out);
    }
    return end + 1;
  }
  CsiParameters parameters = ParseParameters(parameterText);
  if (!parameters.Valid) return end + 1;
  int modifier = parameters.Values[1];
  switch (final) {
    case 'A':
      out.push_back(SpecialKeyEvent(kUp, modifier));
      break;
    case 'B':
      out.push_back(SpecialKeyEvent(kDown, modifier));
      break;
    case 'C':
      out.push_back(SpecialKeyEvent(kRight, modifier));
      break;
    case 'D':
      out.push_back(SpecialKeyEvent(kLeft, modifier));
      break;
    case 'H':
      out.push_back(SpecialKeyEvent(kHome, modifier));
      break;
    case 'F':
      out.push_back(SpecialKeyEvent(kEnd, modifier));
      break;
    case 'P':
      out.push_back(SpecialKeyEvent(kF1, modifier));
      break;
    case 'Q':
      out.push_back(SpecialKeyEvent(kF2, modifier));
      break;
    case 'R':
      out.push_back(SpecialKeyEvent(kF3, modifier));
      break;
    case 'S':
      out.push_back(SpecialKeyEvent(kF4, modifier));
      break;
    case 'Z':
      out.push_back(MakeKeyEvent(kbShiftTab, kbLeftShift));
      break;
    case '~': {
      // CSI n ~ : the VT220 numbering of the editing and function keys.
      static constexpr std::pair<int, SpecialKey> kTildeKeys[] = {
          {1, kHome}, {2, kIns}, {3, kDel}, {4, kEnd},  {5, kPgUp}, {6, kPgDn}, {7, kHome},
          {8, kEnd},  {11, kF1}, {12, kF2}, {13, kF3},  {14, kF4},  {15, kF5},  {17, kF6},
          {18, kF7},  {19, kF8}, {20, kF9}, {21, kF10}, {23, kF11}, {24, kF12}};
      for (const auto& [number, key] : kTildeKeys) {
        if (number == parameters.Values[0]) out.push_back(SpecialKeyEvent(key, modifier));
      }
      break;
    }
    default:
      break;  // focus reports, answers to queries we never make, ...
  }
  return end + 1;
}

std::size_t TInputDecoder::DecodeSs3(std::string_view bytes, bool complete, std::vector<TEvent>& out) const {
  // ESC O [modifier] final. Anything else after ESC O was Alt-O and what follows.
  std::size_t end = 2;
  while (end < bytes.size() && end < 4 && bytes[end] >= '0' && bytes[end] <= '9') ++end;
  if (end == bytes.size() && !complete) return 0;
  auto altO = [&] {
    out.push_back(MakeKeyEvent(kbAltO, kbAltShift));
    return std::size_t{2};
  };
  if (end == bytes.size()) return altO();
  int modifier = 0;
  for (std::size_t i = 2; i < end; ++i) modifier = modifier * 10 + (bytes[i] - '0');
  static constexpr std::pair<char, SpecialKey> kSs3Keys[] = {
      {'A', kUp},  {'B', kDown}, {'C', kRight}, {'D', kLeft}, {'H', kHome},
      {'F', kEnd}, {'P', kF1},   {'Q', kF2},    {'R', kF3},   {'S', kF4}};
  char final = bytes[end];
  for (const auto& [letter, key] : kSs3Keys) {
    if (letter == final) {
      out.push_back(SpecialKeyEvent(key, modifier));
      return end + 1;
    }
  }
  // The application keypad: Enter and the characters of its grey keys and digits.
  static constexpr std::string_view kKeypadFinals = "Mjkmlnopqrstuvwxy";
  static constexpr std::string_view kKeypadChars = "\r*+-,./0123456789";
  std::size_t keypad = kKeypadFinals.find(final);
  if (keypad == std::string_view::npos || end != 2) return altO();
  out.push_back(ByteKeyEvent(static_cast<std::uint8_t>(kKeypadChars[keypad]), false));
  return 3;
}

std::size_t TInputDecoder::DecodeText(std::string_view bytes, bool complete, bool alt,
                                      std::vector<TEvent>& out) const {
  auto lead = static_cast<std::uint8_t>(bytes[0]);
  auto emit = [&](char32_t codePoint) {
    if (std::optional<TEvent> event = CharacterEvent(codePoint, alt)) out.push_back(*event);
  };
  if (lead < 0x80 || !options_.Utf8) {
    emit(lead);
    return 1;
  }
  std::size_t length = Utf8Length(lead);
  if (length == 0) return 1;  // a stray continuation or an impossible lead byte
  std::size_t available = std::min(length, bytes.size());
  for (std::size_t i = 1; i < available; ++i) {
    if (!IsContinuation(static_cast<std::uint8_t>(bytes[i]))) return i;  // broken: drop what came so far
  }
  if (available < length) return complete ? available : 0;
  char32_t codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) codePoint = codePoint << 6 | (bytes[i] & 0x3F);
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  bool valid = codePoint >= kSmallest[length] && codePoint <= 0x10FFFF &&
               !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
  if (valid) emit(codePoint);
  return length;
}

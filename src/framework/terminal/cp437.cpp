#include "framework/terminal/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// CP437 -> Unicode screen glyphs. 0x20-0xFF agree with the standard cp437 codec
// (apart from 0x7F, the house); 0x01-0x1F are the PC symbols of those positions.
constexpr char32_t kCp437[256] = {
    /* 0x00 */ 0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    /* 0x08 */ 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    /* 0x10 */ 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    /* 0x18 */ 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    /* 0x20 */ 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    /* 0x28 */ 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    /* 0x30 */ 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    /* 0x38 */ 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    /* 0x40 */ 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    /* 0x48 */ 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    /* 0x50 */ 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    /* 0x58 */ 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    /* 0x60 */ 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    /* 0x68 */ 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    /* 0x70 */ 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    /* 0x78 */ 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    /* 0x80 */ 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    /* 0x88 */ 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    /* 0x90 */ 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    /* 0x98 */ 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    /* 0xA0 */ 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    /* 0xA8 */ 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    /* 0xB0 */ 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    /* 0xB8 */ 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    /* 0xC0 */ 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    /* 0xC8 */ 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    /* 0xD0 */ 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    /* 0xD8 */ 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    /* 0xE0 */ 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    /* 0xE8 */ 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    /* 0xF0 */ 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    /* 0xF8 */ 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// ASCII stand-ins for 0x00-0x1F (0x7F, the house, is '^').
constexpr char kAsciiLow[] = " oO*****#o#mfdd*><|!PS_|^v><L-^v";
// ASCII stand-ins for 0x80-0xFF, sixteen a line.
constexpr char kAsciiHigh[] =
    "CueaaaaceeeiiiAA"   // 0x80
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--%%!{}"   // 0xA0 (one half and one quarter as %; « » apart from < >)
    ".:#|++++++|+++++"   // 0xB0
    "++++-++++++++=++"   // 0xC0
    "+++++++++++#####"   // 0xD0
    "aBGpSsutFTOd8fen"   // 0xE0
    "=~><()/~o..vn2# ";  // 0xF0 (± apart from + and -)

static_assert(sizeof kAsciiLow == 32 + 1 && sizeof kAsciiHigh == 128 + 1);

// CP437 bytes and the alternate-character-set letters that draw them: the corners,
// tees, crossings and lines of every box (single, double and mixed), the arrows and
// triangles, the shades and blocks, and a few symbols.
constexpr std::pair<std::uint8_t, char> kAcsGlyphs[] = {
    {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},  // top left
    {0xBF, 'k'}, {0xBB, 'k'}, {0xB8, 'k'}, {0xB7, 'k'},  // top right
    {0xC0, 'm'}, {0xC8, 'm'}, {0xD4, 'm'}, {0xD3, 'm'},  // bottom left
    {0xD9, 'j'}, {0xBC, 'j'}, {0xBE, 'j'}, {0xBD, 'j'},  // bottom right
    {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},  // tee pointing right
    {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},  // tee pointing left
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'},  // tee pointing up
    {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'},  // tee pointing down
    {0xC5, 'n'}, {0xCE, 'n'}, {0xD8, 'n'}, {0xD7, 'n'},  // crossing
    {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'},  // lines
    {0x18, '-'}, {0x1E, '-'}, {0x19, '.'}, {0x1F, '.'},  // up, down
    {0x1A, '+'}, {0x10, '+'}, {0x1B, ','}, {0x11, ','},  // right, left
    {0xB0, 'h'}, {0xB1, 'a'}, {0xDB, '0'}, {0xFE, '0'},  // shades and blocks
    {0xF1, 'g'}, {0xF8, 'f'}, {0xF9, '~'}, {0xFA, '~'},  // plus-minus, degree, dots
    {0xF3, 'y'}, {0xF2, 'z'}, {0xE3, '{'}, {0x9C, '}'},  // less/greater or equal, pi, pound
    {0x04, '`'},                                         // diamond
};

// (code point, byte) pairs of the non-ASCII glyphs, sorted by code point, for the
// reverse look-up.
using ReverseTable = std::array<std::pair<char32_t, std::uint8_t>, 256>;

ReverseTable BuildReverseTable() {
  ReverseTable table{};
  for (int ch = 0; ch < 256; ++ch) table[ch] = {kCp437[ch], static_cast<std::uint8_t>(ch)};
  // 0x00 shares U+0020 with the space; the space must win.
  table[0] = {kCp437[0x20], 0x20};
  std::sort(table.begin(), table.end());
  return table;
}

// The number of bytes of a UTF-8 sequence with lead byte `lead`; 0 for a byte that
// cannot start one.
std::size_t Utf8SequenceLength(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t ch) {
  return kCp437[ch];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  static const ReverseTable table = BuildReverseTable();
  auto found = std::lower_bound(table.begin(), table.end(), std::pair<char32_t, std::uint8_t>{codePoint, 0});
  if (found == table.end() || found->first != codePoint) return std::nullopt;
  return found->second;
}

char Cp437ToAscii(std::uint8_t ch) {
  if (ch < 0x20) return kAsciiLow[ch];
  if (ch == 0x7F) return '^';
  if (ch < 0x80) return static_cast<char>(ch);
  return kAsciiHigh[ch - 0x80];
}

char Cp437ToAcs(std::uint8_t ch) {
  for (auto [byte, letter] : kAcsGlyphs) {
    if (byte == ch) return letter;
  }
  return 0;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | codePoint >> 6);
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | codePoint >> 12);
    out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | codePoint >> 18);
    out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(ch)));
  return out;
}

bool NextUtf8(std::string_view text, std::size_t& at, char32_t& codePoint) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  if (lead < 0x80) {
    codePoint = lead;
    ++at;
    return true;
  }
  const std::size_t length = Utf8SequenceLength(lead);
  codePoint = lead & (0x7F >> length);
  std::size_t used = 1;
  while (length != 0 && used < length && at + used < text.size() &&
         (static_cast<std::uint8_t>(text[at + used]) & 0xC0) == 0x80) {
    codePoint = codePoint << 6 | (text[at + used] & 0x3F);
    ++used;
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool valid = length != 0 && used == length && codePoint >= kSmallest[length] &&
                     codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
  at += valid ? used : 1;
  return valid;
}

std::string Utf8ToCp437(std::string_view text, char replacement, bool* exact) {
  std::string out;
  out.reserve(text.size());
  bool replaced = false;
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t codePoint = 0;
    const bool valid = NextUtf8(text, i, codePoint);
    std::optional<std::uint8_t> byte;
    if (valid && codePoint < 0x80) {
      if (codePoint >= 0x20 && codePoint != 0x7F) byte = static_cast<std::uint8_t>(codePoint);
    } else if (valid) {
      byte = UnicodeToCp437(codePoint);
    }
    if (byte) {
      out += static_cast<char>(*byte);
    } else {
      out += replacement;
      replaced = true;
    }
  }
  if (exact) *exact = !replaced;
  return out;
}

#include "framework/terminal/cp437.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(Cp437, GlyphsAreThePcSymbolsNeverControlCharacters) {
  const std::pair<std::uint8_t, char32_t> glyphs[] = {
      {0x00, 0x0020}, {0x01, 0x263A}, {0x03, 0x2665}, {0x10, 0x25BA}, {0x11, 0x25C4}, {0x18, 0x2191},
      {0x19, 0x2193}, {0x7F, 0x2302}, {0x82, 0x00E9}, {0xB0, 0x2591}, {0xB3, 0x2502}, {0xC4, 0x2500},
      {0xC9, 0x2554}, {0xCD, 0x2550}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xFE, 0x25A0}, {0xFF, 0x00A0}};
  for (auto [byte, glyph] : glyphs) EXPECT_EQ(Cp437ToUnicode(byte), glyph) << int(byte);
  for (int byte = 0; byte < 256; ++byte) {
    char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(glyph >= 0x20 && !(glyph >= 0x7F && glyph < 0xA0))
        << "byte " << byte << " is a control character";
  }
}

// The reference table beside this test, written apart from the program's own: each
// row "/* 0xNN */" followed by the glyphs of bytes NN to NN + 7, as "0xHHHH,".
std::vector<char32_t> ReferenceGlyphs() {
  std::ifstream in(std::string(QUAF_SOURCE_DIR) + "/tests/framework/terminal/cp437_reference.txt");
  std::vector<char32_t> glyphs(256, 0);
  std::size_t found = 0;
  for (std::string line; std::getline(in, line);) {
    std::size_t row = line.find("/* 0x");
    if (row == std::string::npos) continue;
    std::size_t byte = std::stoul(line.substr(row + 5, 2), nullptr, 16);
    for (std::size_t at = line.find("0x", row + 5); at != std::string::npos; at = line.find("0x", at + 2)) {
      glyphs.at(byte++) = static_cast<char32_t>(std::stoul(line.substr(at + 2, 4), nullptr, 16));
      ++found;
    }
  }
  EXPECT_EQ(found, 256u) << "the reference table is incomplete";
  return glyphs;
}

TEST(Cp437, EveryGlyphIsTheReferenceOne) {
  const std::vector<char32_t> reference = ReferenceGlyphs();
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(byte)), reference[static_cast<std::size_t>(byte)])
        << "byte " << byte;
}

TEST(Cp437, EveryGlyphMapsBackToItsByte) {
  std::set<char32_t> glyphs;
  for (int byte = 1; byte < 256; ++byte) {
    char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    glyphs.insert(glyph);
    EXPECT_EQ(UnicodeToCp437(glyph), std::optional<std::uint8_t>(byte)) << "byte " << byte;
  }
  EXPECT_EQ(glyphs.size(), 255u);  // no two bytes share a glyph
  EXPECT_EQ(UnicodeToCp437(U' '), std::optional<std::uint8_t>(0x20));
  EXPECT_EQ(UnicodeToCp437(U'\u20ac'), std::nullopt);  // the euro sign is not in CP437
  EXPECT_EQ(UnicodeToCp437(U'\u0001'), std::nullopt);
}

TEST(Cp437, AsciiLookIsPrintableAndKeepsLinesReadable) {
  for (int byte = 0; byte < 256; ++byte) {
    char ascii = Cp437ToAscii(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << "byte " << byte;
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(ascii, byte);
    }
  }
  const std::string box = "\xC9\xCD\xBB\xBA\xC8\xBC\xDA\xC4\xBF\xB3\xC0\xD9\xC5\x10\x11\x18\x19\x82\x8E\xB1";
  std::string look;
  for (char ch : box) look += Cp437ToAscii(static_cast<std::uint8_t>(ch));
  EXPECT_EQ(look, "+=+|+++-+|+++><^veA:");
}

TEST(Cp437, TheAlternateCharacterSetDrawsLinesArrowsShadesAndSymbols) {
  const std::pair<std::string_view, std::string_view> glyphs[] = {
      {"\xDA\xC4\xBF\xB3\xC0\xD9\xC3\xB4\xC2\xC1\xC5", "lqkxmjtuwvn"},  // single lines
      {"\xC9\xCD\xBB\xBA\xC8\xBC\xCC\xB9\xCB\xCA\xCE", "lqkxmjtuwvn"},  // double ones, as single
      {"\xD5\xD6\xB8\xB7\xD4\xD3\xBE\xBD\xC6\xC7\xB5\xB6", "llkkmmjjttuu"},
      {"\xD1\xD2\xCF\xD0\xD8\xD7", "wwvvnn"},
      {"\x18\x19\x1A\x1B\x1E\x1F\x10\x11", "-.+,-.+,"},  // arrows and triangles
      {"\xB0\xB1\xDB\xFE", "ha00"},
      {"\xF1\xF8\xF9\xFA\xF3\xF2\xE3\x9C\x04", "gf~~yz{}`"},
  };
  for (auto [bytes, letters] : glyphs) {
    std::string drawn;
    for (char ch : bytes) drawn += Cp437ToAcs(static_cast<std::uint8_t>(ch));
    EXPECT_EQ(drawn, letters);
  }
  for (char plain : std::string_view("Aa0 +-<>\x82\xB2\xDC\x01\xAE")) {
    EXPECT_EQ(Cp437ToAcs(static_cast<std::uint8_t>(plain)), 0) << int(static_cast<std::uint8_t>(plain));
  }
}

// Glyphs that share a screen must not look alike, whichever of them a terminal's
// alternate character set draws and whichever fall back to ASCII: the calendar's
// year and month steps, the calculator's keys, the monochrome button marks.
TEST(Cp437, StandInsOfGlyphsThatShareAScreenStayDistinct) {
  const std::string_view groups[] = {
      "\xAE\x11\x10\xAF",  // « ◄ ► »
      "\xF1+-*/%=.C\x1B"
      "0123456789",        // ± + - ... ← and the digits
      "\xAF\xAE\x1A\x1B",  // » « → ←
      "\x18\x12",          // the zoom and unzoom icons ↑ ↕
  };
  for (std::string_view group : groups) {
    for (bool alternate : {false, true}) {
      std::set<std::string> looks;
      for (char ch : group) {
        const auto byte = static_cast<std::uint8_t>(ch);
        const char letter = alternate ? Cp437ToAcs(byte) : 0;
        looks.insert(letter != 0 ? std::string("acs ") + letter : std::string(1, Cp437ToAscii(byte)));
      }
      EXPECT_EQ(looks.size(), group.size())
          << Cp437ToUtf8(group) << (alternate ? " with" : " without") << " the alternate set";
    }
  }
}

TEST(Cp437, ConvertsTextToUtf8) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB Bi\x8Ar \x01"), "╔═╗ Bièr ☺");
  std::string out;
  AppendUtf8(out, U'\U0001F37A');
  AppendUtf8(out, char32_t{0xD800});  // a surrogate cannot be written
  EXPECT_EQ(out, "\U0001F37A\uFFFD");
}

TEST(Cp437, ConvertsUtf8TextBackReplacingWhatItCannotHold) {
  struct Case {
    std::string_view Utf8;
    std::string_view Cp437;
    bool Exact;
  };
  const Case cases[] = {
      {"Bi\u00e8r \u2554\u2550\u2557 \u263a", "Bi\x8Ar \xC9\xCD\xBB \x01", true},
      {"", "", true},
      {"a\u20acb", "a?b", false},          // the euro sign is not in CP437
      {"tab\there", "tab?here", false},    // control characters never enter a text
      {"\xC3(x", "?(x", false},            // a lead byte without its continuation
      {"\xE2\x95", "??", false},           // a sequence cut short at the end
      {"\xC0\xAF", "??", false},           // an overlong form
      {"\xED\xA0\x80", "???", false},      // a surrogate
      {"\xF0\x9F\x8D\xBA!", "?!", false},  // a character beyond CP437, kept as one
  };
  for (const Case& c : cases) {
    bool exact = !c.Exact;
    EXPECT_EQ(Utf8ToCp437(c.Utf8, '?', &exact), c.Cp437) << c.Utf8;
    EXPECT_EQ(exact, c.Exact) << c.Utf8;
  }
  for (int byte = 1; byte < 256; ++byte) {  // 0x00 is drawn as a blank and comes back as one
    std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << "byte " << byte;
  }
}

}  // namespace

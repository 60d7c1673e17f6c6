/*
 * Feeds terminal bytes to a TInputDecoder and compares the resulting events, written out by
 * Describe, with expected texts. Feed appends finished events to a list and holds back an
 * unfinished sequence, which Expire or a later Feed resolves once its deadline is reached. The
 * time is handed in with each call, so the tests run without waiting and can hit a deadline to the
 * millisecond. The cases cover known sequences, timing, broken input, the limit on held bytes and
 * the conversion of typed text to CP437.
 */
#include "framework/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_support.h"
#include "framework/terminal/cp437.h"
#include "framework/terminal/keys.h"

namespace {

using Texts = std::vector<std::string>;

// Bytes is a std::string rather than a C string because input may contain a zero byte, as
// Ctrl-Space does. An empty Expected means that the input must produce no event.
struct Case {
  const char* Name;
  std::string Bytes;
  Texts Expected;
};

// Every key and mouse report that tmux 3.3a and XTerm 379 were measured to send,
// and what the program must see for it.
const std::vector<Case> kSequences = {
    {"F1", "\x1bOP", {"key 3B00"}},
    {"F2", "\x1bOQ", {"key 3C00"}},
    {"F3", "\x1bOR", {"key 3D00"}},
    {"F4", "\x1bOS", {"key 3E00"}},
    {"F5", "\x1b[15~", {"key 3F00"}},
    {"F6", "\x1b[17~", {"key 4000"}},
    {"F7", "\x1b[18~", {"key 4100"}},
    {"F8", "\x1b[19~", {"key 4200"}},
    {"F9", "\x1b[20~", {"key 4300"}},
    {"F10", "\x1b[21~", {"key 4400"}},
    {"F11", "\x1b[23~", {"key 8500"}},
    {"F12", "\x1b[24~", {"key 8600"}},
    {"Shift-F1", "\x1b[1;2P", {"key 5400 shift"}},
    {"Shift-F6", "\x1b[17;2~", {"key 5900 shift"}},
    {"Ctrl-F1", "\x1b[1;5P", {"key 5E00 ctrl"}},
    {"Ctrl-F5", "\x1b[15;5~", {"key 6200 ctrl"}},
    {"Alt-F1", "\x1b[1;3P", {"key 6800 alt"}},
    {"Alt-F3", "\x1b[1;3R", {"key 6A00 alt"}},
    {"Alt-F10", "\x1b[21;3~", {"key 7100 alt"}},
    {"Shift-F10", "\x1b[21;2~", {"key 5D00 shift"}},
    {"Ctrl-F10", "\x1b[21;5~", {"key 6700 ctrl"}},
    {"Up", "\x1bOA", {"key 4800"}},
    {"Down", "\x1bOB", {"key 5000"}},
    {"Left", "\x1bOD", {"key 4B00"}},
    {"Right", "\x1bOC", {"key 4D00"}},
    {"Up (cursor mode)", "\x1b[A", {"key 4800"}},
    {"Home (tmux)", "\x1b[1~", {"key 4700"}},
    {"End (tmux)", "\x1b[4~", {"key 4F00"}},
    {"Home (XTerm)", "\x1bOH", {"key 4700"}},
    {"End (XTerm)", "\x1bOF", {"key 4F00"}},
    {"Home (rxvt)", "\x1b[7~", {"key 4700"}},
    {"PgUp", "\x1b[5~", {"key 4900"}},
    {"PgDn", "\x1b[6~", {"key 5100"}},
    {"Ins", "\x1b[2~", {"key 5200"}},
    {"Del", "\x1b[3~", {"key 5300"}},
    {"Shift-Del", "\x1b[3;2~", {"key 0700 shift"}},
    {"Ctrl-Ins", "\x1b[2;5~", {"key 0400 ctrl"}},
    {"Shift-Ins", "\x1b[2;2~", {"key 0500 shift"}},
    {"Ctrl-Del", "\x1b[3;5~", {"key 0600 ctrl"}},
    {"Shift-Up", "\x1b[1;2A", {"key 4800 shift"}},
    {"Ctrl-Up", "\x1b[1;5A", {"key 8D00 ctrl"}},
    {"Ctrl-Left", "\x1b[1;5D", {"key 7300 ctrl"}},
    {"Ctrl-Right", "\x1b[1;5C", {"key 7400 ctrl"}},
    {"Ctrl-Home", "\x1b[1;5H", {"key 7700 ctrl"}},
    {"Ctrl-End", "\x1b[1;5F", {"key 7500 ctrl"}},
    {"Ctrl-PgUp", "\x1b[5;5~", {"key 8400 ctrl"}},
    {"Ctrl-PgDn", "\x1b[6;5~", {"key 7600 ctrl"}},
    {"Alt-Up", "\x1b[1;3A", {"key 9800 alt"}},
    {"Ctrl-Shift-Left", "\x1b[1;6D", {"key 7300 shift ctrl"}},
    {"Tab", "\t", {"key 0F09"}},
    {"Shift-Tab", "\x1b[Z", {"key 0F00 shift"}},
    {"Enter (CR)", "\r", {"key 1C0D"}},
    {"Enter (LF, Ctrl-J)", "\n", {"key 1C0D"}},
    {"Keypad Enter", "\x1bOM", {"key 1C0D"}},
    {"Keypad +", "\x1bOk", {"key 0D2B"}},
    {"Keypad -", "\x1bOm", {"key 0C2D"}},
    {"Keypad *", "\x1bOj", {"key 092A"}},
    {"Backspace", "\x7f", {"key 0E08"}},
    {"Ctrl-H", "\x08", {"key 0E08"}},
    {"Space", " ", {"key 3920"}},
    {"Ctrl-Space", std::string(1, '\0'), {"key 0300 ctrl"}},
    {"Ctrl-A", "\x01", {"key 1E01 ctrl"}},
    {"Ctrl-C", "\x03", {"key 2E03 ctrl"}},
    {"Ctrl-Q", "\x11", {"key 1011 ctrl"}},
    {"Ctrl-S", "\x13", {"key 1F13 ctrl"}},
    {"Ctrl-Z", "\x1a", {"key 2C1A ctrl"}},
    {"Ctrl-backslash", "\x1c", {"key 2B1C ctrl"}},
    {"Ctrl-]", "\x1d", {"key 1B1D ctrl"}},
    {"Alt-Enter", "\x1b\r", {"key 1C00 alt"}},
    {"Alt-N", "\x1bn", {"key 3100 alt"}},
    {"Alt-T", "\x1bt", {"key 1400 alt"}},
    {"Alt-L", "\x1bl", {"key 2600 alt"}},
    {"Alt-P", "\x1bp", {"key 1900 alt"}},
    {"Alt-X", "\x1bx", {"key 2D00 alt"}},
    {"Alt-Shift-N", "\x1bN", {"key 3100 alt"}},
    {"Alt-1",
     "\x1b"
     "1",
     {"key 7800 alt"}},
    {"Alt-5",
     "\x1b"
     "5",
     {"key 7C00 alt"}},
    {"Alt-9",
     "\x1b"
     "9",
     {"key 8000 alt"}},
    {"Alt-0",
     "\x1b"
     "0",
     {"key 8100 alt"}},
    {"Alt-Backspace", "\x1b\x7f", {"key 0E00 alt"}},
    {"Alt-Ctrl-A", "\x1b\x01", {"key 1E01 ctrl alt"}},
    {"a", "a", {"key 1E61"}},
    {"Z", "Z", {"key 2C5A"}},
    {"e acute", "\xc3\xa9", {"key 5682"}},
    {"Alt-e acute", "\x1b\xc3\xa9", {"key 5682 alt"}},
    {"left press", "\x1b[<0;10;5M", {"down 9,4 b1"}},
    {"left release", "\x1b[<0;10;5m", {"up 9,4 b1"}},
    {"right press", "\x1b[<2;20;6M", {"down 19,5 b2"}},
    {"right release", "\x1b[<2;20;6m", {"up 19,5 b2"}},
    {"drag", "\x1b[<32;11;5M", {"move 10,4 b1"}},
    {"wheel up", "\x1b[<64;5;5M", {"wheel 4,4 up"}},
    {"wheel down", "\x1b[<65;5;5M", {"wheel 4,4 down"}},
    {"Shift press", "\x1b[<4;1;1M", {"down 0,0 b1 shift"}},
    {"Ctrl press", "\x1b[<16;1;1M", {"down 0,0 b1 ctrl"}},
    {"Alt press", "\x1b[<8;1;1M", {"down 0,0 b1 alt"}},
    {"press beyond column 223", "\x1b[<0;200;60M", {"down 199,59 b1"}},
    {"X10 left press", "\x1b[M\x20\x2a\x25", {"down 9,4 b1"}},
    {"X10 release", "\x1b[M\x23\x2a\x25", {"up 9,4 b0"}},
    {"X10 right press", "\x1b[M\x22\x2a\x25", {"down 9,4 b2"}},
    {"X10 drag", "\x1b[M\x40\x2b\x25", {"move 10,4 b1"}},
    {"X10 wheel up", "\x1b[M\x60\x25\x25", {"wheel 4,4 up"}},
    {"X10 wheel down", "\x1b[M\x61\x25\x25", {"wheel 4,4 down"}},
};

// The clock stands at 0 and Expire is not called, so only sequences that are complete in
// themselves give events. A lone ESC would stay held, which is why it has tests of its own and no
// place in kSequences.
Texts DecodeAll(TInputDecoder& decoder, const std::string& bytes, bool byteByByte) {
  std::vector<TEvent> events;
  if (byteByByte) {
    // The decoder keeps its state between these calls, so the split must not change the result:
    // ESC, O and P fed singly still make one F1.
    for (char byte : bytes) decoder.Feed(std::string(1, byte), Millis(0), events);
  } else {
    decoder.Feed(bytes, Millis(0), events);
  }
  return Describe(events);
}

TEST(InputDecoder, DecodesEveryMeasuredSequenceWholeAndByteByByte) {
  for (const Case& sequence : kSequences) {
    TInputDecoder whole;
    EXPECT_EQ(DecodeAll(whole, sequence.Bytes, false), sequence.Expected) << sequence.Name;
    // Nothing may stay behind after a complete sequence, or the next input would be read as its
    // continuation.
    EXPECT_EQ(whole.Held(), 0u) << sequence.Name;
    // A second decoder, so that nothing left from the first run can influence this one.
    TInputDecoder split;
    EXPECT_EQ(DecodeAll(split, sequence.Bytes, true), sequence.Expected)
        << sequence.Name << " (byte by byte)";
  }
}

// With no separators between the sequences, the decoder has to find each end by itself. One byte
// too many or too few would also spoil the key that follows.
TEST(InputDecoder, DecodesTheWholeTableInOneRead) {
  std::string bytes;
  Texts expected;
  for (const Case& sequence : kSequences) {
    bytes += sequence.Bytes;
    expected.insert(expected.end(), sequence.Expected.begin(), sequence.Expected.end());
  }
  TInputDecoder decoder;
  EXPECT_EQ(DecodeAll(decoder, bytes, false), expected);
}

TEST(InputDecoder, TerminalSequencesComeBeforeTheBuiltInOnes) {
  DecoderOptions options;
  // The plain "x" is there to show that a sequence not starting with ESC cannot take over a typed
  // letter.
  options.Sequences = {{"\x1b[[A", kbF1, 0}, {"\x1b[[E", kbF5, 0}, {"x", kbF9, 0}};  // "x" is refused
  TInputDecoder decoder(options);
  std::vector<TEvent> events;
  // These three bytes begin both of the sequences given in the options, so they must be held
  // rather than given up as an unknown key.
  decoder.Feed("\x1b[[", Millis(0), events);
  EXPECT_TRUE(events.empty());  // may still become one of the terminal's keys
  // The A completes the held bytes to F1, and the next sequence is F5. The x then arrives as the
  // letter, not as F9, and the last sequence shows that the built-in Up key still works beside the
  // added ones.
  decoder.Feed("A\x1b[[Ex\x1b[A", Millis(1), events);
  EXPECT_EQ(Describe(events), (Texts{"key 3B00", "key 3F00", "key 2D78", "key 4800"}));
}

TEST(InputDecoder, EscAloneAnswersAfterTheDelay) {
  TInputDecoder decoder;
  std::vector<TEvent> events;
  decoder.Feed("\x1b", Millis(1000), events);
  EXPECT_TRUE(events.empty());
  ASSERT_TRUE(decoder.Deadline().has_value());
  // The delay is 50 milliseconds, counted from the time given to Feed: 1000 plus 50.
  EXPECT_EQ(*decoder.Deadline(), Millis(1050));
  // One millisecond early must change nothing; the deadline itself, 1050, already counts as
  // reached.
  decoder.Expire(Millis(1049), events);
  EXPECT_TRUE(events.empty());
  decoder.Expire(Millis(1050), events);
  EXPECT_EQ(Describe(events), (Texts{"key 011B"}));
  // Once Esc is delivered nothing is pending, so there must be no deadline left to wait for.
  EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(InputDecoder, TimingDecidesBetweenAltAndTwoKeys) {
  struct Timed {
    const char* Name;
    Millis Gap;
    Texts Expected;
  };
  // The limit lies between 49 and 50. At 49 the n still joins the ESC as Alt-N; at 50 the ESC has
  // become a key of its own before the n is looked at.
  const Timed cases[] = {
      {"ESC then n at once is Alt-N", Millis(0), {"key 3100 alt"}},
      {"ESC then n within the delay is Alt-N", Millis(49), {"key 3100 alt"}},
      {"ESC then n after the delay is Esc and n", Millis(50), {"key 011B", "key 316E"}},
  };
  for (const Timed& timed : cases) {
    TInputDecoder decoder;
    std::vector<TEvent> events;
    decoder.Feed("\x1b", Millis(0), events);
    // Expire is not called here, so Feed itself has to settle an overdue ESC before it reads the
    // new bytes.
    decoder.Feed("n", timed.Gap, events);
    EXPECT_EQ(Describe(events), timed.Expected) << timed.Name;
  }
  // The three parts span 60 milliseconds, more than the delay, but no gap is longer than 30. The
  // deadline therefore has to move on with each part instead of counting from the first byte.
  TInputDecoder decoder;  // a sequence split by a short pause is still one key
  std::vector<TEvent> events;
  decoder.Feed("\x1b[", Millis(0), events);
  decoder.Feed("1;5", Millis(30), events);
  decoder.Feed("P", Millis(60), events);
  EXPECT_EQ(Describe(events), (Texts{"key 5E00 ctrl"}));
}

TEST(InputDecoder, UnfinishedSequencesResolveAtTheDeadline) {
  // Two bytes that could also be typed, such as ESC [, fall back to the Alt key. Anything longer
  // or cut within a character is dropped whole, so that its pieces do not appear as typed text; in
  // the case of ESC and half a character the ESC goes with it.
  const Case cases[] = {
      {"ESC [ is Alt-[", "\x1b[", {"key 1A00 alt"}},
      {"ESC O is Alt-O", "\x1bO", {"key 1800 alt"}},
      {"ESC ESC is two Esc presses, not Alt-Esc", "\x1b\x1b", {"key 011B", "key 011B"}},
      {"half a CSI sequence is dropped", "\x1b[1;5", {}},
      {"half an X10 report is dropped", "\x1b[M\x20", {}},
      {"half a UTF-8 character is dropped", "\xe2\x95", {}},
      {"ESC and half a UTF-8 character are dropped", "\x1b\xc3", {}},
      {"text before an unfinished part is not held back", "ab\x1b", {"key 1E61", "key 3062", "key 011B"}},
  };
  for (const Case& unfinished : cases) {
    TInputDecoder decoder;
    std::vector<TEvent> events;
    decoder.Feed(unfinished.Bytes, Millis(0), events);
    // Time 100 is well past the 50 millisecond delay, so a single call must settle all that is
    // held. In the ESC ESC case this gives both keys.
    decoder.Expire(Millis(100), events);
    EXPECT_EQ(Describe(events), unfinished.Expected) << unfinished.Name;
    EXPECT_EQ(decoder.Held(), 0u) << unfinished.Name;
  }
}

TEST(InputDecoder, DropsGarbageAndGoesOn) {
  // Most cases end in x, which must arrive as a plain letter (key 2D78) to show that decoding
  // resumes right after the bad part. Where ESC [ is cut off by another ESC, the first two bytes
  // become Alt-[ and the second ESC joins the x as Alt-X. Reported positions count from 1, so 10;5
  // elsewhere means 9,4, and a position of 0 is held at 0 instead of becoming -1.
  const Case cases[] = {
      {"unknown CSI key", "\x1b[99~x", {"key 2D78"}},
      {"focus report", "\x1b[I\x1b[Ox", {"key 2D78"}},
      {"CSI with intermediates", "\x1b[1 qx", {"key 2D78"}},
      {"private CSI", "\x1b[?1;2cx", {"key 2D78"}},
      {"control byte inside CSI", "\x1b[1;\x01", {"key 1E01 ctrl"}},
      {"ESC [ then ESC", "\x1b[\x1bx", {"key 1A00 alt", "key 2D00 alt"}},
      {"ESC O then an unknown final", "\x1bOz", {"key 1800 alt", "key 2C7A"}},
      {"SGR report with two numbers", "\x1b[<0;1Mx", {"key 2D78"}},
      {"SGR report with a sub-parameter", "\x1b[<0;1:2;1Mx", {"key 2D78"}},
      {"SGR extra buttons", "\x1b[<128;1;1Mx", {"key 2D78"}},
      {"SGR horizontal wheel", "\x1b[<66;1;1Mx", {"key 2D78"}},
      {"SGR release of no button", "\x1b[<3;1;1m", {"up 0,0 b0"}},
      {"SGR position 0 stays on screen", "\x1b[<0;0;0M", {"down 0,0 b1"}},
      {"overlong UTF-8",
       "\xc0\xaf"
       "x",
       {"key 2D78"}},
      {"UTF-8 surrogate", "\xed\xa0\x80x", {"key 2D78"}},
      {"lone continuation bytes", "\x80\xbfx", {"key 2D78"}},
      {"broken UTF-8 sequence", "\xe2\x95x", {"key 2D78"}},
      {"code point above U+10FFFF", "\xf4\x90\x80\x80x", {"key 2D78"}},
      {"huge CSI parameter", "\x1b[99999999999;5~x", {"key 2D78"}},
  };
  for (const Case& garbage : cases) {
    TInputDecoder decoder;
    std::vector<TEvent> events;
    // All cases must be settled by this one call, since no time passes and Expire is not used.
    decoder.Feed(garbage.Bytes, Millis(0), events);
    EXPECT_EQ(Describe(events), garbage.Expected) << garbage.Name;
  }
}

TEST(InputDecoder, NeverHoldsMoreThanOneSequence) {
  TInputDecoder decoder;
  std::vector<TEvent> events;
  decoder.Feed("\x1b[", Millis(0), events);
  // Digits and semicolons are valid parameters, so this sequence could go on for 2000 bytes
  // without ending. The decoder has to give it up at some point to keep within kMaxSequence.
  for (int i = 0; i < 1000; ++i) {
    decoder.Feed("1;", Millis(0), events);
    // An ASSERT, so that a broken limit stops the test at once instead of failing again in each
    // remaining round.
    ASSERT_LE(decoder.Held(), TInputDecoder::kMaxSequence);
  }
  decoder.Feed("x", Millis(0), events);
  // Were the sequence still open, x would be taken as its final byte and vanish. Only the last
  // event is compared, which leaves open what the abandoned bytes themselves turn into.
  EXPECT_EQ(Describe(events).back(), "key 2D78");
}

TEST(InputDecoder, TypedTextBecomesCp437WithScanCodes) {
  // Every character that CP437 can hold as text arrives as that byte with a scan code.
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    // Byte 0x7F is left out because its glyph, the house U+2302, must give no event; it is among
    // the characters tested below.
    if (byte == 0x7F) continue;
    std::string utf8;
    // The byte goes out as its Unicode glyph in UTF-8 and has to come back unchanged: 0x82 becomes
    // U+00E9, is sent as C3 A9, and arrives as key 5682.
    AppendUtf8(utf8, Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    TInputDecoder decoder;
    std::vector<TEvent> events;
    decoder.Feed(utf8, Millis(0), events);
    ASSERT_EQ(events.size(), 1u) << "byte " << byte;
    EXPECT_EQ(events[0].CharCode(), byte);
    // The scan code must be set even for characters without an obvious key of their own; e acute
    // gets 0x56.
    EXPECT_NE(events[0].ScanCode(), 0) << "byte " << byte;
  }
  // Glyphs whose CP437 byte is a control code, and characters CP437 lacks, give nothing.
  for (const char* text :
       {"\u263a", "\u2665", "\u25ba", "\u2191", "\u2302", "\u20ac", "\U0001F37A", "\u0085"}) {
    TInputDecoder decoder;
    std::vector<TEvent> events;
    decoder.Feed(text, Millis(0), events);
    EXPECT_TRUE(events.empty()) << text;
  }
}

TEST(InputDecoder, WithoutUtf8HighBytesAreLatin1) {
  DecoderOptions options;
  // In UTF-8 the byte 0xE9 would open a three-byte character and be held for the rest; with the
  // option off it is a whole character.
  options.Utf8 = false;
  TInputDecoder decoder(options);
  std::vector<TEvent> events;
  decoder.Feed("\xe9\xa4\x1b\xe9", Millis(0), events);  // e acute, currency sign (not in CP437), Alt-e acute
  // Four bytes give two events: the currency sign disappears without a substitute, and the ESC
  // after it still combines with the high byte that follows.
  EXPECT_EQ(Describe(events), (Texts{"key 5682", "key 5682 alt"}));
}

}  // namespace

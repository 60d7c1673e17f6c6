/*
 * Checks the binary help file format from both ends: topics are encoded to bytes, then read back
 * through a stream, either intact or after a change. A two-topic fixture goes through
 * EncodeHelpFile, and byte offsets worked out by hand let the damage cases hit one chosen field in
 * the result. The reader reports bad input through its status and then holds no topics, while a
 * signature of the wrong length or a value too big for its field throws. A change to the fixture's
 * texts or to the record layout must be carried into the offset constants, or the damage lands in
 * the wrong field.
 */
#include "framework/help_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// The signature of this program's help files.
constexpr std::string_view kSignature{"TESTHLP\x1A", 8};

// Two topics: 1 "One" with a paragraph referring to topic 2, and 2 "Two" with a line.
HelpTopics TwoTopics() {
  // The cross-reference is {start, length, target topic}: characters 4 to 6 of "See Two here" are
  // "Two", leading to topic 2. The text's 12 characters are counted again in kRefOne.
  return {{1, {"One", {{HelpBlockKind::kParagraph, "See Two here", {{4, 3, 2}}}}}},
          {2, {"Two", {{HelpBlockKind::kLine, " x", {}}}}}};
}

// Where the parts of EncodeHelpFile(TwoTopics(), kSignature) lie.
constexpr std::size_t kTable = 16;                  // entry of topic 1; topic 2's at 26
// Each table entry takes 10 bytes: the context in 2, the record's offset at +2 and its length at
// +6. Two entries after the 16-byte header put this record at 36.
constexpr std::size_t kTopicOne = kTable + 2 * 10;  // its record
// Skips the title's length byte, the three letters of "One" and the 16-bit block count: 36 + 6 =
// 42.
constexpr std::size_t kBlockOne = kTopicOne + 1 + 3 + 2;
// Skips the block's kind byte, its 16-bit text length, the 12 characters and the 16-bit
// cross-reference count: 42 + 17 = 59.
constexpr std::size_t kRefOne = kBlockOne + 1 + 2 + 12 + 2;
// One cross-reference is three 16-bit fields, start, length and target, so topic 2's record begins
// at 65.
constexpr std::size_t kTopicTwo = kRefOne + 6;

// Overwrites two bytes in place, low byte first as the format stores them. Both must already
// exist, since the string is not grown.
void Put16(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// The stream is gone once this returns, so the tests rely on the constructor having read what the
// file object later hands out.
THelpFile Read(const std::string& bytes) {
  std::istringstream stream(bytes);
  return THelpFile(stream, kSignature);
}

TEST(HelpFile, ReadsBackWhatWasEncoded) {
  const HelpTopics topics = TwoTopics();
  const std::string bytes = EncodeHelpFile(topics, kSignature);
  ASSERT_EQ(bytes.substr(0, 8), kSignature);
  ASSERT_EQ(bytes[kTopicTwo], 3);  // the fixture's offsets are right
  THelpFile file = Read(bytes);
  ASSERT_EQ(file.Status(), HelpFileStatus::kOk);
  EXPECT_EQ(file.Topics(), topics);
  ASSERT_NE(file.GetTopic(2), nullptr);
  EXPECT_EQ(file.GetTopic(2)->Title, "Two");
  EXPECT_EQ(file.GetTopic(3), nullptr);
}

// No topics is a valid state, distinct from a stream of no bytes, which counts as damaged below.
TEST(HelpFile, AFileWithoutTopicsIsConsistent) {
  THelpFile file = Read(EncodeHelpFile({}, kSignature));
  EXPECT_EQ(file.Status(), HelpFileStatus::kOk);
  EXPECT_TRUE(file.Topics().empty());
}

// A stream that could not be opened gives kUnreadable, so callers can tell an absent file from a
// damaged one.
TEST(HelpFile, AMissingFileIsUnreadable) {
  std::ifstream stream("/nonexistent/QUAFHELP.HLP", std::ios::binary);
  THelpFile file(stream, kSignature);
  EXPECT_EQ(file.Status(), HelpFileStatus::kUnreadable);
  EXPECT_EQ(file.GetTopic(1), nullptr);
}

TEST(HelpFile, AnyInconsistencyMakesTheFileDamaged) {
  struct Case {
    const char* Name;
    // Changes the encoded bytes in place and may also alter their number.
    std::function<void(std::string&)> Damage;
  };
  // Each entry breaks one rule of the format. With three topics claimed, the table would end at 16
  // + 30 = 46, inside the record at 36. A reference starting at 10 with length 3 ends at 13, past
  // the 12 characters of its text. Offsets and lengths are patched in their low 16 bits, which is
  // enough for a file this small.
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"signature", [](std::string& b) { b[0] = 'X'; }},
      {"version", [](std::string& b) { Put16(b, 8, 2); }},
      {"truncated", [](std::string& b) { b.pop_back(); }},
      {"trailing bytes", [](std::string& b) { b += '\0'; }},
      {"size field", [](std::string& b) { Put16(b, 12, static_cast<std::uint16_t>(b.size() + 1)); }},
      {"more topics than the table holds", [](std::string& b) { Put16(b, 10, 3); }},
      {"contexts out of order", [](std::string& b) { Put16(b, kTable + 10, 1); }},
      {"a record inside the table", [](std::string& b) { Put16(b, kTable + 2, kTable); }},
      {"records overlapping", [](std::string& b) { Put16(b, kTable + 12, kTopicTwo - 1); }},
      {"a record past the end", [](std::string& b) { Put16(b, kTable + 16, 0x7000); }},
      {"a record shorter than its content",
       [](std::string& b) { Put16(b, kTable + 6, kTopicTwo - kTopicOne - 1); }},
      {"a block kind", [](std::string& b) { b[kBlockOne] = 3; }},
      {"a text longer than its record", [](std::string& b) { Put16(b, kBlockOne + 1, 40); }},
      {"an empty cross-reference", [](std::string& b) { Put16(b, kRefOne + 2, 0); }},
      {"a cross-reference past its text", [](std::string& b) { Put16(b, kRefOne, 10); }},
      {"a cross-reference to a missing topic", [](std::string& b) { Put16(b, kRefOne + 4, 9); }},
  };
  const std::string good = EncodeHelpFile(TwoTopics(), kSignature);
  // Every case starts from a fresh copy of the good bytes, so damage does not add up and a failure
  // points to the one named change.
  for (const Case& c : cases) {
    std::string bytes = good;
    c.Damage(bytes);
    THelpFile file = Read(bytes);
    EXPECT_EQ(file.Status(), HelpFileStatus::kDamaged) << c.Name;
    EXPECT_TRUE(file.Topics().empty()) << c.Name;
  }
}

// The signature is a parameter of both the encoder and the reader, and the two must agree. A
// well-formed file with a different signature is reported as damaged, not as an error of the
// caller.
TEST(HelpFile, TheSignatureIsTheProgramsOwn) {
  const std::string bytes = EncodeHelpFile(TwoTopics(), "OTHERHLP");
  EXPECT_EQ(bytes.substr(0, 8), "OTHERHLP");
  std::istringstream stream(bytes);
  EXPECT_EQ(THelpFile(stream, "OTHERHLP").Status(), HelpFileStatus::kOk);
  EXPECT_EQ(Read(bytes).Status(), HelpFileStatus::kDamaged) << "another program's help file";
  // One signature of seven characters and one of nine: a length other than eight is a caller's
  // mistake and throws in both directions.
  for (std::string_view wrong : {std::string_view("QUAFHLP"), std::string_view("TESTHLP\x1A!")}) {
    std::istringstream again(bytes);
    EXPECT_THROW(THelpFile(again, wrong), std::invalid_argument) << wrong;
    EXPECT_THROW(EncodeHelpFile(TwoTopics(), wrong), std::invalid_argument) << wrong;
  }
}

// The encoder writes the references as given; the order is checked on reading. {4, 3} covers
// characters 4 to 6, so a second one starting at 5 overlaps it, and one starting at 0 comes too
// late. The same pair sorted by start is accepted.
TEST(HelpFile, CrossReferencesMustBeInOrderWithoutOverlapping) {
  HelpTopics topics = TwoTopics();
  topics[1].Blocks[0].CrossRefs = {{4, 3, 2}, {5, 2, 1}};
  EXPECT_EQ(Read(EncodeHelpFile(topics, kSignature)).Status(), HelpFileStatus::kDamaged);
  topics[1].Blocks[0].CrossRefs = {{4, 3, 2}, {0, 3, 1}};
  EXPECT_EQ(Read(EncodeHelpFile(topics, kSignature)).Status(), HelpFileStatus::kDamaged);
  topics[1].Blocks[0].CrossRefs = {{0, 3, 1}, {4, 3, 2}};
  EXPECT_EQ(Read(EncodeHelpFile(topics, kSignature)).Status(), HelpFileStatus::kOk);
}

TEST(HelpFile, AStreamLongerThanTheLimitIsDamaged) {
  std::string bytes = EncodeHelpFile(TwoTopics(), kSignature);
  // Grows the valid file with zero bytes to one byte over the limit.
  bytes.resize(THelpFile::kMaxFileSize + 1);
  EXPECT_EQ(Read(bytes).Status(), HelpFileStatus::kDamaged);
}

// A title's length is stored in one byte, so 255 is the most it can hold and 256 throws; a text's
// length has 16 bits, so 65536 is one too many. The topics are rebuilt in between so that the long
// title cannot cause the second exception.
TEST(HelpFile, EncodingRefusesWhatItsFieldsCannotHold) {
  HelpTopics topics = TwoTopics();
  topics[1].Title = std::string(256, 't');
  EXPECT_THROW(EncodeHelpFile(topics, kSignature), std::length_error);
  topics = TwoTopics();
  topics[2].Blocks[0].Text = std::string(65536, 'x');
  EXPECT_THROW(EncodeHelpFile(topics, kSignature), std::length_error);
}

}  // namespace

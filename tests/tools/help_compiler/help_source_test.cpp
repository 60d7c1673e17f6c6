/*
 * Tests the help compiler at three levels. Source strings go through CompileHelpSource, and the
 * resulting blocks, cross-references or first error are compared. The fixture then runs
 * CompileHelpFile on real files in a temporary directory and reads the output back with THelpFile.
 * The last test opens the help file made by the build and looks up each help context of the
 * program in it.
 */
#include "help_compiler/help_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/help_contexts.h"

namespace {

// The signature the file tests compile with: the caller's, whatever it is.
constexpr std::string_view kTestSignature{"TESTHLP\x1A", 8};

// Topic 60 refers to topic 15 before that one is defined, once by name and once by number, and
// topic 15 refers to itself through its second name.
const char* const kGoodSource = R"(; a comment
.topic 60 hcFChgDir
.title Change directory

Running text joins
up into a paragraph.

  kept   as written
See {Open File:hcFFileOpen} or {the same:15}, {{braces}}.
\.a line with a dot

.topic 15 hcFFileOpen OpenAlias
.title Open File
Back to {Chg Dir:60} and {this:OpenAlias}.
)";

TEST(HelpSource, CompilesParagraphsLinesAndCrossReferences) {
  HelpSourceResult result = CompileHelpSource(kGoodSource);
  ASSERT_TRUE(result.Errors.empty()) << result.Errors[0].Line << ": " << result.Errors[0].Message;
  ASSERT_EQ(result.Topics.size(), 2u);
  const HelpTopic& chdir = result.Topics.at(60);
  EXPECT_EQ(chdir.Title, "Change directory");
  // The numbers of a cross-reference are start, length and target in the finished text: "See "
  // puts Open File at 4 with length 9, and " or " puts the next one at 17. The line with the
  // backslash joins the paragraph before it. The blank line before the next .topic leaves no
  // block.
  const std::vector<HelpBlock> expected = {
      {HelpBlockKind::kParagraph, "Running text joins up into a paragraph.", {}},
      {HelpBlockKind::kLine, "", {}},
      {HelpBlockKind::kLine, "  kept   as written", {}},
      {HelpBlockKind::kParagraph,
       "See Open File or the same, {braces}. .a line with a dot",
       {{4, 9, 15}, {17, 8, 15}}},
  };
  EXPECT_EQ(chdir.Blocks, expected);
  // "Back to " is 8 characters long, and "Back to Chg Dir and " is 20.
  EXPECT_EQ(result.Topics.at(15).Blocks[0].CrossRefs, (std::vector<HelpCrossRef>{{8, 7, 60}, {20, 4, 15}}));
}

TEST(HelpSource, ConvertsUtf8ToThePcCharacterSet) {
  HelpSourceResult result = CompileHelpSource(".topic 1\n.title Bi\u00e8re\nA \u2500\u2500 rule\n");
  ASSERT_TRUE(result.Errors.empty());
  EXPECT_EQ(result.Topics.at(1).Title, "Bi\x8Are");
  // Each rule character takes three bytes in UTF-8 and a single byte, C4, in CP437.
  EXPECT_EQ(result.Topics.at(1).Blocks[0].Text, "A \xC4\xC4 rule");
}

TEST(HelpSource, RefusesABrokenSourceNamingTheLine) {
  struct Case {
    const char* Source;
    int Line;
    const char* Message;  // a part of the message
  };
  const Case cases[] = {
      {"text first\n.topic 1\n.title T\nx\n", 1, "before the first .topic"},
      {".topic 1\n.title T\nx\n.topic 1\n.title U\ny\n", 4, "already has a topic (line 1)"},
      {".topic 1 a\n.title T\nx\n.topic 2 a\n.title U\ny\n", 4, "the name a is already given"},
      {".topic 1 9lives\n.title T\nx\n", 1, "not a topic name"},
      {".topic 70000\n.title T\nx\n", 1, "help context number"},
      {".topic\n", 1, "help context number"},
      {".topic 1\n.title T\n.title U\nx\n", 3, "already has a title"},
      {".topic 1\nx\n", 2, "comes before its .title"},
      {".topic 1\n.title T\nx\n.topic 2\n", 4, "has no .title"},
      {".topic 1\n.title T\n\n", 1, "has no text"},
      {".topic 1\n.title T\nsee {nothing:99}\n", 3, "leads to no topic: 99"},
      {".topic 1\n.title T\nsee {nothing:hcMissing}\n", 3, "leads to no topic: hcMissing"},
      {".topic 1\n.title T\nsee {broken\n", 3, "{text:topic}"},
      {".topic 1\n.title T\nsee {:1}\n", 3, "a text and a topic"},
      {".topic 1\n.title T\nsee {x:}\n", 3, "a text and a topic"},
      {".topic 1\n.title T\nx\n.bogus\n", 4, "unknown directive .bogus"},
      {".topic 1\n.title T\ntab\there\n", 3, "CP437"},
      {".topic 1\n.title T\ncurrency \u20ac\n", 3, "CP437"},
      {"", 0, "no topics"},
  };
  for (const Case& c : cases) {
    HelpSourceResult result = CompileHelpSource(c.Source);
    // Errors[0] is read next, so an empty list has to stop the test.
    ASSERT_FALSE(result.Errors.empty()) << c.Source;
    EXPECT_EQ(result.Errors[0].Line, c.Line) << c.Source;
    EXPECT_NE(result.Errors[0].Message.find(c.Message), std::string::npos)
        << c.Source << " gave: " << result.Errors[0].Message;
  }
}

TEST(HelpSource, RefusesTextsBeyondTheFileFormat) {
  HelpSourceResult title = CompileHelpSource(".topic 1\n.title " + std::string(256, 't') + "\nx\n");
  // Exactly one error: a title that is too long must not be reported as missing too.
  ASSERT_EQ(title.Errors.size(), 1u);
  EXPECT_EQ(title.Errors[0].Line, 2);
  std::string longParagraph = ".topic 1\n.title T\n";
  // Joined with blanks, n lines make 100 * n - 1 characters. 655 lines give 65499 and still fit;
  // the 656th brings the paragraph to 65599. Each line after that reports the fault again, so the
  // test asks only for at least one error.
  for (int i = 0; i < 700; ++i) longParagraph += std::string(99, 'w') + "\n";
  HelpSourceResult paragraph = CompileHelpSource(longParagraph);
  ASSERT_FALSE(paragraph.Errors.empty());
  EXPECT_NE(paragraph.Errors[0].Message.find("65535"), std::string::npos);
}

// The process id in the directory name keeps test processes that run at the same time apart. The
// directory goes with the fixture object, together with all that a test left in it.
class HelpCompilerFiles : public testing::Test {
 protected:
  HelpCompilerFiles()
      : dir_(std::filesystem::temp_directory_path() / ("help_compiler_test_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~HelpCompilerFiles() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    // The unnamed stream is closed at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }

  std::filesystem::path dir_;
};

TEST_F(HelpCompilerFiles, WritesAHelpFileThatReadsBack) {
  const std::string source = Write("good.txt", kGoodSource);
  const std::string output = (dir_ / "OUT.HLP").string();
  std::ostringstream diagnostics;
  ASSERT_TRUE(CompileHelpFile(source, output, kTestSignature, diagnostics)) << diagnostics.str();
  EXPECT_EQ(diagnostics.str(), "");
  std::ifstream in(output, std::ios::binary);
  THelpFile file(in, kTestSignature);
  ASSERT_EQ(file.Status(), HelpFileStatus::kOk);
  // The same source compiled in memory serves as the reference for what was read from the file.
  EXPECT_EQ(file.Topics(), CompileHelpSource(kGoodSource).Topics);
  EXPECT_FALSE(std::filesystem::exists(output + ".tmp"));
}

TEST_F(HelpCompilerFiles, ABrokenSourceLeavesNoHelpFile) {
  // An old help file is in place beforehand, to show that a failed run removes it too.
  const std::string output = Write("OUT.HLP", "an old help file");
  const std::string source = Write("bad.txt", ".topic 1\n.title T\nsee {x:2}\n");
  std::ostringstream diagnostics;
  EXPECT_FALSE(CompileHelpFile(source, output, kTestSignature, diagnostics));
  EXPECT_EQ(diagnostics.str(), source + ":3: the cross-reference leads to no topic: 2\n");
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_FALSE(CompileHelpFile((dir_ / "missing.txt").string(), output, kTestSignature, diagnostics));

  // The terminal controls of a name show as escapes.
  const std::string hostile = Write("bad\x1B]0;x\x07.txt", ".topic 1\n.title T\nsee {x:2}\n");
  // A new stream, because the first one already holds the messages of the earlier runs.
  std::ostringstream escaped;
  EXPECT_FALSE(CompileHelpFile(hostile, output, kTestSignature, escaped));
  EXPECT_EQ(escaped.str(),
            (dir_ / "bad\\x1b]0;x\\x07.txt").string() + ":3: the cross-reference leads to no topic: 2\n");
}

TEST(QuafHelp, TheBuiltHelpFileAnswersEveryHelpContextOfTheProgram) {
  std::ifstream in(std::string(QUAF_BINARY_DIR) + "/QUAFHELP.HLP", std::ios::binary);
  THelpFile file(in, kQuafHelpSignature);
  ASSERT_EQ(file.Status(), HelpFileStatus::kOk);
  // The program's help contexts are 0 (hcMain) to 76 (hcOExportBeerXML).
  for (std::uint16_t context = 0; context <= 76; ++context) {
    const HelpTopic* topic = file.GetTopic(context);
    ASSERT_NE(topic, nullptr) << "no topic for help context " << context;
    EXPECT_FALSE(topic->Title.empty()) << context;
    // Counted over all blocks of the topic, so that a topic with only a title or a few words
    // fails.
    std::size_t characters = 0;
    for (const HelpBlock& block : topic->Blocks) characters += block.Text.size();
    EXPECT_GT(characters, 60u) << "help context " << context << " has hardly any text";
  }
  // The loop has found 77 contexts, so this count shows that the file holds no topic besides them.
  EXPECT_EQ(file.Topics().size(), 77u);
}

}  // namespace

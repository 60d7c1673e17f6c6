// Memo files the kit writes, read back by dbfread (Debian's python3-dbfread) through
// tests/db/kit/interop/read_memos.py: every text must come back byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "db/kit/memo_file.h"
#include "db/kit/memo_text.h"
#include "memo_fixture_support.h"

using memo_fixture::NewMemoFile;
using memo_fixture::OpenMemo;
using Lines = std::vector<std::string>;

namespace {

// Puts the lowest byte first, as the table header wants its numbers: Le(97, 2) gives 0x61 0x00.
std::string Le(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

// Makes the 32 bytes of one field: 11 for the name, then the type, 4 zeros, the width and 15
// zeros. The name must not be longer than 11 characters, or the subtraction wraps round.
std::string Descriptor(const std::string& name, char type, int width) {
  std::string descriptor = name + std::string(11 - name.size(), '\0');
  descriptor += type;
  descriptor += std::string(4, '\0');
  descriptor += static_cast<char>(width);
  descriptor += std::string(15, '\0');
  return descriptor;
}

// A dBase III table with memo (version 0x83) of fields NAME C(10) and TXT M(10).
std::string TableBytes(const std::vector<std::string>& names, const std::vector<std::int32_t>& blocks) {
  // The header length 97 is 32 bytes, two descriptors of 32 and the 0x0D. The record length 21 is
  // the deletion flag and two fields of 10. Both must change if a field does.
  std::string table = "\x83\x7E\x01\x01" + Le(static_cast<std::uint32_t>(names.size()), 4) + Le(97, 2) +
                      Le(21, 2) + std::string(20, '\0');
  table += Descriptor("NAME", 'C', 10) + Descriptor("TXT", 'M', 10) + "\x0D";
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A record without text has ten spaces in its memo field instead of a 0.
    std::string block = blocks[i] == 0 ? "" : std::to_string(blocks[i]);
    table +=
        " " + names[i] + std::string(10 - names[i].size(), ' ') + std::string(10 - block.size(), ' ') + block;
  }
  return table + "\x1A";
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  // The unsigned type matters: with a signed char, bytes from 0x80 up would give a negative index
  // into the digits.
  for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
  return hex;
}

// What dbfread should give for a text: its lines with CR LF, or nothing for no text.
std::string Expected(const Lines& lines) {
  if (lines.empty()) return "-";
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return Hex(text);
}

// Returns what the script prints, with its error output mixed in, so that a Python error shows up
// in the failed comparison. The path goes between single quotes and must not contain one.
std::string RunReader(const std::string& tablePath) {
  std::string command = std::string("/usr/bin/python3 ") + QUAF_SOURCE_DIR +
                        "/tests/db/kit/interop/read_memos.py '" + tablePath + "' 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "cannot run " + command;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  pclose(pipe);
  return output;
}

}  // namespace

TEST(MemoInterop, DbfreadReadsEveryTextIntactAlsoAfterPacking) {
  // Tries the import first, so that a machine without the module skips the test instead of failing
  // it.
  if (std::system("/usr/bin/python3 -c 'import dbfread' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "Debian's python3-dbfread is not installed (apt-get install python3-dbfread)";
  }
  Lines longText;
  // Twenty lines of 62 stored bytes and the end mark make 1241 bytes, so this text spans three
  // blocks.
  for (int i = 0; i < 20; ++i) longText.push_back(std::string(60, static_cast<char>('a' + i)));
  const std::vector<Lines> texts = {
      {"Pale Ale", "2 lb malt"},
      {},
      longText,
      {"Caf\x82 cr\x8Dme", "", "\xFF\xB0 soft\x8D"},
      {std::string(253, 'z')},
      {"copied", "from another file"},
  };
  ScratchDir dir;
  auto other = OpenMemo(dir, "OTHER.DBT", NewMemoFile());
  std::int32_t otherBlock = other->WriteText(texts[5]);

  kit::MemoRef member;
  std::unique_ptr<kit::MemoFile> memo = OpenMemo(dir, "RECIPES.DBT", NewMemoFile());
  kit::MemoText text;
  // Binds the stream directly to the file, the record number and the member, with no work area
  // between. The file is declared before the stream and so outlives it.
  text.Bind([&] { return memo.get(); }, [] { return 1; }, &member);
  std::vector<std::string> names;
  std::vector<std::int32_t> blocks;
  std::string expected;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The last text comes in through CopyFrom, so the reader also sees a copied text beside the
    // streamed ones.
    if (i == 5) {
      blocks.push_back(memo->CopyFrom(*other, otherBlock));
    } else {
      text.Rewrite();
      for (const std::string& line : texts[i]) text.WriteLn(line);
      text.Close();
      // The block number is taken after Close, when the text is complete.
      blocks.push_back(member.Block);
    }
    names.push_back("R" + std::to_string(i + 1));
    expected += names.back() + "\t" + Expected(texts[i]) + "\n";
  }
  // The second text is empty, and its blank memo field in the table depends on this 0.
  ASSERT_EQ(blocks[1], 0);
  WriteBytes((dir / "RECIPES.DBF"), TableBytes(names, blocks));
  EXPECT_EQ(RunReader((dir / "RECIPES.DBF")), expected);

  // Packed in reverse order, so that every text moves.
  std::vector<std::int32_t> reversed(blocks.rbegin(), blocks.rend());
  std::vector<std::int32_t> packed = memo->WritePackedCopy((dir / "PACKED.DBT"), reversed);
  ASSERT_EQ(packed.size(), blocks.size());
  // The new block numbers come in the order of the list given, so the names must be turned round
  // in the same way.
  std::vector<std::string> reversedNames(names.rbegin(), names.rend());
  WriteBytes((dir / "PACKED.DBF"), TableBytes(reversedNames, packed));
  std::string reversedExpected;
  for (std::size_t i = texts.size(); i-- > 0;)
    reversedExpected += names[i] + "\t" + Expected(texts[i]) + "\n";
  EXPECT_EQ(RunReader((dir / "PACKED.DBF")), reversedExpected);
}

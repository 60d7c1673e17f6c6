/*
 * Checks that memo texts are read and written line by line as expected, against the bytes of memo
 * files in a scratch directory. A file, a memo member and a text stream are tied together, and
 * lines written after Rewrite or Append reach the file at Close, which also sets the member to the
 * block where the text was stored. Reading starts from the block in the member, so a stored text
 * can be read back through the same member.
 */
#include "db/kit/memo_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/kit/errors.h"
#include "memo_fixture_support.h"

using memo_fixture::Header;
using memo_fixture::KitError;
using memo_fixture::NewMemoFile;
using memo_fixture::OpenMemo;
using memo_fixture::PadToBlock;
using Lines = std::vector<std::string>;

namespace {

// A memo member bound to a memo file the way AssignMemo binds it to a work area.
struct BoundText {
  // Both functions capture this and the stream is given the address of member, so a BoundText must
  // stay where it was built.
  explicit BoundText(std::unique_ptr<kit::MemoFile> memo) : file(std::move(memo)) {
    text.Bind([this] { return file.get(); }, [this] { return record; }, &member);
  }
  // Eof is tested before each read, so every ReadLn inside the loop must succeed and the one after
  // it must fail.
  Lines ReadAll() {
    text.Reset();
    Lines lines;
    std::string line;
    while (!text.Eof()) {
      EXPECT_TRUE(text.ReadLn(line));
      lines.push_back(line);
    }
    EXPECT_FALSE(text.ReadLn(line));
    text.Close();
    return lines;
  }
  std::int32_t Store(const Lines& lines) {
    text.Rewrite();
    for (const std::string& line : lines) text.WriteLn(line);
    text.Close();
    return member.Block;
  }

  std::unique_ptr<kit::MemoFile> file;
  std::int32_t record = 1;
  kit::MemoRef member;
  kit::MemoText text;
};

}  // namespace

TEST(MemoText, WrittenLinesReadBackWithEofRightAfterTheLast) {
  ScratchDir dir;
  BoundText bound(OpenMemo(dir, "R.DBT", NewMemoFile()));
  EXPECT_TRUE(bound.ReadAll().empty());  // member 0: no lines, end of file at once

  EXPECT_EQ(bound.Store({"Pale Ale", "", "2 lb malt"}), 1);
  bound.text.Reset();
  std::string line;
  ASSERT_TRUE(bound.text.ReadLn(line));
  EXPECT_EQ(line, "Pale Ale");
  ASSERT_TRUE(bound.text.ReadLn(line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(bound.text.Eof());
  ASSERT_TRUE(bound.text.ReadLn(line));
  EXPECT_EQ(line, "2 lb malt");
  EXPECT_TRUE(bound.text.Eof());
  bound.text.Close();
}

TEST(MemoText, WriteContinuesTheLineAndClosingKeepsAPendingLine) {
  ScratchDir dir;
  BoundText bound(OpenMemo(dir, "R.DBT", NewMemoFile()));
  bound.text.Rewrite();
  bound.text.Write("Mash ");
  bound.text.WriteLn("at 67 C");
  bound.text.Write("Boil ");
  bound.text.Write("60 min");
  bound.text.Close();
  EXPECT_EQ(bound.member.Block, 1);
  EXPECT_EQ(bound.ReadAll(), (Lines{"Mash at 67 C", "Boil 60 min"}));
  // Write adds no line end, so two calls make one line; Close ends the pending line with CR LF and
  // puts 0x1A after the text. The header then gives 2 as the next free block.
  EXPECT_EQ(ReadBytes(bound.file->Path()), Header(2) + "Mash at 67 C\r\nBoil 60 min\r\n\x1A");
}

TEST(MemoText, EmptyTextGivesMemberZeroAndWritesNothing) {
  ScratchDir dir;
  BoundText bound(OpenMemo(dir, "R.DBT", NewMemoFile()));
  // The 5 makes sure that the 0 comes from Close and is not just the member's starting value. A
  // single empty line counts as no text too.
  bound.member.Block = 5;
  EXPECT_EQ(bound.Store({}), 0);
  bound.member.Block = 5;
  EXPECT_EQ(bound.Store({""}), 0);
  EXPECT_EQ(ReadBytes(bound.file->Path()), NewMemoFile());
}

TEST(MemoText, RewritingAndAppendingStoreANewTextAfterTheLastBlock) {
  ScratchDir dir;
  BoundText bound(OpenMemo(dir, "R.DBT", NewMemoFile()));
  EXPECT_EQ(bound.Store({"first"}), 1);
  EXPECT_EQ(bound.Store({"second"}), 2);

  bound.text.Append();
  bound.text.WriteLn("more");
  bound.text.Write("last");
  bound.text.Close();
  EXPECT_EQ(bound.member.Block, 3);
  EXPECT_EQ(bound.ReadAll(), (Lines{"second", "more", "last"}));
  // The earlier texts stay where they were until the table is packed.
  EXPECT_EQ(bound.file->ReadText(1, 1).Lines, Lines{"first"});
  EXPECT_EQ(bound.file->ReadText(2, 1).Lines, Lines{"second"});
}

TEST(MemoText, ReportsWhatReadingCut) {
  std::string stored;
  for (int i = 0; i < 1030; ++i) stored += "x\r\n";
  ScratchDir dir;
  // 512 + 3090 + 1 bytes end in block 7; the 300 y start block 8.
  BoundText bound(
      OpenMemo(dir, "R.DBT", PadToBlock(Header(9) + stored + "\x1A") + std::string(300, 'y') + "\x1A"));
  bound.member.Block = 1;
  // 1030 lines of 3 bytes make the 3090; reading keeps 1024 of them and drops 6.
  EXPECT_EQ(bound.ReadAll().size(), 1024u);
  EXPECT_TRUE(bound.text.DroppedLines());
  EXPECT_FALSE(bound.text.CutLine());

  bound.member.Block = 8;
  // Append reads the old text as Reset does and sets both flags anew: the 300 characters are cut
  // to 253, and no line is dropped.
  bound.text.Append();
  EXPECT_TRUE(bound.text.CutLine());
  EXPECT_FALSE(bound.text.DroppedLines());
  bound.text.Close();
  EXPECT_EQ(bound.ReadAll(), Lines{std::string(253, 'y')});

  bound.text.Rewrite();
  EXPECT_FALSE(bound.text.CutLine());
}

TEST(MemoText, RefusedTextKeepsTheMemberAndTheFile) {
  ScratchDir dir;
  BoundText bound(OpenMemo(dir, "R.DBT", NewMemoFile()));
  EXPECT_EQ(bound.Store({"kept"}), 1);
  std::string before = ReadBytes(bound.file->Path());

  bound.text.Rewrite();
  bound.text.WriteLn("fine");
  bound.text.Write(std::string(254, 'x'));  // pending line counts as the last one
  kit::MemoTextCheck check = bound.text.Check();
  EXPECT_EQ(check.Fault, kit::MemoTextFault::kLineTooLong);
  EXPECT_EQ(check.Line, 2);
  EXPECT_EQ(KitError([&] { bound.text.Close(); }, "Line 2 is longer than 253 characters."),
            kit::kErrMemoText);
  EXPECT_EQ(bound.member.Block, 1);
  EXPECT_EQ(ReadBytes(bound.file->Path()), before);

  kit::Set_AutoHalt_Off();
  bound.text.Rewrite();
  // The literal is split because the b would otherwise be read as one more hex digit of the
  // escape. 0x1A ends a text in the file, so a line may not contain it.
  bound.text.WriteLn(
      "a\x1A"
      "b");
  bound.text.Close();
  EXPECT_EQ(kit::DBFError, kit::kErrMemoText);
  EXPECT_EQ(bound.member.Block, 1);
  kit::Set_AutoHalt_On();
}

TEST(MemoText, MisuseAndMissingMemoFileAreKitErrors) {
  ScratchDir dir;
  BoundText bound(OpenMemo(dir, "R.DBT", Header(2) + "a\r\n\x1A"));
  std::string line;
  EXPECT_EQ(KitError([&] { bound.text.ReadLn(line); }, "not open for reading"), kit::kErrArgument);
  EXPECT_EQ(KitError([&] { bound.text.Write("x"); }, "not open for writing"), kit::kErrArgument);
  bound.text.Reset();
  EXPECT_EQ(KitError([&] { bound.text.WriteLn("x"); }), kit::kErrArgument);

  // The header gives 2 as the next free block, so block 3 holds no text. Eof is true after the
  // failed Reset, so a loop that tests it ends at once.
  bound.member.Block = 3;
  bound.record = 42;
  EXPECT_EQ(KitError([&] { bound.text.Reset(); }, "block 3 of record 42"), kit::kErrMemoBlock);
  EXPECT_TRUE(bound.text.Eof());

  kit::MemoText unbound;
  kit::MemoRef member;
  unbound.Bind([] { return static_cast<kit::MemoFile*>(nullptr); }, [] { return 1; }, &member);
  EXPECT_EQ(KitError([&] { unbound.Reset(); }, "No Memo Field"), kit::kErrNoMemoField);
  EXPECT_EQ(KitError([&] { unbound.Rewrite(); }, "No Memo Field"), kit::kErrNoMemoField);
}

TEST(MemoText, EachOperationAsksForTheCurrentMemoFile) {
  ScratchDir dir;
  BoundText bound(OpenMemo(dir, "R.DBT", NewMemoFile()));
  bound.text.Rewrite();
  bound.text.WriteLn("after reopening");
  // Packing swaps in a new file between operations; the stream follows.
  bound.file = OpenMemo(dir, "PACKED.DBT", Header(2) + "old\r\n\x1A");
  bound.text.Close();
  // The text went to block 2 of PACKED.DBT, behind the old text in block 1, although Rewrite was
  // called while R.DBT was in place.
  EXPECT_EQ(bound.member.Block, 2);
  EXPECT_EQ(ReadBytes((dir / "R.DBT")), NewMemoFile());
  EXPECT_EQ(bound.ReadAll(), Lines{"after reopening"});
}

/*
 * Builds memo file images byte by byte, opens them with OpenMemo, and checks what reading,
 * writing, copying and packing return as well as the exact bytes left on disk. Each test works in
 * its own ScratchDir. Expected failures run through KitError, which turns fatal halting on and
 * catches the error; a few tests turn halting off instead and look at DBFError after the call.
 * Those tests must turn it on again, because the setting outlives them and OpenMemo counts on it.
 * A shortage of disk space is played by swapping the function pointer kit::MemoFreeDiskSpace for a
 * while.
 */
#include "db/kit/memo_file.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// Stands in a drive with `free` bytes left while it lives.
class FreeSpaceOverride {
 public:
  // Objects of this class must not overlap: a second one would overwrite the shared number, and
  // its end would bring back the function but not the number.
  explicit FreeSpaceOverride(std::uint64_t free) : saved_(kit::MemoFreeDiskSpace) {
    freeBytes = free;
    // The hook is a plain function pointer, so the lambda can capture nothing and has to take its
    // number from a static member.
    kit::MemoFreeDiskSpace = [](int) { return freeBytes; };
  }
  ~FreeSpaceOverride() { kit::MemoFreeDiskSpace = saved_; }

 private:
  static inline std::uint64_t freeBytes = 0;
  std::uint64_t (*saved_)(int);
};

// A memo file image whose block 1 holds `text` as stored (no end mark added).
std::string FileWithText(const std::string& text) {
  // Next free stays 2 even when the text runs over several blocks, so the image suits tests that
  // only read.
  return Header(2) + text;
}

}  // namespace

TEST(MemoFile, ThreeWritesGiveTheHandCheckedBytes) {
  ScratchDir dir;
  auto memo = OpenMemo(dir, "R.DBT", NewMemoFile());
  EXPECT_EQ(memo->WriteText({"Pale Ale"}), 1);
  // The first text goes over the new file's end mark and fits in block 1: next free is 2.
  EXPECT_EQ(ReadBytes(memo->Path()), Header(2) + "Pale Ale\r\n\x1A");

  Lines second = {std::string(200, 'x'), std::string(200, 'y'), std::string(200, 'z')};
  // The 607 bytes fill block 2 and part of block 3, which is why the text after this one starts at
  // block 4.
  EXPECT_EQ(memo->WriteText(second), 2);
  EXPECT_EQ(memo->WriteText({"", "Hops"}), 4);

  // 512 header + 11 = 523; gap 501 to 1024; 3 x 202 + 1 = 607 ends at 1631; gap 417 to
  // 2048; 2 + 6 + 1 = 9 ends at 2057, which is 5 blocks rounded up.
  std::string expected = Header(5) + "Pale Ale\r\n\x1A" + std::string(501, '\0') + std::string(200, 'x') +
                         "\r\n" + std::string(200, 'y') + "\r\n" + std::string(200, 'z') + "\r\n\x1A" +
                         std::string(417, '\0') + "\r\nHops\r\n\x1A";
  // Checks the expected image itself first, so that a slip in the gaps above is not taken for a
  // fault of the writer.
  ASSERT_EQ(expected.size(), 2057u);
  EXPECT_EQ(ReadBytes(memo->Path()), expected);

  EXPECT_EQ(memo->ReadText(1, 1).Lines, Lines{"Pale Ale"});
  EXPECT_EQ(memo->ReadText(2, 2).Lines, second);
  EXPECT_EQ(memo->ReadText(4, 3).Lines, (Lines{"", "Hops"}));
}

TEST(MemoFile, NewTextGoesAtTheNextBlockBoundaryAndLeavesTheCounterAlone) {
  std::string counted = Header(3);
  // Non-zero bytes at offset 32 would show a write that rebuilt the whole header instead of
  // changing its first four bytes.
  counted.replace(32, 4, "\x04\x03\x02\x01");
  struct Case {
    const char* name;
    std::string before;
    std::int32_t block;
  } cases[] = {
      {"new file", NewMemoFile(), 1},
      {"513 bytes without end mark", Header(2) + "x", 2},
      {"ends on a boundary", PadToBlock(Header(2) + "a\x1A"), 2},
      {"one byte past a boundary", PadToBlock(counted + "a\x1A") + "b", 3},
  };
  // The first two cases both have 513 bytes: an end mark as the last byte is written over, so the
  // text goes to block 1, while any other last byte is kept and the text goes to block 2.
  for (const Case& c : cases) {
    ScratchDir dir;
    auto memo = OpenMemo(dir, "M.DBT", c.before);
    EXPECT_EQ(memo->WriteText({"New"}), c.block) << c.name;
    std::string after = ReadBytes(memo->Path());
    // For the new file the padded image of 1024 bytes is cut back to 512, which drops the old end
    // mark. In the other cases the padded size is already block times 512 and nothing is cut.
    std::string expected = PadToBlock(c.before).substr(0, c.block * 512) + "New\r\n\x1A";
    // The new text takes 6 bytes and so one block, which makes the next free number one higher
    // than its own block.
    expected.replace(0, 4, Header(c.block + 1).substr(0, 4));
    EXPECT_EQ(after, expected) << c.name;
  }
}

TEST(MemoFile, EmptyTextsWriteNothing) {
  ScratchDir dir;
  auto memo = OpenMemo(dir, "R.DBT", NewMemoFile());
  EXPECT_EQ(memo->WriteText({}), 0);
  // A single empty line counts as no text. It gets block 0 and therefore reads back as no lines,
  // not as one empty line.
  EXPECT_EQ(memo->WriteText({""}), 0);
  EXPECT_EQ(ReadBytes(memo->Path()), NewMemoFile());
  EXPECT_EQ(memo->WriteText({"", ""}), 1);  // 1 + 2 + 2 = 5 bytes: stored
  EXPECT_EQ(memo->ReadText(1, 1).Lines, (Lines{"", ""}));
  // Block 0 stands for a record without text, so reading it is no error.
  EXPECT_TRUE(memo->ReadText(0, 1).Lines.empty());
}

TEST(MemoFile, ReadsTheLineModel) {
  const std::string a253(253, 'a');
  struct Case {
    const char* name;
    std::string stored;
    Lines lines;
  } cases[] = {
      {"CR LF and one end mark", "Pale\r\nAle\r\n\x1A", {"Pale", "Ale"}},
      {"soft returns and two end marks", "Pale\x8D\nAle\x8D\n\x1A\x1A", {"Pale", "Ale"}},
      {"lone 0x8D is the letter", "Caf\x8D\r\nend\x8D\x1A", {"Caf\x8D", "end\x8D"}},
      {"0x8D before 0x8D LF", "a\x8D\x8D\nb\r\n\x1A", {"a\x8D", "b"}},
      {"CR without LF", "a\r\rb\r\n\x1A", {"a", "", "b"}},
      {"lone LF ends a line", "a\nb\x1A", {"a", "b"}},
      {"last line without line end", "a\r\nlast\x1A", {"a", "last"}},
      {"no end mark: the file's end ends it", "a\r\nb", {"a", "b"}},
      {"nothing before the end mark",
       "\x1A"
       "after",
       {}},
      {"one empty line", "\r\n\x1A", {""}},
      {"253 characters are kept whole", a253 + "\r\n\x1A", {a253}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    auto memo = OpenMemo(dir, "M.DBT", FileWithText(c.stored));
    kit::MemoLines read = memo->ReadText(1, 1);
    EXPECT_EQ(read.Lines, c.lines) << c.name;
    // The case of 253 characters reaches the limit without passing it, so it must not be reported
    // as cut.
    EXPECT_FALSE(read.CutLine || read.DroppedLines) << c.name;
  }
}

TEST(MemoFile, LineEndSplitAcrossABoundaryIsOneLineEnd) {
  // The stored text starts at offset 512: the LF comes first in block 2 (512), after the
  // first read of a text (4096), first in the second cached block (7680), and later (8192).
  for (std::size_t lfOffset : {512u, 4096u, 7680u, 8192u}) {
    for (char lineEnd : {'\x0D', '\x8D'}) {
      std::string text;
      Lines expected;
      // Fills up with lines of 52 stored bytes, then one line of q's puts the line end just before
      // lfOffset. For 512, nine lines make 468 bytes, 43 q's bring that to 511, and the CR or 0x8D
      // is byte 511, with the LF at 512.
      while (text.size() + 52 < lfOffset - 1) {
        // The letter changes from line to line so that a lost or repeated line shows.
        expected.push_back(std::string(50, static_cast<char>('A' + expected.size() % 26)));
        text += expected.back() + "\r\n";
      }
      expected.push_back(std::string(lfOffset - 1 - text.size(), 'q'));
      text += expected.back() + lineEnd;
      ASSERT_EQ(text.size(), lfOffset);
      text += "\nnext\r\n\x1A";
      expected.push_back("next");
      ScratchDir dir;
      auto memo = OpenMemo(dir, "M.DBT", FileWithText(text));
      EXPECT_EQ(memo->ReadText(1, 1).Lines, expected) << lfOffset << " " << int(lineEnd);
    }
  }
}

// Texts short and long read the same in any order: from their start, after the text
// before them (blocks read ahead), and again from the cache.
TEST(MemoFile, TextsReadTheSameInAnyOrder) {
  ScratchDir dir;
  auto memo = OpenMemo(dir, "M.DBT", NewMemoFile());
  std::vector<Lines> texts;
  std::vector<std::int32_t> blocks;
  for (int lineCount : {1, 90, 3, 400, 2, 60, 1, 1000, 5}) {
    Lines lines;
    // Each line carries the number of its text and its own number, so lines from a wrong block
    // cannot match. The tail grows from 0 to 96 characters and starts again, which spreads the
    // line ends over different places in the blocks.
    for (int i = 0; i < lineCount; ++i)
      lines.push_back(std::to_string(texts.size()) + "." + std::to_string(i) +
                      std::string(static_cast<std::size_t>(i % 97), 'h'));
    texts.push_back(lines);
    blocks.push_back(memo->WriteText(lines));
  }
  // The order jumps about first, then runs straight from text 0 to 8, and ends with three texts
  // that were read before.
  for (std::size_t i : {3u, 0u, 5u, 6u, 1u, 2u, 4u, 0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 6u, 3u, 7u})
    EXPECT_EQ(memo->ReadText(blocks[i], 1).Lines, texts[i]) << i;
}

TEST(MemoFile, ReadingKeepsTheFirst1024LinesAnd253Characters) {
  std::string many;
  // Six lines more than the 1024 that are kept.
  for (int i = 1; i <= 1030; ++i) many += "line " + std::to_string(i) + "\r\n";
  std::string longLine = std::string(250, 'a') + "bcdefgh";
  ScratchDir dir;
  // Next free is 0 here, so both texts must be found without its help.
  auto memo = OpenMemo(dir, "M.DBT", PadToBlock(Header(0) + many + "\x1A") + longLine + "\r\nshort\r\n\x1A");
  // The 1030 lines take 10223 bytes. With the header and the end mark that is 10736, which rounds
  // up to 21 blocks, so the long text starts at block 21.
  std::int32_t longBlock = static_cast<std::int32_t>((512 + many.size() + 1 + 511) / 512);

  kit::MemoLines read = memo->ReadText(1, 1);
  ASSERT_EQ(read.Lines.size(), 1024u);
  EXPECT_EQ(read.Lines.front(), "line 1");
  EXPECT_EQ(read.Lines.back(), "line 1024");
  EXPECT_TRUE(read.DroppedLines);
  EXPECT_FALSE(read.CutLine);

  read = memo->ReadText(longBlock, 2);
  // Of the 257 characters the last four are left out, and reading goes on at the next line end, so
  // the line after it is still whole.
  EXPECT_EQ(read.Lines, (Lines{std::string(250, 'a') + "bcd", "short"}));
  EXPECT_TRUE(read.CutLine);
  EXPECT_FALSE(read.DroppedLines);
}

TEST(MemoFile, BlockBeyondTheEndNamesFileAndRecord) {
  ScratchDir dir;
  auto memo = OpenMemo(dir, "QUAFRCP.DBT", Header(2) + "Pale Ale\r\n\x1A");  // 523 bytes
  // Block 2 would start at byte 1024, past the end of the file. The record number passed to
  // ReadText is there for the message.
  EXPECT_EQ(KitError([&] { memo->ReadText(2, 7); }, memo->Path() + ": block 2 of record 7"),
            kit::kErrMemoBlock);
  EXPECT_EQ(KitError([&] { memo->ReadText(-1, 7); }), kit::kErrMemoBlock);
  // A good read after the failures must also leave DBFError at 0, which KitError checks when
  // nothing is thrown.
  EXPECT_EQ(KitError([&] { memo->ReadText(1, 7); }), 0);

  kit::Set_AutoHalt_Off();
  // With halting off the same failure returns an empty text, so the caller can tell it from a
  // record without text only by DBFError.
  EXPECT_TRUE(memo->ReadText(1000000, 3).Lines.empty());
  EXPECT_EQ(kit::DBFError, kit::kErrMemoBlock);
  kit::Set_AutoHalt_On();

  // A file cut short in the middle of a text reads what is left.
  std::filesystem::resize_file(memo->Path(), 516);
  // The 516 bytes leave four characters after the header. Block 1 was read whole before the cut,
  // so that earlier content must not come back.
  EXPECT_EQ(memo->ReadText(1, 7).Lines, Lines{"Pale"});
}

TEST(MemoFile, DamagedFilesFailOrReadWithoutHarm) {
  ScratchDir dir;
  // A file that is not there gives the system's own error number, while one shorter than a header
  // gives a number of the kit.
  EXPECT_EQ(KitError([&] { kit::MemoFile::Open((dir / "NONE.DBT"), false); }, (dir / "NONE.DBT")), ENOENT);
  EXPECT_EQ(KitError([&] { OpenMemo(dir, "SHORT.DBT", std::string(100, '\x01')); }, (dir / "SHORT.DBT")),
            kit::kErrMemoFile);

  // Bytes of every value, no end marks where a reader would expect them.
  std::string garbage;
  // A formula instead of random numbers gives the same bytes in every run, so a failure can be
  // repeated.
  for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 37 + i / 7) & 0xFF));
  kit::Set_AutoHalt_Off();
  for (bool dbase4 : {false, true}) {
    auto memo = OpenMemo(dir, "GARBAGE.DBT", garbage, dbase4);
    ASSERT_NE(memo, nullptr);
    int readable = 0;
    // Read as dBase III, blocks 1 to 9 start inside the 5000 bytes, and blocks 10 and 11 start
    // past the end and must fail.
    for (std::int32_t block = 1; block < 12; ++block) {
      kit::MemoLines read = memo->ReadText(block, block);
      if (kit::DBFError == 0) ++readable;
      EXPECT_LE(read.Lines.size(), 1024u);
      for (const std::string& line : read.Lines) EXPECT_LE(line.size(), 253u);
    }
    // Without this the loop would also pass if every read failed and returned no lines.
    EXPECT_GT(readable, 0) << dbase4;
  }
  kit::Set_AutoHalt_On();
}

// A line holding a CR, such as "a\rb", would come back as two lines, and one over the limits would
// come back shortened, so writing refuses such texts instead of changing them.
TEST(MemoFile, RefusesTextsThatWouldNotReadBackUnchanged) {
  struct Case {
    const char* name;
    Lines lines;
    const char* message;
  } cases[] = {
      {"CR", {"ok", "a\rb"}, "Line 2 holds a control character"},
      {"LF", {"a\nb"}, "Line 1 holds a control character"},
      {"end mark", {"a\x1A"}, "Line 1 holds a control character"},
      {"254 characters", {"ok", "ok", std::string(254, 'x')}, "Line 3 is longer than 253 characters."},
      {"1025 lines", Lines(1025, "x"), "The text has more than 1024 lines."},
  };
  ScratchDir dir;
  auto memo = OpenMemo(dir, "R.DBT", NewMemoFile());
  for (const Case& c : cases) {
    EXPECT_EQ(KitError([&] { memo->WriteText(c.lines); }, c.message), kit::kErrMemoText) << c.name;
    // All cases share one memo file, so the refusal has to come before the first byte is written.
    EXPECT_EQ(ReadBytes(memo->Path()), NewMemoFile()) << c.name;
  }
  // A text right at both limits is accepted: 1024 lines of 255 stored bytes and the end mark,
  // 261121 bytes in all.
  EXPECT_EQ(memo->WriteText(Lines(1024, std::string(253, 'x'))), 1);
  EXPECT_EQ(memo->ReadText(1, 1).Lines, Lines(1024, std::string(253, 'x')));
}

TEST(MemoFile, FullDiskRefusesWritingAndPacking) {
  ScratchDir dir;
  auto memo = OpenMemo(dir, "R.DBT", NewMemoFile());
  {
    FreeSpaceOverride full(5);  // "Hops\r\n" + end mark needs 7
    EXPECT_EQ(KitError([&] { memo->WriteText({"Hops"}); }, memo->Path()), kit::kErrMemoDiskSpace);
    EXPECT_EQ(ReadBytes(memo->Path()), NewMemoFile());
  }
  {
    // Just as many free bytes as the text needs are enough.
    FreeSpaceOverride exact(7);
    EXPECT_EQ(memo->WriteText({"Hops"}), 1);
  }
  {
    FreeSpaceOverride full(518);  // the memo file has 519 bytes
    // Packing compares the free space with the size of the whole memo file, has an error number of
    // its own, and must leave no target behind.
    EXPECT_EQ(KitError([&] { memo->WritePackedCopy((dir / "R.$$$"), {1}); }, memo->Path()),
              kit::kErrPackDiskSpace);
    EXPECT_FALSE(std::filesystem::exists((dir / "R.$$$")));
  }
}

TEST(MemoFile, Dbase4TextsReadByLengthAndWritingRefused) {
  auto dbase4Text = [](const std::string& text) {
    // The stored length counts the 8 bytes in front of the text too, so "x" gets 9.
    std::uint32_t length = static_cast<std::uint32_t>(text.size() + 8);
    std::string head("\xFF\xFF\x08\x00", 4);
    for (int i = 0; i < 4; ++i) head.push_back(static_cast<char>(length >> (8 * i)));
    return head + text;
  };
  for (int blockSize : {512, 64, 0}) {
    std::string header = Header(3);
    // The block size stands at offset 20, low byte first; the 0 in the last round is read as 512.
    header[20] = static_cast<char>(blockSize & 0xFF);
    header[21] = static_cast<char>(blockSize >> 8);
    int unit = blockSize == 0 ? 512 : blockSize;
    std::string bytes = header;
    // Leaves at least one unused block after the header. With 512 the first text is block 2 at
    // byte 1024, with 64 it is block 9 at byte 576.
    bytes.resize(unit * (512 / unit + 1), '\0');
    std::int32_t first = static_cast<std::int32_t>(bytes.size() / unit);
    // No end mark follows the text, so only the stored length can keep the garbage out.
    bytes += dbase4Text("Line one\r\nLine two\r\n") + "garbage after the length";
    bytes.resize((bytes.size() + unit - 1) / unit * unit, '\0');
    std::int32_t second = static_cast<std::int32_t>(bytes.size() / unit);
    // A text without the 8 bytes in front is read up to its end mark, even in a dBase IV file.
    bytes += "plain\r\n\x1A";

    ScratchDir dir;
    auto memo = OpenMemo(dir, "OLD.DBT", bytes, true);
    EXPECT_EQ(memo->ReadText(first, 1).Lines, (Lines{"Line one", "Line two"})) << blockSize;
    EXPECT_EQ(memo->ReadText(second, 2).Lines, Lines{"plain"}) << blockSize;

    auto target = OpenMemo(dir, "NEW.DBT", NewMemoFile());
    // Copying out of a dBase IV file is allowed, and the text arrives in the dBase III form: no
    // length in front, an end mark behind.
    EXPECT_EQ(target->CopyFrom(*memo, first), 1);
    EXPECT_EQ(ReadBytes(target->Path()), Header(2) + "Line one\r\nLine two\r\n\x1A");

    std::string before = ReadBytes(memo->Path());
    EXPECT_EQ(KitError([&] { memo->WriteText({"x"}); }, "dBASE IV"), kit::kErrMemoFile);
    EXPECT_EQ(KitError([&] { memo->CopyFrom(*target, 1); }, "dBASE IV"), kit::kErrMemoFile);
    EXPECT_EQ(KitError([&] { memo->WritePackedCopy((dir / "OLD.$$$"), {first}); }, "dBASE IV"),
              kit::kErrMemoFile);
    EXPECT_EQ(ReadBytes(memo->Path()), before);
    EXPECT_FALSE(std::filesystem::exists((dir / "OLD.$$$")));
  }

  ScratchDir dir;
  std::string damaged = dbase4Text("x");
  // The true length would be 9; with 3 the text would end before it starts.
  damaged[4] = 3;  // a length shorter than its own 8 bytes
  auto memo = OpenMemo(dir, "BAD.DBT", Header(2) + damaged, true);
  EXPECT_EQ(KitError([&] { memo->ReadText(1, 5); }, "damaged length"), kit::kErrMemoFile);
  // The same bytes in a dBase III table's memo file are an ordinary text.
  EXPECT_EQ(OpenMemo(dir, "III.DBT",
                     Header(2) + std::string("\xFF\xFF\x08\x00"
                                             "abc\x1A",
                                             8))
                ->ReadText(1, 1)
                .Lines,
            Lines{std::string("\xFF\xFF\x08\x00"
                              "abc",
                              7)});
}

TEST(MemoFile, CopyFromPlacesTheTextAsAWriteWould) {
  ScratchDir dir;
  // Block 1: a text with its end mark; block 2: a text running to the end of the file
  // (a short last block without end mark).
  auto source = OpenMemo(dir, "OLDLOG.DBT",
                         PadToBlock(Header(3) + "Mash 60 min\r\n\x1A"
                                                "junk") +
                             "Boil\r\n");

  auto target = OpenMemo(dir, "QN.DBT", NewMemoFile());
  EXPECT_EQ(target->CopyFrom(*source, 0), 0);
  EXPECT_EQ(ReadBytes(target->Path()), NewMemoFile());
  EXPECT_EQ(target->CopyFrom(*source, 1), 1);
  EXPECT_EQ(target->CopyFrom(*source, 2), 2);
  // The junk behind the first end mark is not copied, and the text that had no end mark gets one.
  EXPECT_EQ(ReadBytes(target->Path()), PadToBlock(Header(3) + "Mash 60 min\r\n\x1A") + "Boil\r\n\x1A");
  EXPECT_EQ(target->ReadText(2, 2).Lines, Lines{"Boil"});

  // The source has 1030 bytes and block 3 would start at 1536. The message has to name the source,
  // since that is the file at fault.
  EXPECT_EQ(KitError([&] { target->CopyFrom(*source, 3); }, source->Path() + ": block 3"),
            kit::kErrMemoBlock);
  EXPECT_EQ(ReadBytes(target->Path()).size(), 1031u);
}

TEST(MemoFile, PackedCopyHoldsTheTextsFromBlock1InRecordOrder) {
  std::string counted = Header(7);
  counted.replace(32, 4, std::string("\x09\0\0\0", 4));
  std::string a = "Amber\r\n\x1A";
  std::string b = std::string(600, 'b') + "\x1A";  // two blocks
  std::string c = "Cream\r\n";                     // the last text, without end mark
  std::string old = PadToBlock(PadToBlock(PadToBlock(counted + "dead\r\n\x1A") + a) + b) + c;
  ScratchDir dir;
  auto memo = OpenMemo(dir, "R.DBT", old);  // dead at 1, a at 2, b at 3-4, c at 5

  // The list gives the old block of each record in turn, and the result has the new ones at the
  // same places. The dead text at block 1 is in no record and is left behind; b takes blocks 2 and
  // 3, so a lands at 4.
  std::vector<std::int32_t> newBlocks = memo->WritePackedCopy((dir / "R.$$$"), {5, 0, 3, 2});
  EXPECT_EQ(newBlocks, (std::vector<std::int32_t>{1, 0, 2, 4}));
  // c gets the end mark it lacked; the counter is 0; one more end mark closes the file.
  std::string expected = PadToBlock(PadToBlock(Header(0) + "Cream\r\n\x1A") + b) + a + "\x1A";
  // Block 4 holds a and the closing end mark, so 5 is the next free one.
  expected.replace(0, 4, Header(5).substr(0, 4));
  EXPECT_EQ(ReadBytes((dir / "R.$$$")), expected);
  EXPECT_EQ(ReadBytes(memo->Path()), old);

  // The final end mark can end the file on a block boundary: next free is then 2, the
  // block the next text goes to, not 3.
  auto exact = OpenMemo(dir, "E.DBT", Header(2) + std::string(510, 'e') + "\x1A");
  EXPECT_EQ(exact->WritePackedCopy((dir / "E.$$$"), {1}), std::vector<std::int32_t>{1});
  std::string packed = ReadBytes((dir / "E.$$$"));
  ASSERT_EQ(packed.size(), 1024u);
  EXPECT_EQ(packed.substr(0, 4), Header(2).substr(0, 4));
  auto reopened = kit::MemoFile::Open((dir / "E.$$$"), false);
  EXPECT_EQ(reopened->WriteText({"next"}), 2);
  // The copy holds all 510 characters; it is reading that keeps just the first 253.
  EXPECT_EQ(reopened->ReadText(1, 1).Lines, Lines{std::string(253, 'e')});

  // No texts at all: the shape of a new file.
  EXPECT_TRUE(memo->WritePackedCopy((dir / "N.$$$"), {0, 0}) == (std::vector<std::int32_t>{0, 0}));
  // The closing end mark takes up block 1, so next free is 2, unlike the 1 in NewMemoFile.
  EXPECT_EQ(ReadBytes((dir / "N.$$$")), Header(2) + "\x1A");
}

TEST(MemoFile, PackedCopyFailureLeavesNoTarget) {
  ScratchDir dir;
  auto memo = OpenMemo(dir, "R.DBT", Header(2) + "a\r\n\x1A");
  // Block 1 is good and block 9 is not, so the failure can come after copying has begun, and a
  // half-written target must not stay.
  EXPECT_EQ(KitError([&] { memo->WritePackedCopy((dir / "R.$$$"), {1, 9}); }, "block 9"), kit::kErrMemoBlock);
  EXPECT_FALSE(std::filesystem::exists((dir / "R.$$$")));
  EXPECT_EQ(KitError([&] { memo->WritePackedCopy((dir / "NO/R.$$$"), {1}); }, (dir / "NO/R.$$$")), ENOENT);

  kit::Set_AutoHalt_Off();
  // An empty result marks the failure, since a packing that works returns one number for each
  // record given.
  EXPECT_TRUE(memo->WritePackedCopy((dir / "R.$$$"), {7}).empty());
  EXPECT_EQ(kit::DBFError, kit::kErrMemoBlock);
  kit::Set_AutoHalt_On();
  EXPECT_FALSE(std::filesystem::exists((dir / "R.$$$")));
}

// Index entries kept in step with the table: Append adds them (the index file bytes of
// the recipe and log examples), Replace moves those whose key changed, DeleteRec
// leaves them, and a key of the wrong length stops the write before it starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index_bytes_support.h"
#include "indexed_sample.h"

namespace {

using kit::testing::Get32;

class IndexUpkeep : public IndexedSampleTest {
 protected:
  // The log order's key: identifier right-aligned in 5, then the date as YYYYMMDD.
  kit::KeyMaker RecipeDateKey() {
    // The date is stored as MM/DD/YYYY, so 10/15/1993 becomes 19931015 and identifier 12 gives "
    // 1219931015". Padding to 10 first keeps substr(6, 4) within the string for an empty date and
    // the key at 13 characters.
    return [this] {
      std::string date(sample._WHEN.View());
      date.resize(10, ' ');
      return kit::SInteger(sample._ID, 5) + date.substr(6, 4) + date.substr(0, 2) + date.substr(3, 2);
    };
  }

  // The buffer is cleared first so that no field of the previous record is carried over. A failed
  // assertion returns from this helper only; the calling test goes on.
  void AppendRecord(int id, const char* name, const char* date = "") {
    kit::ClearRecord();
    sample._ID = id;
    sample._NAME = name;
    sample._WHEN = date;
    kit::Append();
    ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  }
};

// Takes numbers because the expected contents are full of zero bytes, at which a string made from
// a plain literal would end.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

TEST_F(IndexUpkeep, RecipeIdentifierIndexBytes) {
  UseWith({{0, ""}});
  kit::MakeIndex(IdKey(), dir / "RCPID");
  // The header fills one block of 26 bytes: lowest at offset 2, highest at 6, key length at 10,
  // record count at 13 and the being-changed mark at 17. Node 1 is the second block, with its key
  // text at offset 21.
  const std::string placeholderIndex =
      Bytes({'1', 'T', 1, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
      Bytes({1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}) + "    0";
  EXPECT_EQ(ReadBytes(dir / "RCPID.IND"), placeholderIndex);

  kit::Set_Index_To(dir / "RCPID NOCACHE", IdKey(), 1);
  AppendRecord(2, "Porter");
  AppendRecord(3, "Stout");
  // Identifier 1 goes between the placeholder's 0 and the 2 of record 2, so this last append must
  // change neither the lowest nor the highest entry.
  AppendRecord(1, "Bock");
  const std::string bytes = ReadBytes(dir / "RCPID.IND");
  ASSERT_EQ(bytes.size(), 5u * 26);
  EXPECT_EQ(Get32(bytes, 13), 4u) << "record count";
  EXPECT_EQ(Get32(bytes, 2), 1u) << "lowest: the placeholder";
  EXPECT_EQ(Get32(bytes, 6), 3u) << "highest: record 3 holds identifier 3";
  EXPECT_EQ(Get32(bytes, 17), 0u) << "no being-changed mark left";
}

// An empty index already has room for node 1: 52 bytes are two blocks of 26. The first append has
// to fill that node and not add a third block, which the comparison with an index rebuilt over the
// one record would show.
TEST_F(IndexUpkeep, FirstAppendIntoAnEmptyIndexOverwritesNodeOne) {
  UseWith({});
  kit::MakeIndex(IdKey(), dir / "RCPID");
  EXPECT_EQ(ReadBytes(dir / "RCPID.IND").size(), 52u);
  kit::Set_Index_To(dir / "RCPID", IdKey(), 1);
  AppendRecord(0, "");
  const std::string appended = ReadBytes(dir / "RCPID.IND");
  kit::MakeIndex(IdKey(), dir / "RCPID");
  EXPECT_EQ(appended, ReadBytes(dir / "RCPID.IND")) << "the same bytes as built over one record";
}

TEST_F(IndexUpkeep, DescendingLogOrderStoresComplementsAndPutsTheLatestFirst) {
  UseWith({});
  kit::MakeIndex(RecipeDateKey(), dir / "RCPLID DESCENDING");
  kit::Set_Index_To(dir / "RCPLID DESCENDING NOCACHE", RecipeDateKey(), 1);
  AppendRecord(12, "October batch", "10/15/1993");
  AppendRecord(12, "November batch", "11/02/1993");
  AppendRecord(11, "Earlier recipe", "12/24/1993");
  AppendRecord(14, "Later recipe", "01/01/1990");

  // Record 1 went into node 1 of the empty index; its stored key is the complement.
  std::string stored = ReadBytes(dir / "RCPLID.IND").substr(34 + 21, 13);
  // A descending index stores each key byte inverted, so inverting again gives back the key. The
  // block size is 21 + 13 = 34, which puts node 1 at offset 34 and its key 21 bytes further.
  for (char& c : stored) c = static_cast<char>(~c);
  EXPECT_EQ(stored, "   1219931015");

  // The search key is only the identifier part. It finds the first entry that begins with it,
  // which in descending order is the latest date.
  kit::Find("   12");
  ASSERT_TRUE(kit::Found);
  EXPECT_EQ(sample._NAME.View().substr(0, 14), "November batch");
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{4, 2, 1, 3}));
  kit::Find("   13");
  EXPECT_FALSE(kit::Found);
  EXPECT_TRUE(kit::dEOF());
}

TEST_F(IndexUpkeep, ReplaceMovesOnlyEntriesWhoseKeyChanged) {
  UseWith(Brews());
  IndexByIdAndName();
  const std::string idsBefore = ReadBytes(dir / "IDS.IND");
  kit::Go(4);  // Bock, 50
  sample._NAME = "Weizen";
  kit::Replace();
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  EXPECT_EQ(ReadBytes(dir / "IDS.IND"), idsBefore) << "the identifier did not change";
  kit::Set_Order_To(2);
  // Pale Ale, Pale Lager, Pilsner, Porter, Stout, and now Weizen at the end where Bock used to
  // lead.
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{1, 6, 5, 3, 2, 4}));
  kit::Find("Bock");
  EXPECT_FALSE(kit::Found);
  kit::Find("Weizen");
  EXPECT_EQ(kit::RecNo(), 4);

  kit::Set_Order_To(1);
  kit::Go(2);  // Stout, 10
  sample._ID = 60;
  kit::Replace();
  EXPECT_EQ(kit::RecNo(), 2) << "still on the replaced record";
  // Stepping back shows that the area follows the moved entry: from the old place of identifier
  // 10, the first in order, there would be nothing before it.
  kit::Skip(-1);
  EXPECT_EQ(kit::RecNo(), 4) << "which now comes after identifier 50";
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{3, 6, 1, 5, 4, 2}));
  EXPECT_EQ(Get32(ReadBytes(dir / "IDS.IND"), 17), 0u) << "no being-changed mark left";
}

// Deleting only marks the record in the table; its entry stays, as walks also visit deleted
// records.
TEST_F(IndexUpkeep, DeleteRecLeavesTheIndexes) {
  UseWith(Brews());
  IndexByIdAndName();
  const std::string names = ReadBytes(dir / "NAMES.IND");
  kit::Go(5);
  kit::DeleteRec();
  EXPECT_EQ(ReadBytes(dir / "NAMES.IND"), names);
}

TEST_F(IndexUpkeep, KeyOfTheWrongLengthStopsTheWriteBeforeItStarts) {
  UseWith(Brews());
  bool wrongLength = false;
  kit::MakeIndex(IdKey(), dir / "IDS");
  kit::Set_Index_To(
      dir / "IDS", [&] { return wrongLength ? std::string("x") : IdKey()(); }, 1);
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  const std::string table = ReadBytes(path);
  const std::string index = ReadBytes(dir / "IDS.IND");
  // The key maker turns bad only after the index is open, since opening would refuse it. From here
  // neither Append nor Replace may change a byte of the table or the index.
  wrongLength = true;
  kit::ClearRecord();
  sample._ID = 70;
  kit::Append();
  EXPECT_EQ(kit::DBFError, kit::kErrKeyLength);
  kit::Go(1);
  // Only the name changes and the index is on the identifier, yet Replace has to refuse as well:
  // it makes the key before it writes.
  sample._NAME = "Changed";
  kit::Replace();
  EXPECT_EQ(kit::DBFError, kit::kErrKeyLength);
  EXPECT_EQ(ReadBytes(path), table);
  EXPECT_EQ(ReadBytes(dir / "IDS.IND"), index);
}

}  // namespace

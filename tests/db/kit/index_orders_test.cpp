// Set_Index_To with each of its refusals, Set_Order_To, and MakeIndex, including the
// rule that keys come from the stored record, never from values just assigned.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db/kit/strings.h"
#include "db/kit/work_area.h"
#include "index_bytes_support.h"
#include "indexed_sample.h"

namespace {

using IndexOrders = IndexedSampleTest;

// Each case opens a sound IDS.IND in the order under test, lets prepare set up the bad state and
// then asks for the index again. The refusal must set DBFError and the message, and leave the
// order without the index it had before. The same request is then repeated with automatic halting
// on, where it must throw FatalError. Since prepare runs twice per case, it also has to work on
// its own result.
TEST_F(IndexOrders, SetIndexToRefusalsLeaveTheOrderWithoutAnIndex) {
  UseWith(Brews());
  const std::string table = dir / "SAMPLE.DBF";
  const std::string index = dir / "IDS.IND";
  struct Case {
    const char* what;
    std::function<void()> prepare;  // writes the index file the case opens
    std::string spec;
    kit::KeyMaker keyMaker;
    int order;
    int error;
    std::string message;  // the message, or its beginning when it ends with "..."
  } cases[] = {
      {"missing file", [] {}, dir / "MISSING", IdKey(), 1, ENOENT,
       "Unable to open index: " + dir / "MISSING.IND..."},
      {"not an index", [&] { WriteBytes(index, "XY" + std::string(60, '\0')); }, dir / "IDS", IdKey(), 1,
       kit::kErrIndexFile, "Index file version mismatch: " + index},
      {"no usable node size", [&] { WriteBytes(index, ReadBytes(index).substr(0, 40)); }, dir / "IDS",
       IdKey(), 2, kit::kErrIndexFile, "Index file corrupted. " + index + " (Invalid node size)."},
      {"being changed", [&] { WriteBytes(index, ReadBytes(index).replace(17, 4, "QCHG")); }, dir / "IDS",
       IdKey(), 1, kit::kErrIndexFile, "Index file corrupted. " + index + " (Interrupted update)."},
      {"record count mismatch",
       [&] {
         // The same index built over a copy with one record more.
         std::filesystem::copy_file(path, dir / "MORE.DBF",
                                    std::filesystem::copy_options::overwrite_existing);
         // The memo file goes along with the table. Both copies overwrite, because on the second
         // run MORE.DBF already holds 7 records and has to start from 6 again.
         std::filesystem::copy_file(dir / "SAMPLE.DBT", dir / "MORE.DBT",
                                    std::filesystem::copy_options::overwrite_existing);
         SampleRecord more;
         kit::Select(5);
         kit::Use(dir / "MORE", more);
         kit::Append();
         kit::MakeIndex([&more] { return kit::SInteger(more._ID, 5); }, dir / "IDS");
         // After the close, area 1 is selected and the sample table opened again, so that the
         // request under test sets an index of 7 entries against a table of 6 records.
         kit::CloseDatabases();
         kit::Select(1);
         kit::Use(path, sample);
       },
       dir / "IDS", IdKey(), 1, kit::kErrIndexCount,
       "Index file corrupted. \nRecord count mismatch between " + index + " and " + table},
      {"key of another length", [] {}, dir / "IDS", [this] { return kit::SInteger(sample._ID, 4); }, 1,
       kit::kErrKeyLength, "Incorrect key length returned by user defined key maker...."},
      {"order 0", [] {}, dir / "IDS", IdKey(), 0, kit::kErrArgument,
       "Index Order parameter out of range [Set_Index_To(<>," + index + ",0)]"},
      {"order 17", [] {}, dir / "IDS", IdKey(), 17, kit::kErrArgument,
       "Index Order parameter out of range [Set_Index_To(<>," + index + ",17)]"},
      {"no key maker", [] {}, dir / "IDS NOCACHE", nullptr, 1, kit::kErrNoKeyMaker,
       "Attempt to open index with NIL KeyMaker. [SET_INDEX_TO(<>," + index + ",1)]"},
      {"SOUNDEX", [] {}, dir / "IDS SOUNDEX", IdKey(), 1, kit::kErrUnsupported, "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, because the case before may have cut the file short or overwritten
    // it.
    kit::MakeIndex(IdKey(), dir / "IDS");
    const bool orderInRange = c.order >= 1 && c.order <= kit::kMaxOrders;
    if (orderInRange) {
      // The order gets a working index first, so that finding it without one afterwards shows the
      // effect of the refusal. Orders 0 and 17 are out of range and skip both this and the later
      // check.
      kit::Set_Index_To(dir / "IDS", IdKey(), 1);
      kit::Set_Index_To(dir / "IDS", IdKey(), c.order);
      ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
    }
    c.prepare();
    kit::Set_Index_To(c.spec, c.keyMaker, c.order);
    EXPECT_EQ(kit::DBFError, c.error);
    const std::string& message = kit::DBFErrorMessage();
    // The three dots are cut off and rfind at position 0 compares only the beginning. The key
    // length message ends in four dots, so one still has to match; for SOUNDEX nothing is left and
    // every message passes.
    if (c.message.ends_with("...")) {
      EXPECT_EQ(message.rfind(c.message.substr(0, c.message.size() - 3), 0), 0u) << message;
    } else {
      EXPECT_EQ(message, c.message);
    }
    if (orderInRange) {
      // A successful Set_Order_To puts DBFError back to 0, so another value here is its own
      // refusal and not a leftover of Set_Index_To.
      kit::Set_Order_To(c.order);
      EXPECT_NE(kit::DBFError, 0) << "the order still has an index";
    }
    kit::Set_AutoHalt_On();
    c.prepare();
    EXPECT_THROW(kit::Set_Index_To(c.spec, c.keyMaker, c.order), kit::FatalError);
    kit::Set_AutoHalt_Off();
  }

  // No table is open in area 9, so even an intact index file is refused.
  kit::Select(9);
  kit::Set_Index_To(dir / "IDS", IdKey(), 1);
  EXPECT_EQ(kit::DBFError, kit::kErrNoTable);
  EXPECT_EQ(kit::DBFErrorMessage(), "Attempt to open " + index + " index file with no DBF file open.");
}

// Opening an index runs the key makers of the other open orders too. Order 2 is opened while its
// key maker still returns 10 characters; the flag, captured by reference, then makes it return
// "x". Opening order 1, whose own key is right, has to fail and quote that "x".
TEST_F(IndexOrders, KeyLengthIsCheckedForEveryOpenOrder) {
  UseWith(Brews());
  kit::MakeIndex(IdKey(), dir / "IDS");
  kit::MakeIndex(NameKey(), dir / "NAMES");
  bool shortNames = false;
  kit::Set_Index_To(
      dir / "NAMES", [&] { return shortNames ? std::string("x") : NameKey()(); }, 2);
  ASSERT_EQ(kit::DBFError, 0);
  shortNames = true;
  kit::Set_Index_To(dir / "IDS", IdKey(), 1);
  EXPECT_EQ(kit::DBFError, kit::kErrKeyLength);
  EXPECT_NE(kit::DBFErrorMessage().find("\"x\""), std::string::npos) << kit::DBFErrorMessage();
}

TEST_F(IndexOrders, OpeningOrderOneMakesItControl) {
  UseWith(Brews());
  kit::MakeIndex(IdKey(), dir / "IDS");
  kit::MakeIndex(NameKey(), dir / "NAMES");
  kit::Set_Index_To(dir / "NAMES", NameKey(), 2);
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "file order while only order 2 is open";
  kit::Set_Index_To(dir / "IDS", IdKey(), 1);
  // Identifiers 10, 20, 20, 30, 40, 50. The two records with 20 come in record number order, 3
  // before 6, and the deleted record 3 is visited like the others.
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{2, 3, 6, 1, 5, 4}));
  // Control passes to order 2 first; otherwise the reopening below could not show that it takes
  // control back.
  kit::Set_Order_To(2);
  kit::Set_Index_To(dir / "IDS", IdKey(), 1);
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{2, 3, 6, 1, 5, 4})) << "reopening order 1 makes it control";
}

TEST_F(IndexOrders, SetOrderToRefusals) {
  UseWith(Brews());
  const std::string where = "(DBF=" + path + ") [SET_ORDER_TO(";
  kit::Set_Order_To(1);
  EXPECT_EQ(kit::DBFError, kit::kErrNoPrimaryIndex);
  EXPECT_EQ(kit::DBFErrorMessage(), "No primary index active. " + where + "1)]");
  IndexByIdAndName();
  for (int order : {0, 17}) {
    kit::Set_Order_To(order);
    EXPECT_EQ(kit::DBFError, kit::kErrArgument);
    EXPECT_EQ(kit::DBFErrorMessage(),
              "Invalid Index Order Specified: SET_ORDER_TO. " + where + std::to_string(order) + ")]");
  }
  // Order 3 is within the range but has no index, and gets the same error code as a number out of
  // range. The valid order 2 afterwards clears the error.
  kit::Set_Order_To(3);
  EXPECT_EQ(kit::DBFError, kit::kErrArgument);
  kit::Set_Order_To(2);
  EXPECT_EQ(kit::DBFError, 0);
}

// Assigned values that are not stored (a name of one character, which the name key
// maker would turn into a key of the wrong length) neither move the area nor get
// overwritten when an index is opened or the order is set.
TEST_F(IndexOrders, OpeningAndSettingTheOrderKeyTheStoredRecord) {
  UseWith(Brews());
  kit::MakeIndex(IdKey(), dir / "IDS");
  kit::MakeIndex(NameKey(), dir / "NAMES");
  kit::Set_Index_To(dir / "IDS", IdKey(), 1);
  kit::Go(1);
  sample._NAME = "Z";
  sample._ID = 99;
  // Run on the assigned "Z", this key maker would return one character and the opening would fail
  // on the key length. No error therefore means that it saw the stored name.
  kit::Set_Index_To(
      dir / "NAMES", [this] { return std::string(sample._NAME.View().substr(0, 10)); }, 2);
  EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  kit::Set_Order_To(2);
  EXPECT_EQ(kit::RecNo(), 1);
  EXPECT_EQ(sample._NAME.View(), "Z");
  EXPECT_EQ(sample._ID, 99);
  // Had the area been placed by the assigned "Z", which sorts after all the names, there would be
  // no next entry to step to.
  kit::Skip(1);
  EXPECT_EQ(kit::RecNo(), 6) << "Pale Lager follows Pale Ale, the stored name of record 1";
}

TEST_F(IndexOrders, MakeIndexCoversEveryRecordAndLeavesBufferAndPlace) {
  UseWith(Brews());
  kit::Go(5);
  sample._NAME = "assigned";
  kit::MakeIndex(NameKey(), dir / "NAMES DESCENDING");
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  EXPECT_EQ(kit::RecNo(), 5);
  EXPECT_EQ(sample._NAME.View(), "assigned");
  kit::IndexFile index;
  // The file is read through IndexFile directly, which leaves the work area and the record buffer
  // out of the check.
  ASSERT_TRUE(index.Open(kit::ParseIndexSpec(dir / "NAMES DESCENDING")));
  EXPECT_EQ(index.RecordCount(), 6u);
  std::vector<std::uint32_t> records;
  // Node number 0 stands for no node: Next returns it after the last entry.
  for (kit::NodeNumber node = index.First(); node != 0; node = index.Next(node))
    records.push_back(index.RecordNumber(node));
  // Names descending: Stout, Porter, Pilsner, Pale Lager, Pale Ale, Bock.
  EXPECT_EQ(records, (std::vector<std::uint32_t>{2, 3, 5, 6, 1, 4})) << "deleted record 3 included";
}

// With no record to take a key from, the key length comes from the key maker run on a cleared
// buffer, where the name has its full width. Run on the assigned "x" it would give length 1
// instead of 10.
TEST_F(IndexOrders, MakeIndexOfAnEmptyTableTakesTheKeyLengthOfTheClearedBuffer) {
  UseWith({});
  sample._NAME = "x";
  kit::MakeIndex(NameKey(), dir / "NAMES");
  EXPECT_EQ(sample._NAME.View(), "x");
  std::string bytes = ReadBytes(dir / "NAMES.IND");
  // A block is 21 bytes plus the key, here 31. Even an empty index has two of them, the header and
  // node 1.
  ASSERT_EQ(bytes.size(), 2u * 31);
  EXPECT_EQ(bytes[10], 10) << "key length";
  kit::Set_Index_To(dir / "NAMES", NameKey(), 1);
  EXPECT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
}

TEST_F(IndexOrders, MakeIndexRefusals) {
  UseWith(Brews());
  kit::MakeIndex(nullptr, dir / "IDS");
  EXPECT_EQ(kit::DBFError, kit::kErrNoKeyMaker);
  EXPECT_EQ(kit::DBFErrorMessage(),
            "Attempt to build index with NIL KeyMaker. [MakeIndex(<>," + dir / "IDS.IND)]");
  kit::Go(3);
  // Trimmed names differ in length, such as 8 for Pale Ale and 5 for Stout, so they cannot share
  // one key length. The refusal has to leave the place, the buffer and the directory as they were.
  kit::MakeIndex([this] { return kit::Trim(sample._NAME.View()); }, dir / "NAMES");
  EXPECT_EQ(kit::DBFError, kit::kErrKeyLength);
  EXPECT_EQ(kit::RecNo(), 3);
  EXPECT_EQ(sample._NAME.View().substr(0, 6), "Porter");
  EXPECT_FALSE(std::filesystem::exists(dir / "NAMES.IND"));
  kit::MakeIndex(IdKey(), dir / "IDS SOUNDEX");
  EXPECT_EQ(kit::DBFError, kit::kErrUnsupported);
}

TEST_F(IndexOrders, MakeIndexOfAnOpenIndexOpensItAgain) {
  UseWith(Brews());
  IndexByIdAndName();
  kit::MakeIndex(IdKey(), dir / "IDS");
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  // The search key has to be padded like the stored ones, 40 right-aligned in 5.
  kit::Find("   40");
  EXPECT_TRUE(kit::Found);
  kit::ClearRecord();
  sample._ID = 5;
  kit::Append();
  // Record 7 with identifier 5 comes first, so the append reached the rebuilt index and not only
  // the table.
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{7, 2, 3, 6, 1, 5, 4}));
}

// An index of another tool with a shape the kit would not build (a chain to the
// right) opens, walks, searches and takes new entries.
TEST_F(IndexOrders, IndexOfAnotherShapeWorks) {
  UseWith({{1, "a"}, {2, "b"}, {3, "c"}});
  kit::testing::WriteWholeFile(
      dir / "CHAIN.IND",
      kit::testing::IndexBytes(1, 3, {{1, 2, 0, 0, "a"}, {2, 3, 0, 1, "b"}, {3, 0, 0, 2, "c"}}, 1, 3));
  // One character, to match the key length of the entries written above.
  auto firstLetter = [this] { return std::string(1, sample._NAME[0]); };
  kit::Set_Index_To(dir / "CHAIN", firstLetter, 1);
  ASSERT_EQ(kit::DBFError, 0) << kit::DBFErrorMessage();
  kit::Find("b");
  EXPECT_EQ(kit::RecNo(), 2);
  kit::ClearRecord();
  sample._NAME = "ab";
  kit::Append();
  // The new record 4 has the key "a", equal to that of record 1, and so follows it by record
  // number, ahead of "b".
  EXPECT_EQ(WalkFromTop(), (std::vector<int>{1, 4, 2, 3}));
}

}  // namespace

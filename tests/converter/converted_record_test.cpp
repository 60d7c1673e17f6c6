/*
 * Checks how a log record gets ready for the new table layout, using records in memory only, so no
 * table is opened. ConvertedLogRecord must multiply the hop bitterness by 100 and carry the rest
 * over, and FieldThatDoesNotFit must then name the first field too narrow for its number, or give
 * an empty name.
 */
#include "converter/converted_record.h"

#include <gtest/gtest.h>

#include "db/kit/dates.h"

namespace {

TEST(ConvertedLogRecord, CopiesEveryMemberAndScalesTheHopBitterness) {
  QUAFLOG_Record old;
  old.Deleted = true;
  old._ID_LOG = 4;
  old._ID_RCP = 9;
  old._DTE_ST = "07/04/1993";
  old._ST_GRAV = 1.048;
  old._DTE_END = "  /  /    ";
  old._END_GRAV = 1.01;
  old._QTY_HOP_IB = 0.25;
  old._TXT_LOG.Block = 17;
  QUAFLOG_Record converted = ConvertedLogRecord(old);
  EXPECT_EQ(converted._QTY_HOP_IB, 25.0);
  // With the old bitterness put back, the two records can be compared as raw bytes, so a change in
  // a member not named here shows up too.
  converted._QTY_HOP_IB = old._QTY_HOP_IB;
  EXPECT_EQ(std::memcmp(&converted, &old, sizeof old), 0) << "another member changed";
}

TEST(FieldThatDoesNotFit, NamesTheFirstNumberTooWideForItsField) {
  std::vector<kit::TableField> fields;
  // Byte 0 of a dBase record is the deletion mark, so ID_LOG starts at 1, ID_RCP at 6 and DTE_ST
  // at 11.
  int offset = 1;
  for (kit::FieldDefinition definition : {kit::FieldDefinition{"ID_LOG", 'N', 5, 0},
                                          {"ID_RCP", 'N', 5, 0},
                                          {"DTE_ST", 'D', 8, 0},
                                          {"ST_GRAV", 'N', 5, 3},
                                          {"DTE_END", 'D', 8, 0},
                                          {"END_GRAV", 'N', 5, 3},
                                          {"QTY_HOP_IB", 'N', 5, 1},
                                          {"TXT_LOG", 'M', 10, 0}}) {
    kit::TableField field;
    static_cast<kit::FieldDefinition&>(field) = definition;
    field.Offset = offset;
    offset += definition.Width;
    fields.push_back(field);
  }
  struct Case {
    const char* what;
    void (*change)(QUAFLOG_Record&);
    const char* field;
  } cases[] = {
      {"everything fits", [](QUAFLOG_Record&) {}, ""},
      {"the largest values",
       [](QUAFLOG_Record& r) {
         // These values fill their fields exactly: 99999, 999.9 and 9.999 each take five
         // characters. A minus sign takes a place as well, so -99.9 still fits while -10000 needs
         // six.
         r._ID_LOG = 99999;
         r._QTY_HOP_IB = 999.9;
         r._ST_GRAV = 9.999;
       },
       ""},
      {"a negative bitterness", [](QUAFLOG_Record& r) { r._QTY_HOP_IB = -99.9; }, ""},
      {"an identifier of six digits", [](QUAFLOG_Record& r) { r._ID_LOG = 123456; }, "ID_LOG"},
      {"a recipe identifier below the field", [](QUAFLOG_Record& r) { r._ID_RCP = -10000; }, "ID_RCP"},
      {"bitterness of 1000", [](QUAFLOG_Record& r) { r._QTY_HOP_IB = 1000; }, "QTY_HOP_IB"},
      {"a gravity of 10", [](QUAFLOG_Record& r) { r._END_GRAV = 10; }, "END_GRAV"},
  };
  for (const Case& c : cases) {
    QUAFLOG_Record record;
    record._DTE_ST = "07/04/1993";
    record._DTE_END = "  /  /    ";
    c.change(record);
    EXPECT_EQ(FieldThatDoesNotFit(fields, BindingOf(record), &record), c.field) << c.what;
  }
}

}  // namespace

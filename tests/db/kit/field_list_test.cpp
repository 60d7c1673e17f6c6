/*
 * Checks which field definitions the kit's shared field list accepts and how it stores them.
 * Halting is off during each test, so a refused definition shows in DBFError instead of throwing.
 * The list is emptied before and after each test, since it outlives them.
 */
#include "db/kit/field_list.h"

#include <gtest/gtest.h>

#include "db/kit/errors.h"

namespace {

class FieldListTest : public testing::Test {
 protected:
  void SetUp() override {
    kit::Set_AutoHalt_Off();
    kit::ClearFieldList();
  }
  void TearDown() override {
    kit::ClearFieldList();
    kit::Set_AutoHalt_On();
  }
};

TEST_F(FieldListTest, NamesAreCutToTenAndUpperCasedTypesUpperCased) {
  kit::DefineField("txt_method_long", 'c', 15, 0);
  ASSERT_EQ(kit::DBFError, 0);
  ASSERT_EQ(kit::FieldCount(), 1);
  EXPECT_EQ(kit::FieldList()[0].Name, "TXT_METHOD");
  EXPECT_EQ(kit::FieldList()[0].Type, 'C');
  EXPECT_EQ(kit::FieldList()[0].Width, 15);
  kit::ClearFieldList();
  EXPECT_EQ(kit::FieldCount(), 0);
}

TEST_F(FieldListTest, EnforcesTheDefinitionRules) {
  // Decimals need two places more than their count, for the point and a digit before it: width 5
  // takes 3 decimals, width 4 does not. Width 18 would have room for 16, but 15 is the most.
  struct Case {
    char type;
    int width, decimals;
    bool accepted;
  } cases[] = {
      {'C', 254, 0, true},  {'C', 255, 0, false}, {'N', 19, 15, true}, {'N', 20, 0, false},
      {'N', 18, 16, false}, {'N', 5, 3, true},    {'N', 4, 3, false},  {'F', 4, 2, true},
      {'F', 3, 2, false},   {'D', 8, 0, true},    {'L', 1, 0, true},   {'M', 10, 0, true},
      {'m', 10, 0, true},   {'X', 5, 0, false},   {'I', 4, 0, false},  {'N', -1, 0, false},
  };
  for (const Case& c : cases) {
    kit::ClearFieldList();
    kit::DefineField("F", c.type, c.width, c.decimals);
    // An accepted definition must show 0 even right after a refused one, so the earlier error may
    // not linger.
    EXPECT_EQ(kit::DBFError == 0, c.accepted) << c.type << c.width << "," << c.decimals;
    EXPECT_EQ(kit::FieldCount(), c.accepted ? 1 : 0) << c.type << c.width << "," << c.decimals;
    if (!c.accepted) {
      EXPECT_EQ(kit::DBFError, kit::kErrFieldDefinition);
    }
  }
  kit::DefineField("", 'C', 5, 0);
  EXPECT_EQ(kit::DBFError, kit::kErrFieldDefinition);
}

TEST_F(FieldListTest, HoldsAtMost128Definitions) {
  for (int i = 0; i < kit::kMaxFields; ++i) kit::DefineField("F" + std::to_string(i), 'C', 1, 0);
  EXPECT_EQ(kit::DBFError, 0);
  kit::DefineField("ONE_MORE", 'C', 1, 0);
  EXPECT_EQ(kit::DBFError, kit::kErrFieldDefinition);
  // The refused definition leaves the full list as it was.
  EXPECT_EQ(kit::FieldCount(), kit::kMaxFields);
}

}  // namespace

#include "db/key_makers.h"

#include <gtest/gtest.h>

#include <string>

#include "db/records.h"

namespace {

// The key makers read the program-wide buffers directly; each case fills the buffer
// as a read from the table would leave it (texts at full width).
TEST(KeyMakers, BuildTheKeysOfTheSevenIndexes) {
  QUAFRCP = QUAFRCP_Record();
  QUAFRCP._ID_RCP = 12;
  QUAFRCP._NAM_RCP = "Pale Ale" + std::string(42, ' ');
  QUAFLOG = QUAFLOG_Record();
  QUAFLOG._ID_LOG = 345;
  QUAFLOG._ID_RCP = 99999;
  QUAFLOG._DTE_ST = "07/04/1993";
  QUAFHOP = QUAFHOP_Record();
  QUAFHOP._ID_LOG = 7;
  QUAFHOP._NAM_HOP = "Cascade        ";
  QUAFHOP._TME_BOIL = 5;
  QUAFTST = QUAFTST_Record();
  QUAFTST._ID_LOG = 0;
  QUAFTST._NUM_TASTE = 12;

  struct Case {
    const char* name;
    std::string (*keyMaker)();
    std::string key;
  } cases[] = {
      {"RcpIDKey", RcpIDKey, "   12"},     {"RcpNamKey", RcpNamKey, "Pale Ale                 "},
      {"LogIDKey", LogIDKey, "  345"},     {"RcpLIDKey", RcpLIDKey, "9999919930704"},
      {"HOPLIDKey", HOPLIDKey, "    7 5"}, {"HOPNamKey", HOPNamKey, "    7Cascade        "},
      {"TSTKey", TSTKey, "    012"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.keyMaker(), c.key) << c.name;
}

TEST(KeyMakers, RecipeNameKeysKeepTheFirst25CharactersAndTheirCase) {
  QUAFRCP = QUAFRCP_Record();
  QUAFRCP._NAM_RCP = "Template: a very long recipe name of fifty chars!";
  EXPECT_EQ(RcpNamKey(), "Template: a very long rec");
  QUAFRCP._NAM_RCP = "short";  // shorter than 25 (as the program may assign it)
  EXPECT_EQ(RcpNamKey(), "short                    ");
}

TEST(KeyMakers, LogKeyOfAnUndatedEntryHasEightBlanksForItsDate) {
  QUAFLOG = QUAFLOG_Record();
  QUAFLOG._ID_RCP = 3;
  QUAFLOG._DTE_ST = "  /  /    ";
  EXPECT_EQ(RcpLIDKey(), "    3        ");
}

}  // namespace

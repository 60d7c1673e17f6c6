/*
 * Checks that DateYYMMDD moves the parts of a display date into year, month, day order by
 * position, without validating them.
 */
#include "db/date_key.h"

#include <gtest/gtest.h>

namespace {

TEST(DateYYMMDD, RearrangesDisplayDatesSoThatTheySortByDate) {
  struct Case {
    const char* date;
    const char* key;
  } cases[] = {
      {"07/04/1993", "19930704"},
      {"12/31/1999", "19991231"},
      {"01/01/2000", "20000101"},
      {"  /  /    ", "        "},  // the empty date
      {"", "        "},
      {"07/04/93", "93  0704"},       // shorter texts are padded first
      {"07/04/1993xyz", "19930704"},  // beyond 10 characters is ignored
  };
  for (const Case& c : cases) EXPECT_EQ(DateYYMMDD(c.date), c.key) << '"' << c.date << '"';
  // As display text 12/31/1993 sorts after 01/01/1994; the keys 19931231 and 19940101 compare in
  // date order.
  EXPECT_LT(DateYYMMDD("12/31/1993"), DateYYMMDD("01/01/1994"));
  EXPECT_LT(DateYYMMDD("  /  /    "), DateYYMMDD("01/01/1900"));
}

}  // namespace

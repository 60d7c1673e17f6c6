/*
 * Checks the kit's date functions: validation, day arithmetic, and the conversions between
 * display, dotted and stored forms. Results depend on program-wide state: the century setting
 * chooses between 8 and 10 characters for the system date, the empty date and dates read from
 * storage, and today's date supplies the century of two-digit years. The fixture therefore fixes
 * both before a test and restores them afterwards. Invalid input is an error for DatePlus and
 * DateDiff, while the conversions just give blanks.
 */
#include "db/kit/dates.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "db/kit/errors.h"

namespace {

// Every test starts from the kit's defaults with today fixed to 15 June 2026.
class KitDates : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::Set_Century_Off();
    kit::Set_AutoHalt_On();
    // Without a fixed today, "93" would not dependably mean 2093.
    kit::SetTodayForTesting(2026, 6, 15);
  }
  void TearDown() override {
    kit::Set_Century_Off();
    kit::Set_AutoHalt_On();
    kit::ResetTodayForTesting();
    // The error tests leave DBFError set, and it outlives the test.
    kit::ClearError();
  }
};

}  // namespace

TEST_F(KitDates, CenturySettingIsOffByDefaultAndShapesTheDisplayForm) {
  // The real date changes from day to day, so only its length can be checked before today is fixed
  // again.
  kit::ResetTodayForTesting();
  EXPECT_EQ(kit::SystemDate().size(), 8u);
  kit::SetTodayForTesting(2026, 6, 15);
  EXPECT_FALSE(kit::CenturyOn());
  EXPECT_EQ(kit::SystemDate(), "06/15/26");
  EXPECT_EQ(kit::EmptyDate(), "  /  /  ");
  kit::Set_Century_On();
  EXPECT_TRUE(kit::CenturyOn());
  EXPECT_EQ(kit::SystemDate(), "06/15/2026");
  EXPECT_EQ(kit::EmptyDate(), "  /  /    ");
}

TEST_F(KitDates, SystemTimeIsHoursMinutesSeconds) {
  std::string time = kit::SystemTime();
  ASSERT_EQ(time.size(), 8u);
  for (int i : {0, 1, 3, 4, 6, 7}) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(time[i]))) << time;
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');
  EXPECT_LT(std::stoi(time.substr(0, 2)), 24);
  EXPECT_LT(std::stoi(time.substr(3, 2)), 60);
}

TEST_F(KitDates, ValidDateChecksFormMonthDayAndLeapYears) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"02/29/1996", true},  {"02/29/1900", false}, {"02/29/2000", true},  {"02/29/1993", false},
      {"13/01/1993", false}, {"00/10/1993", false}, {"12/00/1993", false}, {"04/31/1993", false},
      {"12/31/9999", true},  {"01/01/0001", true},  {"01/01/0000", false}, {"07/04/93", true},
      {"02/29/00", true},    {"02/29/01", false},   {"7/4/1993", false},   {"07-04-1993", false},
      {"07/04/93  ", false}, {"07/04/199", false},  {"07/04/19a3", false}, {" 7/ 4/1993", false},
      {"+7/04/1993", false}, {"", false},           {"  /  /    ", false},
  };
  // Forms such as "+7/04/1993" and " 7/ 4/1993" would pass a lenient number parser, so each
  // position has to be checked for a digit.
  for (const auto& c : cases) EXPECT_EQ(kit::ValidDate(c.text), c.valid) << '"' << c.text << '"';
}

TEST_F(KitDates, TwoDigitYearsTakeTheCenturyOfToday) {
  EXPECT_TRUE(kit::ValidDate("02/29/00"));  // 2000 is a leap year
  kit::SetTodayForTesting(1993, 7, 4);
  // A year divisible by 100 is a leap year only if 400 divides it too, so the same text is valid
  // in one century and invalid in the other.
  EXPECT_FALSE(kit::ValidDate("02/29/00"));  // 1900 is not
  EXPECT_EQ(kit::AnsiDate("02/28/00"), "1900.02.28");
}

TEST_F(KitDates, DatePlusCrossesMonthsYearsAndLeapDaysInTheSameForm) {
  struct Case {
    const char* date;
    int days;
    const char* expected;
  } cases[] = {
      {"12/31/1993", 1, "01/01/1994"},    {"03/01/1992", -1, "02/29/1992"},
      {"03/01/1993", -1, "02/28/1993"},   {"02/28/2000", 1, "02/29/2000"},
      {"02/28/1900", 1, "03/01/1900"},    {"01/31/1994", 1, "02/01/1994"},
      {"01/01/1994", -365, "01/01/1993"}, {"07/04/1993", 0, "07/04/1993"},
      {"01/01/1993", 3652, "01/01/2003"}, {"12/31/99", 1, "01/01/00"},
      {"03/01/24", -1, "02/29/24"},       {"12/31/9999", 0, "12/31/9999"},
  };
  // The result keeps the form of the argument, whatever the century setting. With today in 2026,
  // 12/31/99 means 2099, so one day later is 01/01/2100, shown as 01/01/00.
  for (const auto& c : cases)
    EXPECT_EQ(kit::DatePlus(c.date, c.days), c.expected) << c.date << " + " << c.days;
  EXPECT_EQ(kit::DBFError, 0);
}

TEST_F(KitDates, DateDiffCountsDaysFromTheSecondToTheFirst) {
  struct Case {
    const char* date1;
    const char* date2;
    int days;
  } cases[] = {
      {"01/01/1994", "12/31/1993", 1},       {"12/31/1993", "01/01/1994", -1},
      {"03/01/1992", "02/01/1992", 29},      {"03/01/1993", "02/01/1993", 28},
      {"01/01/2000", "01/01/1900", 36524},   {"07/04/26", "07/04/2026", 0},
      {"12/31/9999", "01/01/0001", 3652058},
  };
  // The century case is 100 * 365 days plus the 24 leap days of 1904 to 1996, as 1900 has none:
  // 36524. 07/04/26 and 07/04/2026 are the same day, so the two forms can be mixed.
  for (const auto& c : cases)
    EXPECT_EQ(kit::DateDiff(c.date1, c.date2), c.days) << c.date1 << " - " << c.date2;
}

TEST_F(KitDates, InvalidDatesAreError220ThatHaltsOrReturnsAnEmptyResult) {
  try {
    kit::DatePlus("13/01/1993", 5);
    ADD_FAILURE() << "DatePlus of an invalid date did not halt";
  } catch (const kit::FatalError& error) {
    EXPECT_EQ(error.Number(), kit::kErrArgument);
    // The message repeats the call with its arguments, which is what identifies the bad date.
    EXPECT_STREQ(error.what(), "[DatePlus(13/01/1993,5)]");
  }
  EXPECT_THROW(kit::DateDiff("01/01/1993", "02/30/1993"), kit::FatalError);
  // 12/31/9999 is the last day that can be shown, so a valid date can still lead to an error.
  EXPECT_THROW(kit::DatePlus("12/31/9999", 1), kit::FatalError);
  // The largest int has to be caught as out of range and not wrap round to a date that looks
  // valid.
  EXPECT_THROW(kit::DatePlus("01/01/2000", 2147483647), kit::FatalError);

  kit::Set_AutoHalt_Off();
  kit::Set_Century_On();
  // With no usable date to take the form from, the empty result follows the century setting.
  EXPECT_EQ(kit::DatePlus("", -3), "  /  /    ");
  EXPECT_EQ(kit::DBFError, kit::kErrArgument);
  EXPECT_EQ(kit::DBFErrorMessage(), "[DatePlus(,-3)]");
  EXPECT_EQ(kit::DatePlus("01/01/0001", -1), "  /  /    ");
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would not be
  // an int constant.
  EXPECT_EQ(kit::DatePlus("01/01/2000", -2147483647 - 1), "  /  /    ");
  EXPECT_EQ(kit::DBFError, kit::kErrArgument);
  // 0 is also the answer for equal dates; only DBFError tells the two apart.
  EXPECT_EQ(kit::DateDiff("02/30/1993", "01/01/1993"), 0);
  EXPECT_EQ(kit::DBFError, kit::kErrArgument);
  EXPECT_EQ(kit::DBFErrorMessage(), "[DateDiff(02/30/1993,01/01/1993)]");

  EXPECT_EQ(kit::DateDiff("01/02/1993", "01/01/1993"), 1);
  // A call that succeeds clears the number and message left by the failed one before it.
  EXPECT_EQ(kit::DBFError, 0);
  EXPECT_TRUE(kit::DBFErrorMessage().empty());
}

TEST_F(KitDates, AnsiDateIsYearMonthDayWithDots) {
  EXPECT_EQ(kit::AnsiDate("07/04/1993"), "1993.07.04");
  EXPECT_EQ(kit::AnsiDate("07/04/93"), "2093.07.04");
  EXPECT_EQ(kit::AnsiDate("  /  /    "), "    .  .  ");
  // Halting is on here, so the blank result also shows that AnsiDate does not treat an invalid
  // date as an error.
  EXPECT_EQ(kit::AnsiDate("02/30/1993"), "    .  .  ");
}

TEST_F(KitDates, DisplayDatesStoreAsYearMonthDayOrEightBlanks) {
  struct Case {
    const char* display;
    const char* stored;
  } cases[] = {
      {"07/04/1993", "19930704"}, {"07/04/93", "20930704"},   {"02/29/00", "20000229"},
      {"", "        "},           {"        ", "        "},   {"          ", "        "},
      {"  /  /  ", "        "},   {"  /  /    ", "        "}, {"  -  -  ", "        "},
      {"  -  -    ", "        "}, {"  .  .  ", "        "},   {"  .  .    ", "        "},
      {"02/30/1993", "        "}, {"07/04/19", "20190704"},   {"07/04/1993x", "        "},
      {"7/4/93", "        "},
  };
  // The century setting shapes only what is displayed, so both rounds expect the same stored text.
  for (bool century : {false, true}) {
    if (century) kit::Set_Century_On();
    for (const auto& c : cases) EXPECT_EQ(kit::DateToStored(c.display), c.stored) << '"' << c.display << '"';
  }
  // Moving today to 1999 makes 93 mean 1993 where it was 2093 above.
  kit::SetTodayForTesting(1999, 12, 31);
  EXPECT_EQ(kit::DateToStored("07/04/93"), "19930704");
}

TEST_F(KitDates, StoredDatesReadInTheFormOfTheSetting) {
  struct Case {
    // A std::string, because one case has a zero byte in the middle that would end a C string. Its
    // literal is split after \0, since the digits 7 and 0 would otherwise join the escape.
    std::string stored;
    const char* centuryOff;
    const char* centuryOn;
  } cases[] = {
      {"19930704", "07/04/93", "07/04/1993"},
      {"20000229", "02/29/00", "02/29/2000"},
      {"        ", "  /  /  ", "  /  /    "},
      {"00000000", "  /  /  ", "  /  /    "},
      {"19930230", "  /  /  ", "  /  /    "},
      {"1993070", "  /  /  ", "  /  /    "},
      {"199307045", "  /  /  ", "  /  /    "},
      {"1993 704", "  /  /  ", "  /  /    "},
      {"****0704", "  /  /  ", "  /  /    "},
      {std::string("1993\0"
                   "704",
                   8),
       "  /  /  ", "  /  /    "},
      {"", "  /  /  ", "  /  /    "},
  };
  // Stored text that is not exactly eight digits forming a real date reads as the empty date,
  // without halting.
  for (const auto& c : cases)
    EXPECT_EQ(kit::DateFromStored(c.stored), c.centuryOff) << '"' << c.stored << '"';
  kit::Set_Century_On();
  for (const auto& c : cases) EXPECT_EQ(kit::DateFromStored(c.stored), c.centuryOn) << '"' << c.stored << '"';
}

TEST_F(KitDates, StoredDatesSurviveARoundTripWithTheCenturyOn) {
  // Two-digit years would lose the century: 00010101 would read as 01/01/01 and be stored as
  // 20010101.
  kit::Set_Century_On();
  for (const char* stored : {"19930704", "00010101", "99991231", "20240229", "        "})
    EXPECT_EQ(kit::DateToStored(kit::DateFromStored(stored)), stored);
}

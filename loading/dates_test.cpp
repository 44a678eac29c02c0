#include "loading/dates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DateParts partsOf(const std::string& text) {
  DateParts date{};
  const char* p = text.data();
  EXPECT_TRUE(scanDateParts(p, text.data() + text.size(), date)) << text;
  return date;
}

constexpr DateOrder US{DayMonth::MONTH_FIRST_BUT_DOTS, false};
constexpr DateOrder UK{DayMonth::DAY_FIRST, false};
constexpr DateOrder DAY{DayMonth::DAY_FIRST, false};
constexpr DateOrder MONTH{DayMonth::MONTH_FIRST, false};
constexpr DateOrder JAPAN{DayMonth::MONTH_FIRST_BUT_DOTS, true};

TEST(DatesTest, EachFormInEachOrder) {
  struct {
    const char* text;
    DateOrder order;
    bool read;
    int year, month, day;
  } cases[] = {
      {"2015/10/05", UK, true, 2015, 10, 5},
      {"2015/25/40", US, true, 2015, 25, 40},  // year first: as written
      {"10/5/2015", US, true, 2015, 10, 5},
      {"10/5/2015", UK, true, 2015, 5, 10},
      {"05.10.2015", US, true, 2015, 10, 5},     // two dots: day first
      {"05.10.2015", MONTH, true, 2015, 5, 10},  // unless the file says
      {"05.10/2015", US, true, 2015, 5, 10},
      {"13/5/2015", US, false, 0, 0, 0},
      {"5/32/2015", US, false, 0, 0, 0},
      {"0/5/2015", US, false, 0, 0, 0},
      {"5/0/2015", UK, false, 0, 0, 0},
      {"10/5/15", US, true, 2015, 10, 5},
      {"10/5/29", US, true, 2029, 10, 5},
      {"10/5/30", US, true, 1930, 10, 5},
      {"10/5/99", US, true, 1999, 10, 5},
      {"1/2/00", US, true, 2000, 1, 2},
      {"05.10.15", US, true, 2015, 10, 5},
      {"15-10-5", JAPAN, true, 2015, 10, 5},
      {"15/13/45", JAPAN, true, 2015, 13, 45},  // year first: as written
      {"15-10-5", UK, true, 2005, 10, 15},      // year last: 15 is a day
      {"15-10-5", US, false, 0, 0, 0},          // or a month above 12
      {"5/10/15", DAY, true, 2015, 10, 5},
      {"10/5/015", US, true, 10, 5, 15},  // three digits: year first
      {"100/5/15", US, true, 100, 5, 15},
      {"-10/5/15", US, true, -10, 5, 15},  // a sign: year first
  };
  for (const auto& c : cases) {
    int year = 0, month = 0, day = 0;
    ASSERT_EQ(readDate(partsOf(c.text), c.order, year, month, day), c.read)
        << c.text;
    if (!c.read) continue;
    EXPECT_EQ(year, c.year) << c.text;
    EXPECT_EQ(month, c.month) << c.text;
    EXPECT_EQ(day, c.day) << c.text;
  }
}

// What a file's dates show, and the order read from it: the file's where
// it shows one and not the other, the settings' otherwise.
TEST(DatesTest, AFileShowsItsOrder) {
  struct {
    std::vector<std::string> dates;
    DateOrder settings;
    DayMonth dayMonth;
    bool yearFirst;
  } cases[] = {
      {{"10/5/2015", "11/20/2015"}, UK, DayMonth::MONTH_FIRST, false},
      {{"25/12/2015", "05/01/2016"}, US, DayMonth::DAY_FIRST, false},
      {{"05/10/2015", "06/11/2015"}, US, DayMonth::MONTH_FIRST_BUT_DOTS, false},
      {{"05/10/2015", "06/11/2015"}, UK, DayMonth::DAY_FIRST, false},
      {{"25/12/2015", "12/25/2015"},
       US,
       DayMonth::MONTH_FIRST_BUT_DOTS,
       false},                                           // both: the settings
      {{"13/13/2015"}, UK, DayMonth::DAY_FIRST, false},  // neither
      {{"2015/25/12"}, US, DayMonth::MONTH_FIRST_BUT_DOTS, false},
      // Two-digit years: a one-digit number is no year.
      {{"15-10-5", "15-11-20"}, US, DayMonth::MONTH_FIRST_BUT_DOTS, true},
      {{"5.10.15", "20.11.15"}, JAPAN, DayMonth::DAY_FIRST, false},
      {{"10/5/15", "11/20/15"}, UK, DayMonth::MONTH_FIRST, false},
      {{"45/10/05"}, US, DayMonth::MONTH_FIRST_BUT_DOTS, true},  // above 31
      {{"05/10/45"}, JAPAN, DayMonth::MONTH_FIRST_BUT_DOTS, false},
      {{"15/10/05", "16/11/20"}, JAPAN, DayMonth::MONTH_FIRST_BUT_DOTS, true},
      {{"15/10/05", "16/11/20"}, UK, DayMonth::DAY_FIRST, false},
      // Where the year stands first, day and month show nothing.
      {{"15-10-5", "15-25-5"}, UK, DayMonth::DAY_FIRST, true},
  };
  for (const auto& c : cases) {
    DateEvidence evidence;
    for (const std::string& date : c.dates) noteDate(evidence, partsOf(date));
    DateOrder order = fileDateOrder(evidence, c.settings);
    EXPECT_EQ(order.dayMonth, c.dayMonth) << c.dates[0];
    EXPECT_EQ(order.yearFirst, c.yearFirst) << c.dates[0];
  }
}

}  // namespace

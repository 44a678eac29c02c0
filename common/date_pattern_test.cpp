#include "common/date_pattern.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(DatePatternTest, DayMonthAndYearInTheirOrder) {
  struct {
    std::string_view pattern;
    bool dayFirst;
    bool yearFirst;
  } cases[] = {
      // The C library's, as glibc keeps them.
      {"%m/%d/%y", false, false},  // C, en_US
      {"%d/%m/%y", true, false},   // en_GB
      {"%d.%m.%Y", true, false},   // de_DE
      {"%d/%m/%Y", true, false},   // fr_FR
      {"%Y-%m-%d", false, true},   // sv_SE
      {"%Y年%m月%d日", false, true},
      {"%y/%m/%d", false, true},
      {"%e.%m.%Y", true, false},
      {"%D", false, false},
      {"%F", false, true},
      {"%Ed/%Om/%EY", true, false},
      {"%%d %m", false, false},   // a percent sign, then the month
      {"%d %B %Y", true, false},  // a month name is no month number
      // A modifier at the end modifies nothing: what follows is no part of it.
      {std::string_view("%Y-%Ed", 5), false, false},
      // Windows' short-date pictures.
      {"M/d/yyyy", false, false},
      {"dd/MM/yyyy", true, false},
      {"dd.MM.yyyy", true, false},
      {"yyyy-MM-dd", false, true},
      {"yy/MM/dd", false, true},
      {"'day' MM/dd", false, false},
      {"d/M/yy", true, false},
      // Nothing of either: month first, as in the United States.
      {"", false, false},
      {"yy", false, false},
  };
  for (const auto& c : cases) {
    DatePatternOrder order = datePatternOrder(c.pattern);
    EXPECT_EQ(order.dayFirst, c.dayFirst) << c.pattern;
    EXPECT_EQ(order.yearFirst, c.yearFirst) << c.pattern;
  }
}

}  // namespace

#include "common/date_pattern.h"

#include <gtest/gtest.h>

namespace {

TEST(DatePatternTest, DayOrMonthFirst) {
  struct {
    const char* pattern;
    bool dayFirst;
  } cases[] = {
      // The C library's, as glibc keeps them.
      {"%m/%d/%y", false},  // C, en_US
      {"%d/%m/%y", true},   // en_GB
      {"%d.%m.%Y", true},   // de_DE
      {"%d/%m/%Y", true},   // fr_FR
      {"%Y-%m-%d", false},  // sv_SE
      {"%Y年%m月%d日", false},
      {"%e.%m.%Y", true},
      {"%D", false},
      {"%F", false},
      {"%Ed/%Om/%Y", true},
      {"%%d %m", false},  // a percent sign, then the month
      // Windows' short-date pictures.
      {"M/d/yyyy", false},
      {"dd/MM/yyyy", true},
      {"dd.MM.yyyy", true},
      {"yyyy-MM-dd", false},
      {"'day' MM/dd", false},
      // Nothing of either: month first, as in the United States.
      {"", false},
      {"yy", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dayComesFirst(c.pattern), c.dayFirst) << c.pattern;
  }
}

}  // namespace

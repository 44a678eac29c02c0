#include "loading/dates.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DatePattern MDY = DatePattern::MONTH_DAY_YEAR;
constexpr DatePattern DMY = DatePattern::DAY_MONTH_YEAR;
constexpr DatePattern YMD = DatePattern::YEAR_MONTH_DAY;

// English and a few of German's, Russian's, Czech's and Catalan's words, as
// locale data spells them.
const DateWords& testWords() {
  static const DateWords words = [] {
    CalendarWords german;
    german.months[9] = {"Oktober", "Okt"};
    german.months[2] = {"März", "Mär"};
    german.weekdays = {"Montag", "Mo"};
    CalendarWords russian;
    russian.months[9] = {"Октябрь", "окт", "октября"};
    CalendarWords czech;  // June's name starts July's
    czech.months[5] = {"červen"};
    czech.months[6] = {"červenec"};
    CalendarWords catalan;
    catalan.months[7] = {"agost", "ag."};
    return makeDateWords(
        {englishCalendarWords(), german, russian, czech, catalan});
  }();
  return words;
}

DateParts partsOf(const std::string& text) {
  DateParts date{};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  EXPECT_TRUE(scanDateParts(p, end, &testWords(), date)) << text;
  EXPECT_EQ(p, end) << text;
  return date;
}

TEST(DatesTest, EachFormInEachPattern) {
  struct {
    const char* text;
    DatePattern pattern;
    bool read;
    int year, month, day;
  } cases[] = {
      {"2015/10/05", DMY, true, 2015, 10, 5},
      {"2015/25/40", MDY, true, 2015, 25, 40},  // year first: as written
      {"10/5/2015", MDY, true, 2015, 10, 5},
      {"10/5/2015", DMY, true, 2015, 5, 10},
      {"10/5/2015", YMD, false, 0, 0, 0},  // a year of four digits is last
      {"05.10.2015", DMY, true, 2015, 10, 5},
      {"05.10.2015", MDY, true, 2015, 5, 10},  // the pattern, not the dots
      {"13/5/2015", MDY, false, 0, 0, 0},
      {"5/32/2015", MDY, false, 0, 0, 0},
      {"0/5/2015", MDY, false, 0, 0, 0},
      {"5/0/2015", DMY, false, 0, 0, 0},
      {"2/30/2015", MDY, true, 2015, 2, 30},  // no calendar beyond that
      {"10/5/15", MDY, true, 2015, 10, 5},
      {"10/5/29", MDY, true, 2029, 10, 5},
      {"10/5/30", MDY, true, 1930, 10, 5},
      {"10/5/99", MDY, true, 1999, 10, 5},
      {"1/2/00", MDY, true, 2000, 1, 2},
      {"05.10.15", DMY, true, 2015, 10, 5},
      {"15-10-5", YMD, true, 2015, 10, 5},
      {"15/13/25", YMD, false, 0, 0, 0},  // a short date's month is 1-12
      {"15-10-5", DMY, false, 0, 0, 0},   // a year is written in two digits
      {"15-10-5", MDY, false, 0, 0, 0},
      {"5/10/15", DMY, true, 2015, 10, 5},
      {"10/5/015", MDY, true, 10, 5, 15},  // three digits: year first
      {"100/5/15", MDY, true, 100, 5, 15},
      {"-10/5/15", MDY, true, -10, 5, 15},  // a sign: year first
      // Hungarian and Korean dates end in a dot.
      {"2015. 10. 05.", MDY, true, 2015, 10, 5},
      {"15. 10. 5.", YMD, true, 2015, 10, 5},
      // The marks say which number is which, whatever the pattern.
      {"2015\xE5\xB9\xB4"
       "10\xE6\x9C\x88"
       "5\xE6\x97\xA5",
       MDY, true, 2015, 10, 5},
      {"15\xE5\xB9\xB4"
       "10\xE6\x9C\x88"
       "5\xE6\x97\xA5",
       DMY, true, 2015, 10, 5},
      {"15\xEB\x85\x84 10\xEC\x9B\x94 5\xEC\x9D\xBC", MDY, true, 2015, 10, 5},
      {"2015\xE5\xB9\xB4"
       "13\xE6\x9C\x88"
       "5\xE6\x97\xA5",
       YMD, false, 0, 0, 0},
      // A month's name stands where the pattern puts the month.
      {"5-Oct-15", DMY, true, 2015, 10, 5},
      {"5-Oct-15", MDY, false, 0, 0, 0},
      {"5-Oct-15", YMD, false, 0, 0, 0},  // 5 is no year
      {"Oct 5, 2015", MDY, true, 2015, 10, 5},
      {"October 5, 2015", DMY, false, 0, 0, 0},
      {"2015-Oct-05", DMY, true, 2015, 10, 5},
      {"Monday, October 5, 2015", MDY, true, 2015, 10, 5},
      {"5. Okt. 2015", DMY, true, 2015, 10, 5},
      {"Mo, 5. OKTOBER 2015", DMY, true, 2015, 10, 5},
      {"05.Mär.2015", DMY, true, 2015, 3, 5},
      {"5 \xD0\xBE\xD0\xBA\xD1\x82. 2015", DMY, true, 2015, 10, 5},
      {"5 \xD0\x9E\xD0\x9A\xD0\xA2\xD0\xAF\xD0\x91\xD0\xA0\xD0\xAF 2015 "
       "\xD0\xB3.",
       DMY, true, 2015, 10, 5},
      {"5 Sept 2015", DMY, true, 2015, 9, 5},  // the start of one month's
      {"5 ag. 2015", DMY, true, 2015, 8, 5},   // a name of two letters
      {"5 červen 2015", DMY, true, 2015, 6, 5},
  };
  for (const auto& c : cases) {
    int year = 0, month = 0, day = 0;
    ASSERT_EQ(readDate(partsOf(c.text), c.pattern, year, month, day), c.read)
        << c.text;
    if (!c.read) continue;
    EXPECT_EQ(year, c.year) << c.text;
    EXPECT_EQ(month, c.month) << c.text;
    EXPECT_EQ(day, c.day) << c.text;
  }
}

// A word that names no month, or two, is no date, nor is the start of a
// name in fewer than three letters; nor is a month's name where no words
// are given. A letter alone is no weekday's name passed over.
TEST(DatesTest, WordsThatNameNoMonth) {
  for (const char* text :
       {"5-Ju-15", "5-Mars-15", "5-Okto-x", "5 x 2015", "Mon 5 2015", "5-Fe-15",
        "5-červe-15", "M 5 Oct 2015"}) {
    DateParts date{};
    const char* p = text;
    const char* end = text + std::string(text).size();
    bool read = scanDateParts(p, end, &testWords(), date) && p == end &&
                date.namedMonth >= 0;
    EXPECT_FALSE(read) << text;
  }
  const std::string named = "5-Oct-15";
  DateParts date{};
  const char* p = named.data();
  EXPECT_FALSE(scanDateParts(p, named.data() + named.size(), nullptr, date));
}

// A cell of digits alone is a spreadsheet's day number, from 1900-03-01 on.
TEST(DatesTest, DayNumbers) {
  struct {
    const char* text;
    bool read;
    int year, month, day;
  } cases[] = {
      {"42282", true, 2015, 10, 5}, {" 61 ", true, 1900, 3, 1},
      {"60", false, 0, 0, 0},       {"2958465", true, 9999, 12, 31},
      {"2958466", false, 0, 0, 0},  {"99999999999", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    DateParts date{};
    bool number = scanDayNumber(text.data(), text.data() + text.size(), date);
    int year = 0, month = 0, day = 0;
    EXPECT_EQ(number && readDate(date, MDY, year, month, day), c.read)
        << c.text;
    if (!c.read) continue;
    EXPECT_EQ(year * 10000 + month * 100 + day,
              c.year * 10000 + c.month * 100 + c.day)
        << c.text;
  }
  DateParts date{};
  const std::string dated = "10/5/2015";
  EXPECT_FALSE(scanDayNumber(dated.data(), dated.data() + dated.size(), date));
}

const DatePatternOrder US{false, false};
const DatePatternOrder UK{true, false};
const DatePatternOrder JAPAN{false, true};

PatternChoice choiceOf(
    const std::vector<std::pair<std::string, std::string>>& records,
    const DatePatternOrder& settings) {
  DateTally tally;
  for (const auto& [order, delivery] : records) {
    noteDates(tally, partsOf(order), partsOf(delivery));
  }
  return choosePattern(tally, settings);
}

// The pattern a file's dates show, counted, and why; the settings only
// where the counts leave it open, and told only where it matters.
TEST(DatesTest, AFileShowsItsPattern) {
  using Records = std::vector<std::pair<std::string, std::string>>;
  struct {
    Records records;
    DatePatternOrder settings;
    DatePattern pattern;
    PatternReason reason;
  } cases[] = {
      {{{"10/5/2015", "11/20/2015"}}, UK, MDY, PatternReason::SHOWN},
      {{{"25/12/2015", "05/01/2016"}}, US, DMY, PatternReason::SHOWN},
      {{{"05/10/2015", "06/11/2015"}}, US, MDY, PatternReason::SETTINGS},
      {{{"05/10/2015", "06/11/2015"}}, UK, DMY, PatternReason::SETTINGS},
      {{{"05.10.2015", "06.11.2015"}}, US, DMY, PatternReason::DOTS},
      {{{"05/05/2015", "06/06/2015"}}, US, MDY, PatternReason::SHOWN},
      // As many each way: the settings.
      {{{"25/12/2015", "05/01/2016"}, {"12/25/2015", "01/05/2016"}},
       US,
       MDY,
       PatternReason::SETTINGS},
      {{{"15-10-5", "15-11-20"}}, US, YMD, PatternReason::SHOWN},
      // No date shows it: the deliveries, twice as many or more without a
      // note.
      {{{"15-10-15", "15-11-20"}}, UK, YMD, PatternReason::SHOWN},
      {{{"15-11-20", "15-12-21"}, {"16-01-25", "16-03-01"}},
       UK,
       YMD,
       PatternReason::SHOWN},
      {{{"15-11-20", "15-12-21"},
        {"16-01-25", "16-03-01"},
        {"20-10-15", "25-10-15"}},
       UK,
       YMD,
       PatternReason::SHOWN},
      // Delivered the day it was ordered: day first alone reads it so.
      {{{"2015-10-05", "5/10/2015"}}, US, DMY, PatternReason::SHOWN},
      // Not twice as many: the years that stay close while the days range.
      {{{"14-10-15", "14-11-15"},
        {"13-10-15", "13-11-15"},
        {"15-10-15", "15-11-20"}},
       UK,
       YMD,
       PatternReason::YEARS},
      // Years that spread as far as the days tell nothing.
      {{{"10-01-05", "11-03-06"}}, JAPAN, MDY, PatternReason::SETTINGS},
      // The year in one place: the deliveries, however few more.
      {{{"05/10/2015", "06/11/2015"},
        {"07/10/2015", "08/11/2015"},
        {"01/02/2015", "05/01/2015"}},
       UK,
       MDY,
       PatternReason::DELIVERIES},
      {{{"45/10/05", "45/11/20"}}, US, YMD, PatternReason::SHOWN},
      {{{"05/10/45", "06/11/45"}}, JAPAN, MDY, PatternReason::SETTINGS},
      {{{"5-Oct-15", "20-Oct-15"}}, US, DMY, PatternReason::SHOWN},
      {{{"13/13/2015", "14/14/2015"}}, UK, DMY, PatternReason::SHOWN},
      {{{"2015/10/05", "2015/11/20"}}, US, MDY, PatternReason::NONE_TO_READ},
  };
  for (const auto& c : cases) {
    PatternChoice choice = choiceOf(c.records, c.settings);
    EXPECT_EQ(choice.pattern, c.pattern) << c.records[0].first;
    EXPECT_EQ(choice.reason, c.reason) << c.records[0].first;
  }
}

// One date that shows another pattern is outweighed by the rest, and is
// the one the count leaves out.
TEST(DatesTest, OneTypoAmongAThousandIsOutweighed) {
  DateTally tally;
  int shown = 0;
  for (int i = 0; i < 1000; ++i) {
    int day = 1 + i % 28;
    int month = 1 + i % 8;
    std::string order =
        std::to_string(day) + "/" + std::to_string(month) + "/2015";
    std::string delivery =
        std::to_string(day) + "/" + std::to_string(month + 2) + "/2015";
    if (i == 500) order = "05/13/2015";
    noteDates(tally, partsOf(order), partsOf(delivery));
    shown += (i != 500 && day > 12) + (day > 12);
  }
  PatternChoice choice = choosePattern(tally, US);
  EXPECT_EQ(choice.pattern, DMY);
  EXPECT_EQ(choice.reason, PatternReason::MOST_SHOWN);
  EXPECT_EQ(tally.showing, shown + 1);
  EXPECT_EQ(tally.showingRead[static_cast<int>(DMY)], shown);
}

}  // namespace

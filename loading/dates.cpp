#include "loading/dates.h"

namespace {

enum class DateForm { YEAR_FIRST, FOUR_DIGIT_YEAR_LAST, TWO_DIGIT_YEAR };

bool shortNumber(int digits) { return digits == 1 || digits == 2; }

DateForm formOf(const DateParts& date) {
  if (!shortNumber(date.digits[0])) return DateForm::YEAR_FIRST;
  if (date.digits[2] == 4) return DateForm::FOUR_DIGIT_YEAR_LAST;
  if (shortNumber(date.digits[1]) && shortNumber(date.digits[2])) {
    return DateForm::TWO_DIGIT_YEAR;
  }
  return DateForm::YEAR_FIRST;
}

// The year a two-digit year stands for.
int fullYear(int twoDigits) {
  return twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits;
}

// Day and month from the first two numbers of a date whose year is last.
bool readDayMonth(const DateParts& date,
                  DayMonth dayMonth,
                  int& month,
                  int& day) {
  bool dayFirst = readsDayFirst(date, dayMonth);
  day = date.numbers[dayFirst ? 0 : 1];
  month = date.numbers[dayFirst ? 1 : 0];
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// What the first two numbers of a date whose year is last show.
void noteDayMonth(const DateParts& date, bool& dayFirst, bool& monthFirst) {
  bool firstIsDay = date.numbers[0] > 12;
  bool secondIsDay = date.numbers[1] > 12;
  if (firstIsDay != secondIsDay) {
    dayFirst = dayFirst || firstIsDay;
    monthFirst = monthFirst || secondIsDay;
  }
}

// One order when only it was shown, otherwise `settings`.
template <typename T>
T shown(bool first, bool second, T ifFirst, T ifSecond, T settings) {
  if (first && !second) return ifFirst;
  if (second && !first) return ifSecond;
  return settings;
}

}  // namespace

bool readsDayFirst(const DateParts& date, DayMonth dayMonth) {
  if (dayMonth == DayMonth::DAY_FIRST) return true;
  if (dayMonth == DayMonth::MONTH_FIRST) return false;
  return date.separators[0] == '.' && date.separators[1] == '.';
}

DateOrder settingsDateOrder(bool dayFirst, bool yearFirst) {
  return {dayFirst ? DayMonth::DAY_FIRST : DayMonth::MONTH_FIRST_BUT_DOTS,
          yearFirst};
}

bool readDate(const DateParts& date,
              const DateOrder& order,
              int& year,
              int& month,
              int& day) {
  switch (formOf(date)) {
    case DateForm::FOUR_DIGIT_YEAR_LAST:
      year = date.numbers[2];
      return readDayMonth(date, order.dayMonth, month, day);
    case DateForm::TWO_DIGIT_YEAR:
      if (!order.yearFirst) {
        year = fullYear(date.numbers[2]);
        return readDayMonth(date, order.dayMonth, month, day);
      }
      year = fullYear(date.numbers[0]);
      month = date.numbers[1];
      day = date.numbers[2];
      return true;
    case DateForm::YEAR_FIRST:
      break;
  }
  year = date.numbers[0];
  month = date.numbers[1];
  day = date.numbers[2];
  return true;
}

void noteDate(DateEvidence& evidence, const DateParts& date) {
  switch (formOf(date)) {
    case DateForm::FOUR_DIGIT_YEAR_LAST:
      noteDayMonth(date, evidence.dayFirst, evidence.monthFirst);
      break;
    case DateForm::TWO_DIGIT_YEAR:
      evidence.yearFirst =
          evidence.yearFirst || date.digits[2] == 1 || date.numbers[0] > 31;
      evidence.yearLast =
          evidence.yearLast || date.digits[0] == 1 || date.numbers[2] > 31;
      noteDayMonth(date, evidence.dayFirstIfYearLast,
                   evidence.monthFirstIfYearLast);
      break;
    case DateForm::YEAR_FIRST:
      break;
  }
}

DateOrder fileDateOrder(const DateEvidence& evidence,
                        const DateOrder& settings) {
  bool yearFirst = shown(evidence.yearFirst, evidence.yearLast, true, false,
                         settings.yearFirst);
  // Two-digit years read year first are year, month, day: their numbers
  // show nothing of day and month.
  bool dayFirst =
      evidence.dayFirst || (!yearFirst && evidence.dayFirstIfYearLast);
  bool monthFirst =
      evidence.monthFirst || (!yearFirst && evidence.monthFirstIfYearLast);
  return {shown(dayFirst, monthFirst, DayMonth::DAY_FIRST,
                DayMonth::MONTH_FIRST, settings.dayMonth),
          yearFirst};
}

// Which of a date's three numbers are its year, month and day. A date is
// read year first, as written, unless it is a spreadsheet's short date:
// - a year of four digits last, after a first number of one or two digits
//   (10/5/2015, 05.10.2015);
// - three numbers of one or two digits each: a two-digit year (10/5/15,
//   05.10.15, 15-10-5), 00-29 standing for 2000-2029 and 30-99 for
//   1930-1999, the window spreadsheets use.
// A spreadsheet writes every short date of a file in one order, which the
// file's own dates often show (a day above 12, a one-digit day or month);
// otherwise the user's settings tell it.

#ifndef VELLUMSTONE_LOADING_DATES_H_
#define VELLUMSTONE_LOADING_DATES_H_

#include "loading/scan.h"

// The order of day and month in a short date whose year stands last.
enum class DayMonth : unsigned char {
  DAY_FIRST,    // day, month, year
  MONTH_FIRST,  // month, day, year
  // Month first, unless both separators are dots (05.10.2015), which only
  // day-first countries write: the reading when the user's settings put
  // the month first and the file does not show its order.
  MONTH_FIRST_BUT_DOTS,
};

struct DateOrder {
  DayMonth dayMonth;
  bool yearFirst;  // a two-digit year stands first (15-10-5), not last
};

// The order of the user's short dates: day before month or not, year
// before both or not.
DateOrder settingsDateOrder(bool dayFirst, bool yearFirst);

// Reads `date` in `order`. A date read year first is taken as written,
// whatever its numbers. A short date read year last is false when it
// cannot be a date in that order: a month outside 1-12 or a day outside
// 1-31.
bool readDate(const DateParts& date,
              const DateOrder& order,
              int& year,
              int& month,
              int& day);

// True when `date`, a short date whose year stands last, is read day first.
bool readsDayFirst(const DateParts& date, DayMonth dayMonth);

// What a file's short dates show of their order.
struct DateEvidence {
  // Four-digit years last: a first or a second number above 12.
  bool dayFirst = false;
  bool monthFirst = false;
  // Two-digit years: where the year stands (a number of one digit is a day
  // or a month, a first number above 31 a year, and so a last one), and the
  // order of day and month if the year stands last.
  bool yearFirst = false;
  bool yearLast = false;
  bool dayFirstIfYearLast = false;
  bool monthFirstIfYearLast = false;
};

// Adds what `date` shows to `evidence`.
void noteDate(DateEvidence& evidence, const DateParts& date);

// The order of a file whose dates showed `evidence`: for where a two-digit
// year stands, and for day and month, what the dates show when they show
// one order and none the other; otherwise what `settings` say.
DateOrder fileDateOrder(const DateEvidence& evidence,
                        const DateOrder& settings);

#endif  // VELLUMSTONE_LOADING_DATES_H_

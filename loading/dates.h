// Which of a date's numbers are its year, month and day. A date is read
// year first, as written, unless it is a spreadsheet's short date:
// - a year of four digits last, after a first number of one or two digits
//   (10/5/2015, 05.10.2015);
// - three numbers of one or two digits each: a two-digit year (10/5/15,
//   05.10.15, 15-10-5), 00-29 standing for 2000-2029 and 30-99 for
//   1930-1999, the window spreadsheets use.
// A spreadsheet writes every short date of a file in one pattern, which the
// file's dates show, counted all together: a number above 31 is a year, one
// above 12 a day, a number of one digit no year, and a month's name the
// month. A date written with the marks of year, month and day, and a
// spreadsheet's day number, say themselves what they are.

#ifndef VELLUMSTONE_LOADING_DATES_H_
#define VELLUMSTONE_LOADING_DATES_H_

#include <string_view>

#include "common/date_pattern.h"
#include "loading/date_text.h"

// Where a short date's year, month and day stand.
enum class DatePattern : unsigned char {
  MONTH_DAY_YEAR,
  DAY_MONTH_YEAR,
  YEAR_MONTH_DAY,
};
inline constexpr int DATE_PATTERNS = 3;

// True when `date` is a spreadsheet's short date, read by a file's pattern.
bool isShortDate(const DateParts& date);

// True when `date` is written year first, or is no short date, with
// neither marks nor a day number: read as written. Inline: nearly every
// date of a file of fields is so.
inline bool isReadAsWritten(const DateParts& date) {
  return date.digits[0] != 1 && date.digits[0] != 2 && !date.marked &&
         !date.dayNumber;
}

// "month/day/year", "day/month/year" or "year/month/day".
std::string_view patternName(DatePattern pattern);

// Reads `date` in `pattern` into a year, a month and a day. A date written
// year first is taken as written, whatever its numbers; one with marks by
// its marks; a day number as the spreadsheet's day, from 61 (1900-03-01)
// to 2958465 (9999-12-31). A short date is false when it cannot be one in
// `pattern`: a month outside 1-12, a day outside 1-31, a year of one digit
// where two are written, or a month's name where the pattern has none.
bool readDate(const DateParts& date,
              DatePattern pattern,
              int& year,
              int& month,
              int& day);

// What the short dates of a file's records show of their pattern, counted.
struct DateTally {
  long long shortDates = 0;
  long long dotted = 0;          // written with two dots, as day-first PCs do
  long long fourDigitYears = 0;  // of them, with the year last in 4 digits
  long long readable[DATE_PATTERNS] = {};  // dates each pattern can read
  // Dates that some patterns can read and others not: what a file shows.
  long long showing = 0;
  long long showingRead[DATE_PATTERNS] = {};  // of them, each pattern's
  // Dates that two patterns read differently.
  long long differing = 0;
  // Records whose two dates a pattern reads, with the delivery on or after
  // the order and within the rules' bound of months.
  long long records[DATE_PATTERNS] = {};
  long long fitting[DATE_PATTERNS] = {};
  // The range of the years and of the days each pattern reads.
  int yearLow[DATE_PATTERNS] = {};
  int yearHigh[DATE_PATTERNS] = {};
  int dayLow[DATE_PATTERNS] = {};
  int dayHigh[DATE_PATTERNS] = {};
};

// Adds what the two dates of one record show to `tally`.
void noteDates(DateTally& tally,
               const DateParts& orderDate,
               const DateParts& deliveryDate);

// Why a file's dates are read in the pattern chosen.
enum class PatternReason : unsigned char {
  NONE_TO_READ,  // no short date: the settings', which no date needs
  SHOWN,         // every date that shows a pattern shows this one
  MOST_SHOWN,    // most of the dates that show a pattern show this one
  DELIVERIES,    // no date shows it; under it the most deliveries fit,
                 // but not twice as many as under another
  YEARS,         // no date shows it; under it the years stay close, and
                 // not so under another
  SETTINGS,      // no date shows it: the user's settings say it
  DOTS,          // no date shows it: dots, which day-first PCs write
};

struct PatternChoice {
  DatePattern pattern;
  PatternReason reason;
};

// The pattern of a file whose short dates showed `tally`: the one that
// reads the most of them; among those that read as many, the one under
// which the most records' deliveries fit, when twice as many as under any
// other; else the one whose years stay within a few years while its days
// range over the month, where that tells the year's place; else the one
// under which the most deliveries fit; only then the one `settings` put
// first (dots put the day first, as only day-first countries write them).
PatternChoice choosePattern(const DateTally& tally,
                            const DatePatternOrder& settings);

#endif  // VELLUMSTONE_LOADING_DATES_H_

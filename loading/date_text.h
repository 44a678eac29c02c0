// A date as a line or a spreadsheet's cell writes it, before it is known
// which of its numbers is the year (loading/dates.h): three numbers with
// one separator character, whatever it is, between each two, as streams
// read them; or with the month written as its name, in English or the
// user's language, perhaps after a weekday's name; or with the marks of
// year, month and day of Chinese, Japanese and Korean dates.

#ifndef VELLUMSTONE_LOADING_DATE_TEXT_H_
#define VELLUMSTONE_LOADING_DATE_TEXT_H_

#include "loading/date_words.h"

struct DateParts {
  int numbers[3] = {};
  // The digits each number was written with; 0 for one written with a sign,
  // which no spreadsheet's date has. A month written as its name counts as
  // a number of two digits.
  int digits[3] = {};
  char separators[2] = {};
  // Which of the three is a month written as its name, or -1.
  int namedMonth = -1;
  // Written with the marks of year, month and day (2015年10月5日, 15년 10월
  // 5일): the numbers are then the year, the month and the day.
  bool marked = false;
  // A spreadsheet's day number (42282), in numbers[0].
  bool dayNumber = false;
};

// Reads a date from `p` on, never at or past `end`, skipping the blanks
// before it, and moves `p` past it; false when none stands there, `p` then
// where reading its numbers stopped, as streams stop. Numbers are read as
// scanInt reads them, and between two numbers stands any one character,
// blanks around it allowed. With `words` (nullptr: numbers alone) a month
// may stand as its name, with a dot after it or not, and between it and a
// number blanks alone, a hyphen, a slash, a dot or a comma ("5-Oct-15",
// "5. Okt. 2015", "Oct 5, 2015", "5 окт. 2015"); a weekday's name and a
// comma or a dot may come before the date ("Monday, October 5, 2015"),
// and "г." or "r." after its year. A date of dots may end in one more
// (Hungarian "2015. 10. 05.", Korean "15. 10. 5.").
bool scanDateParts(const char*& p,
                   const char* end,
                   const DateWords* words,
                   DateParts& date);

// A cell that holds only digits, as a spreadsheet writes a date left in
// its number format: its day number, when it fits an int.
bool scanDayNumber(const char* p, const char* end, DateParts& date);

#endif  // VELLUMSTONE_LOADING_DATE_TEXT_H_

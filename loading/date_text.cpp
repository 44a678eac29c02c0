#include "loading/date_text.h"

#include <string_view>

#include "loading/scan.h"

namespace {

bool isWordByte(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80;
}

// The end of the word of letters, in ASCII or beyond, that starts at `p`.
const char* wordEnd(const char* p, const char* end) {
  while (p < end && isWordByte(*p)) ++p;
  return p;
}

std::string_view between(const char* first, const char* last) {
  return std::string_view(first, static_cast<std::size_t>(last - first));
}

// The month named by the word at `p`, or 0.
int monthAt(const char* p, const char* end, const DateWords& words) {
  const char* last = wordEnd(p, end);
  return last == p ? 0 : monthNamed(words, between(p, last));
}

// Reads the number or the month's name that is part `i` of `date`.
bool readPart(const char*& p,
              const char* end,
              const DateWords* words,
              DateParts& date,
              int i) {
  const char* first = skipStreamSpace(p, end);
  const char* q = first;
  if (scanIntDigits(q, end, date.numbers[i], date.digits[i])) {
    p = q;
    return true;
  }
  int month = words == nullptr ? 0 : monthAt(first, end, *words);
  if (month == 0) return false;
  q = wordEnd(first, end);
  if (q < end && *q == '.') ++q;
  date.numbers[i] = month;
  date.digits[i] = 2;
  date.namedMonth = i;
  p = q;
  return true;
}

bool isNameSeparator(char c) {
  return c == '-' || c == '/' || c == '.' || c == ',';
}

// Reads the separator after part `i`: any one character between two
// numbers, as streams read a character; beside a month's name also blanks
// alone, or nothing.
bool readSeparator(const char*& p,
                   const char* end,
                   const DateWords* words,
                   DateParts& date,
                   int i) {
  const char* q = skipStreamSpace(p, end);
  bool nameBefore = date.namedMonth == i;
  bool nameAfter =
      words != nullptr && date.namedMonth < 0 && monthAt(q, end, *words) != 0;
  if (!nameBefore && !nameAfter) return scanChar(p, end, date.separators[i]);
  bool written = q < end && isNameSeparator(*q);
  date.separators[i] = written ? *q : ' ';
  p = written ? q + 1 : q;
  return true;
}

enum class Mark { NONE, YEAR, MONTH, DAY };

// The mark of year, month or day, Chinese and Japanese or Korean, at `p`.
Mark markAt(const char* p, const char* end) {
  if (end - p < 3) return Mark::NONE;
  std::string_view mark(p, 3);
  if (mark == "\xE5\xB9\xB4" || mark == "\xEB\x85\x84") return Mark::YEAR;
  if (mark == "\xE6\x9C\x88" || mark == "\xEC\x9B\x94") return Mark::MONTH;
  if (mark == "\xE6\x97\xA5" || mark == "\xEC\x9D\xBC") return Mark::DAY;
  return Mark::NONE;
}

// Reads the month and the day of a date whose year, read already, stands
// before the year's mark at `p`: its month and its mark, then its day and,
// if written, its mark.
bool readMarked(const char*& p, const char* end, DateParts& date) {
  const char* q = p + 3;
  if (!scanIntDigits(q, end, date.numbers[1], date.digits[1]) ||
      markAt(q, end) != Mark::MONTH) {
    return false;
  }
  q += 3;
  if (!scanIntDigits(q, end, date.numbers[2], date.digits[2])) return false;
  if (markAt(q, end) == Mark::DAY) q += 3;
  date.marked = true;
  p = q;
  return true;
}

// The word for "year" that Russian and Polish dates write after the year.
bool isYearWord(std::string_view word) {
  return word == "\xD0\xB3." || word == "r.";
}

// Past what may end a date after its last number: one more dot after two,
// or after a month's name the word for "year".
const char* pastDateEnding(const char* p,
                           const char* end,
                           const DateParts& date) {
  if (date.separators[0] == '.' && date.separators[1] == '.' && p < end &&
      *p == '.') {
    return p + 1;
  }
  if (date.namedMonth < 0) return p;
  const char* q = skipStreamSpace(p, end);
  const char* last = q;
  while (last < end && !isStreamSpace(*last)) ++last;
  return isYearWord(between(q, last)) ? last : p;
}

// Reads a date that starts at `p`, its weekday's name passed over.
bool readDate(const char*& p,
              const char* end,
              const DateWords* words,
              DateParts& date) {
  date = DateParts{};
  if (!readPart(p, end, words, date, 0)) return false;
  if (date.namedMonth < 0 && markAt(p, end) == Mark::YEAR) {
    return readMarked(p, end, date);
  }
  for (int i = 1; i < 3; ++i) {
    if (!readSeparator(p, end, words, date, i - 1) ||
        !readPart(p, end, words, date, i)) {
      return false;
    }
  }
  p = pastDateEnding(p, end, date);
  return true;
}

// Past a weekday's name at `p`, and the dot and comma after it; `p` itself
// when none stands there.
const char* pastWeekday(const char* p,
                        const char* end,
                        const DateWords& words) {
  const char* q = skipStreamSpace(p, end);
  const char* last = wordEnd(q, end);
  if (last == q || !isWeekdayName(words, between(q, last))) return p;
  if (last < end && *last == '.') ++last;
  if (last < end && *last == ',') ++last;
  return last;
}

// Reads three numbers with a character between each two, as streams read
// them, and the dot that may end a date of dots.
bool readNumbers(const char*& p, const char* end, DateParts& date) {
  date.namedMonth = -1;
  date.marked = false;
  date.dayNumber = false;
  if (!scanIntDigits(p, end, date.numbers[0], date.digits[0]) ||
      !scanChar(p, end, date.separators[0]) ||
      !scanIntDigits(p, end, date.numbers[1], date.digits[1]) ||
      !scanChar(p, end, date.separators[1]) ||
      !scanIntDigits(p, end, date.numbers[2], date.digits[2])) {
    return false;
  }
  p = pastDateEnding(p, end, date);
  return true;
}

// Reads a date written with a month's name or the marks, perhaps after a
// weekday's name. Kept out of line: the field readers inline all they call,
// and this rare path would triple the program's code, which a load's
// memory counts.
[[gnu::noinline]] bool readWordedDate(const char*& p,
                                      const char* end,
                                      const DateWords& words,
                                      DateParts& date) {
  const char* q = pastWeekday(p, end, words);
  if (q != p && readDate(q, end, &words, date)) {
    p = q;
    return true;
  }
  q = p;
  if (readDate(q, end, &words, date)) {
    p = q;
    return true;
  }
  return false;
}

}  // namespace

bool scanDateParts(const char*& p,
                   const char* end,
                   const DateWords* words,
                   DateParts& date) {
  // Nearly every date is three numbers with a character between each two:
  // no name nor mark reads so, and none is looked for then.
  const char* q = p;
  if (readNumbers(q, end, date)) {
    p = q;
    return true;
  }
  const char* stopped = q;
  if (words != nullptr && readWordedDate(p, end, *words, date)) return true;
  p = stopped;
  return false;
}

bool scanDayNumber(const char* p, const char* end, DateParts& date) {
  const char* first = skipStreamSpace(p, end);
  const char* q = first;
  while (q < end && *q >= '0' && *q <= '9') ++q;
  if (q == first || skipStreamSpace(q, end) != end) return false;
  date = DateParts{};
  const char* digits = first;
  if (!scanIntDigits(digits, q, date.numbers[0], date.digits[0])) return false;
  date.dayNumber = true;
  return true;
}

// The plain reading of a record line that the fast reader is checked
// against: the eighteen fields taken from the line alone with stream
// extraction, and the spreadsheet's short dates, two-digit years, times of
// day and decimal commas found in the text the stream took. Shared by the
// record tests, the program tests and the loader's fuzz target.

#ifndef VELLUMSTONE_LOADING_TESTDATA_STREAM_RECORD_H_
#define VELLUMSTONE_LOADING_TESTDATA_STREAM_RECORD_H_

#include <bit>
#include <cctype>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>

#include "loading/dates.h"
#include "loading/fields.h"

struct StreamRecord {
  int oy, om, od, dy, dm, dd;
  char stone;
  double length, depth, height;
  int le, de;
  std::string orderNumber, region;
};

// Where `in` stands in its text, whatever its state.
inline std::size_t positionOf(std::istringstream& in) {
  return static_cast<std::size_t>(
      in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in));
}

inline bool allDigits(const std::string& text) {
  return !text.empty() &&
         text.find_first_not_of("0123456789") == std::string::npos;
}

// Where a number starts at the next field, a spreadsheet's minus sign
// (U+2212, or the en dash U+2013 or fullwidth hyphen-minus U+FF0D that
// stand for it in code pages without one) written as a hyphen: "−1" as
// "  -1", so that the line keeps its length.
inline void minusSignAsHyphen(std::istringstream& in, std::string& line) {
  in >> std::ws;
  if (in.fail()) return;
  std::size_t at = positionOf(in);
  if (line.compare(at, 3, "\xE2\x88\x92") != 0 &&
      line.compare(at, 3, "\xE2\x80\x93") != 0 &&
      line.compare(at, 3, "\xEF\xBC\x8D") != 0) {
    return;
  }
  line[at] = ' ';
  line[at + 1] = ' ';
  line[at + 2] = '-';
  in.str(line);
  in.seekg(static_cast<std::streamoff>(at));
}

// Reads an int with `>>` into `value` and the text it took into `text`.
inline void readIntAndText(std::istringstream& in,
                           std::string& line,
                           int& value,
                           std::string& text) {
  minusSignAsHyphen(in, line);
  in >> std::ws;
  std::size_t first = positionOf(in);
  in >> value;
  text = line.substr(first, positionOf(in) - first);
}

// The digits `text` is written with: 0 when it holds anything but digits.
inline int digitsOf(const std::string& text) {
  return allDigits(text) ? static_cast<int>(text.size()) : 0;
}

// Passes over a time of day after a date, as a date-and-time cell holds
// it: a "T" or blanks, hours (to 12 before AM or PM, to 23 without),
// minutes, seconds and their fraction, AM or PM. Fails the stream where a
// time is written that is none ("24:00").
inline void skipTime(std::istringstream& in, const std::string& line) {
  static const std::regex withMeridiem(
      R"(^(T|\s+)(\d{1,2}):[0-5]\d(:[0-5]\d(\.\d+)?)? ?[AaPp][Mm](\s|$))");
  static const std::regex without(
      R"(^(T|\s+)(\d{1,2}):[0-5]\d(:[0-5]\d(\.\d+)?)?(\s|$))");
  static const std::regex written(R"(^(T|\s+)\d{1,2}:)");
  if (in.fail()) return;
  std::size_t at = positionOf(in);
  if (at > line.size()) return;
  std::smatch m;
  std::string rest = line.substr(at);
  bool found =
      (std::regex_search(rest, m, withMeridiem) && std::stoi(m[2]) <= 12) ||
      (std::regex_search(rest, m, without) && std::stoi(m[2]) <= 23);
  if (!found) {
    if (std::regex_search(rest, written)) in.setstate(std::ios::failbit);
    return;
  }
  std::size_t length = static_cast<std::size_t>(m.length(0)) -
                       static_cast<std::size_t>(m.length(5));
  in.rdbuf()->pubseekpos(static_cast<std::streamoff>(at + length),
                         std::ios::in);
}

// True when the three bytes at the stream's place are `first` or `second`;
// then past them.
inline bool takeMark(std::istringstream& in,
                     const std::string& line,
                     std::string_view first,
                     std::string_view second) {
  std::size_t at = positionOf(in);
  if (in.fail() || at + 3 > line.size()) return false;
  std::string_view three = std::string_view(line).substr(at, 3);
  if (three != first && three != second) return false;
  in.rdbuf()->pubseekpos(static_cast<std::streamoff>(at + 3), std::ios::in);
  return true;
}

// Passes over the dot that may end a date of dots.
inline void skipEndingDot(std::istringstream& in, const std::string& line) {
  std::size_t at = positionOf(in);
  if (in.fail() || at >= line.size() || line[at] != '.') return;
  in.rdbuf()->pubseekpos(static_cast<std::streamoff>(at + 1), std::ios::in);
}

// The three numbers of a date read with `>>`, and what they were written
// with.
struct StreamDate {
  int n[3] = {0, 0, 0};
  std::string text[3];
  char separators[2] = {0, 0};
  bool marked = false;
};

// Reads the three numbers of a date: with a character between each two,
// or with the marks of year, month and day (2015年10月5日), the day's not
// needed.
inline StreamDate readDateNumbers(std::istringstream& in, std::string& line) {
  StreamDate d;
  readIntAndText(in, line, d.n[0], d.text[0]);
  if (takeMark(in, line, "\xE5\xB9\xB4", "\xEB\x85\x84")) {
    d.marked = true;
    readIntAndText(in, line, d.n[1], d.text[1]);
    if (!takeMark(in, line, "\xE6\x9C\x88", "\xEC\x9B\x94")) {
      in.setstate(std::ios::failbit);
    }
    readIntAndText(in, line, d.n[2], d.text[2]);
    takeMark(in, line, "\xE6\x97\xA5", "\xEC\x9D\xBC");
    return d;
  }
  in >> d.separators[0];
  readIntAndText(in, line, d.n[1], d.text[1]);
  in >> d.separators[1];
  readIntAndText(in, line, d.n[2], d.text[2]);
  if (d.separators[0] == '.' && d.separators[1] == '.') skipEndingDot(in, line);
  return d;
}

// Reads a date with `>>`: three ints with a character between each two
// (a date of dots may end in one more), or with the marks of year, month
// and day; then a time of day if one follows. A first int of one or two
// digits and a last of four is a spreadsheet's short date, and so are
// three ints of one or two digits each, whose year 00-29 is 2000-2029 and
// 30-99 1930-1999; `pattern` tells where its year, month and day stand,
// and a short date whose month is not 1-12, whose day is not 1-31, or
// whose two-digit year is written with one, fails. Any other date is
// year, month, day.
inline void readDate(std::istringstream& in,
                     std::string& line,
                     DatePattern pattern,
                     int& year,
                     int& month,
                     int& day) {
  StreamDate d = readDateNumbers(in, line);
  skipTime(in, line);
  int digits[3] = {digitsOf(d.text[0]), digitsOf(d.text[1]),
                   digitsOf(d.text[2])};
  auto window = [](int yy) { return yy < 30 ? 2000 + yy : 1900 + yy; };
  bool shortFirst = digits[0] == 1 || digits[0] == 2;
  bool fourLast = shortFirst && digits[2] == 4;
  bool twoDigits = shortFirst && (digits[1] == 1 || digits[1] == 2) &&
                   (digits[2] == 1 || digits[2] == 2);
  year = d.n[0], month = d.n[1], day = d.n[2];
  if (d.marked) {
    if (digits[0] == 2) year = window(d.n[0]);
  } else if (fourLast || twoDigits) {
    int y = pattern == DatePattern::YEAR_MONTH_DAY ? 0 : 2;
    int m = pattern == DatePattern::MONTH_DAY_YEAR ? 0 : 1;
    int dd = 3 - y - m;
    if ((fourLast && y != 2) || (twoDigits && digits[y] != 2)) {
      in.setstate(std::ios::failbit);
    }
    year = fourLast ? d.n[2] : window(d.n[y]);
    month = d.n[m];
    day = d.n[dd];
  } else {
    return;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31) {
    in.setstate(std::ios::failbit);
  }
}

// Reads a length, depth or height with `>>`; digits, a comma and digits up
// to a blank or the end of the line are read as a decimal number.
inline void readDimension(std::istringstream& in,
                          std::string& line,
                          double& value) {
  minusSignAsHyphen(in, line);
  in >> std::ws;
  std::size_t first = positionOf(in);
  in >> value;
  std::size_t comma = positionOf(in);
  if (in.fail() || !allDigits(line.substr(first, comma - first)) ||
      comma + 1 >= line.size() || line[comma] != ',' ||
      !std::isdigit(static_cast<unsigned char>(line[comma + 1]))) {
    return;
  }
  std::size_t last = comma + 1;
  while (last < line.size() &&
         std::isdigit(static_cast<unsigned char>(line[last]))) {
    ++last;
  }
  if (last < line.size() &&
      !std::isspace(static_cast<unsigned char>(line[last]))) {
    return;
  }
  std::string number = line.substr(first, last - first);
  number[comma - first] = '.';
  std::istringstream(number) >> value;
  in.rdbuf()->pubseekpos(static_cast<std::streamoff>(last), std::ios::in);
}

// Reads the eighteen fields of `line` with `>>`; true when all were read.
inline bool readWithStream(std::string_view text,
                           StreamRecord& r,
                           DatePattern order = DatePattern::MONTH_DAY_YEAR) {
  std::string line(text);
  std::istringstream in(line);
  readDate(in, line, order, r.oy, r.om, r.od);
  readDate(in, line, order, r.dy, r.dm, r.dd);
  in >> r.stone;
  readDimension(in, line, r.length);
  readDimension(in, line, r.depth);
  readDimension(in, line, r.height);
  minusSignAsHyphen(in, line);
  in >> r.le;
  minusSignAsHyphen(in, line);
  in >> r.de >> r.orderNumber >> r.region;
  return !in.fail();
}

// Equal to the bit: -0 differs from 0 and the last bit of a mantissa counts.
inline bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// True when `got` holds exactly what streams read: reals bit for bit.
inline bool sameAsStream(const OrderRecord& got, const StreamRecord& r) {
  const StoredOrder& s = got.stored;
  return got.orderYear == r.oy && got.orderMonth == r.om &&
         got.orderDay == r.od && got.deliveryYear == r.dy &&
         got.deliveryMonth == r.dm && got.deliveryDay == r.dd &&
         s.stoneCode == r.stone && sameBits(s.length, r.length) &&
         sameBits(s.depth, r.depth) && sameBits(s.height, r.height) &&
         s.lengthEdges == r.le && s.depthEdges == r.de &&
         s.orderNumber == r.orderNumber && s.region == r.region;
}

#endif  // VELLUMSTONE_LOADING_TESTDATA_STREAM_RECORD_H_

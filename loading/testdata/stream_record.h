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
// minutes, seconds and their fraction, AM or PM.
inline void skipTime(std::istringstream& in, const std::string& line) {
  static const std::regex withMeridiem(
      R"(^(T|\s+)(\d{1,2}):[0-5]\d(:[0-5]\d(\.\d+)?)? ?[AaPp][Mm](\s|$))");
  static const std::regex without(
      R"(^(T|\s+)(\d{1,2}):[0-5]\d(:[0-5]\d(\.\d+)?)?(\s|$))");
  if (in.fail()) return;
  std::size_t at = positionOf(in);
  if (at > line.size()) return;
  std::smatch m;
  std::string rest = line.substr(at);
  bool found =
      (std::regex_search(rest, m, withMeridiem) && std::stoi(m[2]) <= 12) ||
      (std::regex_search(rest, m, without) && std::stoi(m[2]) <= 23);
  if (!found) return;
  std::size_t length = static_cast<std::size_t>(m.length(0)) -
                       static_cast<std::size_t>(m.length(5));
  in.rdbuf()->pubseekpos(static_cast<std::streamoff>(at + length),
                         std::ios::in);
}

// Reads a date with `>>`: three ints with a character between each two,
// then a time of day if one follows. A first int of one or two digits and a
// last of four is a spreadsheet's short date, and so are three ints of one
// or two digits each, whose year 00-29 is 2000-2029 and 30-99 1930-1999;
// `order` tells where its year stands and the order of its day and month,
// and a short date read year last whose month is not 1-12 or day not 1-31
// fails. Any other date is year, month, day.
inline void readDate(std::istringstream& in,
                     std::string& line,
                     const DateOrder& order,
                     int& year,
                     int& month,
                     int& day) {
  int n[3] = {0, 0, 0};
  char separator1 = 0, separator2 = 0;
  std::string text[3];
  readIntAndText(in, line, n[0], text[0]);
  in >> separator1;
  readIntAndText(in, line, n[1], text[1]);
  in >> separator2;
  readIntAndText(in, line, n[2], text[2]);
  skipTime(in, line);
  int d0 = digitsOf(text[0]), d1 = digitsOf(text[1]), d2 = digitsOf(text[2]);
  bool shortFirst = d0 == 1 || d0 == 2;
  bool fourLast = shortFirst && d2 == 4;
  bool twoDigits = shortFirst && (d1 == 1 || d1 == 2) && (d2 == 1 || d2 == 2);
  auto window = [](int yy) { return yy < 30 ? 2000 + yy : 1900 + yy; };
  year = n[0], month = n[1], day = n[2];
  if (!fourLast && !twoDigits) return;
  if (twoDigits && order.yearFirst) {
    year = window(n[0]);
    return;
  }
  year = fourLast ? n[2] : window(n[2]);
  bool dayComesFirst = order.dayMonth == DayMonth::DAY_FIRST ||
                       (order.dayMonth == DayMonth::MONTH_FIRST_BUT_DOTS &&
                        separator1 == '.' && separator2 == '.');
  day = dayComesFirst ? n[0] : n[1];
  month = dayComesFirst ? n[1] : n[0];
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

// The order of the short dates of a file that shows none, on a PC set for
// the United States.
inline constexpr DateOrder MONTH_FIRST_ORDER{DayMonth::MONTH_FIRST_BUT_DOTS,
                                             false};

// Reads the eighteen fields of `line` with `>>`; true when all were read.
inline bool readWithStream(std::string_view text,
                           StreamRecord& r,
                           const DateOrder& order = MONTH_FIRST_ORDER) {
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

// The plain reading of a record line that the fast reader is checked
// against: the eighteen fields taken from the line alone with stream
// extraction, and the spreadsheet's short dates and decimal commas found in
// the text the stream took. Shared by the record tests, the program tests and
// the loader's fuzz target.

#ifndef VELLUMSTONE_LOADING_TESTDATA_STREAM_RECORD_H_
#define VELLUMSTONE_LOADING_TESTDATA_STREAM_RECORD_H_

#include <bit>
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "loading/record.h"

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

// Reads an int with `>>` into `value` and the text it took into `text`.
inline void readIntAndText(std::istringstream& in,
                           const std::string& line,
                           int& value,
                           std::string& text) {
  in >> std::ws;
  std::size_t first = positionOf(in);
  in >> value;
  text = line.substr(first, positionOf(in) - first);
}

// Reads a date with `>>`: three ints with a character between each two. A
// first int of one or two digits and a last of four is a spreadsheet's
// short date: day first with dots, or with `dayFirst`; month first else.
inline void readDate(std::istringstream& in,
                     const std::string& line,
                     bool dayFirst,
                     int& year,
                     int& month,
                     int& day) {
  int first = 0, second = 0, third = 0;
  char separator1 = 0, separator2 = 0;
  std::string firstText, thirdText;
  readIntAndText(in, line, first, firstText);
  in >> separator1 >> second >> separator2;
  readIntAndText(in, line, third, thirdText);
  if (allDigits(firstText) && firstText.size() <= 2 && allDigits(thirdText) &&
      thirdText.size() == 4) {
    year = third;
    bool dayComesFirst = dayFirst || (separator1 == '.' && separator2 == '.');
    day = dayComesFirst ? first : second;
    month = dayComesFirst ? second : first;
  } else {
    year = first;
    month = second;
    day = third;
  }
}

// Reads a length, depth or height with `>>`; digits, a comma and digits up
// to a blank or the end of the line are read as a decimal number.
inline void readDimension(std::istringstream& in,
                          const std::string& line,
                          double& value) {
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
                           bool dayFirst = false) {
  std::string line(text);
  std::istringstream in(line);
  readDate(in, line, dayFirst, r.oy, r.om, r.od);
  readDate(in, line, dayFirst, r.dy, r.dm, r.dd);
  in >> r.stone;
  readDimension(in, line, r.length);
  readDimension(in, line, r.depth);
  readDimension(in, line, r.height);
  in >> r.le >> r.de >> r.orderNumber >> r.region;
  return !in.fail();
}

// Equal to the bit: -0 differs from 0 and the last bit of a mantissa counts.
inline bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// True when `got` holds exactly what streams read: reals bit for bit.
inline bool sameAsStream(const OrderRecord& got, const StreamRecord& r) {
  return got.orderYear == r.oy && got.orderMonth == r.om &&
         got.orderDay == r.od && got.deliveryYear == r.dy &&
         got.deliveryMonth == r.dm && got.deliveryDay == r.dd &&
         got.stoneCode == r.stone && sameBits(got.length, r.length) &&
         sameBits(got.depth, r.depth) && sameBits(got.height, r.height) &&
         got.lengthEdges == r.le && got.depthEdges == r.de &&
         got.orderNumber == r.orderNumber && got.region == r.region;
}

#endif  // VELLUMSTONE_LOADING_TESTDATA_STREAM_RECORD_H_

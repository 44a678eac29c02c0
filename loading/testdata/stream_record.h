// The plain reading of a record line that the fast reader is checked
// against: the eighteen fields taken from the line alone with stream
// extraction. Shared by the record tests, the program tests and the loader's
// fuzz target.

#ifndef VELLUMSTONE_LOADING_TESTDATA_STREAM_RECORD_H_
#define VELLUMSTONE_LOADING_TESTDATA_STREAM_RECORD_H_

#include <bit>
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

// Reads the eighteen fields of `line` with `>>`; true when all were read.
inline bool readWithStream(std::string_view line, StreamRecord& r) {
  std::istringstream in{std::string(line)};
  char separator;
  in >> r.oy >> separator >> r.om >> separator >> r.od >> r.dy >> separator >>
      r.dm >> separator >> r.dd >> r.stone >> r.length >> r.depth >> r.height >>
      r.le >> r.de >> r.orderNumber >> r.region;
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

/*
 * Holds the column functions to what a standard stream prints. For reals, streamFixed2 gives the
 * reference and fastFixed2 the text of putFixed2, compared over chosen edge values and a
 * repeatable random sequence. Integers are compared with both a written-out text and a stream
 * using setw and setfill.
 */
#include "common/columns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>

namespace {

std::string streamFixed2(double value) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << value;
  return out.str();
}

std::string fastFixed2(double value) {
  char text[FIXED2_MAX_CHARS];
  // putFixed2 writes no terminating null, so the string is made from the range between the
  // buffer's start and the returned end.
  return std::string(text, putFixed2(text, value, 0));
}

TEST(ColumnsFixed2Test, MatchesStreamOnEdgeValues) {
  // The values lie on both sides of 1e15, where putFixed2 changes from integer cents to to_chars.
  // Ties go to the even cent: 0.125 is 12.5 cents and gives 0.12, 0.375 is 37.5 and gives 0.38.
  const double cases[] = {
      0.0,
      -0.0,
      0.004,
      0.005,
      0.015,
      0.125,
      0.375,
      -0.125,
      2.675,
      1.005,
      -0.001,
      -0.005,
      0.994999,
      0.995,
      9.995,
      7196.98,
      63.0,
      1e-300,
      4e-320,
      123456789.125,
      999999999999999.9,
      1e15,
      1e15 + 0.125,
      4503599627370497.0,
      1e16,
      9.2e18,
      1e19,
      1e300,
      -1e300,
      std::numeric_limits<double>::max(),
      std::numeric_limits<double>::lowest(),
      std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(),
  };
  for (double value : cases) {
    EXPECT_EQ(fastFixed2(value), streamFixed2(value)) << std::hexfloat << value;
  }
}

TEST(ColumnsFixed2Test, MatchesStreamOnRandomValues) {
  std::mt19937_64 random(20261221);
  for (int i = 0; i < 200000; ++i) {
    double value;
    if (i % 3 == 0) {
      // Any bit pattern: every magnitude, subnormals included.
      std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value)) continue;
    } else if (i % 3 == 1) {
      // Exact ties and their neighbours at the cent.
      value = static_cast<double>(random() % 100000000) / 8.0;
      // Odd rounds step one double towards zero, just off the tie: 0.375 gives 0.38, its lower
      // neighbour 0.37.
      if (i % 2) value = std::nextafter(value, 0.0);
    } else {
      // Thousandths from -1000000 up to 999999.999, so both signs occur.
      value = static_cast<double>(random() % 2000000000) / 1000.0 - 1e6;
    }
    ASSERT_EQ(fastFixed2(value), streamFixed2(value)) << std::hexfloat << value;
  }
}

TEST(ColumnsTest, PadsLikeSetwWithFill) {
  struct {
    long long value;
    std::size_t width;
    char fill;
    const char* expected;
  } cases[] = {
      {5, 2, '0', "05"},
      {2015, 4, '0', "2015"},
      {7, 4, '0', "0007"},
      {-5, 4, '0', "00-5"},
      {-1, 2, '0', "-1"},
      {123456, 4, '0', "123456"},
      {3, 6, ' ', "     3"},
      {-2147483647 - 1, 4, '0', "-2147483648"},
      {2147483647, 12, ' ', "  2147483647"},
  };
  for (const auto& c : cases) {
    std::string out;
    appendInteger(out, c.value, c.width, c.fill);
    std::ostringstream stream;
    // setw holds for the next output only, so it comes directly before the value.
    stream << std::setfill(c.fill) << std::setw(static_cast<int>(c.width))
           << c.value;
    EXPECT_EQ(out, c.expected) << c.value;
    EXPECT_EQ(out, stream.str()) << c.value;
  }
  std::string text;
  appendRightAligned(text, "Northwestern", 6);
  EXPECT_EQ(text, "Northwestern");
}

}  // namespace

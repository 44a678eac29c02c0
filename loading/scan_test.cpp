/*
 * Checks the field scanners against the standard library's own stream extraction, which serves as
 * the oracle, so no expected numbers are written out. Each text goes through both readers, and
 * success, value and characters taken are compared. Fixed edge cases come first, then random
 * texts, and last the character and token scanners against literal results.
 */
#include "loading/scan.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "loading/testdata/stream_record.h"

namespace {

// What extraction from a stream makes of `text`: success, the value and how
// many characters it took.
template <typename T>
struct Extracted {
  bool ok;
  T value;
  std::size_t used;
};

// `T value{}` gives the result a defined start even when extraction takes nothing.
template <typename T>
Extracted<T> extractWithStream(const std::string& text) {
  std::istringstream in(text);
  T value{};
  in >> value;
  bool ok = !in.fail();
  std::size_t used = text.size();
  // At the end of the text tellg fails and gives -1, so the full size stands in. A failed
  // extraction short of the end also gives -1, but callers compare `used` only after success.
  if (!in.eof()) used = static_cast<std::size_t>(in.tellg());
  return {ok, value, used};
}

template <typename T>
Extracted<T> extractWithScan(const std::string& text,
                             bool (*scan)(const char*&, const char*, T&)) {
  const char* p = text.data();
  T value{};
  bool ok = scan(p, text.data() + text.size(), value);
  return {ok, value, static_cast<std::size_t>(p - text.data())};
}

// When both fail, the comparison ends there, since a failed scan leaves its position and value
// unspecified.
void expectSameInt(const std::string& text) {
  auto stream = extractWithStream<int>(text);
  auto scan = extractWithScan<int>(text, scanInt);
  ASSERT_EQ(scan.ok, stream.ok) << '"' << text << '"';
  if (!stream.ok) return;
  EXPECT_EQ(scan.value, stream.value) << '"' << text << '"';
  EXPECT_EQ(scan.used, stream.used) << '"' << text << '"';
}

void expectSameDouble(const std::string& text) {
  auto stream = extractWithStream<double>(text);
  auto scan = extractWithScan<double>(text, scanDouble);
  ASSERT_EQ(scan.ok, stream.ok) << '"' << text << '"';
  if (!stream.ok) return;
  // Bit for bit, so that -0 and the last digit of a long mantissa count.
  EXPECT_TRUE(sameBits(scan.value, stream.value))
      << '"' << text << "\" " << scan.value << " vs " << stream.value;
  EXPECT_EQ(scan.used, stream.used) << '"' << text << '"';
}

// Both scanners get every text, so one entry can test two rules: "10.5" is 10 with two characters
// taken as an int, and 10.5 with four as a real.
const char* const NUMBER_TEXTS[] = {
    "0",
    "5",
    "+5",
    "-5",
    "007",
    "-007",
    "+-5",
    "-+5",
    "+",
    "-",
    "",
    " ",
    "  \t\r\v\f 12",
    "12abc",
    "0x10",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "99999999999999999999999",
    "000000000000000000000000012",
    "10.5",
    ".5",
    "5.",
    ".",
    "-.",
    "-.5e3",
    "2.5e1",
    "2.5E+1",
    "1e",
    "1e+",
    "1e-",
    "1e+x",
    "e5",
    "-e5",
    ".e5",
    "1.e5",
    "1e5e",
    "1e5.5",
    "2.5.3",
    "inf",
    "-inf",
    "nan",
    "NaN",
    "infinity",
    "1e308",
    "1.8e308",
    "1e400",
    "-1e400",
    "1e-400",
    "4e-320",
    "1e-310",
    "0.000000000000000000000000000000000000001",
    "1,5",
    "1_000",
    "\2005",
    "12345678901234567890.5",
    "3.141592653589793238462643383279502884197169399375105820974944592307816",
    "0.58",
    "25.01",
    "8.0",
    "-0",
    "-0.0",
    "+.5",
    "00.5",
    "0e5",
    "0e",
    "5 6",
};

TEST(ScanTest, IntegersReadAsStreamExtractionReadsThem) {
  for (const char* text : NUMBER_TEXTS) expectSameInt(text);
}

TEST(ScanTest, RealsReadAsStreamExtractionReadsThem) {
  for (const char* text : NUMBER_TEXTS) expectSameDouble(text);
  expectSameDouble("1" + std::string(400, '0'));
  expectSameDouble("0." + std::string(400, '0') + "1");
  // About 1e10, though its digits alone would overflow a double: the exponent must count before
  // range is judged.
  expectSameDouble(std::string(5000, '9') + "e-4990");
}

TEST(ScanTest, RandomNumberTextsReadAsStreamExtraction) {
  const char alphabet[] = "0123456789+-.eE x0";
  // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    int length = static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) {
      // The -1 keeps the terminating null out of the draw.
      text += alphabet[random() % (sizeof alphabet - 1)];
    }
    expectSameInt(text);
    expectSameDouble(text);
  }
}

TEST(ScanTest, CharactersAndTokens) {
  // The length is given because the text holds a null byte, where a plain C string would end. The
  // token "AB\0C" must keep all four characters, as null is not whitespace.
  const std::string text(" \t/AB\0C rest", 12);
  const char* p = text.data();
  const char* end = text.data() + text.size();
  char c;
  ASSERT_TRUE(scanChar(p, end, c));
  EXPECT_EQ(c, '/');
  std::string_view token;
  ASSERT_TRUE(scanToken(p, end, token));
  EXPECT_EQ(token, std::string_view("AB\0C", 4));
  ASSERT_TRUE(scanToken(p, end, token));
  EXPECT_EQ(token, "rest");
  // "rest" reached the end, so both scanners must now fail.
  EXPECT_FALSE(scanToken(p, end, token));
  EXPECT_FALSE(scanChar(p, end, c));
}

}  // namespace

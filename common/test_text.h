// Text helpers shared by the tests and the fuzz targets.

#ifndef VELLUMSTONE_COMMON_TEST_TEXT_H_
#define VELLUMSTONE_COMMON_TEST_TEXT_H_

#include <string>

// True when `text` ends with `end`: for the outputs whose tail is what a
// test is about.
inline bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// `text` `times` times over.
inline std::string repeated(const std::string& text, long long times) {
  std::string all;
  for (long long i = 0; i < times; ++i) all += text;
  return all;
}

#endif  // VELLUMSTONE_COMMON_TEST_TEXT_H_

// Reads the fields of a data file line the way stream extraction (`>>`) into
// int, double, char and std::string reads them in the classic locale:
// leading whitespace is skipped, then the longest run that fits the type is
// taken. So "+5", "007" and "2.5e1" are read, while "1e", "inf", "nan", a
// lone sign and values out of the type's range are not.
//
// Each function starts at `p`, never reads at or past `end`, advances `p`
// past what it took and returns true, or returns false when the field cannot
// be read (`p` and the value are then unspecified).

#ifndef VELLUMSTONE_LOADING_SCAN_H_
#define VELLUMSTONE_LOADING_SCAN_H_

#include <string_view>

// The characters stream extraction skips: space, \t, \n, \v, \f and \r.
inline bool isStreamSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// An optional sign and decimal digits, within the range of int.
bool scanInt(const char*& p, const char* end, int& value);

// An optional sign, digits with at most one decimal point, and an optional
// exponent after at least one digit. A value too large for a double fails;
// one too small becomes zero or a subnormal, as strtod gives it.
bool scanDouble(const char*& p, const char* end, double& value);

// One character, whatever it is.
bool scanChar(const char*& p, const char* end, char& value);

// A run of characters that are not whitespace; `value` views the line.
bool scanToken(const char*& p, const char* end, std::string_view& value);

#endif  // VELLUMSTONE_LOADING_SCAN_H_

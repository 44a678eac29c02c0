// Reads the fields of a data file line the way stream extraction (`>>`) into
// int, double, char and std::string reads them in the classic locale:
// leading whitespace is skipped, then the longest run that fits the type is
// taken. So "+5", "007" and "2.5e1" are read, while "1e", "inf", "nan", a
// lone sign and values out of the type's range are not. A number may also
// begin with a minus sign in place of a hyphen, as a spreadsheet writes a
// negative number: U+2212 ("−1"), or what stands for it where a code page
// has none, an en dash U+2013 or a fullwidth hyphen-minus U+FF0D.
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

// Past the whitespace at `p`.
const char* skipStreamSpace(const char* p, const char* end);

// An optional sign and decimal digits, within the range of int.
bool scanInt(const char*& p, const char* end, int& value);

// An optional sign, digits with at most one decimal point, and an optional
// exponent after at least one digit. A value too large for a double fails;
// one too small becomes zero or a subnormal, as strtod gives it.
bool scanDouble(const char*& p, const char* end, double& value);

// A length, depth or height: a real as scanDouble reads it, or digits, one
// comma and digits with nothing more before a blank or the end, which is
// that decimal number ("12,5" is 12.5), as a spreadsheet saves it where the
// comma is the decimal mark. "1,234.50" is not one: its real is 1 and the
// comma stays, so the next field cannot be read.
bool scanDimension(const char*& p, const char* end, double& value);

// One character, whatever it is.
bool scanChar(const char*& p, const char* end, char& value);

// A run of characters that are not whitespace; `value` views the line.
bool scanToken(const char*& p, const char* end, std::string_view& value);

// An optional sign and decimal digits, within the range of int, as scanInt
// reads them; `digits` is how many digits, 0 when it has a sign.
bool scanIntDigits(const char*& p, const char* end, int& value, int& digits);

// Past a time of day after a date, as a date-and-time cell holds it: blanks
// or a "T", then hours and minutes ("0:00", "12:00"), seconds and their
// fraction if written ("00:00:00", "00:00:00.000"), and "AM" or "PM" after
// a blank or none, in either case; the time must end at a blank or at
// `end`, and be one of a day: hours 0 to 23 (to 12 before AM or PM),
// minutes and seconds 0 to 59. Returns `p` itself when no such time stands
// there.
const char* skipTimeOfDay(const char* p, const char* end);

// The same; `written` tells whether hours and a colon stood there, a time
// written whether or not it is one ("24:00").
const char* skipTimeOfDay(const char* p, const char* end, bool& written);

#endif  // VELLUMSTONE_LOADING_SCAN_H_

// Text formatting shared by the load listing and the reports. Every function
// appends to a caller's buffer, so a whole listing can be built in memory and
// written in large blocks. Padded fields are right-aligned and a value longer
// than its field is appended whole, as a stream with setw would print it.

#ifndef VELLUMSTONE_COMMON_FORMAT_H_
#define VELLUMSTONE_COMMON_FORMAT_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

// Appends `text` right-aligned in a field of `width`, padded with `fill`.
void appendRightAligned(std::string& out,
                        std::string_view text,
                        std::size_t width,
                        char fill = ' ');

// One right-aligned cell of a header line.
struct Cell {
  std::string_view text;
  std::size_t width;
};

// Appends the cells, each right-aligned in its width, and a line break.
template <std::size_t N>
void appendCells(std::string& out, const Cell (&cells)[N]) {
  for (const Cell& cell : cells) appendRightAligned(out, cell.text, cell.width);
  out += '\n';
}

// Writes `text` to `out` and empties it.
void writeAndClear(std::ostream& out, std::string& text);

// Appends `count` copies of `fill`.
void appendRepeated(std::string& out, std::size_t count, char fill);

// Appends `value` in decimal, right-aligned in `width`, padded with `fill`.
// The fill goes before any minus sign, as with a stream's default adjustment.
void appendInteger(std::string& out,
                   long long value,
                   std::size_t width,
                   char fill = ' ');

// Writes `value` in fixed notation with exactly two decimals into `buffer`
// and returns the end of the text. The digits are those of
// `std::fixed << std::setprecision(2)`: the exact binary value rounded, ties
// to even, and a minus sign for every negative value, even one that rounds to
// zero.
// REQUIRES: `buffer` holds at least FIXED2_MAX_CHARS characters.
inline constexpr std::size_t FIXED2_MAX_CHARS = 328;
char* formatFixed2(char* buffer, double value);

// Appends `value` as formatFixed2 writes it, right-aligned in `width`.
void appendFixed2(std::string& out, double value, std::size_t width);

#endif  // VELLUMSTONE_COMMON_FORMAT_H_

// Columns of text and numbers as the load listing and the reports print
// them, and the blocks they go out in. Padded fields are right-aligned and a
// value longer than its field is written whole, as a stream with setw
// prints it. The put* functions write into a caller's
// buffer and return the end of what they wrote, so that a whole line is
// built before it is appended anywhere; the append* functions add to a
// string. Reports and listings go out in blocks of OUTPUT_BLOCK bytes.

#ifndef VELLUMSTONE_COMMON_COLUMNS_H_
#define VELLUMSTONE_COMMON_COLUMNS_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

// The most characters an integer takes.
inline constexpr std::size_t INTEGER_MAX_CHARS = 20;
// The most characters a real with two decimals takes: the largest double has
// 309 digits before the point.
inline constexpr std::size_t FIXED2_MAX_CHARS = 328;
// Text for standard output is gathered and written in blocks of about this
// size: few writes, and memory for any report stays bounded.
inline constexpr std::size_t OUTPUT_BLOCK = 1 << 16;

// Writes `text` right-aligned in a field of `width`, padded with `fill`.
// REQUIRES: room for max(width, text.size()) characters at `p`.
char* putRightAligned(char* p,
                      std::string_view text,
                      std::size_t width,
                      char fill = ' ');

// Writes `value` in decimal, right-aligned in `width`, padded with `fill`.
// The fill goes before any minus sign, as with a stream's default
// adjustment: -5 in width 4 with '0' is "00-5".
// REQUIRES: room for width + INTEGER_MAX_CHARS characters.
char* putInteger(char* p, long long value, std::size_t width, char fill = ' ');

// Writes `value` in fixed notation with exactly two decimals, right-aligned
// in `width`: the digits of `std::fixed << std::setprecision(2)`, that is
// the exact binary value rounded to the nearest cent, ties to even, and a
// minus sign for every negative value, even one that rounds to zero.
// REQUIRES: room for width + FIXED2_MAX_CHARS characters.
char* putFixed2(char* p, double value, std::size_t width);

// Appends `text` right-aligned in a field of `width`, padded with `fill`.
void appendRightAligned(std::string& out,
                        std::string_view text,
                        std::size_t width,
                        char fill = ' ');

// Appends UTF-8 `text` as shown (common/shown_text.h), right-aligned in a
// field of `width` columns as a terminal shows it: padded by the columns of
// what is shown, two for an East Asian wide character, six for "<0x1B>".
void appendRightAlignedShown(std::string& out,
                             std::string_view text,
                             std::size_t width);

// Appends `value` as putInteger writes it.
void appendInteger(std::string& out,
                   long long value,
                   std::size_t width,
                   char fill = ' ');

// One right-aligned cell of a header line.
struct HeaderCell {
  std::string_view text;
  std::size_t width;
};

// Appends the cells, each right-aligned in its width, and a line break.
template <std::size_t N>
void appendCells(std::string& out, const HeaderCell (&cells)[N]) {
  for (const HeaderCell& cell : cells)
    appendRightAligned(out, cell.text, cell.width);
  out += '\n';
}

// Writes `text` to `out` and empties it.
void writeAndClear(std::ostream& out, std::string& text);

// Writes `text` to `out`, flushed so that a terminal shows it as it is made,
// and empties it once it holds OUTPUT_BLOCK bytes or more; otherwise leaves
// it to grow.
void writeFullBlock(std::ostream& out, std::string& text);

#endif  // VELLUMSTONE_COMMON_COLUMNS_H_

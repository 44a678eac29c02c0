// Letters in either case: upper-casing, and tables from a character to its
// position in a short list of upper-case letters. Stone codes, region
// letters and menu keys are all matched this way.

#ifndef VELLUMSTONE_COMMON_LETTER_TABLE_H_
#define VELLUMSTONE_COMMON_LETTER_TABLE_H_

#include <array>
#include <cstddef>

// The upper-case form of an ASCII letter, as toupper gives it in the "C"
// locale; any other character as it is.
constexpr char upperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The index a letter table gives a character that is none of its letters.
inline constexpr int NO_LETTER = -1;

using LetterTable = std::array<signed char, 256>;

// For every character, the index in `letters` of its upper-case form, or
// NO_LETTER. Built at compile time, so a lookup is one load.
template <std::size_t N>
constexpr LetterTable letterTable(const std::array<char, N>& letters) {
  LetterTable table{};
  for (std::size_t c = 0; c < table.size(); ++c) {
    table[c] = NO_LETTER;
    char upper = upperCase(static_cast<char>(c));
    for (std::size_t i = 0; i < N; ++i) {
      if (letters[i] == upper) table[c] = static_cast<signed char>(i);
    }
  }
  return table;
}

// The index `table` gives character `c`.
inline int letterIndex(const LetterTable& table, char c) {
  return table[static_cast<unsigned char>(c)];
}

#endif  // VELLUMSTONE_COMMON_LETTER_TABLE_H_

// Lookup tables from a character to its position in a list of upper-case
// letters, either case, for the places that sort orders by one letter.

#ifndef VELLUMSTONE_COMMON_LETTER_TABLE_H_
#define VELLUMSTONE_COMMON_LETTER_TABLE_H_

#include <array>
#include <cstddef>

// A table of every character: the index in `letters` of its upper-case
// form, or -1 for a character that is none of them. Built at compile time.
template <std::size_t N>
constexpr std::array<signed char, 256> letterTable(
    const std::array<char, N>& letters) {
  std::array<signed char, 256> table{};
  for (signed char& entry : table) entry = -1;
  for (std::size_t i = 0; i < N; ++i) {
    char upper = letters[i];
    char lower = static_cast<char>(upper - 'A' + 'a');
    table[static_cast<unsigned char>(upper)] = static_cast<signed char>(i);
    table[static_cast<unsigned char>(lower)] = static_cast<signed char>(i);
  }
  return table;
}

// The index a table gives character `c`.
inline int letterIndex(const std::array<signed char, 256>& table, char c) {
  return table[static_cast<unsigned char>(c)];
}

#endif  // VELLUMSTONE_COMMON_LETTER_TABLE_H_

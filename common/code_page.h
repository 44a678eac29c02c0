// Text saved in a code page other than UTF-8, read as UTF-8: the Windows
// code pages that a PC's programs save in, and Mac Roman, which the
// Macintosh save types write.

#ifndef VELLUMSTONE_COMMON_CODE_PAGE_H_
#define VELLUMSTONE_COMMON_CODE_PAGE_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Code page numbers as Windows numbers them.
inline constexpr int CODE_PAGE_WINDOWS_1252 = 1252;
inline constexpr int CODE_PAGE_MAC_ROMAN = 10000;

// In CodePage::high, a byte that starts a character of two bytes.
inline constexpr char32_t LEAD_BYTE = 0xFFFFFFFF;

struct CodePage {
  int number;
  // One byte a character (every page but the East Asian ones); otherwise
  // one or two, a lead byte starting two.
  bool oneByte;
  // The character of each byte 0x80-0xFF, or LEAD_BYTE.
  std::array<char32_t, 128> high;
  // Of a page of two-byte characters: those read so far, by their two
  // bytes (lead byte times 256 and trail byte), each asked of the system
  // once: 0 where not asked yet, UNREADABLE_PAIR where the two bytes are no
  // character. Filled as text is read, so that reading stays a look-up.
  mutable std::vector<char32_t> pairs;
};
inline constexpr char32_t UNREADABLE_PAIR = 0xFFFFFFFE;

// Code page `number`. The tables of 1252 and Mac Roman are built in; those
// of the other pages are asked of the system once. A page the system cannot
// read is read as 1252.
CodePage makeCodePage(int number);

// Appends `bytes` to `out` as UTF-8: as they are when they are valid UTF-8,
// otherwise read in `page`. Every byte stands for something: one that the
// page leaves unassigned is the control character of the same number, as
// Windows reads code page 1252's five unassigned bytes.
void appendAsUtf8(std::string& out,
                  std::string_view bytes,
                  const CodePage& page);

#endif  // VELLUMSTONE_COMMON_CODE_PAGE_H_

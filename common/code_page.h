// Text saved in a code page other than UTF-8, read as UTF-8: the Windows
// code pages that a PC's programs save in, and Mac Roman, which the
// Macintosh save types write.

#ifndef VELLUMSTONE_COMMON_CODE_PAGE_H_
#define VELLUMSTONE_COMMON_CODE_PAGE_H_

#include <array>
#include <string>
#include <string_view>

// Code page numbers as Windows numbers them.
inline constexpr int CODE_PAGE_WINDOWS_1252 = 1252;
inline constexpr int CODE_PAGE_MAC_ROMAN = 10000;

struct CodePage {
  int number;
  // One byte a character (every page but the East Asian ones): bytes
  // 0x80-0xFF are read through `high`; otherwise the system reads the text.
  bool oneByte;
  std::array<char32_t, 128> high;
};

// Code page `number`. The tables of 1252 and Mac Roman are built in; those
// of the other pages of one byte a character are asked of the system once.
// A page the system cannot read is read as 1252.
CodePage makeCodePage(int number);

// Appends `bytes` to `out` as UTF-8: as they are when they are valid UTF-8,
// otherwise read in `page`. Every byte stands for something: one that the
// page leaves unassigned is the control character of the same number, as
// Windows reads code page 1252's five unassigned bytes.
void appendAsUtf8(std::string& out,
                  std::string_view bytes,
                  const CodePage& page);

#endif  // VELLUMSTONE_COMMON_CODE_PAGE_H_

#include "common/code_page.h"

#include <cstddef>

#include "common/platform.h"
#include "common/utf8.h"

namespace {

// Code page 1252 at 0x80-0x9F, as Windows reads it: the five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) are the C1 controls
// of the same number. From 0xA0 on it is Latin-1.
constexpr char32_t WINDOWS_1252_80_TO_9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// Mac Roman at 0x80-0xFF, as Apple's table has it today (0xDB is the euro
// sign, 0xF0 the Apple logo in the private use area).
constexpr char32_t MAC_ROMAN_80_TO_FF[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 0x80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 0x88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 0x90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 0x98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // 0xA0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // 0xA8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // 0xB0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // 0xB8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // 0xC0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // 0xC8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // 0xD0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // 0xD8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // 0xE0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // 0xE8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // 0xF0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // 0xF8
};

// The East Asian code pages, of one or two bytes a character.
bool isTwoBytePage(int number) {
  return number == 932 || number == 936 || number == 949 || number == 950;
}

CodePage windows1252() {
  CodePage page{CODE_PAGE_WINDOWS_1252, true, {}, {}};
  for (std::size_t b = 0; b < 128; ++b) {
    page.high[b] = b < 32 ? WINDOWS_1252_80_TO_9F[b] : 0x80 + b;
  }
  return page;
}

// The character `utf8` holds, or `otherwise` when it holds anything but one
// character.
char32_t onlyCharacter(const std::string& utf8, char32_t otherwise) {
  std::size_t i = 0;
  char32_t c = 0;
  if (utf8.empty() || !decodeCharacter(utf8, i, c) || i != utf8.size()) {
    return otherwise;
  }
  return c;
}

}  // namespace

CodePage makeCodePage(int number) {
  if (number == CODE_PAGE_MAC_ROMAN) {
    CodePage page{number, true, {}, {}};
    for (std::size_t b = 0; b < 128; ++b) page.high[b] = MAC_ROMAN_80_TO_FF[b];
    return page;
  }
  if (number == CODE_PAGE_WINDOWS_1252) return windows1252();
  bool twoBytes = isTwoBytePage(number);
  CodePage page{number, !twoBytes, {}, {}};
  for (std::size_t b = 0; b < 128; ++b) {
    char byte = static_cast<char>(0x80 + b);
    if (twoBytes && isLeadByte(number, byte)) {
      page.high[b] = LEAD_BYTE;
      continue;
    }
    std::string utf8;
    if (!appendCodePageText(number, std::string_view(&byte, 1), utf8)) {
      return windows1252();
    }
    page.high[b] = onlyCharacter(utf8, static_cast<char32_t>(0x80 + b));
  }
  return page;
}

namespace {

// The character of the two bytes `lead` and `trail`, asked of the system
// the first time.
char32_t pairCharacter(const CodePage& page, char lead, char trail) {
  if (page.pairs.empty()) page.pairs.assign(1 << 16, 0);
  std::size_t at =
      static_cast<std::size_t>(static_cast<unsigned char>(lead) << 8 |
                               static_cast<unsigned char>(trail));
  char32_t& known = page.pairs[at];
  if (known == 0) {
    const char two[2] = {lead, trail};
    std::string utf8;
    appendCodePageText(page.number, std::string_view(two, 2), utf8);
    known = onlyCharacter(utf8, UNREADABLE_PAIR);
  }
  return known;
}

}  // namespace

void appendAsUtf8(std::string& out,
                  std::string_view bytes,
                  const CodePage& page) {
  if (isValidUtf8(bytes)) {
    out.append(bytes);
    return;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    char32_t c = b < 0x80 ? b : page.high[b - 0x80];
    if (c == LEAD_BYTE) {
      // A lead byte without a character after it stands for itself.
      c = i + 1 < bytes.size() ? pairCharacter(page, bytes[i], bytes[i + 1])
                               : UNREADABLE_PAIR;
      if (c == UNREADABLE_PAIR) {
        c = b;
      } else {
        ++i;
      }
    }
    appendUtf8(out, c);
  }
}

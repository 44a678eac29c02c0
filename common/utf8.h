// UTF-8 text held in std::string and std::string_view: checking it, cutting
// it at a character boundary, making it from code points, and the columns a
// terminal gives it. UTF-8 here is the
// strict form: no overlong encodings, no surrogates (U+D800-U+DFFF), nothing
// above U+10FFFF. Checking and measuring pass over ASCII eight bytes at a
// time: data files and reports are nearly all ASCII.

#ifndef VELLUMSTONE_COMMON_UTF8_H_
#define VELLUMSTONE_COMMON_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

// True when `bytes` is strict UTF-8 throughout, the empty text included.
// False at the first overlong form, surrogate, code point above U+10FFFF,
// stray continuation byte or sequence cut short, the end of the text too.
bool isValidUtf8(std::string_view bytes);

// The bytes of the character that `bytes` starts with: 1 to 4 when it
// starts with a whole strict UTF-8 character, 0 when it is empty or starts
// with anything else (a stray continuation byte, a sequence cut short, an
// overlong form). "\xC3\xBCx" gives 2, "\xC3x" 0.
std::size_t leadingCharacterLength(std::string_view bytes);

// The length of the longest prefix of `utf8` that does not end partway
// through a character that the bytes after it could still complete: a write
// can go out up to there and carry the rest to the next one. Bytes that no
// continuation could make valid (a stray continuation byte, 0xC0, the start
// of an overlong form or a surrogate) count as whole. "ab\xC3" gives 2,
// "ab\xC3\xA9" 4, "\x80" 1.
std::size_t wholeCharactersPrefix(std::string_view utf8);

// Reads the character that starts at byte `i` into `codePoint` and moves `i`
// past it. False, moving `i` one byte on, when no valid character starts
// there.
// REQUIRES: i < utf8.size().
bool decodeCharacter(std::string_view utf8,
                     std::size_t& i,
                     char32_t& codePoint);

// Appends the UTF-8 encoding of `codePoint`, 1 to 4 bytes.
// REQUIRES: codePoint is at most U+10FFFF and not a surrogate.
void appendUtf8(std::string& out, char32_t codePoint);

// The columns a terminal gives `utf8`: 2 for each East Asian Wide or
// Fullwidth character (ideographs, kana, Hangul syllables, fullwidth forms,
// most emoji; code points not yet assigned in the blocks and planes kept for
// ideographs too), 0 for each combining mark (general categories Mn and Me,
// even one that is also wide) and for U+200B-U+200F, U+2060 and U+FEFF, and
// 1 for every other character, control characters included. A byte that is
// not part of a valid character counts 1. ASCII text gives its size.
std::size_t displayWidth(std::string_view utf8);

// The columns displayWidth gives the one character `codePoint`: 0, 1 or 2.
std::size_t characterWidth(char32_t codePoint);

// The small letter of `codePoint` in the scripts a month's name is written
// in: Latin (ASCII, Latin-1 and Latin Extended-A), Greek and Cyrillic; any
// other character as it is. Enough to match names ignoring case, not a
// whole Unicode case mapping.
char32_t smallLetter(char32_t codePoint);

// `utf8` with each letter made small (smallLetter), appended to `out`; a
// byte that is not part of a valid character is copied as it is.
void appendSmallLetters(std::string& out, std::string_view utf8);

#endif  // VELLUMSTONE_COMMON_UTF8_H_

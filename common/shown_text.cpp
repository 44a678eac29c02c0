#include "common/shown_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/utf8.h"

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

// A byte of printable ASCII, from the space to the tilde: one that shows as
// it is and takes one column.
bool isPlainByte(char c) {
  return static_cast<unsigned char>(c) - 0x20u < 0x7Fu - 0x20u;
}

// Each byte of a 64-bit word: times a byte's value, that value in every
// byte; the top bit of each.
constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;

// True when every byte of `word` is printable ASCII: none from 0x80 up, and
// of the others none below the space (a borrow out of the byte) and none
// DEL (a zero byte once DEL is taken away).
bool isPlainWord(std::uint64_t word) {
  std::uint64_t belowSpace = (word - EVERY_BYTE * 0x20) & ~word;
  std::uint64_t notDel = word ^ (EVERY_BYTE * 0x7F);
  std::uint64_t del = (notDel - EVERY_BYTE) & ~notDel;
  return ((word | belowSpace | del) & HIGH_BITS) == 0;
}

// The end of the run of printable ASCII that starts at `i`.
std::size_t plainRunEnd(std::string_view text, std::size_t i) {
  while (i < text.size() && isPlainByte(text[i])) ++i;
  return i;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The marks that reorder the text around them unseen.
bool isBidirectionalControl(char32_t c) {
  return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// The characters that show nothing, or show as a blank that is none: the
// soft hyphen, joiners and fillers, the line and paragraph separators, the
// word joiner and the invisible operators, the zero-width no-break space.
bool isInvisible(char32_t c) {
  return c == 0xAD || c == 0x34F || c == 0x61C || c == 0x115F || c == 0x1160 ||
         c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F) ||
         (c >= 0x200B && c <= 0x200D) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x2060 && c <= 0x2064) || (c >= 0x206A && c <= 0x206F) ||
         c == 0x3164 || c == 0xFEFF || c == 0xFFA0 ||
         (c >= 0xFFF9 && c <= 0xFFFB);
}

// Writes `name` at `p`; returns its length.
std::size_t putName(char* p, std::string_view name) {
  std::copy(name.begin(), name.end(), p);
  return name.size();
}

// Writes `prefix`, `digits` upper-case hex digits of `value` and ">" at
// `p`; returns their length.
std::size_t putNumber(char* p,
                      std::string_view prefix,
                      char32_t value,
                      int digits) {
  char* end = std::copy(prefix.begin(), prefix.end(), p);
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    *end++ = HEX_DIGITS[value >> shift & 0xF];
  }
  *end++ = '>';
  return static_cast<std::size_t>(end - p);
}

// Writes what stands for `c` at `p`, at most SHOWN_CHARACTER_MAX bytes, and
// returns its length: 0 when `c` shows as it is.
std::size_t putEscape(char* p, char32_t c) {
  switch (c) {
    case '\t':
      return putName(p, "<TAB>");
    case '\r':
      return putName(p, "<CR>");
    case '\n':
      return putName(p, "<LF>");
    default:
      break;
  }
  if (isControl(c)) return putNumber(p, "<0x", c, 2);
  if (isBidirectionalControl(c) || isInvisible(c)) {
    return putNumber(p, "<U+", c, 4);
  }
  return 0;
}

// One character of the text, or one byte that starts none.
struct Unit {
  std::size_t start;   // its first byte
  char32_t codePoint;  // for a byte that starts none, the byte's value
  bool valid;
};

// Reads the unit at `i` and moves `i` past it.
// REQUIRES: i < text.size().
Unit nextUnit(std::string_view text, std::size_t& i) {
  Unit unit{i, 0, true};
  if (!decodeCharacter(text, i, unit.codePoint)) {
    unit.codePoint = static_cast<unsigned char>(text[unit.start]);
    unit.valid = false;
  }
  return unit;
}

// What stands for `unit`, at `p`: its escape, or 0 when it shows as it
// is. A byte that starts no character is escaped only in 0x80-0x9F, where
// its value is a C1 control's; above, it is no character and stays a byte.
std::size_t putUnitEscape(char* p, const Unit& unit) {
  if (!unit.valid && unit.codePoint >= 0xA0) return 0;
  return putEscape(p, unit.codePoint);
}

// Hands `emit` the pieces that show the first `limit` characters of
// `text`, in order: runs of the text as it is, and the escapes between
// them; returns the bytes of `text` they take. Printable ASCII goes in
// runs, a character at a time only what is not.
template <typename Emit>
std::size_t showPieces(std::string_view text, std::size_t limit, Emit emit) {
  std::size_t i = 0;
  for (std::size_t shown = 0; i < text.size() && shown < limit; ++shown) {
    std::size_t run = std::min(plainRunEnd(text, i) - i, limit - shown);
    if (run > 0) emit(text.substr(i, run));
    i += run;
    shown += run;
    if (i == text.size() || shown == limit) break;
    Unit unit = nextUnit(text, i);
    char escape[SHOWN_CHARACTER_MAX];
    std::size_t length = putUnitEscape(escape, unit);
    emit(length > 0 ? std::string_view(escape, length)
                    : text.substr(unit.start, i - unit.start));
  }
  return i;
}

}  // namespace

// Eight bytes at a time.
bool isPlainText(std::string_view text) {
  std::size_t i = 0;
  for (; text.size() - i >= sizeof(std::uint64_t); i += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if (!isPlainWord(word)) return false;
  }
  for (; i < text.size(); ++i) {
    if (!isPlainByte(text[i])) return false;
  }
  return true;
}

std::size_t appendShownText(std::string& out,
                            std::string_view text,
                            std::size_t limit) {
  if (text.size() <= limit && isPlainText(text)) {
    out.append(text);
    return text.size();
  }
  return showPieces(text, limit,
                    [&out](std::string_view piece) { out.append(piece); });
}

std::size_t shownWidth(std::string_view text) {
  if (isPlainText(text)) return text.size();
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t run = plainRunEnd(text, i);
    width += run - i;
    i = run;
    if (i == text.size()) break;
    Unit unit = nextUnit(text, i);
    char escape[SHOWN_CHARACTER_MAX];
    std::size_t length = putUnitEscape(escape, unit);
    if (length > 0) {
      width += length;
    } else {
      width += unit.valid ? characterWidth(unit.codePoint) : 1;
    }
  }
  return width;
}

void writeShownText(std::ostream& out, std::string_view text) {
  if (isPlainText(text)) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return;
  }
  showPieces(text, ALL_CHARACTERS, [&out](std::string_view piece) {
    out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  });
}

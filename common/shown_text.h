// Text that came from a data file or from the keystrokes, as the program
// shows it: never as a command to the terminal. Every control character
// (C0 U+0000-U+001F, DEL U+007F, C1 U+0080-U+009F), every invisible
// bidirectional control (U+200E, U+200F, U+202A-U+202E, U+2066-U+2069) and
// every other character that shows nothing (the zero-width space and
// joiners U+200B-U+200D, the zero-width no-break space U+FEFF, the soft
// hyphen U+00AD, the line and paragraph separators U+2028 and U+2029, the
// word joiner and invisible operators U+2060-U+2064, fillers and the like)
// is shown by a name or number instead: <TAB>, <CR> and <LF> for those
// three, <0x1B> for the other controls, <U+202E> for the rest. A
// byte that is not part of valid UTF-8 and lies in 0x80-0x9F, which a
// terminal that is not set for UTF-8 takes as a C1 control, is shown as
// <0x9D> too; any other byte that is not part of valid UTF-8 shows as it
// is, and so does every other character. Text of printable ASCII alone is
// passed on as it is, without a look at each character.

#ifndef VELLUMSTONE_COMMON_SHOWN_TEXT_H_
#define VELLUMSTONE_COMMON_SHOWN_TEXT_H_

#include <cstddef>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

// The most bytes one character of the text takes once shown: "<U+202E>".
inline constexpr std::size_t SHOWN_CHARACTER_MAX = 8;

// No bound on the characters appendShownText shows.
inline constexpr std::size_t ALL_CHARACTERS =
    std::numeric_limits<std::size_t>::max();

// True when `text` is printable ASCII throughout (no byte below the space,
// no DEL, none from 0x80 up), as nearly every order number and region is:
// it shows as it is, a column a byte.
bool isPlainText(std::string_view text);

// Appends the first `limit` characters of `text` as shown, each byte that
// is not part of a valid character counting as one; returns the bytes of
// `text` they take, text.size() when the whole of it was shown.
std::size_t appendShownText(std::string& out,
                            std::string_view text,
                            std::size_t limit = ALL_CHARACTERS);

// The columns a terminal gives `text` once shown: each name or number its
// width in ASCII ("<0x1B>" takes 6), every other character as
// displayWidth (common/utf8.h) counts it. Printable ASCII gives its size.
std::size_t shownWidth(std::string_view text);

// Writes `text` as shown to `out`. Takes no memory: a path too long to
// copy is shown all the same.
void writeShownText(std::ostream& out, std::string_view text);

#endif  // VELLUMSTONE_COMMON_SHOWN_TEXT_H_

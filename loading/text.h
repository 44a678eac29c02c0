// A data file's bytes as text. Files reach the shop as other people's tools
// saved them: one that begins with a UTF-16 byte-order mark (FF FE little-
// endian, FE FF big-endian, as Notepad's "Unicode" and a spreadsheet's
// "Unicode text" write) is decoded as it is read; any other is handed on
// byte for byte. The mark itself, and a UTF-8 one (EF BB BF, as a
// spreadsheet's "CSV UTF-8" starts), is no part of the text; nor is the
// same character, U+FEFF, anywhere in decoded text (Gnumeric's "Unicode
// Text" writes it within fields).

#ifndef VELLUMSTONE_LOADING_TEXT_H_
#define VELLUMSTONE_LOADING_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "common/code_page.h"
#include "loading/source.h"

// Stands in the decoded text for a sequence that is not valid UTF-16 (a lone
// surrogate, an odd byte at the end). Valid UTF-8 never holds this byte, so a
// decoded line holding it cannot be read.
inline constexpr char UNDECODABLE = '\xFF';

enum class TextEncoding {
  UNKNOWN,  // nothing read yet
  BYTES,    // no byte-order mark: the bytes as they are
  UTF16LE,
  UTF16BE,
};

struct TextReader {
  explicit TextReader(ByteSource from) : source(std::move(from)) {}

  static constexpr std::size_t RAW_BLOCK = 1 << 16;

  ByteSource source;
  TextEncoding encoding = TextEncoding::UNKNOWN;
  unsigned char raw[RAW_BLOCK];  // bytes read from the source, not yet decoded
  std::size_t rawBegin = 0;
  std::size_t rawEnd = 0;
  // Text made but not yet handed out: at most one character, or the first
  // bytes of a file, read to look for a mark.
  char made[4] = {};
  std::size_t madeBegin = 0;
  std::size_t madeEnd = 0;
  IoStatus sourceStatus = IoStatus::DONE;  // how the source ended, once it has
};

// Reads up to `size` bytes of text, as a ByteSource does: DONE with at least
// one byte; once the source has ended, failed or been interrupted, and every
// character decoded before that has been handed out, the source's status
// with no byte. A character the source's end cut in two is never handed out
// when the source failed or was interrupted; at its true end it is
// UNDECODABLE.
IoResult readText(TextReader& reader, char* buffer, std::size_t size);

// Appends `text` to `out` with each word in it that is not UTF-8 read in
// `page`: the words are the runs between blanks, separators (commas,
// semicolons) and quotes, so that an order number in UTF-8 stays so beside
// a note in a code page. What is between the words, and every word that is
// UTF-8, is copied as it is; the result is UTF-8.
void appendWordsAsUtf8(std::string& out,
                       std::string_view text,
                       const CodePage& page);

#endif  // VELLUMSTONE_LOADING_TEXT_H_

// A data file's text as UTF-8. Files reach the shop as other people's tools
// saved them: one that begins with a UTF-16 byte-order mark (FF FE little-
// endian, FE FF big-endian, as Notepad's "Unicode" and a spreadsheet's
// "Unicode text" write) is decoded as it is read; any other is handed on
// byte for byte.

#ifndef VELLUMSTONE_LOADING_TEXT_H_
#define VELLUMSTONE_LOADING_TEXT_H_

#include <cstddef>
#include <ios>
#include <streambuf>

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

// Reads `source` in whole blocks (istream::read) and hands out its text.
// Fewer bytes than asked come only when the source gave fewer. When the
// source fails (throws) after some of a call's bytes were made, those are
// handed out and the next call throws, so that no whole line is lost.
struct TextReader : std::streambuf {
  explicit TextReader(std::streambuf& from) : source(&from) {}
  std::streamsize xsgetn(char* s, std::streamsize n) override;

  static constexpr std::size_t RAW_BLOCK = 1 << 16;

  std::streambuf* source;
  TextEncoding encoding = TextEncoding::UNKNOWN;
  unsigned char raw[RAW_BLOCK];  // bytes read from the source, not yet decoded
  std::size_t rawBegin = 0;
  std::size_t rawEnd = 0;
  char made[4];  // text made but not yet handed out (at most one character)
  std::size_t madeBegin = 0;
  std::size_t madeEnd = 0;
  bool sourceEnded = false;
  bool sourceFailed = false;
};

#endif  // VELLUMSTONE_LOADING_TEXT_H_

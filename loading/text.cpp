#include "loading/text.h"

#include <cstring>

#include "common/utf8.h"

namespace {

bool sourceOver(const TextReader& t) {
  return t.sourceStatus != IoStatus::DONE;
}

// Reads more of the source after what is left in `raw`.
void readRaw(TextReader& t) {
  std::size_t left = t.rawEnd - t.rawBegin;
  std::memmove(t.raw, t.raw + t.rawBegin, left);
  t.rawBegin = 0;
  t.rawEnd = left;
  IoResult got = t.source(reinterpret_cast<char*>(t.raw) + left,
                          TextReader::RAW_BLOCK - left);
  t.rawEnd += got.bytes;
  t.sourceStatus = got.status;
}

// The UTF-16 code unit at `p`.
unsigned unitAt(const TextReader& t, std::size_t p) {
  unsigned a = t.raw[p];
  unsigned b = t.raw[p + 1];
  return t.encoding == TextEncoding::UTF16LE ? a | b << 8 : a << 8 | b;
}

// Puts code point `c` into `made` as UTF-8.
void makeUtf8(TextReader& t, unsigned c) {
  char* m = t.made;
  if (c < 0x80) {
    *m++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *m++ = static_cast<char>(0xC0 | c >> 6);
    *m++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *m++ = static_cast<char>(0xE0 | c >> 12);
    *m++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *m++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *m++ = static_cast<char>(0xF0 | c >> 18);
    *m++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    *m++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *m++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  t.madeBegin = 0;
  t.madeEnd = static_cast<std::size_t>(m - t.made);
}

void makeUndecodable(TextReader& t) {
  t.made[0] = UNDECODABLE;
  t.madeBegin = 0;
  t.madeEnd = 1;
}

// Decodes the next character into `made`. False when there is none yet: the
// source has to be read, or is over.
bool decodeNext(TextReader& t) {
  bool ended = t.sourceStatus == IoStatus::ENDED;
  std::size_t left = t.rawEnd - t.rawBegin;
  if (left == 0 || (left == 1 && !ended)) return false;
  if (left == 1) {  // an odd byte at the end
    t.rawBegin = t.rawEnd;
    makeUndecodable(t);
    return true;
  }
  unsigned unit = unitAt(t, t.rawBegin);
  bool high = unit >= 0xD800 && unit < 0xDC00;
  // A high surrogate waits for the unit after it, unless there is none.
  if (high && left < 4 && !ended) return false;
  t.rawBegin += 2;
  if (high && left >= 4) {
    unsigned low = unitAt(t, t.rawBegin);
    if (low >= 0xDC00 && low < 0xE000) {
      t.rawBegin += 2;
      makeUtf8(t, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      return true;
    }
  }
  if (unit >= 0xD800 && unit < 0xE000) {  // a surrogate on its own
    makeUndecodable(t);
  } else if (unit == 0xFEFF) {
    // No character of the text past its start, where it is the byte-order
    // mark; Gnumeric's "Unicode Text" writes it again every 2,000 bytes or
    // so, within fields.
    t.madeBegin = t.madeEnd = 0;
  } else {
    makeUtf8(t, unit);
  }
  return true;
}

// Decodes the units below 0x80, nearly all of an order file, straight into
// `s`, up to the first other one: this keeps a UTF-16 load within twice the
// time of the same file in UTF-8. Returns the bytes written.
std::size_t decodeAscii(TextReader& t, char* s, std::size_t n) {
  if (t.madeBegin < t.madeEnd) return 0;
  std::size_t p = t.rawBegin;
  std::size_t units = (t.rawEnd - p) / 2;
  if (units > n) units = n;
  std::size_t i = 0;
  if (t.encoding == TextEncoding::UTF16LE) {
    for (; i < units && t.raw[p + 1] == 0 && t.raw[p] < 0x80; ++i, p += 2) {
      s[i] = static_cast<char>(t.raw[p]);
    }
  } else {
    for (; i < units && t.raw[p] == 0 && t.raw[p + 1] < 0x80; ++i, p += 2) {
      s[i] = static_cast<char>(t.raw[p + 1]);
    }
  }
  t.rawBegin = p;
  return i;
}

// Reads the source into `made` until it holds `want` bytes or the source
// is over.
void readMade(TextReader& t, std::size_t want) {
  while (t.madeEnd < want && !sourceOver(t)) {
    IoResult once = t.source(t.made + t.madeEnd, want - t.madeEnd);
    t.madeEnd += once.bytes;
    t.sourceStatus = once.status;
  }
}

// Looks at the first bytes for a byte-order mark, UTF-16's or UTF-8's
// (which a spreadsheet's "CSV UTF-8" starts with). The mark is no part of
// the text, so that the header's first cell starts where it is written;
// without one the bytes stay to be handed on.
void chooseEncoding(TextReader& t) {
  t.encoding = TextEncoding::BYTES;
  t.madeBegin = t.madeEnd = 0;
  readMade(t, 2);
  if (t.madeEnd < 2) return;
  auto first = static_cast<unsigned char>(t.made[0]);
  auto second = static_cast<unsigned char>(t.made[1]);
  if (first == 0xFF && second == 0xFE) {
    t.encoding = TextEncoding::UTF16LE;
  } else if (first == 0xFE && second == 0xFF) {
    t.encoding = TextEncoding::UTF16BE;
  } else if (first == 0xEF && second == 0xBB) {
    readMade(t, 3);
    if (t.madeEnd < 3 || static_cast<unsigned char>(t.made[2]) != 0xBF) return;
  } else {
    return;
  }
  t.madeEnd = 0;
}

// Hands out what was made and not yet handed out.
std::size_t handOutMade(TextReader& t, char* s, std::size_t n) {
  std::size_t give = t.madeEnd - t.madeBegin;
  if (give > n) give = n;
  std::memcpy(s, t.made + t.madeBegin, give);
  t.madeBegin += give;
  return give;
}

// What readText returns once `got` bytes are made.
IoResult result(const TextReader& t, std::size_t got) {
  if (got > 0) return {got, IoStatus::DONE, 0};
  return {0, t.sourceStatus, 0};
}

}  // namespace

IoResult readText(TextReader& reader, char* buffer, std::size_t size) {
  if (reader.encoding == TextEncoding::UNKNOWN) chooseEncoding(reader);
  std::size_t got = handOutMade(reader, buffer, size);
  if (reader.encoding == TextEncoding::BYTES) {
    if (got > 0 || sourceOver(reader)) return result(reader, got);
    IoResult once = reader.source(buffer, size);
    if (once.status != IoStatus::DONE) reader.sourceStatus = once.status;
    return once;
  }
  while (got < size) {
    got += decodeAscii(reader, buffer + got, size - got);
    if (got == size) break;
    if (reader.madeBegin < reader.madeEnd) {
      got += handOutMade(reader, buffer + got, size - got);
    } else if (!decodeNext(reader)) {
      // What is made goes out before a read that could wait on a pipe.
      if (sourceOver(reader) || got > 0) break;
      readRaw(reader);
    }
  }
  return result(reader, got);
}

namespace {

// A byte of a record's layout, never of a character in any code page: a
// blank, a separator or a quote.
bool isLayoutByte(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == ',' || c == ';' ||
         c == '"';
}

}  // namespace

void appendWordsAsUtf8(std::string& out,
                       std::string_view text,
                       const CodePage& page) {
  std::size_t copied = 0;
  // Only the words that hold a byte beyond ASCII are looked at.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x80) continue;
    std::size_t begin = i;
    while (begin > copied && !isLayoutByte(text[begin - 1])) --begin;
    std::size_t end = i;
    while (end < text.size() && !isLayoutByte(text[end])) ++end;
    std::string_view word = text.substr(begin, end - begin);
    i = end;
    if (isValidUtf8(word)) continue;
    out.append(text, copied, begin - copied);
    appendAsUtf8(out, word, page);
    copied = end;
  }
  out.append(text, copied);
}

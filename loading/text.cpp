#include "loading/text.h"

#include <cstring>

namespace {

// Reads more of the source after what is left in `raw`. False when the source
// failed.
bool readRaw(TextReader& t) {
  std::size_t left = t.rawEnd - t.rawBegin;
  std::memmove(t.raw, t.raw + t.rawBegin, left);
  t.rawBegin = 0;
  t.rawEnd = left;
  try {
    std::streamsize got = t.source->sgetn(
        reinterpret_cast<char*>(t.raw) + left,
        static_cast<std::streamsize>(TextReader::RAW_BLOCK - left));
    if (got <= 0) t.sourceEnded = true;
    if (got > 0) t.rawEnd += static_cast<std::size_t>(got);
  } catch (...) {
    t.sourceFailed = true;
    return false;
  }
  return true;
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
// source has to be read, or has ended or failed.
bool decodeNext(TextReader& t) {
  std::size_t left = t.rawEnd - t.rawBegin;
  if (left == 0 || (left == 1 && !t.sourceEnded)) return false;
  if (left == 1) {  // an odd byte at the end
    t.rawBegin = t.rawEnd;
    makeUndecodable(t);
    return true;
  }
  unsigned unit = unitAt(t, t.rawBegin);
  bool high = unit >= 0xD800 && unit < 0xDC00;
  // A high surrogate waits for the unit after it, unless there is none.
  if (high && left < 4 && !t.sourceEnded) return false;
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
  } else {
    makeUtf8(t, unit);
  }
  return true;
}

// Decodes the units below 0x80, nearly all of an order file, straight into
// `s`, up to the first other one: this keeps a UTF-16 load within twice the
// time of the same file in UTF-8. Returns the bytes written.
std::streamsize decodeAscii(TextReader& t, char* s, std::streamsize n) {
  if (t.madeBegin < t.madeEnd) return 0;
  std::size_t p = t.rawBegin;
  std::size_t units = (t.rawEnd - p) / 2;
  if (units > static_cast<std::size_t>(n)) units = static_cast<std::size_t>(n);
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
  return static_cast<std::streamsize>(i);
}

// Looks at the first two bytes for a byte-order mark; without one they stay
// to be handed on.
void chooseEncoding(TextReader& t) {
  t.encoding = TextEncoding::BYTES;
  std::streamsize got = t.source->sgetn(t.made, 2);
  auto first = static_cast<unsigned char>(t.made[0]);
  auto second = static_cast<unsigned char>(t.made[1]);
  if (got == 2 && first == 0xFF && second == 0xFE) {
    t.encoding = TextEncoding::UTF16LE;
  } else if (got == 2 && first == 0xFE && second == 0xFF) {
    t.encoding = TextEncoding::UTF16BE;
  }
  if (t.encoding == TextEncoding::BYTES) {
    t.madeEnd = got > 0 ? static_cast<std::size_t>(got) : 0;
  } else {
    // The mark itself, as UTF-8, starts the first line (the header).
    makeUtf8(t, 0xFEFF);
  }
}

// Hands out what was made and not yet handed out.
std::streamsize handOutMade(TextReader& t, char* s, std::streamsize n) {
  std::size_t give = t.madeEnd - t.madeBegin;
  if (give > static_cast<std::size_t>(n)) give = static_cast<std::size_t>(n);
  std::memcpy(s, t.made + t.madeBegin, give);
  t.madeBegin += give;
  return static_cast<std::streamsize>(give);
}

}  // namespace

std::streamsize TextReader::xsgetn(char* s, std::streamsize n) {
  if (encoding == TextEncoding::UNKNOWN) chooseEncoding(*this);
  std::streamsize got = handOutMade(*this, s, n);
  if (encoding == TextEncoding::BYTES) {
    if (got == n || sourceFailed) {
      if (got == 0) throw std::ios_base::failure("read error");
      return got;
    }
    try {
      return got + source->sgetn(s + got, n - got);
    } catch (...) {
      if (got == 0) throw;
      sourceFailed = true;
      return got;
    }
  }
  while (got < n) {
    got += decodeAscii(*this, s + got, n - got);
    if (got == n) break;
    if (madeBegin < madeEnd) {
      got += handOutMade(*this, s + got, n - got);
    } else if (!decodeNext(*this) &&
               (sourceEnded || sourceFailed || !readRaw(*this))) {
      break;
    }
  }
  if (got == 0 && sourceFailed) throw std::ios_base::failure("read error");
  return got;
}

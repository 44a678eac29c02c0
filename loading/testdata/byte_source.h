// Byte sources over fixed bytes for the loader's tests and fuzz target: a
// read gives at most `block` bytes, and the reads stop at byte `stopAt` with
// `stop` (a read error, or a Ctrl-C), as a data file whose read fails there
// does. With `stopAt` at or past the end, they run to the end.

#ifndef VELLUMSTONE_LOADING_TESTDATA_BYTE_SOURCE_H_
#define VELLUMSTONE_LOADING_TESTDATA_BYTE_SOURCE_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "common/platform.h"
#include "loading/source.h"

struct FixedBytes {
  FixedBytes(std::string text,
             std::size_t stopAt = std::string::npos,
             std::size_t block = std::string::npos,
             IoStatus stop = IoStatus::FAILED)
      : bytes(std::move(text)), stopAt(stopAt), block(block), stop(stop) {}

  std::string bytes;
  std::size_t stopAt;
  std::size_t block;
  IoStatus stop;
  std::size_t delivered = 0;  // bytes handed out so far
};

// Reads `from` as a data file is read. Once it stops it stops for good.
inline ByteSource sourceOf(FixedBytes& from) {
  return [&from](char* buffer, std::size_t size) -> IoResult {
    std::size_t end = std::min(from.stopAt, from.bytes.size());
    if (from.delivered == end) {
      if (end < from.bytes.size()) return {0, from.stop, 5};
      return {0, IoStatus::ENDED, 0};
    }
    std::size_t given = std::min({size, from.block, end - from.delivered});
    std::memcpy(buffer, from.bytes.data() + from.delivered, given);
    from.delivered += given;
    return {given, IoStatus::DONE, 0};
  };
}

#endif  // VELLUMSTONE_LOADING_TESTDATA_BYTE_SOURCE_H_

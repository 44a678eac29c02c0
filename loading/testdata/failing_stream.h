// A stream buffer over fixed bytes that fails as a file does when its read
// returns an error: the read that would reach byte `failAt` delivers nothing
// and throws, which the istream reading it turns into its badbit. With
// `failAt` at or past the end, it never fails. Shared by the reader's tests
// and the loader's fuzz target. FailingPartWay, below, fails as a data file
// does.

#ifndef VELLUMSTONE_LOADING_TESTDATA_FAILING_STREAM_H_
#define VELLUMSTONE_LOADING_TESTDATA_FAILING_STREAM_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ios>
#include <streambuf>
#include <string>
#include <utility>

struct FailingBuffer : std::streambuf {
  FailingBuffer(std::string text, std::size_t failingByte)
      : bytes(std::move(text)), failAt(failingByte) {}

  // Reads go through here: the line reader asks for whole blocks.
  std::streamsize xsgetn(char* s, std::streamsize n) override {
    auto wanted = static_cast<std::size_t>(n);
    if (failAt < bytes.size() && delivered + wanted > failAt) {
      throw std::ios_base::failure("read error");
    }
    std::size_t given = std::min(wanted, bytes.size() - delivered);
    std::memcpy(s, bytes.data() + delivered, given);
    delivered += given;
    return static_cast<std::streamsize>(given);
  }

  std::string bytes;
  std::size_t failAt;
  std::size_t delivered = 0;  // bytes handed out by the reads that worked
};

// A stream buffer over fixed bytes that fails as a data file read through
// the system's calls does: reads give the bytes up to `failAt`, and the
// read after them throws.
struct FailingPartWay : std::streambuf {
  FailingPartWay(std::string text, std::size_t failingByte)
      : bytes(std::move(text)), failAt(failingByte) {}

  std::streamsize xsgetn(char* s, std::streamsize n) override {
    std::size_t end = std::min(failAt, bytes.size());
    if (delivered == failAt) throw std::ios_base::failure("read error");
    std::size_t given = std::min(static_cast<std::size_t>(n), end - delivered);
    std::memcpy(s, bytes.data() + delivered, given);
    delivered += given;
    return static_cast<std::streamsize>(given);
  }

  std::string bytes;
  std::size_t failAt;
  std::size_t delivered = 0;
};

#endif  // VELLUMSTONE_LOADING_TESTDATA_FAILING_STREAM_H_

// A data file opened for reading through the system's own calls, as a
// stream buffer the line reader reads from. Unlike the standard file stream
// it hands over every byte that arrived before a read failed, and a read
// waiting on a pipe gives up when the operator presses Ctrl-C.

#ifndef VELLUMSTONE_LOADING_DATA_FILE_H_
#define VELLUMSTONE_LOADING_DATA_FILE_H_

#include <cstdint>
#include <ios>
#include <streambuf>
#include <string>

struct DataFile : std::streambuf {
  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile() override;

  // Reads up to `n` bytes, fewer only at the end of the file, after Ctrl-C,
  // or when a read fails after some bytes arrived: those are returned, and
  // the next call throws std::ios_base::failure, which the istream reading
  // it turns into its badbit.
  // The line reader takes whole blocks (istream::read), so there is no
  // byte-at-a-time path.
  std::streamsize xsgetn(char* s, std::streamsize n) override;

  std::intptr_t handle = -1;  // a file descriptor, or a Windows HANDLE
  int readError = 0;          // the system's error code of a failed read
};

// Opens the file named by `path` (UTF-8 on Windows) for reading as bytes.
// Returns false when it cannot be opened, is a folder, or the path holds a
// NUL character, which no file name can.
bool openDataFile(const std::string& path, DataFile& file);

// The size of an opened regular file; 0 for anything else (a pipe, a
// device) or when the system cannot tell.
std::uintmax_t dataFileSize(const DataFile& file);

#endif  // VELLUMSTONE_LOADING_DATA_FILE_H_

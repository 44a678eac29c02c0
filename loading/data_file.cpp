#include "loading/data_file.h"

#include <cerrno>

#include "common/interrupt.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

HANDLE handleOf(const DataFile& file) {
  return reinterpret_cast<HANDLE>(file.handle);
}

// Reads once: bytes read, 0 at the end, -1 on error (with `error` set).
long long readOnce(DataFile& file, char* s, std::size_t n, int& error) {
  DWORD got = 0;
  DWORD wanted = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
  if (ReadFile(handleOf(file), s, wanted, &got, nullptr)) return got;
  DWORD code = GetLastError();
  // The far end of a pipe closed: its end, as on Linux.
  if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return 0;
  // Cancelled by the Ctrl-C handler: as an interrupted call on Linux.
  error = code == ERROR_OPERATION_ABORTED ? EINTR : EIO;
  return -1;
}

#else

long long readOnce(DataFile& file, char* s, std::size_t n, int& error) {
  ssize_t got = read(static_cast<int>(file.handle), s, n);
  if (got < 0) error = errno;
  return got;
}

#endif

}  // namespace

DataFile::~DataFile() {
  if (handle == -1) return;
#ifdef _WIN32
  CloseHandle(handleOf(*this));
#else
  close(static_cast<int>(handle));
#endif
}

std::streamsize DataFile::xsgetn(char* s, std::streamsize n) {
  std::streamsize got = 0;
  // Ctrl-C is looked for before each read too: once it has come, a read
  // of a pipe would wait for the next one.
  while (got < n && !interrupted()) {
    if (readError != 0) {
      if (got > 0) break;
      throw std::ios_base::failure("read error");
    }
    int error = 0;
    long long once =
        readOnce(*this, s + got, static_cast<std::size_t>(n - got), error);
    if (once > 0) {
      got += static_cast<std::streamsize>(once);
    } else if (once == 0) {
      break;
    } else if (error != EINTR) {
      readError = error;
    }
  }
  return got;
}

#ifdef _WIN32

bool openDataFile(const std::string& path, DataFile& file) {
  if (path.find('\0') != std::string::npos) return false;
  int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                   static_cast<int>(path.size()), nullptr, 0);
  if (length <= 0 && !path.empty()) return false;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                      static_cast<int>(path.size()), wide.data(), length);
  // A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS, so it is
  // refused here.
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  file.handle = reinterpret_cast<std::intptr_t>(handle);
  return true;
}

std::uintmax_t dataFileSize(const DataFile& file) {
  LARGE_INTEGER size;
  if (GetFileType(handleOf(file)) != FILE_TYPE_DISK ||
      !GetFileSizeEx(handleOf(file), &size)) {
    return 0;
  }
  return static_cast<std::uintmax_t>(size.QuadPart);
}

#else

bool openDataFile(const std::string& path, DataFile& file) {
  if (path.find('\0') != std::string::npos) return false;
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR && !interrupted());
  if (fd < 0) return false;
  struct stat status {};
  // A folder opens, but has no lines.
  if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    close(fd);
    return false;
  }
  file.handle = fd;
  return true;
}

std::uintmax_t dataFileSize(const DataFile& file) {
  struct stat status {};
  if (fstat(static_cast<int>(file.handle), &status) != 0 ||
      !S_ISREG(status.st_mode)) {
    return 0;
  }
  return static_cast<std::uintmax_t>(status.st_size);
}

#endif

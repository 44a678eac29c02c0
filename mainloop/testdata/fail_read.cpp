// A library the program tests preload into the built program to make
// reading one file fail with EIO, as a pulled USB stick, a dropped network
// share or a bad sector does. FAIL_READ_PATH names the file (as
// /proc/self/fd shows it) and FAIL_READ_AT the byte from which its reads
// fail; a read that would cross that byte returns the bytes before it, and
// the next one fails. Every other read goes through untouched.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);

// Whether `fd` is open on the file named `path`.
bool isFile(int fd, const char* path) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  ssize_t length = readlink(link, target, sizeof target - 1);
  if (length <= 0) return false;
  target[length] = '\0';
  return std::strcmp(target, path) == 0;
}

}  // namespace

// The parameters keep the names unistd.h gives them.
extern "C" ssize_t read(int fd, void* buf, size_t nbytes) {
  static auto realRead =
      reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
  const char* path = std::getenv("FAIL_READ_PATH");
  const char* failAt = std::getenv("FAIL_READ_AT");
  if (path != nullptr && failAt != nullptr && isFile(fd, path)) {
    off_t offset = lseek(fd, 0, SEEK_CUR);
    off_t limit = std::strtoll(failAt, nullptr, 10);
    if (offset >= limit) {
      errno = EIO;
      return -1;
    }
    if (offset + static_cast<off_t>(nbytes) > limit) {
      nbytes = static_cast<size_t>(limit - offset);
    }
  }
  return realRead(fd, buf, nbytes);
}

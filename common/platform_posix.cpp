// The platform layer on Linux and other POSIX systems: the system's own
// calls, so that a read or a write waiting on a pipe or a terminal returns
// when Ctrl-C comes, and a read error is told as one.

#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/date_pattern.h"
#include "common/platform.h"

namespace {

volatile std::sig_atomic_t interruptFlag = 0;
// Between catchInterrupts() and releaseInterrupts().
bool interruptsCaught = false;

extern "C" void onInterrupt(int /*signal*/) { interruptFlag = 1; }

// A program started with Ctrl-C ignored (in the background, under nohup)
// keeps ignoring it.
bool interruptsIgnored() {
  static const bool ignored = [] {
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    return current.sa_handler == SIG_IGN;
  }();
  return ignored;
}

// Sets what SIGINT does. Without SA_RESTART, so that a call waiting on a
// pipe or a terminal returns with EINTR instead of going on waiting.
void onSigint(void (*handler)(int)) {
  if (interruptsIgnored()) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
}

IoResult failed(int error) { return {0, IoStatus::FAILED, error}; }

// Why open() failed with `error`, an errno value.
OpenFailure openFailureOf(int error) {
  switch (error) {
    // ENOTDIR: a file stands where the path needs a folder, so no folder on
    // the way holds the file either.
    case ENOENT:
    case ENOTDIR:
      return {OpenReason::NOT_FOUND, {}};
    case EACCES:
    case EPERM:
      return {OpenReason::NOT_ALLOWED, {}};
    default:
      return {OpenReason::OTHER, errorText(error)};
  }
}

}  // namespace

std::string errorText(int error) { return std::strerror(error); }

DataFile::~DataFile() {
  if (handle != -1) close(static_cast<int>(handle));
}

OpenResult openDataFile(const std::string& path,
                        DataFile& file,
                        OpenFailure& failure) {
  if (path.find('\0') != std::string::npos) {
    failure = {OpenReason::NUL_IN_NAME, {}};
    return OpenResult::NOT_OPENED;
  }
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR && !interrupted());
  if (fd < 0) {
    if (errno == EINTR) return OpenResult::INTERRUPTED;
    failure = openFailureOf(errno);
    return OpenResult::NOT_OPENED;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    failure = openFailureOf(errno);
    close(fd);
    return OpenResult::NOT_OPENED;
  }
  // A folder opens, but has no lines.
  if (S_ISDIR(status.st_mode)) {
    failure = {OpenReason::FOLDER, {}};
    close(fd);
    return OpenResult::NOT_OPENED;
  }
  file.handle = fd;
  return OpenResult::OPENED;
}

std::string_view openedName(std::string_view path) { return path; }

DatePatternOrder shortDateOrder() {
  locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return {false, false};
  DatePatternOrder order = datePatternOrder(nl_langinfo_l(D_FMT, user));
  freelocale(user);
  return order;
}

namespace {

// The locale that names the user's character set: the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty.
std::string_view ctypeLocale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

// The code page of Windows for a language (its ISO 639 code) and
// territory, as Windows gives each language its ANSI code page.
int windowsCodePageOf(std::string_view language,
                      std::string_view territory,
                      bool latinScript) {
  struct Pages {
    int page;
    std::initializer_list<std::string_view> languages;
  };
  static const Pages pages[] = {
      {1250, {"pl", "cs", "sk", "hu", "sl", "hr", "bs", "ro", "sq"}},
      {1251, {"ru", "uk", "be", "bg", "mk", "sr", "kk", "ky", "tt", "mn"}},
      {1253, {"el"}},
      {1254, {"tr", "az"}},
      {1255, {"he", "yi"}},
      {1256, {"ar", "fa", "ur"}},
      {1257, {"et", "lv", "lt"}},
      {1258, {"vi"}},
      {874, {"th"}},
      {932, {"ja"}},
      {949, {"ko"}},
  };
  if (language == "zh") {
    bool traditional =
        territory == "TW" || territory == "HK" || territory == "MO";
    return traditional ? 950 : 936;
  }
  // Serbian in the Latin script is written in the Central European page.
  if (language == "sr" && latinScript) return 1250;
  for (const Pages& entry : pages) {
    for (std::string_view l : entry.languages) {
      if (l == language) return entry.page;
    }
  }
  return 1252;
}

// What iconv_open returns when it cannot convert: the API's own value.
// NOLINTNEXTLINE(performance-no-int-to-ptr)
const iconv_t NO_CONVERSION = reinterpret_cast<iconv_t>(-1);

// An iconv conversion from one code page to UTF-8, opened once and kept
// for the next text in the same page.
iconv_t conversionFrom(int page) {
  static int openPage = 0;
  static iconv_t conversion = NO_CONVERSION;
  if (page == openPage) return conversion;
  if (conversion != NO_CONVERSION) iconv_close(conversion);
  std::string name = "CP" + std::to_string(page);
  conversion = iconv_open("UTF-8", name.c_str());
  openPage = page;
  return conversion;
}

}  // namespace

int userCodePage() {
  std::string_view locale = ctypeLocale();
  std::size_t languageEnd = locale.find_first_of("_.@");
  std::string_view language = locale.substr(0, languageEnd);
  std::string_view territory;
  if (languageEnd != std::string_view::npos && locale[languageEnd] == '_') {
    territory =
        locale.substr(languageEnd + 1, locale.find_first_of(".@", languageEnd) -
                                           languageEnd - 1);
  }
  bool latin = locale.find("@latin") != std::string_view::npos;
  return windowsCodePageOf(language, territory, latin);
}

bool isLeadByte(int page, char byte) {
  iconv_t conversion = conversionFrom(page);
  if (conversion == NO_CONVERSION) return false;
  iconv(conversion, nullptr, nullptr, nullptr, nullptr);
  char* in = &byte;
  std::size_t inLeft = 1;
  char made[8];
  char* out = made;
  std::size_t outLeft = sizeof made;
  // A byte that only starts a character is input cut short.
  bool cutShort = iconv(conversion, &in, &inLeft, &out, &outLeft) ==
                      static_cast<std::size_t>(-1) &&
                  errno == EINVAL;
  iconv(conversion, nullptr, nullptr, nullptr, nullptr);
  return cutShort;
}

bool appendCodePageText(int page, std::string_view bytes, std::string& utf8) {
  iconv_t conversion = conversionFrom(page);
  if (conversion == NO_CONVERSION) return false;
  iconv(conversion, nullptr, nullptr, nullptr, nullptr);
  // Made in place at the end of `utf8`: each byte becomes at most four.
  std::size_t start = utf8.size();
  utf8.resize(start + bytes.size() * 4);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* out = utf8.data() + start;
  std::size_t outLeft = bytes.size() * 4;
  while (inLeft > 0 && iconv(conversion, &in, &inLeft, &out, &outLeft) ==
                           static_cast<std::size_t>(-1)) {
    // A byte the page cannot read: the character of the same number.
    auto byte = static_cast<unsigned char>(*in);
    *out++ = static_cast<char>(0xC0 | byte >> 6);
    *out++ = static_cast<char>(0x80 | (byte & 0x3F));
    outLeft -= 2;
    ++in;
    --inLeft;
    iconv(conversion, nullptr, nullptr, nullptr, nullptr);
  }
  utf8.resize(static_cast<std::size_t>(out - utf8.data()));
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

IoResult readDataFile(DataFile& file, char* buffer, std::size_t size) {
  for (;;) {
    if (interrupted()) return {0, IoStatus::INTERRUPTED, 0};
    ssize_t got = read(static_cast<int>(file.handle), buffer, size);
    if (got > 0) return {static_cast<std::size_t>(got), IoStatus::DONE, 0};
    if (got == 0) return {0, IoStatus::ENDED, 0};
    if (errno != EINTR) return failed(errno);
  }
}

void startConsole() { std::signal(SIGXFSZ, SIG_IGN); }

void endConsole() {}

IoResult readInput(char* buffer, std::size_t size) {
  // While the program waits for keystrokes, Ctrl-C ends it, as at any
  // prompt.
  if (interruptsCaught) onSigint(SIG_DFL);
  IoResult result{};
  for (;;) {
    ssize_t got = read(STDIN_FILENO, buffer, size);
    if (got >= 0) {
      result = {static_cast<std::size_t>(got),
                got > 0 ? IoStatus::DONE : IoStatus::ENDED, 0};
      break;
    }
    if (errno != EINTR) {
      result = failed(errno);
      break;
    }
  }
  if (interruptsCaught) onSigint(onInterrupt);
  return result;
}

IoResult writeOutput(const char* text, std::size_t size) {
  std::size_t written = 0;
  while (written < size) {
    ssize_t done = write(STDOUT_FILENO, text + written, size - written);
    if (done > 0) {
      written += static_cast<std::size_t>(done);
    } else if (done == 0 || errno != EINTR) {
      return {written, IoStatus::FAILED, done == 0 ? EIO : errno};
    }
  }
  return {written, IoStatus::DONE, 0};
}

bool consoleEchoesInterrupt() {
  struct termios settings {};
  return isatty(STDOUT_FILENO) != 0 &&
         tcgetattr(STDOUT_FILENO, &settings) == 0 &&
         (settings.c_lflag & ECHO) != 0 && (settings.c_lflag & ECHOCTL) != 0;
}

bool windowClosesAtExit() { return false; }

void waitForEnter() {}

void catchInterrupts() {
  interruptFlag = 0;
  interruptsCaught = true;
  onSigint(onInterrupt);
}

void releaseInterrupts() {
  interruptsCaught = false;
  onSigint(SIG_DFL);
  interruptFlag = 0;
}

bool interrupted() { return interruptFlag != 0; }

void noteInterrupt() { interruptFlag = 1; }

// The platform layer on Linux and other POSIX systems: the system's own
// calls, so that a read or a write waiting on a pipe or a terminal returns
// when Ctrl-C comes, and a read error is told as one; and the one setting
// of the program's terminals that keeps their output on Ctrl-C (NOFLSH),
// put back by whatever ends the run.

#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/date_pattern.h"
#include "common/platform.h"

namespace {

volatile std::sig_atomic_t interruptFlag = 0;
// Between catchInterrupts() and releaseInterrupts().
bool interruptsCaught = false;

// ---- Terminals --------------------------------------------------------------

// A terminal among standard input, output and error, once each, on which
// the program ran in the foreground when it started.
struct Terminal {
  int fd;
  bool noflshSet;  // this program set NOFLSH there, and puts it back
};
Terminal terminals[3];
volatile std::sig_atomic_t terminalCount = 0;

// True when the program may change the terminal `fd`: it runs in its
// foreground, or it is not the program's controlling terminal, so that no
// job control stands between them. A background job that changed it would
// change the settings of the program in the foreground (a shell's editor).
// Async-signal-safe; keeps errno.
bool mayChange(int fd) {
  int saved = errno;
  pid_t group = tcgetpgrp(fd);
  bool may = group == getpgrp() || (group < 0 && errno == ENOTTY);
  errno = saved;
  return may;
}

// Discards what was typed on the terminals and not yet read, as a terminal
// does itself on Ctrl-C when NOFLSH is not set. Async-signal-safe; keeps
// errno.
void dropTypedInput() {
  int saved = errno;
  for (int i = 0; i < terminalCount; ++i) {
    if (mayChange(terminals[i].fd)) tcflush(terminals[i].fd, TCIFLUSH);
  }
  errno = saved;
}

// Clears NOFLSH where this program set it, and only that setting, so that
// what another program changed meanwhile (a pager in the same pipeline)
// stays. A terminal that another job now holds in the foreground is left
// to it. Async-signal-safe; a second call does nothing.
void putTerminalsBack() {
  int saved = errno;
  for (int i = 0; i < terminalCount; ++i) {
    Terminal& terminal = terminals[i];
    struct termios settings {};
    if (!terminal.noflshSet || !mayChange(terminal.fd) ||
        tcgetattr(terminal.fd, &settings) != 0) {
      continue;
    }
    settings.c_lflag &= ~static_cast<tcflag_t>(NOFLSH);
    tcsetattr(terminal.fd, TCSANOW, &settings);
    terminal.noflshSet = false;
  }
  errno = saved;
}

// True when `fd` is the same terminal as one already found.
bool alreadyFound(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return true;
  for (int i = 0; i < terminalCount; ++i) {
    struct stat other {};
    if (fstat(terminals[i].fd, &other) == 0 &&
        other.st_rdev == status.st_rdev) {
      return true;
    }
  }
  return false;
}

// Finds the terminals of standard input, output and error that the program
// may change, noting which lack NOFLSH; changes nothing yet.
void findTerminals() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    struct termios settings {};
    if (isatty(fd) == 0 || !mayChange(fd) || alreadyFound(fd) ||
        tcgetattr(fd, &settings) != 0) {
      continue;
    }
    terminals[terminalCount] = {fd, (settings.c_lflag & NOFLSH) == 0};
    terminalCount = terminalCount + 1;
  }
}

// Sets NOFLSH on each terminal found without it: Ctrl-C then no longer
// drops the output the terminal holds, which the program wrote before it.
void keepOutputOnInterrupt() {
  for (int i = 0; i < terminalCount; ++i) {
    Terminal& terminal = terminals[i];
    struct termios settings {};
    if (!terminal.noflshSet || tcgetattr(terminal.fd, &settings) != 0) {
      terminal.noflshSet = false;
      continue;
    }
    settings.c_lflag |= NOFLSH;
    terminal.noflshSet = tcsetattr(terminal.fd, TCSANOW, &settings) == 0;
  }
}

// ---- Signals ----------------------------------------------------------------

// The signals whose usual action ends the program, each of which puts the
// terminals back first.
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// True when `signal`, one of ENDING_SIGNALS, was ignored when the program
// started (in the background, under nohup): it keeps ignoring it. Read
// before the program first changes any of them.
bool ignoredAtStart(int signal) {
  static const auto ignored = [] {
    std::array<bool, std::size(ENDING_SIGNALS)> found{};
    for (std::size_t i = 0; i < found.size(); ++i) {
      struct sigaction current {};
      sigaction(ENDING_SIGNALS[i], nullptr, &current);
      found[i] = current.sa_handler == SIG_IGN;
    }
    return found;
  }();
  for (std::size_t i = 0; i < ignored.size(); ++i) {
    if (ENDING_SIGNALS[i] == signal) return ignored[i];
  }
  return false;
}

// Sets what `signal` does, unless it was ignored at the start. Without
// SA_RESTART, so that a call waiting on a pipe or a terminal returns with
// EINTR instead of going on waiting.
void setAction(int signal, void (*handler)(int)) {
  if (ignoredAtStart(signal)) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signal, &action, nullptr);
}

// Puts the terminals back, then lets the signal's usual action end the
// program, so that its parent sees it ended by that signal. A terminal
// drops its typed input on Ctrl-C and on Ctrl-\ (SIGQUIT) by itself
// without NOFLSH, so these drop it here.
extern "C" void onEndingSignal(int signal) {
  if (signal == SIGINT || signal == SIGQUIT) dropTypedInput();
  putTerminalsBack();
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  sigemptyset(&usual.sa_mask);
  sigaction(signal, &usual, nullptr);
  raise(signal);  // delivered as the handler returns
}

extern "C" void onInterrupt(int /*signal*/) {
  interruptFlag = 1;
  dropTypedInput();
}

using SignalAction = void (*)(int);

// What SIGINT does where Ctrl-C ends the program: its usual action, after
// the terminals are put back.
SignalAction endingAction() {
  return terminalCount > 0 ? onEndingSignal : SIG_DFL;
}

// What SIGINT does outside a wait for keystrokes.
SignalAction actionBetweenWaits() {
  return interruptsCaught ? onInterrupt : endingAction();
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

// `text`, in `codeset`, appended to `words` as UTF-8 unless empty.
void addWord(std::vector<std::string>& words,
             const char* text,
             const char* codeset) {
  if (text == nullptr || *text == '\0') return;
  if (std::strcmp(codeset, "UTF-8") == 0) {
    words.emplace_back(text);
    return;
  }
  // Made before the conversion is opened, which nothing may then leave
  // open: lack of memory throws.
  std::string made(std::strlen(text) * 4, '\0');
  iconv_t conversion = iconv_open("UTF-8", codeset);
  if (conversion == reinterpret_cast<iconv_t>(-1)) return;  // NOLINT
  char* in = const_cast<char*>(text);
  std::size_t inLeft = std::strlen(text);
  char* out = made.data();
  std::size_t outLeft = made.size();
  bool whole = iconv(conversion, &in, &inLeft, &out, &outLeft) !=
               static_cast<std::size_t>(-1);
  iconv_close(conversion);
  if (!whole) return;
  made.resize(made.size() - outLeft);
  words.push_back(made);
}

// The words of dates in `locale`.
CalendarWords calendarWordsOf(locale_t locale) {
  CalendarWords words;
  const char* codeset = nl_langinfo_l(CODESET, locale);
  for (int m = 0; m < 12; ++m) {
    for (nl_item item :
         {MON_1 + m, ABMON_1 + m, ALTMON_1 + m, _NL_ABALTMON_1 + m}) {
      addWord(words.months[static_cast<std::size_t>(m)],
              nl_langinfo_l(item, locale), codeset);
    }
  }
  for (int d = 0; d < 7; ++d) {
    for (nl_item item : {DAY_1 + d, ABDAY_1 + d}) {
      addWord(words.weekdays, nl_langinfo_l(item, locale), codeset);
    }
  }
  return words;
}

// The words of dates in the locale named `name` ("" for the user's).
CalendarWords calendarWordsNamed(const char* name) {
  locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name,
                              static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return {};
  // Freed however the words end: lack of memory throws.
  std::unique_ptr<std::remove_pointer_t<locale_t>, void (*)(locale_t)> held(
      locale, freelocale);
  return calendarWordsOf(locale);
}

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

CalendarWords englishCalendarWords() { return calendarWordsNamed("C"); }

CalendarWords userCalendarWords() { return calendarWordsNamed(""); }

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

void startConsole() {
  std::signal(SIGXFSZ, SIG_IGN);
  findTerminals();
  if (terminalCount == 0) return;
  // Each handler is in place before the setting it puts back is made.
  for (int signal : ENDING_SIGNALS) setAction(signal, onEndingSignal);
  keepOutputOnInterrupt();
}

void endConsole() {
  putTerminalsBack();
  if (terminalCount == 0) return;
  for (int signal : ENDING_SIGNALS) setAction(signal, SIG_DFL);
  terminalCount = 0;
}

namespace {

// Set when a read for an answer was stopped part-way through a line that
// does not come from a terminal (a pipe, a file): the rest of that line is
// dropped as it comes. A terminal's typed line went at the Ctrl-C itself
// (onInterrupt).
bool droppingLine = false;
// The last byte handed out was not a line break: a line has begun.
bool lineBegun = false;

// Reads standard input, going on after a signal that does not end the read.
IoResult readStandardInput(char* buffer, std::size_t size) {
  for (;;) {
    ssize_t got = read(STDIN_FILENO, buffer, size);
    if (got > 0) return {static_cast<std::size_t>(got), IoStatus::DONE, 0};
    if (got == 0) return {0, IoStatus::ENDED, 0};
    if (errno != EINTR) return failed(errno);
  }
}

// Waits until standard input has something to read, its end or an error
// (which the read then tells); false when Ctrl-C comes first, or came
// before. SIGINT is held back but during the wait itself, so that one that
// comes between the look at the flag and the wait still ends the wait.
bool inputReadyBeforeCtrlC() {
  sigset_t ctrlC;
  sigset_t before;
  sigemptyset(&ctrlC);
  sigaddset(&ctrlC, SIGINT);
  sigprocmask(SIG_BLOCK, &ctrlC, &before);
  int ready = -1;
  while (!interrupted() && ready < 0) {
    fd_set input;
    FD_ZERO(&input);
    FD_SET(STDIN_FILENO, &input);
    ready =
        pselect(STDIN_FILENO + 1, &input, nullptr, nullptr, nullptr, &before);
    if (ready < 0 && errno != EINTR) break;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return !interrupted();
}

// Waits for the menu's choice: Ctrl-C ends the program, as at any prompt.
IoResult waitForChoice(char* buffer, std::size_t size) {
  setAction(SIGINT, endingAction());
  IoResult result = readStandardInput(buffer, size);
  setAction(SIGINT, actionBetweenWaits());
  return result;
}

// Waits for an answer: Ctrl-C stops the wait, and the command.
IoResult waitForAnswer(char* buffer, std::size_t size) {
  setAction(SIGINT, onInterrupt);
  IoResult result{0, IoStatus::INTERRUPTED, 0};
  while (result.status == IoStatus::INTERRUPTED && inputReadyBeforeCtrlC()) {
    ssize_t got = read(STDIN_FILENO, buffer, size);
    if (got >= 0) {
      result = {static_cast<std::size_t>(got),
                got > 0 ? IoStatus::DONE : IoStatus::ENDED, 0};
    } else if (errno != EINTR) {
      result = failed(errno);
    }
  }
  setAction(SIGINT, actionBetweenWaits());
  return result;
}

// Drops from `buffer`, which holds `bytes`, the rest of a line that an
// interrupted read left, through its line break; what follows moves to the
// front. Returns how many bytes are left.
std::size_t withoutDroppedLine(char* buffer, std::size_t bytes) {
  if (!droppingLine) return bytes;
  const char* end = static_cast<const char*>(std::memchr(buffer, '\n', bytes));
  if (end == nullptr) return 0;
  droppingLine = false;
  std::size_t kept = bytes - static_cast<std::size_t>(end + 1 - buffer);
  std::memmove(buffer, end + 1, kept);
  return kept;
}

}  // namespace

IoResult readInput(char* buffer, std::size_t size, InputWait wait) {
  for (;;) {
    IoResult result = wait == InputWait::ANSWER ? waitForAnswer(buffer, size)
                                                : waitForChoice(buffer, size);
    if (result.status == IoStatus::INTERRUPTED) {
      droppingLine = droppingLine || (lineBegun && isatty(STDIN_FILENO) == 0);
      lineBegun = false;
      return result;
    }
    if (result.status != IoStatus::DONE) return result;
    result.bytes = withoutDroppedLine(buffer, result.bytes);
    if (result.bytes == 0) continue;
    lineBegun = buffer[result.bytes - 1] != '\n';
    return result;
  }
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
  setAction(SIGINT, onInterrupt);
}

void releaseInterrupts() {
  interruptsCaught = false;
  setAction(SIGINT, endingAction());
  interruptFlag = 0;
}

bool interrupted() { return interruptFlag != 0; }

void noteInterrupt() { interruptFlag = 1; }

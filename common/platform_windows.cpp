// The platform layer on Windows: files by their UTF-8 names through the
// wide-character API, the console read and written as its wide characters,
// Ctrl-C through the console's control event, and the window that waits.

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/date_pattern.h"
#include "common/platform.h"
#include "common/utf8.h"

namespace {

volatile LONG interruptFlag = 0;
// Set while the main thread reads a data file, or waits on a pipe for the
// answer to a command's question: the calls a Ctrl-C cancels, since a read
// of a pipe could wait for good. A write is never cancelled: the console
// then cannot tell how much of it it showed.
volatile LONG cancellableRead = 0;
// Set while the main thread waits at the console for the answer to a
// command's question. A console read is not cancelled (wine's console then
// reads no more), but ended: Windows' console ends it itself on Ctrl-C,
// wine's once the handler types Enter into it.
volatile LONG answerAtConsole = 0;

// The main thread, whose waiting read a Ctrl-C cancels.
HANDLE mainThread = nullptr;

UINT consoleOutputCodePage = 0;  // 0: not changed

// Between catchInterrupts() and releaseInterrupts().
bool interruptsCaught = false;

HANDLE standardHandle(DWORD which) { return GetStdHandle(which); }

// Types Enter into the console's input, which ends a line being read
// there. The keystrokes' reader then sees the flag and drops the line.
void typeEnter() {
  INPUT_RECORD keys[2] = {};
  for (int i = 0; i < 2; ++i) {
    keys[i].EventType = KEY_EVENT;
    keys[i].Event.KeyEvent.bKeyDown = i == 0 ? TRUE : FALSE;
    keys[i].Event.KeyEvent.wRepeatCount = 1;
    keys[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
    keys[i].Event.KeyEvent.uChar.UnicodeChar = L'\r';
  }
  DWORD written = 0;
  WriteConsoleInputW(standardHandle(STD_INPUT_HANDLE), keys, 2, &written);
}

// Runs on a thread of its own, which Windows starts for the event. A
// cancellable read that has not begun yet when the event comes is cancelled
// once it has, within a second.
BOOL WINAPI onConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  InterlockedExchange(&interruptFlag, 1);
  if (answerAtConsole != 0) typeEnter();
  for (int tries = 0; tries < 100 && cancellableRead != 0; ++tries) {
    if (CancelSynchronousIo(mainThread)) break;
    Sleep(10);
  }
  return TRUE;
}

bool isConsole(DWORD which) {
  DWORD mode;
  return GetConsoleMode(standardHandle(which), &mode) != 0;
}

// An errno value for a Windows error code, for errorText().
int errnoOf(DWORD code) {
  switch (code) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_DIRECTORY:
      return EISDIR;
    default:
      return EIO;
  }
}

std::wstring toWide(const std::string& utf8) {
  if (utf8.empty()) return {};
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                   static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                      wide.data(), length);
  return wide;
}

std::string toUtf8(const wchar_t* wide, std::size_t length) {
  if (length == 0) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length),
                                 nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), text.data(),
                      size, nullptr, nullptr);
  return text;
}

// The PC's ANSI code page, in which its spreadsheet and older editors save
// text that is not Unicode (the system locale's, as GetACP gives it to
// programs without this one's UTF-8 manifest).
UINT ansiCodePage() {
  DWORD page = 0;
  if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT,
                     LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                     reinterpret_cast<LPWSTR>(&page),
                     sizeof page / sizeof(WCHAR)) == 0 ||
      page == 0) {
    return 1252;
  }
  return page;
}

// `bytes` as UTF-8: as they are when they are valid UTF-8, otherwise read
// in the ANSI code page.
std::string asUtf8(const std::string& bytes) {
  if (isValidUtf8(bytes)) return bytes;
  UINT page = ansiCodePage();
  int length = MultiByteToWideChar(page, 0, bytes.data(),
                                   static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(page, 0, bytes.data(), static_cast<int>(bytes.size()),
                      wide.data(), length);
  return toUtf8(wide.data(), wide.size());
}

// ---- Keystrokes ------------------------------------------------------------

// The line of keystrokes being handed out, as UTF-8, and what of it is left.
std::string inputLine;
std::size_t inputHandedOut = 0;
// Bytes read from a pipe, not yet made into a line.
std::string inputPending;
bool inputEnded = false;
// Set when a wait for an answer was stopped part-way through a piped line:
// the rest of that line is dropped as it comes.
bool droppingLine = false;

// True when Ctrl-C was pressed. The console can end a read before the
// handler, on a thread of its own, has set the flag, so this waits for it
// a moment.
bool ctrlCCame() {
  for (int tries = 0; tries < 50 && !interrupted(); ++tries) Sleep(10);
  return interrupted();
}

// One line typed at the console, with its line break, as UTF-8. ENDED at
// the end of the input (Ctrl-Z at the start of a line, or nothing read);
// with `stopOnCtrlC`, INTERRUPTED when Ctrl-C cut the read short.
IoStatus readConsoleLine(std::string& line, bool stopOnCtrlC) {
  std::wstring wide;
  wchar_t chunk[1024];
  for (;;) {
    DWORD got = 0;
    BOOL read = ReadConsoleW(standardHandle(STD_INPUT_HANDLE), chunk, 1024,
                             &got, nullptr);
    // Ended by Ctrl-C, without the line typed so far (Windows' console) or
    // with it (wine's, once the handler typed Enter).
    if (stopOnCtrlC && interrupted()) return IoStatus::INTERRUPTED;
    // A read that Ctrl-C cut short, reading nothing, is not the end of
    // the input: the control handler decides what Ctrl-C does.
    if ((read && got == 0) ||
        (!read && GetLastError() == ERROR_OPERATION_ABORTED)) {
      if (stopOnCtrlC && ctrlCCame()) return IoStatus::INTERRUPTED;
      continue;
    }
    if (!read) break;
    wide.append(chunk, got);
    if (wide.back() == L'\n') break;
  }
  if (wide.empty() || wide[0] == 0x1A) return IoStatus::ENDED;
  std::size_t cr = wide.find(L"\r\n");
  if (cr != std::wstring::npos) wide.erase(cr, 1);
  line = toUtf8(wide.data(), wide.size());
  return IoStatus::DONE;
}

// Reads one more block of piped input onto inputPending; at its end sets
// inputEnded. FAILED with `error` set when the read failed; INTERRUPTED
// when Ctrl-C cancelled it.
IoStatus readPipedBlock(int& error) {
  char block[4096];
  DWORD got = 0;
  if (!ReadFile(standardHandle(STD_INPUT_HANDLE), block, sizeof block, &got,
                nullptr)) {
    DWORD code = GetLastError();
    if (code == ERROR_OPERATION_ABORTED && interrupted()) {
      return IoStatus::INTERRUPTED;
    }
    // The far end of a pipe closed: its end.
    if (code != ERROR_BROKEN_PIPE && code != ERROR_HANDLE_EOF) {
      error = errnoOf(code);
      return IoStatus::FAILED;
    }
    got = 0;
  }
  if (got == 0) inputEnded = true;
  inputPending.append(block, got);
  return IoStatus::DONE;
}

// Drops what has come of the rest of a line that an interrupted wait left,
// through its line break; a Ctrl-Z in it still ends the input.
void dropRestOfLine() {
  std::size_t end = inputPending.find_first_of("\n\x1a");
  if (end == std::string::npos) {
    inputPending.clear();
    return;
  }
  inputPending.erase(0, inputPending[end] == '\n' ? end + 1 : end);
  droppingLine = false;
}

// Takes the first `length` pending bytes as the next line, as UTF-8.
void takePipedLine(std::size_t length, std::string& line) {
  std::string bytes = inputPending.substr(0, length);
  inputPending.erase(0, length);
  if (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0) {
    bytes.erase(bytes.size() - 2, 1);
  }
  line = asUtf8(bytes);
}

// The next line of piped input, with its line break when it has one. ENDED
// at the end of the input or at a Ctrl-Z; FAILED with `error` set, or
// INTERRUPTED, as readPipedBlock.
IoStatus readPipedLine(std::string& line, int& error) {
  // What was searched before holds no line break: a long line is searched
  // once, not again after every block.
  std::size_t searched = 0;
  for (;;) {
    if (droppingLine) {
      dropRestOfLine();
      searched = 0;
    }
    std::size_t stop = droppingLine
                           ? std::string::npos
                           : inputPending.find_first_of("\n\x1a", searched);
    if (stop != std::string::npos && inputPending[stop] == '\x1a') {
      inputPending.resize(stop);
      inputEnded = true;
    }
    if (stop == std::string::npos && !inputEnded) {
      searched = inputPending.size();
      IoStatus more = readPipedBlock(error);
      if (more != IoStatus::DONE) return more;
      continue;
    }
    if (inputPending.empty()) return IoStatus::ENDED;
    takePipedLine(stop == std::string::npos || inputEnded ? inputPending.size()
                                                          : stop + 1,
                  line);
    return IoStatus::DONE;
  }
}

IoStatus readLine(int& error, bool stopOnCtrlC) {
  return isConsole(STD_INPUT_HANDLE) ? readConsoleLine(inputLine, stopOnCtrlC)
                                     : readPipedLine(inputLine, error);
}

// Drops the line being typed when Ctrl-C stopped the wait for an answer:
// the keys the console holds, or the start of a piped line, whose rest then
// goes as it comes. Whole lines already piped stay.
void dropTypedLine() {
  if (isConsole(STD_INPUT_HANDLE)) {
    FlushConsoleInputBuffer(standardHandle(STD_INPUT_HANDLE));
  } else if (!inputPending.empty() &&
             inputPending.find_first_of("\n\x1a") == std::string::npos) {
    inputPending.clear();
    droppingLine = true;
  }
}

// ---- Output ----------------------------------------------------------------

// The start of a UTF-8 sequence that a write to the console cut in two, kept
// for the next write.
std::string consoleCarry;

// Writes wide characters to the console; a write that Ctrl-C cancels goes on
// where it stopped.
bool writeConsoleWide(const wchar_t* w, std::size_t left, int& error) {
  while (left > 0) {
    DWORD done = 0;
    DWORD part = left > (1u << 20) ? (1u << 20) : static_cast<DWORD>(left);
    if (!WriteConsoleW(standardHandle(STD_OUTPUT_HANDLE), w, part, &done,
                       nullptr)) {
      error = errnoOf(GetLastError());
      return false;
    }
    w += done;
    left -= done;
  }
  return true;
}

// Writes UTF-8 text to the console as its wide characters, which shows
// every letter whatever the console's code page.
bool writeConsole(const char* p, std::size_t n, int& error) {
  std::string text = consoleCarry;
  text.append(p, n);
  std::size_t whole = wholeCharactersPrefix(text);
  consoleCarry = text.substr(whole);
  text.resize(whole);
  std::wstring wide = toWide(text);
  return writeConsoleWide(wide.data(), wide.size(), error);
}

// Writes bytes to a pipe or a file; a write that Ctrl-C cancels goes on
// where it stopped.
bool writeBytes(const char* p, std::size_t n, int& error) {
  while (n > 0) {
    DWORD done = 0;
    DWORD part = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
    if (!WriteFile(standardHandle(STD_OUTPUT_HANDLE), p, part, &done,
                   nullptr)) {
      error = errnoOf(GetLastError());
      return false;
    }
    p += done;
    n -= done;
  }
  return true;
}

// Writes UTF-8 text with LF turned into CR LF, as Windows programs write
// their lines, in pieces of bounded size.
bool writeWithCrLf(const char* p, std::size_t n, int& error) {
  std::string piece;
  piece.reserve(8192 + 2);
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] == '\n') piece += '\r';
    piece += p[i];
    if (piece.size() >= 8192 || i + 1 == n) {
      if (!writeBytes(piece.data(), piece.size(), error)) return false;
      piece.clear();
    }
  }
  return true;
}

// ---- Opening a data file ---------------------------------------------------

// True when `letters` is one of the names Windows keeps for its devices, in
// any case.
bool isDeviceWord(std::string_view letters) {
  static constexpr std::string_view DEVICES[] = {"CON", "PRN", "AUX", "NUL"};
  static constexpr std::string_view NUMBERED[] = {"COM", "LPT"};
  std::string upper(letters);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (std::string_view device : DEVICES) {
    if (upper == device) return true;
  }
  for (std::string_view device : NUMBERED) {
    if (upper.size() == 4 && upper.starts_with(device) && upper[3] >= '1' &&
        upper[3] <= '9') {
      return true;
    }
  }
  return false;
}

// True when the last part of `path` is a device's name: the device's word,
// then optionally blanks, an extension or a colon, and spaces and dots at
// the end ("nul", "NUL.csv", "com1 .txt", "Con.", "c:\orders\aux.txt").
bool namesDevice(const std::string& path) {
  std::size_t separator = path.find_last_of("\\/");
  std::string_view last(path);
  if (separator != std::string::npos) {
    last.remove_prefix(separator + 1);
  } else if (last.size() >= 2 && last[1] == ':') {
    last.remove_prefix(2);  // a drive's own folder: "c:nul"
  }
  std::string_view word = last.substr(0, last.find_first_of(".:"));
  std::size_t end = word.find_last_not_of(' ');
  return end != std::string_view::npos && isDeviceWord(word.substr(0, end + 1));
}

// The system's text for a Windows error code, as UTF-8, without the line
// break and the period that end it; the code's number when Windows has no
// text for it.
std::string systemTextOf(DWORD code) {
  wchar_t text[512];
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      0, text, sizeof text / sizeof text[0], nullptr);
  while (length > 0 &&
         (text[length - 1] == L'\r' || text[length - 1] == L'\n' ||
          text[length - 1] == L' ' || text[length - 1] == L'.')) {
    --length;
  }
  if (length == 0) return "Windows error " + std::to_string(code);
  return toUtf8(text, length);
}

// Why CreateFileW failed for `wide` with `code`.
OpenFailure openFailureOf(DWORD code, const std::wstring& wide) {
  switch (code) {
    // A name that cannot be a file's, such as one in quotes, names no file
    // either.
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return {OpenReason::NOT_FOUND, {}};
    case ERROR_ACCESS_DENIED: {
      DWORD attributes = GetFileAttributesW(wide.c_str());
      bool folder = attributes != INVALID_FILE_ATTRIBUTES &&
                    (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      return {folder ? OpenReason::FOLDER : OpenReason::NOT_ALLOWED, {}};
    }
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return {OpenReason::IN_USE, {}};
    default:
      return {OpenReason::OTHER, systemTextOf(code)};
  }
}

}  // namespace

std::string errorText(int error) { return std::strerror(error); }

// ---- Data files ------------------------------------------------------------

DataFile::~DataFile() {
  if (handle != -1) CloseHandle(reinterpret_cast<HANDLE>(handle));
}

OpenResult openDataFile(const std::string& path,
                        DataFile& file,
                        OpenFailure& failure) {
  if (path.find('\0') != std::string::npos) {
    failure = {OpenReason::NUL_IN_NAME, {}};
    return OpenResult::NOT_OPENED;
  }
  // The typed keystrokes always arrive as UTF-8 (readInput), so a name that
  // is not names no file.
  if (!isValidUtf8(path)) {
    failure = {OpenReason::NOT_FOUND, {}};
    return OpenResult::NOT_OPENED;
  }
  // Windows opens the device, not a file, for such a name in any folder.
  if (namesDevice(path)) {
    failure = {OpenReason::DEVICE, {}};
    return OpenResult::NOT_OPENED;
  }
  std::wstring wide = toWide(path);
  // A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS, so it is
  // refused here, as ERROR_ACCESS_DENIED.
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    failure = openFailureOf(GetLastError(), wide);
    return OpenResult::NOT_OPENED;
  }
  // A name of another form can still reach a console or a device
  // ("CONIN$", "\\.\COM10"), whose reads wait for keys or give nothing.
  if (GetFileType(handle) == FILE_TYPE_CHAR) {
    CloseHandle(handle);
    failure = {OpenReason::DEVICE, {}};
    return OpenResult::NOT_OPENED;
  }
  file.handle = reinterpret_cast<std::intptr_t>(handle);
  return OpenResult::OPENED;
}

std::string_view openedName(std::string_view path) {
  std::size_t end = path.find_last_not_of(" .");
  std::size_t separator = path.find_last_of("\\/");
  // Only the end of the last part of the name is dropped: "..\north.csv"
  // keeps its dots, and a name of only dots is left alone.
  if (end == std::string::npos ||
      (separator != std::string::npos && end <= separator)) {
    return path;
  }
  return path.substr(0, end + 1);
}

std::uintmax_t dataFileSize(const DataFile& file) {
  HANDLE handle = reinterpret_cast<HANDLE>(file.handle);
  LARGE_INTEGER size;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
    return 0;
  }
  return static_cast<std::uintmax_t>(size.QuadPart);
}

IoResult readDataFile(DataFile& file, char* buffer, std::size_t size) {
  DWORD got = 0;
  DWORD wanted = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  // Set before Ctrl-C is looked for, so that the handler cancels the read
  // whenever the look came too early to see it.
  InterlockedExchange(&cancellableRead, 1);
  if (interrupted()) {
    InterlockedExchange(&cancellableRead, 0);
    return {0, IoStatus::INTERRUPTED, 0};
  }
  BOOL read = ReadFile(reinterpret_cast<HANDLE>(file.handle), buffer, wanted,
                       &got, nullptr);
  DWORD code = read ? ERROR_SUCCESS : GetLastError();
  InterlockedExchange(&cancellableRead, 0);
  if (read) return {got, got > 0 ? IoStatus::DONE : IoStatus::ENDED, 0};
  // The far end of a pipe closed: its end, as on Linux.
  if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) {
    return {0, IoStatus::ENDED, 0};
  }
  // Cancelled by the Ctrl-C handler.
  if (code == ERROR_OPERATION_ABORTED) return {0, IoStatus::INTERRUPTED, 0};
  return {0, IoStatus::FAILED, errnoOf(code)};
}

DatePatternOrder shortDateOrder() {
  wchar_t picture[80];
  int length =
      GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTDATE, picture, 80);
  if (length <= 1) return {false, false};
  return datePatternOrder(
      toUtf8(picture, static_cast<std::size_t>(length - 1)));
}

namespace {

// The text of locale setting `type` of `locale`, as UTF-8, appended to
// `words` unless empty.
void addLocaleWord(std::vector<std::string>& words,
                   const wchar_t* locale,
                   LCTYPE type) {
  wchar_t text[80];
  int length = GetLocaleInfoEx(locale, type, text, 80);
  if (length <= 1) return;
  words.push_back(toUtf8(text, static_cast<std::size_t>(length - 1)));
}

CalendarWords calendarWordsOf(const wchar_t* locale) {
  CalendarWords words;
  for (LCTYPE m = 0; m < 12; ++m) {
    std::vector<std::string>& names = words.months[m];
    addLocaleWord(names, locale, LOCALE_SMONTHNAME1 + m);
    addLocaleWord(names, locale, LOCALE_SABBREVMONTHNAME1 + m);
    addLocaleWord(names, locale,
                  (LOCALE_SMONTHNAME1 + m) | LOCALE_RETURN_GENITIVE_NAMES);
    addLocaleWord(
        names, locale,
        (LOCALE_SABBREVMONTHNAME1 + m) | LOCALE_RETURN_GENITIVE_NAMES);
  }
  for (LCTYPE d = 0; d < 7; ++d) {
    addLocaleWord(words.weekdays, locale, LOCALE_SDAYNAME1 + d);
    addLocaleWord(words.weekdays, locale, LOCALE_SABBREVDAYNAME1 + d);
  }
  return words;
}

}  // namespace

CalendarWords englishCalendarWords() { return calendarWordsOf(L"en-US"); }

CalendarWords userCalendarWords() {
  return calendarWordsOf(LOCALE_NAME_USER_DEFAULT);
}

int userCodePage() { return static_cast<int>(ansiCodePage()); }

bool appendCodePageText(int page, std::string_view bytes, std::string& utf8) {
  if (bytes.empty()) return IsValidCodePage(static_cast<UINT>(page)) != 0;
  int length = MultiByteToWideChar(static_cast<UINT>(page), 0, bytes.data(),
                                   static_cast<int>(bytes.size()), nullptr, 0);
  if (length == 0) return false;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(static_cast<UINT>(page), 0, bytes.data(),
                      static_cast<int>(bytes.size()), wide.data(), length);
  utf8 += toUtf8(wide.data(), wide.size());
  return true;
}

bool isLeadByte(int page, char byte) {
  return IsDBCSLeadByteEx(
             static_cast<UINT>(page),
             static_cast<BYTE>(static_cast<unsigned char>(byte))) != 0;
}

// ---- Standard input and output ---------------------------------------------

void startConsole() {
  if (isConsole(STD_OUTPUT_HANDLE)) {
    consoleOutputCodePage = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
  }
}

void endConsole() {
  if (consoleOutputCodePage != 0) SetConsoleOutputCP(consoleOutputCodePage);
}

namespace {

// The main thread, whose waiting read a Ctrl-C cancels, once known.
void rememberMainThread() {
  if (mainThread != nullptr) return;
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(),
                  &mainThread, 0, FALSE, DUPLICATE_SAME_ACCESS);
}

// Reads the next line for the menu's choice: while it waits, Ctrl-C ends
// the program, as at any prompt.
IoStatus readChoiceLine(int& error) {
  if (interruptsCaught) SetConsoleCtrlHandler(onConsoleEvent, FALSE);
  IoStatus got = readLine(error, false);
  if (interruptsCaught) SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  return got;
}

// Reads the next line for an answer: while it waits, the handler is there
// and cancels the wait on Ctrl-C.
IoStatus readAnswerLine(int& error) {
  rememberMainThread();
  if (!interruptsCaught) SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  // Set before Ctrl-C is looked for, so that the handler cancels the read
  // whenever the look came too early to see it.
  volatile LONG& waiting =
      isConsole(STD_INPUT_HANDLE) ? answerAtConsole : cancellableRead;
  InterlockedExchange(&waiting, 1);
  IoStatus got = interrupted() ? IoStatus::INTERRUPTED : readLine(error, true);
  InterlockedExchange(&waiting, 0);
  if (!interruptsCaught) SetConsoleCtrlHandler(onConsoleEvent, FALSE);
  if (got == IoStatus::INTERRUPTED) dropTypedLine();
  return got;
}

}  // namespace

IoResult readInput(char* buffer, std::size_t size, InputWait wait) {
  if (inputHandedOut == inputLine.size()) {
    int error = 0;
    IoStatus got = inputEnded                  ? IoStatus::ENDED
                   : wait == InputWait::ANSWER ? readAnswerLine(error)
                                               : readChoiceLine(error);
    inputHandedOut = 0;
    if (got != IoStatus::DONE || inputLine.empty()) {
      inputLine.clear();
      if (got == IoStatus::DONE) got = IoStatus::ENDED;
      if (got == IoStatus::ENDED) inputEnded = true;
      return {0, got, error};
    }
  }
  std::size_t give = inputLine.size() - inputHandedOut;
  if (give > size) give = size;
  std::memcpy(buffer, inputLine.data() + inputHandedOut, give);
  inputHandedOut += give;
  return {give, IoStatus::DONE, 0};
}

IoResult writeOutput(const char* text, std::size_t size) {
  int error = 0;
  bool written = consoleOutputCodePage != 0 ? writeConsole(text, size, error)
                                            : writeWithCrLf(text, size, error);
  return written ? IoResult{size, IoStatus::DONE, 0}
                 : IoResult{0, IoStatus::FAILED, error};
}

// The console shows nothing for a Ctrl-C that the program handles.
bool consoleEchoesInterrupt() { return false; }

bool windowClosesAtExit() {
  DWORD processes[2];
  return isConsole(STD_INPUT_HANDLE) && isConsole(STD_OUTPUT_HANDLE) &&
         GetConsoleProcessList(processes, 2) == 1;
}

void waitForEnter() {
  wchar_t chunk[256];
  for (;;) {
    DWORD got = 0;
    if (!ReadConsoleW(standardHandle(STD_INPUT_HANDLE), chunk, 256, &got,
                      nullptr) ||
        got == 0) {
      return;
    }
    if (chunk[got - 1] == L'\n' || chunk[got - 1] == L'\r') return;
  }
}

// ---- Ctrl-C
// ------------------------------------------------------------------

void catchInterrupts() {
  InterlockedExchange(&interruptFlag, 0);
  rememberMainThread();
  // Windows keeps a handler once for every time it is added.
  if (!interruptsCaught) SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  interruptsCaught = true;
}

void releaseInterrupts() {
  if (interruptsCaught) SetConsoleCtrlHandler(onConsoleEvent, FALSE);
  interruptsCaught = false;
  InterlockedExchange(&interruptFlag, 0);
}

bool interrupted() { return interruptFlag != 0; }

void noteInterrupt() { InterlockedExchange(&interruptFlag, 1); }

// What differs between the two systems the calculator runs on, and nothing
// else: data files, standard input and output, Ctrl-C, and the console
// window. One file per system implements it (common/platform_posix.cpp,
// common/platform_windows.cpp); the build picks one. Everything above this
// layer is the same code on both.

#ifndef VELLUMSTONE_COMMON_PLATFORM_H_
#define VELLUMSTONE_COMMON_PLATFORM_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/date_pattern.h"

// How a read or a write went. Every reader of the program, from the data
// file up to the load, tells its end in these words and no other.
enum class IoStatus {
  DONE,         // bytes were read or written
  ENDED,        // the end of the file or of the input: nothing more to read
  FAILED,       // the system reported an error: never the end of a file
  INTERRUPTED,  // the operator pressed Ctrl-C while the call waited
};

struct IoResult {
  std::size_t bytes;  // read or written, also before an end or a failure
  IoStatus status;
  int error;  // with FAILED: an errno value for errorText()
};

// The system's words for `error`, an errno value ("No space left on device").
std::string errorText(int error);

// ---- Data files --------------------------------------------------------

// A data file open for reading; closed when it goes out of scope.
struct DataFile {
  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile();

  std::intptr_t handle = -1;  // a file descriptor, or a Windows HANDLE
};

enum class OpenResult { OPENED, NOT_OPENED, INTERRUPTED };

// Why a data file did not open, sorted by what the operator does about it.
enum class OpenReason {
  NOT_FOUND,    // no such file, or a folder on the way to it is missing
  FOLDER,       // the name is a folder's
  NOT_ALLOWED,  // the system does not let this user read it
  IN_USE,       // another program holds it open without sharing it (Windows)
  DEVICE,       // a device such as NUL, CON or COM1, or a console (Windows)
  NUL_IN_NAME,  // the name holds a NUL character, which no file name can
  OTHER,        // any other error, told in the system's own words
};

struct OpenFailure {
  OpenReason reason = OpenReason::NOT_FOUND;
  // With OTHER: the system's text for the error, with no line break or
  // period at its end ("No such device or address").
  std::string systemText;
};

// Opens the file named by `path` (UTF-8) for reading as bytes. NOT_OPENED,
// with `failure` set to why, for a missing file, a folder, a file this user
// may not read, a path holding a NUL character, and on Windows a file that
// another program holds without sharing it, a device's name (NUL, CON, PRN,
// AUX, COM1 to COM9, LPT1 to LPT9, in any case, with any extension, as the
// last part of the path) or any handle that is a console or a device; on
// Linux a device such as /dev/null opens. INTERRUPTED when Ctrl-C came while
// the open waited (a pipe that nobody has opened for writing yet). `failure`
// is left alone unless NOT_OPENED.
OpenResult openDataFile(const std::string& path,
                        DataFile& file,
                        OpenFailure& failure);

// The name the system opens for `path`: Windows drops the spaces and dots at
// the end of a name, so "north.csv. " opens north.csv there; elsewhere the
// path as it is.
std::string_view openedName(std::string_view path);

// The size of an open regular file; 0 for anything else (a pipe, a device)
// or when the system cannot tell.
std::uintmax_t dataFileSize(const DataFile& file);

// Reads up to `size` bytes. DONE with at least one byte; ENDED with none at
// the end of the file; FAILED or INTERRUPTED with none. Once Ctrl-C has been
// pressed (interrupted()), returns INTERRUPTED without reading, since a read
// of a pipe could wait for good.
IoResult readDataFile(DataFile& file, char* buffer, std::size_t size);

// The order of day, month and year in the user's short dates: on Windows by
// the user's locale settings, elsewhere by the date format of the locale
// that LC_ALL, LC_TIME or LANG names, when that locale is installed.
// Neither day nor year first when that says nothing: in the C locale, or
// when the locale named is not installed.
DatePatternOrder shortDateOrder();

// The words of dates in one language, as UTF-8, spelled as the system's
// locale data spells them: for each month its names, full and abbreviated,
// and the forms a date puts them in where the language declines them; and
// the weekdays' names, full and abbreviated.
struct CalendarWords {
  std::array<std::vector<std::string>, 12> months;
  std::vector<std::string> weekdays;
};

// The words of dates in English, from the system's own English.
CalendarWords englishCalendarWords();

// The words of dates in the language of the user's dates: on Windows the
// user's locale, elsewhere the locale that LC_ALL, LC_TIME or LANG names,
// when it is installed; none otherwise.
CalendarWords userCalendarWords();

// The Windows code page that the user's own programs save text in when it
// is not UTF-8: on Windows, the PC's ANSI code page; elsewhere that of the
// language of the locale that LC_ALL, LC_CTYPE or LANG names (1250 for
// Polish, Czech or Hungarian, 1251 for Russian, 1253 for Greek, 1254 for
// Turkish, 932 for Japanese, ...), and 1252 when it names none of those.
int userCodePage();

// Appends `bytes`, text in Windows code page `page`, to `utf8` as UTF-8,
// through the system (MultiByteToWideChar on Windows, iconv elsewhere). A
// byte that the page leaves unassigned, or that starts a sequence the page
// cannot read, is the character of the same number (U+0080-U+00FF). False,
// appending nothing, when the system cannot read that page at all.
bool appendCodePageText(int page, std::string_view bytes, std::string& utf8);

// True when `byte` starts a character of two bytes in Windows code page
// `page` (an East Asian one: 932, 936, 949, 950).
bool isLeadByte(int page, char byte);

// ---- Standard input and output -------------------------------------------

// Prepares the process for a session: on Windows, the console shows UTF-8
// and standard input is read as UTF-8 (see readInput); on Linux, a file-size
// limit on standard output is a write error (EFBIG) instead of a signal that
// ends the program, and each terminal among standard input, output and error
// on which the program runs in the foreground keeps its output on Ctrl-C
// (NOFLSH), so that no line already written is dropped. Ctrl-C discards what
// was typed and not yet read on those terminals, as a terminal does itself.
// Whatever ends the run on Linux (its end, a read or write error through
// endConsole, or SIGINT, SIGTERM, SIGHUP, SIGQUIT or SIGPIPE, whose usual
// action then follows) puts that one setting back first. The Windows console
// never drops what was written.
void startConsole();

// Puts the console and the terminals back as startConsole found them.
void endConsole();

// What a read of the keystrokes waits for, which decides what Ctrl-C does
// while it waits.
enum class InputWait {
  CHOICE,  // the menu's choice: Ctrl-C ends the program
  ANSWER,  // a command's question (a path, an order number): Ctrl-C stops it
};

// Reads up to `size` bytes of the operator's keystrokes. On Windows a line
// typed at the console is read as its wide characters and handed on as UTF-8
// with LF for CR LF; piped or redirected bytes are kept when they are valid
// UTF-8 and otherwise read in the ANSI code page, and a Ctrl-Z ends the input
// there. DONE with at least one byte, ENDED at the end of the input, FAILED
// when it cannot be read (standard input is a folder, say). Ctrl-C while it
// waits:
// - for a CHOICE ends the program, as at the prompt of any console program,
//   also when Ctrl-C is caught (catchInterrupts): on Linux by SIGINT, on
//   Windows as the console ends a program.
// - for an ANSWER returns INTERRUPTED, with no bytes, and the line being
//   typed is dropped: at the console or terminal what it holds of it, and
//   from a pipe a line begun before the Ctrl-C, its rest too once it comes.
//   So it does at once when Ctrl-C was pressed since catchInterrupts()
//   before the wait began.
IoResult readInput(char* buffer, std::size_t size, InputWait wait);

// Writes all of `size` bytes to standard output (as the console's wide
// characters on the Windows console, and with CR LF line ends on Windows).
// A write that Ctrl-C cuts short goes on where it stopped: output already
// handed over is never lost, so what a command shows and what it counts
// agree. DONE once all is written, FAILED (a full disk, a closed pipe on
// Windows) otherwise.
IoResult writeOutput(const char* text, std::size_t size);

// True when standard output is a terminal that shows a Ctrl-C as "^C" where
// the cursor stands, so that a message after it needs a line of its own.
bool consoleEchoesInterrupt();

// True on Windows when the program has a console window of its own (it was
// started by a double-click, not from a Command Prompt) and neither input
// nor output is redirected: the window closes the moment the program ends.
bool windowClosesAtExit();

// Waits until the operator presses Enter at the console, also after the
// input has ended (Ctrl-Z), or until the console cannot be read.
void waitForEnter();

// ---- Ctrl-C ----------------------------------------------------------------

// From now on Ctrl-C sets the flag that interrupted() reads instead of ending
// the program (but while readInput waits for a choice), and a read that
// waits on a pipe gives up. Clears the flag. A program started with Ctrl-C
// ignored (in the background) keeps ignoring it.
void catchInterrupts();

// Ctrl-C ends the program again. Clears the flag.
void releaseInterrupts();

// True once Ctrl-C has been pressed since catchInterrupts().
bool interrupted();

// Sets the flag as Ctrl-C does, for the tests.
void noteInterrupt();

#endif  // VELLUMSTONE_COMMON_PLATFORM_H_

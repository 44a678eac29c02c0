// A helper of the Windows tests, never shipped: holds a file open without
// sharing it, as a spreadsheet can hold the file it shows, so that the
// program's open of it fails with ERROR_SHARING_VIOLATION.
//
//   hold_file.exe PATH
//
// Opens PATH with share mode 0, prints "holding" once it holds it, and keeps
// it open until its standard input ends; then closes it, prints "released"
// and exits with status 0. Exits with status 1, printing the error code to
// standard error, when PATH does not open.

#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: hold_file PATH\n", stderr);
    return 2;
  }
  HANDLE file = CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "hold_file: error %lu\n", GetLastError());
    return 1;
  }
  std::puts("holding");
  std::fflush(stdout);
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  char block[256];
  DWORD got = 0;
  while (ReadFile(input, block, sizeof block, &got, nullptr) && got > 0) {
  }
  CloseHandle(file);
  std::puts("released");
  std::fflush(stdout);
  return 0;
}

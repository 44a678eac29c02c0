#!/usr/bin/env bash
# Cross-builds the Windows program with mingw-w64 (and hold_file.exe, a
# helper of the tests that is not shipped), checks that it needs no DLL
# beyond Windows' own, packs the zip, unpacks it, and runs the built
# program's end-to-end sessions on the unpacked vellumstone.exe under wine,
# one at a time, comparing with the expected bytes once each CR before LF is
# removed; then the scripts of names, of paths that do not open and of
# wine's console, and the office suites' saves when VELLUMSTONE_OFFICE_TESTS
# is ON (by default the Linux build's option of that name). Skipped, with a
# line that says so, without mingw-w64 or wine.
#
#   windows_test.sh LINUX_BUILD_DIR    a build holding program_tests
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build=$1

compiler=x86_64-w64-mingw32-g++-posix
wine=$(command -v wine || command -v wine64 || true)
# Debian's wine64 package puts the program outside PATH.
if [ -z "$wine" ] && [ -x /usr/lib/wine/wine64 ]; then
  wine=/usr/lib/wine/wine64
fi
if ! command -v "$compiler" >/dev/null 2>&1 || [ -z "$wine" ]; then
  echo "SKIPPED: the Windows program: mingw-w64 ($compiler) or wine is not installed"
  exit 0
fi

# (The toolchain file is read only when the build is first made.)
cmake --no-warn-unused-cli -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELLUMSTONE_WERROR=ON >/dev/null
cmake --build build-windows -j"$(nproc)" --target all hold_file

# One file an operator can copy: the only DLLs are Windows' own.
for dll in $(x86_64-w64-mingw32-objdump -p build-windows/vellumstone.exe |
             awk '/DLL Name:/ { print tolower($3) }'); do
  case $dll in
    kernel32.dll | msvcrt.dll) ;;
    *) echo "FAIL: vellumstone.exe needs $dll"; exit 1 ;;
  esac
done

(cd build-windows && cpack >/dev/null)
rm -rf build-windows/unpacked
mkdir -p build-windows/unpacked
(cd build-windows/unpacked && cmake -E tar xf ../vellumstone-Windows.zip)
unpacked=$PWD/build-windows/unpacked/vellumstone-Windows
for file in vellumstone.exe README.md README.txt examples/north.txt \
            examples/south.txt examples/east.txt examples/west.txt; do
  if [ ! -f "$unpacked/$file" ]; then
    echo "FAIL: the zip lacks $file"
    exit 1
  fi
done
# The tests' helper stays out of the operator's zip.
if [ -n "$(find "$unpacked" -iname 'hold_file*')" ]; then
  echo "FAIL: the zip holds hold_file.exe, a helper of the tests"
  exit 1
fi

# The guide opens in Notepad: every line ends in CR LF.
if grep -q $'[^\r]$' "$unpacked/README.txt"; then
  echo "FAIL: README.txt has a line that does not end in CR LF"
  exit 1
fi
# The manifest asks for UTF-8 and long paths.
for setting in '<activeCodePage' '>UTF-8</activeCodePage>' '<longPathAware' \
               '>true</longPathAware>'; do
  if ! grep -q -a -- "$setting" "$unpacked/vellumstone.exe"; then
    echo "FAIL: vellumstone.exe lacks $setting in its manifest"
    exit 1
  fi
done

# Wine's first start makes its prefix, which is slow: made once, here.
export WINEPREFIX=$PWD/build-windows/wine-prefix WINEDEBUG=-all
fresh=
[ -d "$WINEPREFIX" ] || fresh=1
mkdir -p "$WINEPREFIX"
# Wine's own processes (services, devices), which the first program to run
# starts, hold open what that program was given, its output pipe say, for
# as long as the wine server lives: a run piped into a reader then waits
# seconds for its end of file. So the server is started here, kept for 30 s
# after the last program, and wineboot starts those processes with nothing
# of the tests open.
wineserver=$(command -v wineserver || true)
if [ -z "$wineserver" ] && [ -x /usr/lib/wine/wineserver64 ]; then
  wineserver=/usr/lib/wine/wineserver64
fi
if [ -n "$wineserver" ]; then
  "$wineserver" -p30 </dev/null >/dev/null 2>&1 || true
fi
if [ -n "$fresh" ]; then
  echo "making wine's prefix in build-windows/wine-prefix (first run only, about 5 to 30 s)"
  start=$SECONDS
  if ! "$wine" wineboot -i </dev/null >/dev/null 2>&1; then
    rm -rf "$WINEPREFIX"
    echo "FAIL: wine could not make its prefix"
    exit 1
  fi
  echo "wine's prefix made in $((SECONDS - start)) s"
else
  "$wine" wineboot </dev/null >/dev/null 2>&1
fi

# The report (which tests ran, which were skipped and why) is kept for the
# test command's last line.
rm -f build-windows/program_tests.xml
VELLUMSTONE_PROGRAM="'$wine' '$unpacked/vellumstone.exe'" \
  timeout 1200 "$linux_build/program_tests" --gtest_brief=1 \
  --gtest_output=xml:build-windows/program_tests.xml
echo "the Windows program printed the expected bytes in every session"

./scripts/windows_names_test.sh "$wine" "$unpacked/vellumstone.exe"
./scripts/windows_open_test.sh "$wine" "$unpacked/vellumstone.exe" "$PWD/build-windows/hold_file.exe"
./scripts/windows_console_test.sh "$wine" "$unpacked/vellumstone.exe"
# The office suites' saves in each country's code page: on when
# VELLUMSTONE_OFFICE_TESTS is ON, which defaults to the Linux build's
# option of that name.
office=${VELLUMSTONE_OFFICE_TESTS:-$(sed -n 's/^VELLUMSTONE_OFFICE_TESTS:BOOL=//p' \
                                      "$linux_build/CMakeCache.txt" 2>/dev/null || true)}
VELLUMSTONE_OFFICE_TESTS=$office ./scripts/windows_office_test.sh "$wine" "$unpacked/vellumstone.exe"

#!/usr/bin/env bash
# Builds and runs every test: an optimised build with g++ (each test alone
# under ctest, then the in-process test programs whole, in order and
# shuffled), the check of the READMEs' paths and commands, the Windows
# program cross-built and run under wine, a build with AddressSanitizer and
# UndefinedBehaviorSanitizer with clang (which also builds and briefly runs
# the fuzz targets; its tests run alone and whole as well), then the format
# and lint checks. Stops at the first failure with a line naming the stage;
# otherwise ends with one line saying what ran and what was skipped, and
# why.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
stage="checking the tools"
ran=()  # the pieces of the last line

# Every stage says its name; a failure names the stage it stopped in.
step() {
  stage=$1
  printf '== %s (at %d:%02d) ==\n' "$1" $((SECONDS / 60)) $((SECONDS % 60))
}
onExit() {
  local status=$?
  [ "$status" = 0 ] || echo "== FAILED: $stage (exit status $status) =="
}
trap onExit EXIT

# Runs the tests of a build under ctest, keeping its report in
# BUILD/junit.xml, and prints beside ctest's list of the tests that did not
# run why each was skipped. A skipped test that gives no reason fails.
runTests() {  # build, ctest arguments...
  local build=$1
  shift
  rm -f "$build/junit.xml"
  # The whole output of each test goes to the report (ctest keeps 1 KiB of a
  # passed one): the reasons of skips and the fuzzers' last words are there.
  ctest --test-dir "$build" --output-on-failure -j"$jobs" --output-junit junit.xml \
    --test-output-size-passed 4194304 "$@"
  ./scripts/test_results.sh "$build/junit.xml" >"$build/test-results.txt"
  explainSkips "$build/test-results.txt"
}

# Runs each in-process test program of a build whole, all its tests in one
# process, as ctest (one test per process) never does: once in its own order
# and once shuffled, so that a test that leaves the process changed for the
# tests after it fails the run. Sets `whole` to what ran, for the last line;
# the seed given there runs the same shuffle again (--gtest_shuffle
# --gtest_random_seed=SEED).
runWhole() {  # build, what the last line calls the build ("" or words)
  local build=$1 seed=$((RANDOM + 1)) program log parts=()
  for program in vellumstone_tests oom_tests; do
    log=$build/$program-whole.log
    echo "$program, whole, in its own order, then shuffled with seed $seed:"
    "$build/$program" --gtest_brief=1 | tee "$log"
    "$build/$program" --gtest_brief=1 --gtest_shuffle --gtest_random_seed="$seed" |
      tee -a "$log"
    # The count of the first run, and of its skipped tests, if any.
    parts+=("$program ($(awk '/^\[==========\] [0-9]+ tests? from/ && !n { n = $2 }
      /^\[  SKIPPED \] [0-9]+ tests?,/ && !k { k = $3 }
      END { print n (k ? ", " k " skipped" : "") }' "$log"))")
  done
  whole="${parts[0]} and ${parts[1]}${2:+ $2} run whole, in order and shuffled (seed $seed)"
}

# Prints each skipped test and its reason; fails when one gives none.
explainSkips() {  # results
  grep -q '^skip' "$1" || return 0
  echo "Why they did not run:"
  awk -F'\t' '$1 == "skip" { printf "\t%s: %s\n", $2, $3 == "" ? "(no reason given)" : $3 }' "$1"
  if awk -F'\t' '$1 == "skip" && $3 == "" { found = 1 } END { exit !found }' "$1"; then
    echo "a skipped test must say why it did not run"
    return 1
  fi
}

# "N tests" with the skipped ones and their reasons in short, grouped: a
# reason up to its first comma or semicolon, with its count when there are
# several.
countTests() {  # results, what follows the count ("tests", "under wine", ...)
  awk -F'\t' -v what="$2" '
    { total++ }
    $1 == "skip" {
      skipped++; why = $3; sub(/[,;].*/, "", why)
      if (!(why in count)) order[++kinds] = why
      count[why]++
    }
    END {
      text = total " " what
      if (skipped) {
        text = text " (" skipped " skipped: "
        for (i = 1; i <= kinds; i++)
          text = text (i > 1 ? "; " : "") order[i] (kinds > 1 ? " (" count[order[i]] ")" : "")
        text = text ")"
      }
      print text
    }' "$1"
}

# What the tests need beyond a C++ compiler, as Debian packages: CMake and
# GoogleTest to build them; clang, its fuzzing runtime, clang-tidy and
# clang-format for the sanitizer build, the fuzz targets and the lint; tmux
# for the terminal test; time (/usr/bin/time) for the memory tests; locales
# (localedef and the locales' sources) for the dates read by the user's
# locale; mingw-w64 and wine for the Windows program; LibreOffice Calc
# (headless) and Gnumeric to save the examples as a clerk's office suite
# does, for the office tests (VELLUMSTONE_OFFICE_TESTS). Those
# missing are installed here when this runs as root on a system with
# apt-get (as CI does); otherwise the tests that need them say they are
# skipped.
needed=(cmake g++ libgtest-dev clang libclang-rt-14-dev clang-tidy clang-format
        tmux time locales g++-mingw-w64-x86-64-posix wine64
        libreoffice-calc-nogui gnumeric)
missing=()
if command -v dpkg >/dev/null 2>&1; then
  for package in "${needed[@]}"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
  done
fi
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    step "installing ${missing[*]} (a minute or more)"
    if apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null; then
      echo "installed in $SECONDS s"
    else
      echo "== could not install them: the tests that need them are skipped =="
    fi
  else
    echo "== not installed (needs root): ${missing[*]} =="
  fi
fi

step "optimised build (g++)"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="${CXX:-g++}" -DVELLUMSTONE_WERROR=ON -DVELLUMSTONE_OFFICE_TESTS=ON >/dev/null
cmake --build build-test -j"$jobs"
step "tests of the optimised build"
runTests build-test
ran+=("$(countTests build-test/test-results.txt tests)")
step "in-process test programs of the optimised build, whole"
runWhole build-test ""
ran+=("$whole")

step "the READMEs' paths and commands"
./scripts/doc_check.sh build-test
ran+=("the READMEs' paths and commands")

step "Windows program (mingw-w64, wine)"
./scripts/windows_test.sh build-test | tee build-test/windows.log
if grep -q '^SKIPPED: the Windows program' build-test/windows.log; then
  ran+=("wine skipped: $(sed -n 's/^SKIPPED: the Windows program: //p' build-test/windows.log)")
else
  ./scripts/test_results.sh build-windows/program_tests.xml >build-windows/test-results.txt
  explainSkips build-windows/test-results.txt
  wine="$(countTests build-windows/test-results.txt "under wine"), wine's file names, paths that do not open"
  if grep -q "^SKIPPED: wine's console" build-test/windows.log; then
    wine+=" (wine's console skipped: $(sed -n "s/^SKIPPED: wine's console: //p" build-test/windows.log))"
  else
    wine+=" and console"
  fi
  office=$(sed -n 's/^the Windows program loaded every office export in a code page as its UTF-8 reference (\([0-9]*\))$/\1/p' build-test/windows.log)
  if [ -n "$office" ]; then
    wine+=", $office office saves in code pages under wine"
  else
    wine+=" (office saves under wine skipped: $(sed -n 's/^SKIPPED: office exports under wine: //p' build-test/windows.log))"
  fi
  ran+=("$wine")
fi

step "sanitizer build"
sanitize_args=(-DVELLUMSTONE_SANITIZE=ON)
if command -v clang++ >/dev/null 2>&1; then
  sanitize_args+=(-DCMAKE_CXX_COMPILER=clang++ -DVELLUMSTONE_FUZZ=ON)
else
  echo "clang++ is not installed: the fuzz targets are skipped"
fi
# VELLUMSTONE_FUZZ_SECONDS shortens (or lengthens) each fuzz target's run.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLUMSTONE_WERROR=ON "${sanitize_args[@]}" \
  -DVELLUMSTONE_FUZZ_SECONDS="${VELLUMSTONE_FUZZ_SECONDS:-180}" >/dev/null
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
step "tests with sanitizers"
runTests build-sanitize -E '^fuzz_'
ran+=("$(countTests build-sanitize/test-results.txt "with sanitizers")")
step "in-process test programs with sanitizers, whole"
runWhole build-sanitize "with sanitizers"
ran+=("$whole")

# The fuzz targets run side by side, each for the seconds its test gives
# scripts/fuzz.sh.
fuzzers=$(ctest --test-dir build-sanitize -N -V -R '^fuzz_' |
          awk -F'"' '/Test command:/ { printf "%s%s for %s s", sep, $4, $6; sep = ", " }')
if [ -n "$fuzzers" ]; then
  step "fuzz targets: $fuzzers, side by side"
  runTests build-sanitize -R '^fuzz_'
  # How long each ran, from libFuzzer's last words: "Done N runs in S second(s)".
  ran+=("fuzz $(grep -oE 'Done [0-9]+ runs in [0-9]+ second' build-sanitize/junit.xml |
                awk '{ runs += $2; count[$5]++ }
                     END { for (s in count) { printf "%s%d x %d s", sep, count[s], s; sep = ", " }
                           printf " (%d runs)", runs }')")
else
  ran+=("fuzz skipped: clang++ is not installed")
fi

step "format and lint"
if command -v clang-format >/dev/null 2>&1 && command -v clang-tidy >/dev/null 2>&1; then
  ./scripts/lint.sh build-sanitize
  ran+=("lint")
else
  echo "clang-format or clang-tidy is not installed: the lint is skipped"
  ran+=("lint skipped: clang-format or clang-tidy is not installed")
fi

stage="the summary"
summary=$(printf '%s, ' "${ran[@]}")
printf 'all passed in %d:%02d: %s\n' $((SECONDS / 60)) $((SECONDS % 60)) "${summary%, }"

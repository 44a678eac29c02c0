#!/usr/bin/env bash
# Reads the XML report of a test run, as ctest --output-junit or a GoogleTest
# program's --gtest_output=xml writes it, and prints one line per test:
#
#   pass|skip|fail <TAB> name <TAB> why, for a skipped test
#
# A skipped test's reason is what GTEST_SKIP() was given, or else the last
# line the test printed (a script that exits with its skip code says why
# as it goes); empty when it gave none.
#
#   test_results.sh REPORT.xml
set -euo pipefail
awk '
  function attr(text, key,   m) {
    if (match(text, " " key "=\"[^\"]*\"") == 0) return ""
    m = substr(text, RSTART + length(key) + 3, RLENGTH - length(key) - 4)
    return unescape(m)
  }
  function unescape(s) {
    gsub(/&#x0A;|&#10;/, "\n", s); gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s)
    gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s); gsub(/&amp;/, "\\&", s)
    return s
  }
  function trim(s) { gsub(/^[ \t\r\n]+|[ \t\r\n]+$/, "", s); return s }
  # What the test said about its skip, from its output or its report.
  function reason(   n, lines, i, why, last) {
    n = split(output, lines, "\n")
    for (i = 1; i <= n; i++) {
      if (lines[i] ~ /: Skipped$/) {
        why = ""
        for (i++; i <= n && lines[i] !~ /^\[  SKIPPED \]/; i++)
          why = why (why == "" ? "" : " ") trim(lines[i])
        return why
      }
      if (trim(lines[i]) != "" && lines[i] !~ /^\[This part of the test output was removed/)
        last = trim(lines[i])
    }
    # GoogleTest'"'"'s own report: "file:line", a line break, the reason.
    if (message != "" && message !~ /^SKIP_/) {
      sub(/^[^\n]*:[0-9]+\n/, "", message)
      gsub(/\n/, " ", message)
      return trim(message)
    }
    return last
  }
  function finish() {
    if (name == "") return
    state = failed ? "fail" : skipped ? "skip" : "pass"
    printf "%s\t%s\t%s\n", state, name, state == "skip" ? reason() : ""
    name = ""
  }
  /<testcase / {
    name = attr($0, "name"); class = attr($0, "classname")
    if (class != "" && class != name) name = class "." name
    status = attr($0, "status"); result = attr($0, "result")
    skipped = status == "notrun" || result == "skipped"
    failed = status == "fail"
    output = ""; message = ""; inOutput = 0
    if ($0 ~ /\/>[ \t]*$/) finish()
    next
  }
  name == "" { next }
  /<skipped/ { skipped = 1; message = attr($0, "message") }
  /<failure/ { failed = 1 }
  /<system-out>/ { inOutput = 1; sub(/.*<system-out>/, "") }
  inOutput {
    line = $0
    if (sub(/<\/system-out>.*/, "", line)) inOutput = 0
    output = output unescape(line) "\n"
    next
  }
  /<\/testcase>/ { finish() }
' "$1"

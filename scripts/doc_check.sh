#!/usr/bin/env bash
# Checks that what the READMEs name is there: every repository path they
# name (in backticks, code blocks or the text, such as `loading/upload`,
# meaning loading/upload.cpp or .h), every file a list of a folder names
# (`session` in the item of `mainloop/`), every function or type named in
# camelCase, and every command: its script exists and is executable and
# reads the variables set before it, its build target is in CMakeLists.txt,
# its -D options are options of the build, a `ctest -R` pattern matches a
# test, the packages of `apt-get install` are those the test command
# installs. The README's install command and the keystrokes piped into the
# program are run on the given build, with a scratch folder for the install
# prefix. Prints each thing it could not find and fails if there is one.
#
#   doc_check.sh BUILD_DIR [FILE.md ...]   BUILD_DIR: a build of the program
#                                          with its tests (the test
#                                          command's build-test); the files
#                                          default to README.md and
#                                          bench/README.md
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
shift
docs=("$@")
[ ${#docs[@]} -gt 0 ] || docs=(README.md bench/README.md)
set -f  # the words of commands are taken as they stand, globs and all
shopt -s extglob

# The repository's files and folders.
mapfile -t tracked < <(git ls-files 2>/dev/null ||
                       find . -type f ! -path './.git/*' ! -path './build*' | sed 's|^\./||')
declare -A exists=() top=()
for file in "${tracked[@]}"; do
  exists[$file]=1
  dir=$file
  while [[ $dir == */* ]]; do
    dir=${dir%/*}
    exists[$dir/]=1
  done
  [[ $file == */* ]] && top[${file%%/*}]=1
done
# The text of the tools, for the names of what they make (a folder of
# output, a fuzzer's crash file): every script but this one, the CMake files
# and .gitignore.
tools=$(for file in "${tracked[@]}"; do
          case $file in
            scripts/doc_check.sh) ;;
            *.sh | *.cmake | CMakeLists.txt | .gitignore | .ci/*) cat "$file" ;;
          esac
        done)
targets=" $(sed -nE 's/^ *add_(executable|library)\(([A-Za-z0-9_]+).*/\2/p' CMakeLists.txt | tr '\n' ' ') "
options=" $(sed -nE 's/^ *option\(([A-Z0-9_]+) .*/\1/p' CMakeLists.txt | tr '\n' ' ') "
packages=" $(sed -n '/^needed=(/,/)/p' scripts/test.sh | tr -d '()' | sed 's/needed=//' | tr -s ' \n' '  ') "

failures=0 checked=0
fail() {  # where, what
  echo "$1: $2"
  failures=$((failures + 1))
}

# The READMEs as records, one a line, fields split by tabs:
#   code  WHERE  LINE          a line of a code block
#   span  WHERE  TEXT          a `span` of the text
#   token WHERE  WORD  KIND    a word holding a slash; KIND: span, code or text
#   name  WHERE  DIRS  NAME    a bare `name` in the list item of `dir/`s
extract() {
  awk '
    function emitTokens(text, kind, where,   n, words, i, w) {
      gsub(/\\n/, " ", text)
      n = split(text, words, "[][(){}<>\"\047`,;:!?|&= \t]+")
      for (i = 1; i <= n; i++) {
        w = words[i]
        sub(/^\.\//, "", w); sub(/\.+$/, "", w)
        if (w ~ /[^\/]\/|\/[^\/]/ && w !~ /^\// && w !~ /\\/)
          printf "token\t%s\t%s\t%s\n", where, w, kind
      }
    }
    function flush(   text, rest, spans, n, s, head, dirs, inHead, colon) {
      if (para == "") return
      text = para; para = ""
      # The folders of a list item that begins "- `dir/`, `dir2/`: ...".
      dirs = ""
      if (text ~ /^ *[-*] `[^`]*\/`/) {
        colon = index(text, ":")
        head = substr(text, 1, colon)
        while (match(head, /`[^`]*\/`/)) {
          dirs = dirs (dirs == "" ? "" : " ") substr(head, RSTART + 1, RLENGTH - 2)
          head = substr(head, RSTART + RLENGTH)
        }
      }
      rest = text; n = 0
      while (match(rest, /`[^`]+`/)) {
        s = substr(rest, RSTART + 1, RLENGTH - 2)
        inHead = dirs != "" && (length(text) - length(rest) + RSTART) < colon
        printf "span\t%s\t%s\n", where, s
        emitTokens(s, "span", where)
        if (dirs != "" && !inHead && s ~ /^[A-Za-z0-9_.*-]+\/?$/)
          printf "name\t%s\t%s\t%s\n", where, dirs, s
        rest = substr(rest, RSTART + RLENGTH)
      }
      gsub(/`[^`]+`/, " ", text)
      emitTokens(text, "text", where)
    }
    FNR == 1 { flush(); code = 0; blank = 1 }
    /^(    |\t)/ && (blank || code) {
      flush(); code = 1; blank = 0
      line = $0; sub(/^[ \t]+/, "", line)
      printf "code\t%s:%d\t%s\n", FILENAME, FNR, line
      emitTokens(line, "code", FILENAME ":" FNR)
      next
    }
    /^[ \t]*$/ { flush(); blank = 1; next }
    { code = 0; blank = 0 }
    /^( *[-*] |#|\|)/ { flush() }
    { if (para == "") where = FILENAME ":" FNR; para = para (para == "" ? "" : " ") $0 }
    END { flush() }
  ' "$@"
}

named() { grep -qFw -- "$1" <<<"$tools"; }  # as a whole word in a tool
buildDir() { [[ $1 =~ ^build(-[A-Za-z0-9_]+)?$ ]]; }
topDir() { [ -n "$1" ] && [ -n "${top[$1]:-}" ]; }
installs=()  # "where prefix" of each `cmake --install` command
runs=()      # "where line" of each line that pipes keystrokes into the program

# A repository path: a file or folder, a source pair (path.cpp or .h), a
# glob that matches, or what a tool makes (named in a script or CMake).
checkRepoPath() {  # where, path
  local path=${2%/} file
  [ -n "${exists[$path]:-}${exists[$path/]:-}${exists[$path.cpp]:-}${exists[$path.h]:-}" ] && return
  if [[ $path == *'*'* ]]; then
    for file in "${tracked[@]}"; do
      # shellcheck disable=SC2053
      [[ $file == $path ]] && return
    done
  fi
  named "$path" && return
  fail "$1" "no such file or folder: $2"
}

# build*/NAME: a target of CMakeLists.txt, or what a tool makes there.
checkBuildPath() {  # where, path
  local rest=${2#*/} name
  name=${rest%%/*}
  name=${name%.exe}
  [ -z "$rest" ] && return
  [[ $targets == *" $name "* ]] && return
  named "$rest" && return
  fail "$1" "no target or build output: $2"
}

# One command of a line: a script of the repository, a built program,
# cmake, ctest or apt-get; anything else is the system's and not checked.
checkCommand() {  # where, kind (code or span), command
  local where=$1 kind=$2 words=() vars=() word i
  read -r -a words <<<"${3//[()]/ }"
  while [ ${#words[@]} -gt 0 ] && [[ ${words[0]} =~ ^[A-Z_]+= ]]; do
    vars+=("${words[0]%%=*}")
    words=("${words[@]:1}")
  done
  [ ${#words[@]} -gt 0 ] || return 0
  word=${words[0]#./}
  case $word in
    cmake)
      for ((i = 1; i < ${#words[@]}; i++)); do
        case ${words[i]} in
          -D*)
            local option=${words[i]#-D}
            option=${option%%[:=]*}
            [[ $option == CMAKE_* || $option == BUILD_TESTING || $options == *" $option "* ]] ||
              fail "$where" "not an option of the build: $option"
            checked=$((checked + 1)) ;;
          --target)
            [[ $targets == *" ${words[i + 1]:-} "* ]] ||
              fail "$where" "no such target: ${words[i + 1]:-}"
            checked=$((checked + 1)) ;;
          --prefix) installs+=("$where ${words[i + 1]:-}") ;;
        esac
      done ;;
    ctest)
      for ((i = 1; i < ${#words[@]}; i++)); do
        if [ "${words[i]}" = -R ]; then checkPattern "$where" "${words[i + 1]:-}"; fi
      done ;;
    apt-get)
      if [ "${words[1]:-}" = install ]; then
        for word in "${words[@]:2}"; do
          [[ $word == -* ]] && continue
          [[ $packages == *" $word "* ]] ||
            fail "$where" "a package the test command does not install: $word"
          checked=$((checked + 1))
        done
      fi ;;
    */*)
      local first=${word%%/*}
      if topDir "$first" && [[ $word == *.sh ]]; then
        # A span of one word names the script; a command runs it.
        if [ "$kind" = code ] || [ ${#words[@]} -gt 1 ] || [ ${#vars[@]} -gt 0 ]; then
          [ -x "$word" ] || fail "$where" "not executable: $word"
          for var in "${vars[@]}"; do
            grep -qE "\\\$\{?$var\b" "$word" || fail "$where" "$word does not read $var"
          done
          checked=$((checked + 1))
        fi
      fi ;;
  esac
  return 0
}

checkPattern() {  # where, ctest -R pattern
  [[ $2 =~ ^[A-Z_]+$ ]] && return  # a placeholder, such as NAME
  local count
  count=$(ctest --test-dir "$build" -N -R "$2" | sed -n 's/^Total Tests: //p')
  [ "${count:-0}" -gt 0 ] || fail "$1" "no test matches ctest -R $2"
  checked=$((checked + 1))
}

mapfile -t records < <(extract "${docs[@]}")

# First the commands, which also give the install prefixes.
for record in "${records[@]}"; do
  IFS=$'\t' read -r kind where text _ <<<"$record"
  case $kind in
    code | span)
      text=${text%%[[:space:]]#*}  # a comment after the command
      if [[ $kind = span && $text =~ ^-R[[:space:]]+([^[:space:]]+) ]]; then
        checkPattern "$where" "${BASH_REMATCH[1]}"
      fi
      if [ "$kind" = code ] && [[ $text =~ ^printf\ .*\|\ *([^[:space:]]+) ]]; then
        runs+=("$where $text")
      fi
      piece=$text
      while [ -n "$piece" ]; do
        command=${piece%%@(&&|\|\||;|\|)*}
        checkCommand "$where" "$kind" "$command"
        [ "$command" = "$piece" ] && break
        piece=${piece#"$command"}
        piece=${piece#@(&&|\|\||;|\|)}
      done ;;
  esac
done

# The install commands, run on the given build into one scratch prefix.
scratch=$(mktemp -d "$build/doc-check.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefixes=()
for entry in "${installs[@]}"; do
  prefixes+=("${entry#* }")
done
if [ ${#prefixes[@]} -gt 0 ]; then
  cmake --install "$build" --prefix "$scratch/installed" >/dev/null
fi

# Then every path.
for record in "${records[@]}"; do
  IFS=$'\t' read -r kind where text more <<<"$record"
  case $kind in
    token)
      path=$text first=${text%%/*} mapped=
      for prefix in "${prefixes[@]}"; do
        [[ $path == "$prefix" ]] && mapped=$scratch/installed
        [[ $path == "$prefix"/* ]] && mapped=$scratch/installed/${path#"$prefix"/}
      done
      if [ -n "$mapped" ]; then
        [ -e "$mapped" ] || fail "$where" "not installed: $path"
      elif buildDir "$first"; then
        checkBuildPath "$where" "$path"
      elif topDir "$first"; then
        checkRepoPath "$where" "$path"
      elif [ "$more" = span ] && [[ $first =~ ^[a-z][a-z_-]*$ && $path == */?* ]]; then
        fail "$where" "no such folder: $path"
      else
        continue
      fi
      checked=$((checked + 1)) ;;
    name)
      found=
      for dir in $text; do
        name=${more%/}
        for candidate in "$dir$name" "$dir$name/" "$dir$name.cpp" "$dir$name.h"; do
          [ -n "${exists[$candidate]:-}" ] && found=1
        done
      done
      [ -n "$found" ] || fail "$where" "no $more in $text"
      checked=$((checked + 1)) ;;
    span)
      # A function or type by its camelCase name.
      if [[ $text =~ ^[A-Za-z_][A-Za-z0-9_]*$ && $text =~ [a-z][A-Z] ]]; then
        git grep -qw -- "$text" -- '*.cpp' '*.h' 2>/dev/null ||
          grep -rqw --include='*.cpp' --include='*.h' -- "$text" . ||
          fail "$where" "no such name in the code: $text"
        checked=$((checked + 1))
      fi ;;
  esac
done

# Last, the keystrokes piped into the program: the installed one, or the
# one the given build holds in place of the README's build folder.
for entry in "${runs[@]}"; do
  where=${entry%% *} line=${entry#* }
  for prefix in "${prefixes[@]}"; do
    line=${line//"$prefix"\//"$scratch/installed/"}
  done
  program=${line##*|}
  read -r program _ <<<"$program"
  if buildDir "${program%%/*}"; then
    line=${line%|*}"| $build/${program#*/}"
  fi
  if ! timeout 60 bash -c "$line" </dev/null >"$scratch/out" 2>&1; then
    fail "$where" "did not run: ${entry#* }"
    tail -5 "$scratch/out"
  fi
  checked=$((checked + 1))
done

if [ "$failures" -gt 0 ]; then
  echo "${docs[*]}: $failures of $checked things named are not there"
  exit 1
fi
echo "${docs[*]}: all $checked paths, names and commands are there"

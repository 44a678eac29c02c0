/*
 * Folds month and weekday names to small letters without trailing dots, then looks up the words of
 * a date among them. The tables and the word asked about go through the same folding, so both
 * sides compare byte for byte. A set of first bytes turns a word away before any list is searched,
 * so it must gain a bit for each name stored.
 */
#include "loading/date_words.h"

#include <algorithm>
#include <bitset>
#include <cstddef>

#include "common/utf8.h"

namespace {

// `word` with its letters made small and without the dots at its end.
std::string matchable(std::string_view word) {
  while (!word.empty() && word.back() == '.') word.remove_suffix(1);
  std::string made;
  appendSmallLetters(made, word);
  return made;
}

// `word` must not be empty. The cast keeps bytes above 127 from becoming negative and landing
// outside the bitset.
std::size_t firstByte(std::string_view word) {
  return static_cast<unsigned char>(word.front());
}

void addWords(std::vector<std::string>& to,
              std::bitset<256>& starts,
              const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::string word = matchable(name);
    // Two languages may spell a name alike, and a name of dots alone folds to nothing.
    if (word.empty() || std::find(to.begin(), to.end(), word) != to.end()) {
      continue;
    }
    starts.set(firstByte(word));
    to.push_back(word);
  }
}

// The characters of `word`.
std::size_t characters(std::string_view word) {
  std::size_t count = 0;
  // UTF-8 continuation bytes are skipped, so "окт" counts as 3, not 6.
  for (char c : word) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

bool startsAny(const std::vector<std::string>& names, std::string_view word) {
  for (const std::string& name : names) {
    if (std::string_view(name).starts_with(word)) return true;
  }
  return false;
}

bool equalsAny(const std::vector<std::string>& names, std::string_view word) {
  for (const std::string& name : names) {
    if (name == word) return true;
  }
  return false;
}

}  // namespace

DateWords makeDateWords(const std::vector<CalendarWords>& languages) {
  DateWords words;
  for (const CalendarWords& language : languages) {
    for (std::size_t m = 0; m < 12; ++m) {
      addWords(words.months[m], words.monthStarts, language.months[m]);
    }
    addWords(words.weekdays, words.weekdayStarts, language.weekdays);
  }
  return words;
}

const DateWords& systemDateWords() {
  static const DateWords words =
      makeDateWords({englishCalendarWords(), userCalendarWords()});
  return words;
}

int monthNamed(const DateWords& words, std::string_view word) {
  std::string wanted = matchable(word);
  if (wanted.empty() || !words.monthStarts.test(firstByte(wanted))) return 0;
  // Whole names go first, whatever their length: "červen" gives 6 although it also starts July's
  // "červenec".
  for (std::size_t m = 0; m < 12; ++m) {
    if (equalsAny(words.months[m], wanted)) return static_cast<int>(m) + 1;
  }
  if (characters(wanted) < 3) return 0;
  int found = 0;
  for (std::size_t m = 0; m < 12; ++m) {
    if (!startsAny(words.months[m], wanted)) continue;
    if (found != 0) return 0;  // the start of two months' names
    found = static_cast<int>(m) + 1;
  }
  return found;
}

bool isWeekdayName(const DateWords& words, std::string_view word) {
  std::string wanted = matchable(word);
  // The length test comes first because it also keeps an empty word from firstByte.
  return characters(wanted) >= 2 &&
         words.weekdayStarts.test(firstByte(wanted)) &&
         startsAny(words.weekdays, wanted);
}

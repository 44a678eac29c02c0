// The words a date may be written with besides its numbers: the months'
// names and the weekdays', in English and in the user's language, as the
// system's locale data spells them (common/platform.h), matched ignoring
// case and a dot at their end.

#ifndef VELLUMSTONE_LOADING_DATE_WORDS_H_
#define VELLUMSTONE_LOADING_DATE_WORDS_H_

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"

// The names, each with its letters made small (smallLetter, common/utf8.h)
// and without a dot at its end, each once; and the bytes they start with,
// so that a word that starts none is passed over at a look (a file of
// dates that no name reads loads about four times as fast).
struct DateWords {
  std::array<std::vector<std::string>, 12> months;
  std::vector<std::string> weekdays;
  std::bitset<256> monthStarts;
  std::bitset<256> weekdayStarts;
};

// The words of the languages given.
DateWords makeDateWords(const std::vector<CalendarWords>& languages);

// This system's words of dates: English and the user's language, asked of
// the system once, the first time they are needed.
const DateWords& systemDateWords();

// The month, 1 to 12, that `word` names as a date writes it: one of its
// names, or the start of the names of one month alone of three letters or
// more ("Sept", "Okt", "окт"); in any case, with or without a dot at its
// end. 0 when it names none.
int monthNamed(const DateWords& words, std::string_view word);

// True when `word` is one of the weekdays' names, or the start of one of
// two letters or more ("Mo", "Mon"), in any case, with or without a dot.
bool isWeekdayName(const DateWords& words, std::string_view word);

#endif  // VELLUMSTONE_LOADING_DATE_WORDS_H_

#include "loading/dates.h"

#include <cstdint>

#include "common/constants.h"

namespace {

enum class DateForm {
  AS_WRITTEN,            // year first, or not a spreadsheet's short date
  FOUR_DIGIT_YEAR_LAST,  // 10/5/2015
  TWO_DIGIT_YEAR,        // 10/5/15, 15-10-5
  MARKED,
  DAY_NUMBER,
};

bool shortNumber(int digits) { return digits == 1 || digits == 2; }

DateForm formOf(const DateParts& date) {
  if (date.dayNumber) return DateForm::DAY_NUMBER;
  if (date.marked) return DateForm::MARKED;
  if (!shortNumber(date.digits[0])) return DateForm::AS_WRITTEN;
  if (date.digits[2] == 4) return DateForm::FOUR_DIGIT_YEAR_LAST;
  if (shortNumber(date.digits[1]) && shortNumber(date.digits[2])) {
    return DateForm::TWO_DIGIT_YEAR;
  }
  return DateForm::AS_WRITTEN;
}

bool isShort(DateForm form) {
  return form == DateForm::FOUR_DIGIT_YEAR_LAST ||
         form == DateForm::TWO_DIGIT_YEAR;
}

// Where each pattern puts the year, the month and the day.
struct Positions {
  int year;
  int month;
  int day;
};
constexpr Positions POSITIONS[DATE_PATTERNS] = {
    {2, 0, 1},  // month/day/year
    {2, 1, 0},  // day/month/year
    {0, 1, 2},  // year/month/day
};

// The year a two-digit year stands for.
int fullYear(int twoDigits) {
  return twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits;
}

bool isDayOfAMonth(int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool readShort(const DateParts& date,
               DateForm form,
               DatePattern pattern,
               int& year,
               int& month,
               int& day) {
  const Positions& at = POSITIONS[static_cast<int>(pattern)];
  if (form == DateForm::FOUR_DIGIT_YEAR_LAST && at.year != 2) return false;
  if (date.namedMonth >= 0 && date.namedMonth != at.month) return false;
  int written = date.numbers[at.year];
  if (form == DateForm::TWO_DIGIT_YEAR && date.digits[at.year] != 2) {
    return false;
  }
  year = form == DateForm::TWO_DIGIT_YEAR ? fullYear(written) : written;
  month = date.numbers[at.month];
  day = date.numbers[at.day];
  return isDayOfAMonth(month, day);
}

// The first and the last day number taken: 1900-03-01 and 9999-12-31,
// from where the spreadsheets all count alike (below, one counts the 29th
// of February 1900, which never was, and another not).
constexpr int FIRST_DAY_NUMBER = 61;
constexpr int LAST_DAY_NUMBER = 2958465;

// The date of a day counted from 1970-01-01, as the proleptic Gregorian
// calendar has it.
void civilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719468;
  std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  std::int64_t ofEra = days - era * 146097;
  std::int64_t yearOfEra =
      (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
  std::int64_t ofYear = ofEra - (365 * yearOfEra + yearOfEra / 4 -
                                 yearOfEra / 100 + yearOfEra / 400);
  std::int64_t shifted = (5 * ofYear + 2) / 153;
  day = static_cast<int>(ofYear - (153 * shifted + 2) / 5 + 1);
  month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

bool readDayNumber(int number, int& year, int& month, int& day) {
  if (number < FIRST_DAY_NUMBER || number > LAST_DAY_NUMBER) return false;
  // Day 25569 is 1970-01-01.
  civilFromDays(std::int64_t{number} - 25569, year, month, day);
  return true;
}

}  // namespace

bool isShortDate(const DateParts& date) { return isShort(formOf(date)); }

std::string_view patternName(DatePattern pattern) {
  switch (pattern) {
    case DatePattern::MONTH_DAY_YEAR:
      return "month/day/year";
    case DatePattern::DAY_MONTH_YEAR:
      return "day/month/year";
    case DatePattern::YEAR_MONTH_DAY:
      break;
  }
  return "year/month/day";
}

bool readDate(const DateParts& date,
              DatePattern pattern,
              int& year,
              int& month,
              int& day) {
  DateForm form = formOf(date);
  switch (form) {
    case DateForm::DAY_NUMBER:
      return readDayNumber(date.numbers[0], year, month, day);
    case DateForm::MARKED:
      year = date.digits[0] == 2 ? fullYear(date.numbers[0]) : date.numbers[0];
      month = date.numbers[1];
      day = date.numbers[2];
      return isDayOfAMonth(month, day);
    case DateForm::FOUR_DIGIT_YEAR_LAST:
    case DateForm::TWO_DIGIT_YEAR:
      return readShort(date, form, pattern, year, month, day);
    case DateForm::AS_WRITTEN:
      break;
  }
  year = date.numbers[0];
  month = date.numbers[1];
  day = date.numbers[2];
  return true;
}

namespace {

// One date read in each pattern.
struct Readings {
  bool read[DATE_PATTERNS] = {};
  int year[DATE_PATTERNS] = {};
  int month[DATE_PATTERNS] = {};
  int day[DATE_PATTERNS] = {};
};

Readings readEach(const DateParts& date) {
  Readings r;
  for (int p = 0; p < DATE_PATTERNS; ++p) {
    r.read[p] = readDate(date, static_cast<DatePattern>(p), r.year[p],
                         r.month[p], r.day[p]);
  }
  return r;
}

void widen(int& low, int& high, int value, bool first) {
  if (first || value < low) low = value;
  if (first || value > high) high = value;
}

// True when two patterns that read the date read it differently.
bool readsDiffer(const Readings& r) {
  for (int p = 0; p < DATE_PATTERNS; ++p) {
    for (int q = p + 1; q < DATE_PATTERNS; ++q) {
      if (r.read[p] && r.read[q] &&
          (r.year[p] != r.year[q] || r.month[p] != r.month[q] ||
           r.day[p] != r.day[q])) {
        return true;
      }
    }
  }
  return false;
}

// Counts a short date that `r` reads in each pattern.
void noteShortDate(DateTally& t, const DateParts& date, const Readings& r) {
  ++t.shortDates;
  t.dotted += date.separators[0] == '.' && date.separators[1] == '.';
  bool fourDigits = formOf(date) == DateForm::FOUR_DIGIT_YEAR_LAST;
  t.fourDigitYears += fourDigits;
  // Year first cannot read a year of four digits last: no pattern it
  // could have been.
  bool some = false;
  bool notAll = false;
  for (int p = 0; p < DATE_PATTERNS; ++p) {
    bool possible = !(fourDigits && p == 2);
    some = some || r.read[p];
    notAll = notAll || (possible && !r.read[p]);
    if (!r.read[p]) continue;
    widen(t.yearLow[p], t.yearHigh[p], r.year[p], t.readable[p] == 0);
    widen(t.dayLow[p], t.dayHigh[p], r.day[p], t.readable[p] == 0);
    ++t.readable[p];
  }
  bool showing = some && notAll;
  t.showing += showing;
  for (int p = 0; p < DATE_PATTERNS; ++p)
    t.showingRead[p] += showing && r.read[p];
  t.differing += readsDiffer(r);
}

// True when a delivery on `d` of an order of `o`, read in pattern `p`, is
// on or after the order and within the rules' bound of months.
bool deliveryFits(const Readings& o, const Readings& d, int p) {
  std::int64_t years = std::int64_t{d.year[p]} - o.year[p];
  std::int64_t months = years * MONTHS_PER_YEAR + d.month[p] - o.month[p];
  bool after = months > 0 || (months == 0 && d.day[p] >= o.day[p]);
  return after && months <= MAX_DELIVERY_MONTHS;
}

}  // namespace

void noteDates(DateTally& tally,
               const DateParts& orderDate,
               const DateParts& deliveryDate) {
  bool orderShort = isShort(formOf(orderDate));
  bool deliveryShort = isShort(formOf(deliveryDate));
  if (!orderShort && !deliveryShort) return;
  Readings order = readEach(orderDate);
  Readings delivery = readEach(deliveryDate);
  if (orderShort) noteShortDate(tally, orderDate, order);
  if (deliveryShort) noteShortDate(tally, deliveryDate, delivery);
  for (int p = 0; p < DATE_PATTERNS; ++p) {
    if (!order.read[p] || !delivery.read[p]) continue;
    ++tally.records[p];
    tally.fitting[p] += deliveryFits(order, delivery, p);
  }
}

namespace {

// The patterns still in the choice.
struct Candidates {
  bool in[DATE_PATTERNS] = {};
  int count = 0;
};

// Keeps the candidates whose `score` is the highest.
template <typename Score>
Candidates keepBest(const Candidates& from, Score score) {
  long long best = 0;
  bool any = false;
  for (int p = 0; p < DATE_PATTERNS; ++p) {
    if (!from.in[p]) continue;
    if (!any || score(p) > best) best = score(p);
    any = true;
  }
  Candidates kept;
  for (int p = 0; p < DATE_PATTERNS; ++p) {
    kept.in[p] = from.in[p] && score(p) == best;
    kept.count += kept.in[p];
  }
  return kept;
}

DatePattern onlyOne(const Candidates& c) {
  for (int p = 0; p < DATE_PATTERNS; ++p) {
    if (c.in[p]) return static_cast<DatePattern>(p);
  }
  return DatePattern::MONTH_DAY_YEAR;
}

// True when the deliveries fit under `chosen` at least twice as often as
// under any other of `c`: evidence enough to go without a note.
bool fitsClearly(const Candidates& c, const DateTally& t, DatePattern chosen) {
  long long fitting = t.fitting[static_cast<int>(chosen)];
  for (int p = 0; p < DATE_PATTERNS; ++p) {
    if (c.in[p] && p != static_cast<int>(chosen) &&
        fitting < 2 * t.fitting[p]) {
      return false;
    }
  }
  return true;
}

// A year that stays within a few years while the day ranges over the
// month: how far under a pattern its years spread, when they do so.
constexpr int FEW_YEARS = 5;

bool yearsStayClose(const DateTally& t, int p) {
  int years = t.yearHigh[p] - t.yearLow[p];
  int days = t.dayHigh[p] - t.dayLow[p];
  return years <= FEW_YEARS && days > years;
}

// Of candidates that put the year first and last, those whose years stay
// close while their days range: the year's place, where only one place
// does so.
Candidates byYearsPlace(const Candidates& c, const DateTally& t) {
  bool first = false;
  bool last = false;
  for (int p = 0; p < DATE_PATTERNS; ++p) {
    if (!c.in[p] || !yearsStayClose(t, p)) continue;
    (POSITIONS[p].year == 0 ? first : last) = true;
  }
  if (first == last) return c;
  Candidates kept;
  for (int p = 0; p < DATE_PATTERNS; ++p) {
    kept.in[p] = c.in[p] && (POSITIONS[p].year == 0) == first;
    kept.count += kept.in[p];
  }
  return kept;
}

// The patterns the user's settings put first, in that order.
void settingsOrder(const DatePatternOrder& settings,
                   bool dotted,
                   DatePattern order[DATE_PATTERNS]) {
  DatePattern dayOrMonth = settings.dayFirst || dotted
                               ? DatePattern::DAY_MONTH_YEAR
                               : DatePattern::MONTH_DAY_YEAR;
  DatePattern other = dayOrMonth == DatePattern::DAY_MONTH_YEAR
                          ? DatePattern::MONTH_DAY_YEAR
                          : DatePattern::DAY_MONTH_YEAR;
  if (settings.yearFirst) {
    order[0] = DatePattern::YEAR_MONTH_DAY, order[1] = dayOrMonth;
    order[2] = other;
  } else {
    order[0] = dayOrMonth, order[1] = other;
    order[2] = DatePattern::YEAR_MONTH_DAY;
  }
}

PatternChoice bySettings(const Candidates& c,
                         const DateTally& t,
                         const DatePatternOrder& settings,
                         PatternReason reason) {
  bool dotted = t.dotted * 2 > t.shortDates;
  DatePattern order[DATE_PATTERNS];
  settingsOrder(settings, dotted, order);
  DatePattern chosen = order[0];
  for (DatePattern p : order) {
    if (c.in[static_cast<int>(p)]) {
      chosen = p;
      break;
    }
  }
  // The dots, not the settings, put the day first.
  if (reason == PatternReason::SETTINGS && dotted && !settings.dayFirst &&
      chosen == DatePattern::DAY_MONTH_YEAR) {
    reason = PatternReason::DOTS;
  }
  return {chosen, reason};
}

}  // namespace

PatternChoice choosePattern(const DateTally& t,
                            const DatePatternOrder& settings) {
  Candidates all;
  for (bool& in : all.in) in = true;
  all.count = DATE_PATTERNS;
  if (t.shortDates == 0) {
    return bySettings(all, t, settings, PatternReason::NONE_TO_READ);
  }
  Candidates most = keepBest(all, [&t](int p) { return t.readable[p]; });
  if (most.count == 1) {
    DatePattern p = onlyOne(most);
    bool mixed = t.showingRead[static_cast<int>(p)] < t.showing;
    return {p, mixed ? PatternReason::MOST_SHOWN : PatternReason::SHOWN};
  }
  // Where every date reads the same whichever of them is taken, there is
  // nothing to tell.
  PatternReason quiet = PatternReason::SHOWN;
  bool told = t.differing > 0;
  Candidates fit = keepBest(most, [&t](int p) { return t.fitting[p]; });
  if (fit.count == 1 && fitsClearly(most, t, onlyOne(fit))) {
    return {onlyOne(fit), quiet};
  }
  Candidates close = byYearsPlace(most, t);
  if (close.count == 1) {
    return {onlyOne(close), told ? PatternReason::YEARS : quiet};
  }
  fit = keepBest(close, [&t](int p) { return t.fitting[p]; });
  if (fit.count == 1) {
    return {onlyOne(fit), told ? PatternReason::DELIVERIES : quiet};
  }
  return bySettings(fit, t, settings, told ? PatternReason::SETTINGS : quiet);
}

#include "loading/record.h"

#include <cstddef>

namespace {

// What a field that cannot be read is, by the field.
Problem unreadable(Field field) {
  switch (field) {
    case Field::ORDER_DATE:
    case Field::DELIVERY_DATE:
      return Problem::NOT_A_DATE;
    case Field::STONE_CODE:
      return Problem::MORE_THAN_ONE_LETTER;
    case Field::LENGTH:
    case Field::DEPTH:
    case Field::HEIGHT:
      return Problem::NOT_A_NUMBER;
    case Field::LENGTH_EDGES:
    case Field::DEPTH_EDGES:
      return Problem::NOT_A_WHOLE_NUMBER;
    case Field::ORDER_NUMBER:
    case Field::REGION:
      break;
  }
  return Problem::TOO_FEW_FIELDS;
}

const char* tokenEnd(const char* p, const char* end) {
  while (p < end && !isStreamSpace(*p)) ++p;
  return p;
}

// A line being read field by field: where the field read last was looked
// for (its blanks before it) and where it ended, so that a field glued to
// it can be told as part of it.
struct LineFields {
  const char* p;
  const char* end;
  const char* lastFrom;
  const char* lastEnd;
};

// Why field `field`, looked for from `from`, could not be read, reading
// having stopped at `stop`. Worked out only for a line that cannot be read.
Refusal refuse(const LineFields& f,
               Field field,
               const char* from,
               const char* stop) {
  const char* begin = skipStreamSpace(from, f.end);
  if (begin == f.end) {
    return {Problem::TOO_FEW_FIELDS, field, static_cast<int>(field), {}};
  }
  if (field != Field::ORDER_DATE && begin == f.lastEnd) {
    field = static_cast<Field>(static_cast<int>(field) - 1);
    begin = skipStreamSpace(f.lastFrom, f.end);
  }
  // The text up to the end of the word where reading stopped, or, when it
  // stopped at the start of a word after the field's own, up to the end of
  // the field's.
  const char* last = tokenEnd(stop > begin ? stop : begin, f.end);
  if (stop > begin && stop < f.end && isStreamSpace(stop[-1])) {
    last = stop;
    while (last > begin && isStreamSpace(last[-1])) --last;
  }
  return {unreadable(field), field, 0,
          std::string_view(begin, static_cast<std::size_t>(last - begin))};
}

// Reads one field with `scan`, which skips the blanks before it and reads
// it from `p` on; `false` with the refusal in `refusal` when it cannot.
template <typename Scan>
bool readField(LineFields& f, Field field, Refusal& refusal, Scan scan) {
  const char* from = f.p;
  if (!scan(f.p)) {
    refusal = refuse(f, field, from, f.p);
    return false;
  }
  f.lastFrom = from;
  f.lastEnd = f.p;
  return true;
}

// A date and the time of day after it.
bool readDateField(LineFields& f,
                   Field field,
                   Refusal& refusal,
                   DateParts& date,
                   std::string_view& text) {
  if (!readField(f, field, refusal, [&](const char*& p) {
        return scanDateParts(p, f.end, date);
      })) {
    return false;
  }
  // With the blanks before it, which a refusal leaves out.
  text =
      std::string_view(f.lastFrom, static_cast<std::size_t>(f.p - f.lastFrom));
  f.p = f.lastEnd = skipTimeOfDay(f.p, f.end);
  return true;
}

bool nothingMore(const char* p, const char* end) {
  return skipStreamSpace(p, end) == end;
}

// Why a cell of field `field` holding `text`, read up to `stop`, is not
// its field: `read` tells whether its field could be read at all.
Refusal refuseCell(Field field,
                   std::string_view text,
                   bool read,
                   const char* stop) {
  if (!read) return {unreadable(field), field, 0, text};
  bool fraction =
      (field == Field::LENGTH_EDGES || field == Field::DEPTH_EDGES) &&
      (*stop == '.' || *stop == ',');
  bool letters = field == Field::STONE_CODE;
  return {fraction  ? Problem::NOT_A_WHOLE_NUMBER
          : letters ? Problem::MORE_THAN_ONE_LETTER
                    : Problem::MORE_THAN_ITS_FIELD,
          field, 0, text};
}

// Reads cell text `text` as field `field` with `scan`.
template <typename Scan>
Refusal readCell(std::string_view text, Field field, Scan scan) {
  const char* p = text.data();
  const char* end = p + text.size();
  if (skipStreamSpace(p, end) == end) return {Problem::EMPTY, field, 0, text};
  bool read = scan(p, end);
  if (read && nothingMore(p, end)) return {};
  return refuseCell(field, text, read, p);
}

Refusal dateCell(std::string_view text,
                 Field field,
                 DateParts& date,
                 std::string_view& dateText) {
  dateText = text;
  return readCell(text, field, [&date](const char*& p, const char* end) {
    if (!scanDateParts(p, end, date)) return false;
    p = skipTimeOfDay(p, end);
    return true;
  });
}

}  // namespace

// Flattened: every field reader inlined into the one call a line of every
// load makes; left to the optimiser, they are calls, and a load takes about
// 14% more instructions.
[[gnu::flatten]] Refusal parseOrderLine(std::string_view line, OrderRecord& r) {
  const char* end = line.data() + line.size();
  LineFields f{line.data(), end, line.data(), nullptr};
  Refusal refusal;
  auto dimension = [end](double& value) {
    return
        [end, &value](const char*& p) { return scanDimension(p, end, value); };
  };
  auto integer = [end](int& value) {
    return [end, &value](const char*& p) { return scanInt(p, end, value); };
  };
  // A word as scanToken reads it, its bytes gathered as they pass for one
  // beyond ASCII.
  unsigned char seen = 0;
  auto token = [end, &seen](std::string_view& value) {
    return [end, &value, &seen](const char*& p) {
      p = skipStreamSpace(p, end);
      const char* first = p;
      for (; p < end && !isStreamSpace(*p); ++p) {
        seen |= static_cast<unsigned char>(*p);
      }
      value = std::string_view(first, static_cast<std::size_t>(p - first));
      return p != first;
    };
  };
  readDateField(f, Field::ORDER_DATE, refusal, r.orderDate, r.orderDateText) &&
      readDateField(f, Field::DELIVERY_DATE, refusal, r.deliveryDate,
                    r.deliveryDateText) &&
      readField(
          f, Field::STONE_CODE, refusal,
          [&](const char*& p) { return scanChar(p, end, r.stoneCode); }) &&
      readField(f, Field::LENGTH, refusal, dimension(r.length)) &&
      readField(f, Field::DEPTH, refusal, dimension(r.depth)) &&
      readField(f, Field::HEIGHT, refusal, dimension(r.height)) &&
      readField(f, Field::LENGTH_EDGES, refusal, integer(r.lengthEdges)) &&
      readField(f, Field::DEPTH_EDGES, refusal, integer(r.depthEdges)) &&
      readField(f, Field::ORDER_NUMBER, refusal, token(r.orderNumber)) &&
      readField(f, Field::REGION, refusal, token(r.region));
  r.beyondAscii = seen >= 0x80;
  return refusal;
}

// Flattened as parseOrderLine is: a CSV's load takes about 10% fewer
// instructions.
[[gnu::flatten]] Refusal parseOrderCells(std::string_view text,
                                         const std::vector<CsvCell>& cells,
                                         std::string& scratch,
                                         OrderRecord& r) {
  if (cells.size() < RECORD_FIELDS) {
    return {Problem::TOO_FEW_FIELDS,
            Field::ORDER_DATE,
            static_cast<int>(cells.size()),
            {}};
  }
  // Room for every quoted cell taken first: the cells view it as it fills.
  scratch.clear();
  scratch.reserve(text.size());
  Refusal refusal;
  for (int i = 0; i < RECORD_FIELDS && !isRefused(refusal); ++i) {
    const CsvCell& cell = cells[static_cast<std::size_t>(i)];
    auto field = static_cast<Field>(i);
    if (cell.textAfterQuotes) {
      return {Problem::TEXT_AFTER_QUOTES, field, 0,
              text.substr(cell.rawBegin, cell.rawEnd - cell.rawBegin)};
    }
    std::string_view held = cellText(text, cell, scratch);
    switch (field) {
      case Field::ORDER_DATE:
        refusal = dateCell(held, field, r.orderDate, r.orderDateText);
        break;
      case Field::DELIVERY_DATE:
        refusal = dateCell(held, field, r.deliveryDate, r.deliveryDateText);
        break;
      case Field::STONE_CODE:
        refusal = readCell(held, field, [&](const char*& p, const char* end) {
          return scanChar(p, end, r.stoneCode);
        });
        break;
      case Field::LENGTH:
      case Field::DEPTH:
      case Field::HEIGHT: {
        double& value = field == Field::LENGTH  ? r.length
                        : field == Field::DEPTH ? r.depth
                                                : r.height;
        refusal = readCell(held, field, [&](const char*& p, const char* end) {
          return scanDimension(p, end, value);
        });
        break;
      }
      case Field::LENGTH_EDGES:
      case Field::DEPTH_EDGES: {
        int& value =
            field == Field::LENGTH_EDGES ? r.lengthEdges : r.depthEdges;
        refusal = readCell(held, field, [&](const char*& p, const char* end) {
          return scanInt(p, end, value);
        });
        break;
      }
      case Field::ORDER_NUMBER:
      case Field::REGION: {
        std::string_view& value =
            field == Field::ORDER_NUMBER ? r.orderNumber : r.region;
        refusal = readCell(held, field, [&](const char*& p, const char* end) {
          return scanToken(p, end, value);
        });
        break;
      }
    }
  }
  unsigned char seen = 0;
  for (char c : r.orderNumber) seen |= static_cast<unsigned char>(c);
  for (char c : r.region) seen |= static_cast<unsigned char>(c);
  r.beyondAscii = seen >= 0x80;
  return refusal;
}

namespace {

std::string_view withoutBlanksBefore(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && isStreamSpace(text[first])) ++first;
  return text.substr(first);
}

}  // namespace

Refusal readDates(OrderRecord& r, const DateOrder& order) {
  if (!readDate(r.orderDate, order, r.orderYear, r.orderMonth, r.orderDay)) {
    return {Problem::NOT_A_DATE_IN_ORDER, Field::ORDER_DATE,
            readsDayFirst(r.orderDate, order.dayMonth),
            withoutBlanksBefore(r.orderDateText)};
  }
  if (!readDate(r.deliveryDate, order, r.deliveryYear, r.deliveryMonth,
                r.deliveryDay)) {
    return {Problem::NOT_A_DATE_IN_ORDER, Field::DELIVERY_DATE,
            readsDayFirst(r.deliveryDate, order.dayMonth),
            withoutBlanksBefore(r.deliveryDateText)};
  }
  return {};
}

bool isBlankLine(std::string_view line) {
  for (char c : line) {
    if (!isStreamSpace(c)) return false;
  }
  return true;
}

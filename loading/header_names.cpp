/*
 * Finds which column of a header row holds which field of an order record, from the titles in its
 * cells. Each title is reduced to a bare form, small letters and digits without blanks or ASCII
 * punctuation, and looked up whole in one table that mixes the languages, so a header may mix them
 * too. The columns count as named only when every field is found exactly once. Titles that match
 * no field don't prevent that; they are listed beside the result.
 */
#include "loading/header_names.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/utf8.h"

namespace {

// One spelling of a title and the field it stands for; a field may have several.
struct FieldName {
  // A spelling that matchable would change, say one with a capital or a space, could never be
  // matched.
  std::string_view name;  // as matchable makes it
  Field field;
};

// Each field's names, as matchable makes them: small letters and digits
// alone.
constexpr FieldName FIELD_NAMES[] = {
    // English
    {"orderdate", Field::ORDER_DATE},
    {"dateordered", Field::ORDER_DATE},
    {"date", Field::ORDER_DATE},
    {"deliverydate", Field::DELIVERY_DATE},
    {"delivery", Field::DELIVERY_DATE},
    {"datedelivered", Field::DELIVERY_DATE},
    {"stone", Field::STONE_CODE},
    {"stonecode", Field::STONE_CODE},
    {"stonetype", Field::STONE_CODE},
    {"length", Field::LENGTH},
    {"len", Field::LENGTH},
    {"depth", Field::DEPTH},
    {"dep", Field::DEPTH},
    {"height", Field::HEIGHT},
    {"hei", Field::HEIGHT},
    {"lengthedges", Field::LENGTH_EDGES},
    {"lengthedge", Field::LENGTH_EDGES},
    {"depthedges", Field::DEPTH_EDGES},
    {"depthedge", Field::DEPTH_EDGES},
    {"ordernumber", Field::ORDER_NUMBER},
    {"orderno", Field::ORDER_NUMBER},
    {"ordernr", Field::ORDER_NUMBER},
    {"orderid", Field::ORDER_NUMBER},
    {"region", Field::REGION},
    // German
    {"bestelldatum", Field::ORDER_DATE},
    {"auftragsdatum", Field::ORDER_DATE},
    {"datum", Field::ORDER_DATE},
    {"lieferdatum", Field::DELIVERY_DATE},
    {"liefertermin", Field::DELIVERY_DATE},
    {"stein", Field::STONE_CODE},
    {"steinart", Field::STONE_CODE},
    {"länge", Field::LENGTH},
    {"tiefe", Field::DEPTH},
    {"höhe", Field::HEIGHT},
    {"längskanten", Field::LENGTH_EDGES},
    {"tiefenkanten", Field::DEPTH_EDGES},
    {"auftragsnummer", Field::ORDER_NUMBER},
    {"auftragsnr", Field::ORDER_NUMBER},
    {"bestellnummer", Field::ORDER_NUMBER},
    {"bestellnr", Field::ORDER_NUMBER},
    // Polish
    {"datazamówienia", Field::ORDER_DATE},
    {"datadostawy", Field::DELIVERY_DATE},
    {"kamień", Field::STONE_CODE},
    {"długość", Field::LENGTH},
    {"głębokość", Field::DEPTH},
    {"wysokość", Field::HEIGHT},
    {"krawędziedł", Field::LENGTH_EDGES},
    {"krawędziegł", Field::DEPTH_EDGES},
    {"nrzamówienia", Field::ORDER_NUMBER},
    // Czech
    {"datumobjednávky", Field::ORDER_DATE},
    {"datumdodání", Field::DELIVERY_DATE},
    {"kámen", Field::STONE_CODE},
    {"délka", Field::LENGTH},
    {"hloubka", Field::DEPTH},
    {"výška", Field::HEIGHT},
    {"hranydélky", Field::LENGTH_EDGES},
    {"hranyhloubky", Field::DEPTH_EDGES},
    {"čísloobjednávky", Field::ORDER_NUMBER},
    {"oblast", Field::REGION},
    // Russian
    {"датазаказа", Field::ORDER_DATE},
    {"датадоставки", Field::DELIVERY_DATE},
    {"камень", Field::STONE_CODE},
    {"длина", Field::LENGTH},
    {"глубина", Field::DEPTH},
    {"высота", Field::HEIGHT},
    {"кромкидлины", Field::LENGTH_EDGES},
    {"кромкиглубины", Field::DEPTH_EDGES},
    {"номерзаказа", Field::ORDER_NUMBER},
    {"регион", Field::REGION},
    // Greek, the final sigma made a sigma
    {"ημπαραγγελίασ", Field::ORDER_DATE},
    {"ημπαράδοσησ", Field::DELIVERY_DATE},
    {"πέτρα", Field::STONE_CODE},
    {"μήκοσ", Field::LENGTH},
    {"βάθοσ", Field::DEPTH},
    {"ύψοσ", Field::HEIGHT},
    {"ακμέσμήκουσ", Field::LENGTH_EDGES},
    {"ακμέσβάθουσ", Field::DEPTH_EDGES},
    {"αρπαραγγελίασ", Field::ORDER_NUMBER},
    {"περιοχή", Field::REGION},
    // Turkish
    {"sipariştarihi", Field::ORDER_DATE},
    {"teslimtarihi", Field::DELIVERY_DATE},
    {"taş", Field::STONE_CODE},
    {"uzunluk", Field::LENGTH},
    {"derinlik", Field::DEPTH},
    {"yükseklik", Field::HEIGHT},
    {"uzunkenarlar", Field::LENGTH_EDGES},
    {"derinkenarlar", Field::DEPTH_EDGES},
    {"siparişno", Field::ORDER_NUMBER},
    {"bölge", Field::REGION},
    // Japanese
    {"注文日", Field::ORDER_DATE},
    {"納品日", Field::DELIVERY_DATE},
    {"石材", Field::STONE_CODE},
    {"長さ", Field::LENGTH},
    {"奥行", Field::DEPTH},
    {"高さ", Field::HEIGHT},
    {"長辺", Field::LENGTH_EDGES},
    {"短辺", Field::DEPTH_EDGES},
    {"注文番号", Field::ORDER_NUMBER},
    {"地域", Field::REGION},
};

// Blanks that are no part of a name: the no-break spaces, the zero-width
// ones and the byte-order mark.
bool isBlankBeyondAscii(char32_t c) {
  // The ordinary space isn't here: matchable drops it with the rest of ASCII that is no letter or
  // digit.
  return c == 0xA0 || c == 0x2007 || c == 0x202F ||
         (c >= 0x200B && c <= 0x200D) || c == 0xFEFF;
}

bool isAsciiLetterOrDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
         (c >= 'A' && c <= 'Z');
}

// `cell` as names are matched: each letter small, the final sigma a sigma,
// and no blank, punctuation or other ASCII that is no letter or digit.
std::string matchable(std::string_view cell) {
  // "Order No." becomes "orderno", and "Μήκος" becomes "μήκοσ". Punctuation beyond ASCII stays in
  // the name.
  std::string name;
  for (std::size_t i = 0; i < cell.size();) {
    std::size_t start = i;
    char32_t c = 0;
    // Bytes that don't decode are kept as they stand, so a cell holding them is not taken for a
    // blank one. The loop relies on decodeCharacter moving `i` on even when it fails.
    if (!decodeCharacter(cell, i, c)) {
      name.append(cell, start, i - start);
      continue;
    }
    if (c < 0x80 ? !isAsciiLetterOrDigit(c) : isBlankBeyondAscii(c)) continue;
    c = smallLetter(c);
    appendUtf8(name, c == 0x3C2 ? char32_t{0x3C3} : c);
  }
  return name;
}

// A cell of ASCII punctuation alone, such as "--", is blank by this test too.
bool isBlankCell(std::string_view cell) { return matchable(cell).empty(); }

}  // namespace

// Compares whole names, so "Length (cm)", reduced to "lengthcm", names nothing. `field` is set
// only when the result is true. A blank cell matches nothing, as the table has no empty name.
bool fieldNamed(std::string_view cell, Field& field) {
  std::string name = matchable(cell);
  for (const FieldName& known : FIELD_NAMES) {
    if (known.name == name) {
      field = known.field;
      return true;
    }
  }
  return false;
}

// Whichever way it returns, `cells` holds the header's width without the blank cells at its end;
// the column places are filled in only along with `named`.
HeaderColumns readHeaderColumns(const std::vector<std::string>& cells) {
  HeaderColumns header;
  header.cells = cells.size();
  while (header.cells > 0 && isBlankCell(cells[header.cells - 1])) {
    --header.cells;
  }
  // No cell can have this index, so it marks a field not found yet.
  constexpr std::size_t NONE = SIZE_MAX;
  std::array<std::size_t, RECORD_FIELDS> found;
  found.fill(NONE);
  std::vector<bool> read(header.cells, false);
  for (std::size_t i = 0; i < header.cells; ++i) {
    Field field{};
    if (!fieldNamed(cells[i], field)) continue;
    // Indexed by the field's own number, which must therefore stay below RECORD_FIELDS. "Date" and
    // "Order date" both lead to the same entry, and the second one ends the search with the
    // columns unnamed.
    std::size_t& column = found[static_cast<std::size_t>(field)];
    if (column != NONE) return header;  // named twice: which is it?
    column = i;
    read[i] = true;
  }
  // This also guards the sum below: with a NONE left in `found`, the largest index plus one would
  // wrap round to 0.
  if (std::find(found.begin(), found.end(), NONE) != found.end()) {
    return header;
  }
  header.named = true;
  header.columns.cell = found;
  // The fewest cells a row must have to reach every field: 11 when the last named column has index
  // 10, even if an untitled one lies before it.
  header.columns.needed = *std::max_element(found.begin(), found.end()) + 1;
  for (std::size_t f = 0; f < found.size(); ++f) {
    // One field out of place is enough to clear it; further columns after the fields leave it as
    // it was.
    header.columns.usual = header.columns.usual && found[f] == f;
  }
  for (std::size_t i = 0; i < header.cells; ++i) {
    if (read[i]) continue;
    // Columns are counted from 1 here, unlike the indexes in `found`. A title that counts as blank
    // is stored empty, whatever punctuation it held.
    header.passedOver.push_back(
        {isBlankCell(cells[i]) ? std::string() : cells[i], i + 1});
  }
  return header;
}

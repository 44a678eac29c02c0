#!/usr/bin/env python3
"""Writes the example files' orders as a clerk's spreadsheets, OpenDocument
(.ods) files with real date cells and number cells, for scripts/office_test.sh
to save as the office suites do.

    office_sheets.py EXAMPLES_DIR OUT_DIR

Each file holds one sheet per example (north, south, east, west), its header
row first. A date of the examples is a date cell, a number a number cell,
anything else a text cell, so a line that is no order (the unreadable
`fourteen`) stays as it is; a note after the region is the eleventh cell.
The files, by how their date cells are formatted:

    orders-short.ods       the short date of the PC's locale ("Date" in the
                           suite's format list: 10/5/15, 05.10.15, 15-10-5)
    orders-long.ods        the same order with a four-digit year
    orders-datetime.ods    order dates M/D/YYYY H:MM, delivery dates
                           YYYY-MM-DD HH:MM:SS
    orders-monthname.ods   dates DD-MMM-YY, the month's abbreviated name in
                           the PC's language (05-Oct-15, 05-Okt-15)
    orders-number.ods      the date columns left in the number format: the
                           spreadsheet's day number (42282)
    names-LANG-short.ods   order numbers, regions, header and notes in one
    names-LANG-long.ods    language, for its code page (LANG below)

and three more, their dates as the short date:

    many-short.ods         each sheet's orders thirty times over, copy k's
                           order numbers with k between their letters and
                           digits (NO1002, NO11002, NO21002 ...): sheets of
                           several thousand bytes
    columns-short.ods      the orders with two more columns, a Customer
                           before the Region and a hidden Cost after the
                           Stone, as a clerk's sheet holds them
    gaps-short.ods         the same with an empty order number and an
                           empty length (north's NO1003, south's SO2004),
                           and north's Region cell of NO1004 merged down
                           over NO1005 and NO1006, whose cells save empty

A names sheet keeps the digits of each order number behind a prefix of the
language, gives each region a word whose first letter is that of the region
wherever the language has one (so R's rows stay meaningful), and makes the
one note two lines long, as Alt+Enter types it.
"""

import collections
import datetime
import pathlib
import re
import sys
import zipfile
from xml.sax.saxutils import escape

Names = collections.namedtuple("Names", "prefix header note regions negatives")

# Per language: the order numbers' prefix, the header's cells between bars,
# the note of two lines, and the region words in the order of REGIONS.
NAMES = {
    # Windows-1252 and Mac Roman: German, French, Dutch and Danish letters.
    "western": Names("MÜ",
                     "Bestelldatum|Lieferdatum|Stein|Länge|Tiefe|Höhe|Längskanten"
                     "|Tiefenkanten|Auftragsnummer|Region",
                     "Eilauftrag, bitte\nvorher anrufen",
                     "Nördlingen nördlingen Nordøst Süd süd Zürich Estérel estérel"
                     " Wallonië wallonië Orléans", True),
    "pl": Names("ŁÓDŹ",
                "Data zamówienia|Data dostawy|Kamień|Długość|Głębokość|Wysokość"
                "|Krawędzie dł.|Krawędzie gł.|Nr zamówienia|Region",
                "Pilne zamówienie, proszę\nzadzwonić",
                "Nowogród nowogród Nieporęt Sącz sącz Łódź Ełk ełk Wałcz wałcz"
                " Oświęcim", True),
    # Czech has no word for the west starting with W: Západ is in no row.
    "cs": Names("ŘÍP",
                "Datum objednávky|Datum dodání|Kámen|Délka|Hloubka|Výška"
                "|Hrany délky|Hrany hloubky|Číslo objednávky|Oblast",
                "Spěšná zakázka, prosím\nzavolat",
                "Náchod náchod Nýrsko Sázava sázava Čáslav Evaň evaň Západ západ"
                " Ořechov", True),
    "ru": Names("МСК",
                "Дата заказа|Дата доставки|Камень|Длина|Глубина|Высота"
                "|Кромки длины|Кромки глубины|Номер заказа|Регион",
                "Срочный заказ, просьба\nпозвонить",
                "Север север Северо-Восток Юг юг Центр Восток восток Запад запад"
                " Другой", True),
    "el": Names("ΑΘΗ",
                "Ημ. παραγγελίας|Ημ. παράδοσης|Πέτρα|Μήκος|Βάθος|Ύψος"
                "|Ακμές μήκους|Ακμές βάθους|Αρ. παραγγελίας|Περιοχή",
                "Επείγουσα παραγγελία,\nτηλεφωνήστε",
                "Βορράς βορράς Βορειοανατολικά Νότος νότος Κέντρο Ανατολή ανατολή"
                " Δύση δύση Άλλη", True),
    # Turkish has no W: Batı is in no row.
    "tr": Names("İŞ",
                "Sipariş tarihi|Teslim tarihi|Taş|Uzunluk|Derinlik|Yükseklik"
                "|Uzun kenarlar|Derin kenarlar|Sipariş no|Bölge",
                "Acil sipariş, lütfen\narayın",
                "Niğde niğde Nallıhan Söke söke Kırşehir Eskişehir eskişehir"
                " Batı batı Ortaköy",
                # Gnumeric writes a minus as the text \u2212 in code page
                # 1254, which no reader takes for a minus: here an edge count
                # that fails its rule is 3, not -1, so that its saves test
                # the letters.
                False),
    # Shift-JIS: 表 ends in the byte of a backslash, 北 and 海 in letters.
    "ja": Names("東京",
                "注文日|納品日|石材|長さ|奥行|高さ|長辺|短辺|注文番号|地域",
                "至急、お電話\nください",
                "北海道 ほっかいどう 東北 九州 きゅうしゅう 中部 関東 かんとう"
                " 関西 かんさい 表参道", True),
}
REGIONS = ("North north Northeast South south Central East east West west"
           " Other").split()

DATE = re.compile(r"(\d{4})\s*[/-]\s*(\d{1,2})\s*[/-]\s*(\d{1,2})")
# An order line: two dates, eight fields, anything after them a note.
ORDER = re.compile(r"\s*(%s)\s+(%s)\s+((?:\S+\s+){7}\S+)(?:\s+(.*?))?\s*$"
                   % (DATE.pattern, DATE.pattern))
NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")

# "short" follows the PC's locale (format-source="language"), as the suites'
# default "Date" format does; "long" its order (automatic-order) with every
# number at full length; the other two are fixed.
STYLES = """
<number:date-style style:name="short" number:automatic-order="true"
  number:format-source="language">
 <number:month/><number:text>/</number:text><number:day/>
 <number:text>/</number:text><number:year/>
</number:date-style>
<number:date-style style:name="long" number:automatic-order="true">
 <number:month number:style="long"/><number:text>/</number:text>
 <number:day number:style="long"/><number:text>/</number:text>
 <number:year number:style="long"/>
</number:date-style>
<number:date-style style:name="us-time">
 <number:month/><number:text>/</number:text><number:day/>
 <number:text>/</number:text><number:year number:style="long"/>
 <number:text> </number:text><number:hours/><number:text>:</number:text>
 <number:minutes number:style="long"/>
</number:date-style>
<number:date-style style:name="iso-time">
 <number:year number:style="long"/><number:text>-</number:text>
 <number:month number:style="long"/><number:text>-</number:text>
 <number:day number:style="long"/><number:text> </number:text>
 <number:hours number:style="long"/><number:text>:</number:text>
 <number:minutes number:style="long"/><number:text>:</number:text>
 <number:seconds number:style="long"/>
</number:date-style>
<number:date-style style:name="monthname">
 <number:day number:style="long"/><number:text>-</number:text>
 <number:month number:textual="true"/><number:text>-</number:text>
 <number:year/>
</number:date-style>
<style:style style:name="short" style:family="table-cell"
  style:data-style-name="short"/>
<style:style style:name="long" style:family="table-cell"
  style:data-style-name="long"/>
<style:style style:name="us-time" style:family="table-cell"
  style:data-style-name="us-time"/>
<style:style style:name="iso-time" style:family="table-cell"
  style:data-style-name="iso-time"/>
<style:style style:name="monthname" style:family="table-cell"
  style:data-style-name="monthname"/>
"""

# The date style of the order date and the delivery date, and the time of
# day each holds, by the form of the file.
FORMS = {
    "short": (("short", ""), ("short", "")),
    "long": (("long", ""), ("long", "")),
    "datetime": (("us-time", "T09:30:00"), ("iso-time", "T00:00:00")),
    "monthname": (("monthname", ""), ("monthname", "")),
    "number": ((None, ""), (None, "")),
}


def text_cell(text):
    paragraphs = "".join("<text:p>%s</text:p>" % escape(line)
                         for line in text.split("\n"))
    return '<table:table-cell office:value-type="string">%s</table:table-cell>' % paragraphs


def date_cell(text, style, time):
    year, month, day = DATE.fullmatch(text).groups()
    if style is None:  # a number cell: days since 1899-12-30
        serial = (datetime.date(int(year), int(month), int(day))
                  - datetime.date(1899, 12, 30)).days
        return ('<table:table-cell office:value-type="float" office:value="%d"/>'
                % serial)
    return ('<table:table-cell table:style-name="%s" office:value-type="date"'
            ' office:date-value="%s-%02d-%02d%s"/>'
            % (style, year, int(month), int(day), time))


def cell(text):
    if NUMBER.fullmatch(text):
        return ('<table:table-cell office:value-type="float" office:value="%s"/>'
                % text)
    return text_cell(text)


def rows(lines, form, names):
    """The rows of one example file's sheet."""
    header, *records = lines
    yield [text_cell(word)
           for word in (names.header.split("|") if names else header.split())]
    for line in records:
        if not line.strip():
            continue
        match = ORDER.fullmatch(line)
        if not match:  # not an order: its words as they are
            yield [cell(word) for word in line.split()]
            continue
        order_date, delivery_date = match.group(1), match.group(5)
        fields = match.group(9).split()
        note = match.group(10)
        if names:
            if not names.negatives:
                fields = ["3" if field.startswith("-") else field
                          for field in fields]
            fields[6] = re.sub(r"^[A-Za-z]+", names.prefix, fields[6])
            fields[7] = names.regions.split()[REGIONS.index(fields[7])]
            note = note and names.note
        (order_style, order_time), (delivery_style, delivery_time) = FORMS[form]
        yield ([date_cell(order_date, order_style, order_time),
                date_cell(delivery_date, delivery_style, delivery_time)]
               + [cell(field) for field in fields]
               + ([text_cell(note)] if note else []))


COPIES = 30
ORDER_NUMBER = re.compile(r"\b([A-Z]{2})(\d{4})\b")


def many(lines):
    """The file's orders COPIES times over, each copy's order numbers made
    distinct and still ending in the example's digits."""
    header, *records = lines
    records = [line for line in records if line.strip()]
    return [header] + [
        ORDER_NUMBER.sub(lambda m, k=k: m.group(1) + (str(k) if k else "") + m.group(2),
                         line)
        for k in range(COPIES) for line in records]


# The extra columns: (index the cell is inserted at, header, the row's cell).
# Cost, a number, comes after the Stone and is hidden; Customer, a text
# that holds a blank, a comma or quotes, before the Region.
CUSTOMERS = ("Harper Kitchens", "Lund, Oslo", '"Marble Arch" Ltd')
EXTRA_COLUMNS = (
    (3, "Cost", lambda row: cell("%.2f" % (80 + 12.5 * row))),
    (10, "Customer", lambda row: text_cell(CUSTOMERS[row % len(CUSTOMERS)])),
)
HIDDEN_COLUMN = EXTRA_COLUMNS[0][0]  # Cost
# The gaps sheet's cells, by sheet, row (the header is row 0) and column
# after the extra columns: empty, or merged down over the next rows.
ORDER_NUMBER_COLUMN, LENGTH_COLUMN, REGION_COLUMN = 9, 4, 11
GAPS = {
    "north": {(3, ORDER_NUMBER_COLUMN): "empty", (4, REGION_COLUMN): 3},
    "south": {(4, LENGTH_COLUMN): "empty"},
}


def with_columns(table, gaps):
    """The rows of one sheet with the extra columns and, if any, its gaps."""
    covered = set()
    for number, row in enumerate(table):
        if len(row) >= 10:
            for index, header, make in EXTRA_COLUMNS:
                row.insert(index, text_cell(header) if number == 0 else make(number))
        for (at, column), gap in gaps.items():
            if at != number:
                continue
            if gap == "empty":
                row[column] = "<table:table-cell/>"
            else:
                row[column] = row[column].replace(
                    "<table:table-cell ",
                    '<table:table-cell table:number-rows-spanned="%d" ' % gap, 1)
                covered.update((at + below, column) for below in range(1, gap))
        for column in range(len(row)):
            if (number, column) in covered:
                row[column] = "<table:covered-table-cell/>"
        yield row


def content(examples, form, names, kind="orders"):
    tables = []
    for path in examples:
        lines = path.read_text(encoding="utf-8").splitlines()
        if kind == "many":
            lines = many(lines)
        table = rows(lines, form, names)
        columns = ""
        if kind in ("columns", "gaps"):
            table = with_columns(table, GAPS.get(path.stem, {}) if kind == "gaps" else {})
            columns = ('<table:table-column table:number-columns-repeated="%d"/>'
                       '<table:table-column table:visibility="collapse"/>'
                       '<table:table-column table:number-columns-repeated="9"/>'
                       % HIDDEN_COLUMN)
        body = "".join("<table:table-row>%s</table:table-row>" % "".join(row)
                       for row in table)
        tables.append('<table:table table:name="%s">%s%s</table:table>'
                      % (path.stem, columns, body))
    return """<?xml version="1.0" encoding="UTF-8"?>
<office:document-content
 xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 office:version="1.2">
<office:automatic-styles>%s</office:automatic-styles>
<office:body><office:spreadsheet>%s</office:spreadsheet></office:body>
</office:document-content>
""" % (STYLES, "\n".join(tables))


MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest
 xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"
 manifest:version="1.2">
<manifest:file-entry manifest:full-path="/"
 manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
<manifest:file-entry manifest:full-path="content.xml"
 manifest:media-type="text/xml"/>
</manifest:manifest>
"""


def write_ods(path, xml):
    # The mimetype comes first and uncompressed, as the format wants.
    with zipfile.ZipFile(path, "w") as ods:
        ods.writestr("mimetype", "application/vnd.oasis.opendocument.spreadsheet",
                     compress_type=zipfile.ZIP_STORED)
        ods.writestr("META-INF/manifest.xml", MANIFEST, zipfile.ZIP_DEFLATED)
        ods.writestr("content.xml", xml, zipfile.ZIP_DEFLATED)


def main():
    examples_dir, out_dir = map(pathlib.Path, sys.argv[1:3])
    examples = [examples_dir / (name + ".txt")
                for name in ("north", "south", "east", "west")]
    out_dir.mkdir(parents=True, exist_ok=True)
    for form in FORMS:
        write_ods(out_dir / ("orders-%s.ods" % form), content(examples, form, None))
    for language, names in NAMES.items():
        for form in ("short", "long"):
            write_ods(out_dir / ("names-%s-%s.ods" % (language, form)),
                      content(examples, form, names))
    for kind in ("many", "columns", "gaps"):
        write_ods(out_dir / ("%s-short.ods" % kind), content(examples, "short", None, kind))


if __name__ == "__main__":
    main()

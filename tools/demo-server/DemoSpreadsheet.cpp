/*
 * Reads the first worksheet of an .xlsx package into rows of text with a fixed number of columns.
 * The workbook and its relations lead to the sheet's part, the shared strings are loaded once, and
 * each cell is then resolved against them by its type. Blank rows are dropped, and a sheet that
 * cannot be parsed or has too many rows fails as a whole.
 */
#include "tools/demo-server/DemoSpreadsheet.h"

#include "tools/demo-server/DemoZipEntries.h"

#include <tinyxml2.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace demo {
namespace {

// Room for a few thousand rows of names and phones in any part of the file.
constexpr size_t kMaxPartBytes = 8u << 20;
constexpr const char* kDefaultSheet = "xl/worksheets/sheet1.xml";

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

bool Parse(const DemoZipEntries& zip, const std::string& part, XMLDocument* document) {
    const std::optional<std::string> bytes = zip.read(part, kMaxPartBytes);
    // Callers use RootElement() unchecked after a true result, so a document without a root has to
    // fail here.
    return bytes && document->Parse(bytes->data(), bytes->size()) == tinyxml2::XML_SUCCESS &&
           document->RootElement();
}

// Every text run of an item (a shared string or an inline cell), joined.
std::string TextOf(const XMLElement* item) {
    std::string text;
    if (!item)
        return text;
    // Formatted text is split into "r" runs with their own "t" elements, hence the recursion: runs
    // holding "An" and "na" give "Anna". Other children, such as phonetic hints, are left out.
    for (const XMLElement* run = item->FirstChildElement(); run; run = run->NextSiblingElement()) {
        if (std::strcmp(run->Name(), "t") == 0)
            text += run->GetText() ? run->GetText() : "";
        else if (std::strcmp(run->Name(), "r") == 0)
            text += TextOf(run);
    }
    return text;
}

std::vector<std::string> SharedStrings(const DemoZipEntries& zip) {
    std::vector<std::string> strings;
    XMLDocument document;
    if (!Parse(zip, "xl/sharedStrings.xml", &document))
        return strings;
    // Cells refer to these by position, so an item without text still takes its place in the list.
    for (const XMLElement* item = document.RootElement()->FirstChildElement("si"); item;
         item = item->NextSiblingElement("si"))
        strings.push_back(TextOf(item));
    return strings;
}

// The part of the workbook's first sheet, as the workbook and its relations name it.
std::string FirstSheetPart(const DemoZipEntries& zip) {
    XMLDocument workbook;
    XMLDocument relations;
    if (!Parse(zip, "xl/workbook.xml", &workbook) || !Parse(zip, "xl/_rels/workbook.xml.rels", &relations))
        return kDefaultSheet;
    const XMLElement* sheets = workbook.RootElement()->FirstChildElement("sheets");
    const XMLElement* sheet = sheets ? sheets->FirstChildElement("sheet") : nullptr;
    const char* id = sheet ? sheet->Attribute("r:id") : nullptr;
    for (const XMLElement* relation = relations.RootElement()->FirstChildElement("Relationship");
         id && relation; relation = relation->NextSiblingElement("Relationship")) {
        const char* target = relation->Attribute("Target");
        // Attribute with a second argument returns null unless the value equals it, so this skips
        // relations with another id.
        if (!relation->Attribute("Id", id) || !target)
            continue;
        const std::string path = target;
        if (path.empty())
            continue;
        // Inside the package only: a relation may not lead out of the "xl" folder.
        if (path.find("..") != std::string::npos)
            return kDefaultSheet;
        // A leading slash means the package root, otherwise the target is relative to "xl":
        // "worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml".
        return path.front() == '/' ? path.substr(1) : "xl/" + path;
    }
    return kDefaultSheet;
}

// The column of a cell reference ("C7" is 2); the next column when the reference is missing.
size_t ColumnOf(const XMLElement* cell, size_t next) {
    const char* reference = cell->Attribute("r");
    if (!reference || *reference < 'A' || *reference > 'Z')
        return next;
    size_t column = 0;
    // Letters are digits from 1 to 26: "AB7" gives 1, then 1 * 26 + 2 = 28, so column 27 counted
    // from zero. The bound stops an endless run of letters from overflowing.
    for (const char* c = reference; *c >= 'A' && *c <= 'Z' && column < 1u << 20; ++c)
        column = column * 26 + static_cast<size_t>(*c - 'A' + 1);
    return column - 1;
}

std::string ValueOf(const XMLElement* cell, const std::vector<std::string>& shared) {
    const char* type = cell->Attribute("t");
    if (type && std::strcmp(type, "inlineStr") == 0)
        return TextOf(cell->FirstChildElement("is"));
    const XMLElement* value = cell->FirstChildElement("v");
    const std::string text = value && value->GetText() ? value->GetText() : "";
    // Only type "s" holds an index. Numbers and other types are returned as the file spells them.
    if (!type || std::strcmp(type, "s") != 0)
        return text;
    char* end = nullptr;
    const unsigned long long index = std::strtoull(text.c_str(), &end, 10);
    // strtoull would also take leading blanks or a sign, so the first character must be a digit. A
    // number too large comes back as the maximum and fails the size check.
    const bool number = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) && *end == '\0';
    return number && index < shared.size() ? shared[index] : std::string();
}

std::vector<std::string> RowOf(const XMLElement* row, size_t columns,
                               const std::vector<std::string>& shared) {
    // The row always has this many cells, so callers can index it freely. Columns the file leaves
    // out stay empty, and those beyond the count are ignored.
    std::vector<std::string> cells(columns);
    size_t next = 0;
    for (const XMLElement* cell = row->FirstChildElement("c"); cell; cell = cell->NextSiblingElement("c")) {
        const size_t column = ColumnOf(cell, next);
        // A cell without a reference follows the one before it, even when that one lay beyond the
        // wanted columns.
        next = column + 1;
        if (column < columns)
            cells[column] = ValueOf(cell, shared);
    }
    return cells;
}

bool Blank(const std::vector<std::string>& cells) {
    for (const std::string& cell : cells) {
        if (cell.find_first_not_of(" \t\r\n") != std::string::npos)
            return false;
    }
    return true;
}

}  // namespace

std::optional<DemoSpreadsheet::Rows> DemoSpreadsheet::FirstSheetRows(const std::string& file, size_t columns,
                                                                     size_t maxRows, std::string* error) {
    const DemoZipEntries zip(file);
    XMLDocument sheet;
    if (!Parse(zip, FirstSheetPart(zip), &sheet)) {
        *error = "The file is no .xlsx spreadsheet that can be read.";
        return std::nullopt;
    }
    const std::vector<std::string> shared = SharedStrings(zip);
    const XMLElement* data = sheet.RootElement()->FirstChildElement("sheetData");
    Rows rows;
    // A sheet without "sheetData" gives no rows, which is a result and not an error.
    for (const XMLElement* row = data ? data->FirstChildElement("row") : nullptr; row;
         row = row->NextSiblingElement("row")) {
        std::vector<std::string> cells = RowOf(row, columns, shared);
        // Skipped before the limit is checked, so blank rows never use it up. Text only in columns
        // beyond the wanted ones still leaves a row blank.
        if (Blank(cells))
            continue;
        // Tested before adding, so exactly maxRows rows pass and the next filled one fails the
        // whole read.
        if (rows.size() == maxRows) {
            *error = "The spreadsheet holds more than " + std::to_string(maxRows) + " rows.";
            return std::nullopt;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

}  // namespace demo

/*
 * Reads a table from either of two JSON sources and answers questions about its rows. Both readers
 * turn header cells into plain strings for SetHeader and feed data cells through RowWriter into
 * one shared string, indexed by two offset arrays, so large tables need no string per cell. Cell
 * and CellCount decode those offsets, and the row queries are built on them.
 */
#include "ui/widgets/content/vqExamTable.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <charconv>

// Appends rows cell by cell to the table's one text.
class vqExamTable::RowWriter {
public:
    // BeginRow stores the index of the row's first cell, and Cell stores where its text ends. Rows
    // {"ab", "c"} and {"d"} give the text "abcd", cellEnds 2, 3, 4 and rowStarts 0, 2. BeginRow
    // must come before the cells of its row.
    explicit RowWriter(vqExamTable& table) : table_(table) {}
    void BeginRow() { table_.rowStarts.push_back(static_cast<uint32_t>(table_.cellEnds.size())); }
    void Cell(const char* text, size_t length) {
        table_.cellText.append(text, length);
        table_.cellEnds.push_back(static_cast<uint32_t>(table_.cellText.size()));
    }

private:
    vqExamTable& table_;
};

namespace {

// A cell that isn't a string yields an empty text instead of being skipped, so later cells keep
// their column.
std::vector<std::string> TextsOf(const rapidjson::Value& node) {
    std::vector<std::string> texts;
    if (!node.IsArray())
        return texts;
    for (const rapidjson::Value& cell : node.GetArray())
        texts.emplace_back(cell.IsString() ? std::string(cell.GetString(), cell.GetStringLength()) : std::string());
    return texts;
}

// The same rule for the program's own tree, where a cell or its text can also be null.
std::vector<std::string> TextsOf(vqJsonNode* node) {
    std::vector<std::string> texts;
    if (!node || node->kind != vqJsonNode::kArray || !node->elements)
        return texts;
    for (vqJsonNode* cell : *node->elements)
        texts.emplace_back(cell && cell->kind == vqJsonNode::kString && cell->text ? cell->text : "");
    return texts;
}

}  // namespace

// An empty cell widens the group before it. First row {"A", "", "B"} with second row {"x", "y",
// "z"} gives A with x and y, B with z, and a columnCount of 3. Empty cells ahead of the first
// title are counted but join no group.
void vqExamTable::SetHeader(const std::vector<std::string>& first, const std::vector<std::string>* second) {
    columnCount = 0;
    groups.clear();
    for (const std::string& cell : first) {
        ++columnCount;
        if (!cell.empty())
            groups.push_back({cell, {cell}});
        else if (!groups.empty())
            groups.back().subNames.emplace_back();
    }
    if (!second)
        return;
    size_t next = 0;
    for (Group& group : groups) {
        for (std::string& sub : group.subNames) {
            // When the second row runs out, the remaining names keep what the first row gave them.
            if (next < second->size())
                sub = (*second)[next++];
        }
    }
}

void vqExamTable::ClearRows() {
    cellText.clear();
    cellEnds.clear();
    rowStarts.clear();
}

void vqExamTable::Parse(vqJson* table) {
    std::vector<vqJsonNode*>* fields = table ? table->getArray("field") : nullptr;
    // Without header rows the previous header stays, while the data rows are replaced in any case.
    if (fields && !fields->empty()) {
        const std::vector<std::string> second = fields->size() > 1 ? TextsOf((*fields)[1]) : std::vector<std::string>();
        SetHeader(TextsOf((*fields)[0]), fields->size() > 1 ? &second : nullptr);
    }
    ClearRows();
    std::vector<vqJsonNode*>* data = table ? table->getArray("data") : nullptr;
    if (!data)
        return;
    RowWriter writer(*this);
    for (vqJsonNode* row : *data) {
        // Begun before the row is examined, so an unusable row remains as one without cells and
        // row indexes still match the data.
        writer.BeginRow();
        if (!row || row->kind != vqJsonNode::kArray || !row->elements)
            continue;
        for (vqJsonNode* cell : *row->elements) {
            const bool text = cell && cell->kind == vqJsonNode::kString && cell->text;
            writer.Cell(text ? cell->text : "", text ? std::char_traits<char>::length(cell->text) : 0);
        }
    }
}

bool vqExamTable::ReadAttachment(const char* text, size_t length) {
    // Tested before parsing, so an oversized text costs nothing.
    if (length > kLargestAttachment)
        return false;
    // Attachments can be large: read with the DOM parser rather than the program's document tree.
    rapidjson::Document document;
    document.Parse(text, length);
    if (document.HasParseError() || !document.IsObject())
        return false;
    // Read through a const reference: C++20 finds RapidJSON's comparison of mutable iterators ambiguous.
    const rapidjson::Value& root = document;
    // The list must hold exactly one table. Each failure returns before the header or rows are
    // touched, so a false result leaves the table as it was.
    const auto list = root.FindMember("attachmentlist");
    if (list == root.MemberEnd() || !list->value.IsArray() || list->value.Size() != 1 ||
        !list->value[0].IsObject())
        return false;
    const rapidjson::Value& table = list->value[0];
    const auto fields = table.FindMember("field");
    if (fields != table.MemberEnd() && fields->value.IsArray() && !fields->value.Empty()) {
        const std::vector<std::string> second =
            fields->value.Size() > 1 ? TextsOf(fields->value[1]) : std::vector<std::string>();
        SetHeader(TextsOf(fields->value[0]), fields->value.Size() > 1 ? &second : nullptr);
    }
    ClearRows();
    const auto data = table.FindMember("data");
    // A table without data is still a success, with no rows.
    if (data == table.MemberEnd() || !data->value.IsArray())
        return true;
    RowWriter writer(*this);
    for (const rapidjson::Value& row : data->value.GetArray()) {
        writer.BeginRow();
        if (!row.IsArray())
            continue;
        for (const rapidjson::Value& cell : row.GetArray())
            writer.Cell(cell.IsString() ? cell.GetString() : "", cell.IsString() ? cell.GetStringLength() : 0);
    }
    return true;
}

int vqExamTable::CellCount(int row) const {
    if (row < 0 || row >= RowCount())
        return 0;
    // A row ends where the next begins, the last one at the end of all cells. With rowStarts 0, 2
    // and three cells, the counts are 2 and 1.
    const size_t end = row + 1 < RowCount() ? rowStarts[row + 1] : cellEnds.size();
    return static_cast<int>(end - rowStarts[row]);
}

std::string_view vqExamTable::Cell(int row, int cell) const {
    // CellCount is 0 for a row out of range, so this test covers both indexes.
    if (cell < 0 || cell >= CellCount(row))
        return {};
    const size_t index = rowStarts[row] + cell;
    // A cell starts where the one before it ends, even across rows: with cellEnds 2, 3, 4, cell 0
    // of row 1 has index 2 and spans 3 to 4. The returned view points into cellText and is valid
    // only until the rows are cleared or read again.
    const size_t begin = index == 0 ? 0 : cellEnds[index - 1];
    return std::string_view(cellText).substr(begin, cellEnds[index] - begin);
}

int vqExamTable::RowNumber(std::string_view cell) {
    int value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The whole cell must be a number: "12" gives 12, while "12a", " 12", an empty cell and a
    // value too large for int give 0.
    return error == std::errc() && end == cell.data() + cell.size() ? value : 0;
}

std::vector<int> vqExamTable::VisibleRows(const Reader& reader) const {
    std::vector<int> visible;
    // Type 1 sees no rows, and type 2 only those whose number is among its classIds. Other types
    // see all numbered rows.
    if (reader.userType == 1 || (reader.userType == 2 && reader.classIds.empty()))
        return visible;
    for (int i = 0; i < RowCount(); ++i) {
        // 0 stands for no number, so rows with a title or a literal 0 in the first cell are left
        // out for all readers.
        const int number = CellCount(i) > 0 ? RowNumber(Cell(i, 0)) : 0;
        if (number == 0)
            continue;
        if (reader.userType == 2 &&
            std::find(reader.classIds.begin(), reader.classIds.end(), number) == reader.classIds.end())
            continue;
        visible.push_back(i);
    }
    return visible;
}

std::vector<std::string> vqExamTable::CellsByColumn(int row) const {
    // Counted from the groups' sub names, which can be fewer than columnCount when the header
    // starts with empty cells.
    size_t columns = 0;
    for (const Group& group : groups)
        columns += group.subNames.size();
    std::vector<std::string> cells(columns);
    const int count = CellCount(row);
    // Cells are aligned to the right edge. With 3 columns, a row of 2 cells fills columns 1 and 2
    // and leaves column 0 empty; a row of 4 loses its first cell.
    for (int k = 0; k < static_cast<int>(columns) && k < count; ++k)
        cells[columns - 1 - k] = std::string(Cell(row, count - 1 - k));
    return cells;
}

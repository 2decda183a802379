#include "ui/widgets/content/vqExamTable.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>
#include <charconv>

namespace {

std::vector<std::string> TextsOf(vqJsonNode* node) {
    std::vector<std::string> texts;
    if (!node || node->kind != vqJsonNode::kArray || !node->elements)
        return texts;
    texts.reserve(node->elements->size());
    for (vqJsonNode* cell : *node->elements)
        texts.emplace_back(cell && cell->kind == vqJsonNode::kString && cell->text ? cell->text : "");
    return texts;
}

}  // namespace

void vqExamTable::Parse(vqJson* table) {
    std::vector<vqJsonNode*>* fields = table ? table->getArray("field") : nullptr;
    if (fields && !fields->empty()) {
        columnCount = 0;
        groups.clear();
        for (const std::string& cell : TextsOf((*fields)[0])) {
            ++columnCount;
            if (!cell.empty())
                groups.push_back({cell, {cell}});
            else if (!groups.empty())
                groups.back().subNames.emplace_back();
        }
        if (fields->size() > 1) {
            const std::vector<std::string> names = TextsOf((*fields)[1]);
            size_t next = 0;
            for (Group& group : groups) {
                for (std::string& sub : group.subNames) {
                    if (next < names.size())
                        sub = names[next++];
                }
            }
        }
    }
    rows.clear();
    if (std::vector<vqJsonNode*>* data = table ? table->getArray("data") : nullptr) {
        rows.reserve(data->size());
        for (vqJsonNode* row : *data)
            rows.push_back(TextsOf(row));
    }
}

int vqExamTable::RowNumber(const std::vector<std::string>& row) {
    if (row.empty())
        return 0;
    const std::string& cell = row[0];
    int value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return error == std::errc() && end == cell.data() + cell.size() ? value : 0;
}

std::vector<int> vqExamTable::VisibleRows(const Reader& reader) const {
    std::vector<int> visible;
    if (reader.userType == 1 || (reader.userType == 2 && reader.classIds.empty()))
        return visible;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int number = RowNumber(rows[i]);
        if (number == 0)
            continue;
        if (reader.userType == 2 &&
            std::find(reader.classIds.begin(), reader.classIds.end(), number) == reader.classIds.end())
            continue;
        visible.push_back(static_cast<int>(i));
    }
    return visible;
}

std::vector<std::string> vqExamTable::CellsByColumn(int row) const {
    size_t columns = 0;
    for (const Group& group : groups)
        columns += group.subNames.size();
    std::vector<std::string> cells(columns);
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return cells;
    const std::vector<std::string>& record = rows[row];
    for (size_t k = 0; k < columns && k < record.size(); ++k)
        cells[columns - 1 - k] = record[record.size() - 1 - k];
    return cells;
}

/*
 * Builds the export as one string: an optional title and period block, the column line, then a
 * line for each row that has fields, page by page. A null page adds no rows but still counts when
 * the last page is determined.
 */
#include "features/scores/reports/vqReportCsv.h"

#include "base/vqCsvField.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

namespace {

constexpr int kSummaryRow = 1;

std::string Line(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i)
        line += (i ? "," : "") + vqCsvField::Of(fields[i]);
    return line + "\n";
}

}  // namespace

std::string vqReportCsv::DetailText() const {
    std::string text = vqCsvField::kByteOrderMark;
    if (hasHeader)
        text += vqCsvField::Of(title) + "\n\n" + vqCsvField::Of(period) + "\n\n";
    text += Line(columns);
    for (size_t p = 0; p < pages.size(); ++p) {
        std::vector<vqJsonNode*>* rows = pages[p] ? pages[p]->getArray("rows") : nullptr;
        for (vqJsonNode* node : rows ? *rows : std::vector<vqJsonNode*>{}) {
            vqJson* row = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
            std::vector<vqJsonNode*>* fields = row ? row->getArray("fields") : nullptr;
            if (!fields || fields->empty())
                continue;
            // With three pages, summary rows pass only at p == 2; if that page is null, the export
            // has none.
            if (row->getInt("row_type", 0) == kSummaryRow && p + 1 != pages.size())
                continue;
            std::vector<std::string> cells;
            for (vqJsonNode* field : *fields) {
                const char* cell = field ? vqJson::StringOf(field, "") : "";
                // A null field still takes an empty cell, so the ones after it keep their columns.
                cells.push_back(cell ? cell : "");
            }
            text += Line(cells);
        }
    }
    return text;
}

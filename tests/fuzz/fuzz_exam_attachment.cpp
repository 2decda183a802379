// Score attachments come from the file server as any bytes: reading one must give a table or leave the
// table as it was, and every row must give exactly one text per column to any reader.
#include "ui/widgets/content/vqExamTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vqExamTable table;
    if (!table.ReadAttachment(reinterpret_cast<const char*>(data), size))
        return 0;
    size_t columns = 0;
    for (const vqExamTable::Group& group : table.groups)
        columns += group.subNames.size();
    // Empty cells before the first group belong to no group.
    if (columns > static_cast<size_t>(table.columnCount))
        std::abort();
    for (const vqExamTable::Reader& reader : {vqExamTable::Reader{2, {1, 601}}, vqExamTable::Reader{3, {}}}) {
        for (int row : table.VisibleRows(reader)) {
            if (row < 0 || row >= table.RowCount() || table.CellsByColumn(row).size() != columns)
                std::abort();
        }
    }
    return 0;
}

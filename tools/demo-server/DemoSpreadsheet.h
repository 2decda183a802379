#pragma once

#include <optional>
#include <string>
#include <vector>

namespace demo {

// The cells of an uploaded spreadsheet in the open office format (".xlsx"): its first sheet's rows, each a
// list of texts by column from A, numbers as written in the file. Only the first columns are kept and the
// rows are bounded, so a crafted file costs little.
class DemoSpreadsheet {
public:
    using Rows = std::vector<std::vector<std::string>>;

    // The rows of the first sheet, blank rows left out; nullopt with a reason the uploader can read.
    static std::optional<Rows> FirstSheetRows(const std::string& file, size_t columns, size_t maxRows,
                                              std::string* error);
};

}  // namespace demo

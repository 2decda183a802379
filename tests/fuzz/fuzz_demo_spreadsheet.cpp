// Spreadsheets that the demo platform's pupil import reads are uploaded by users. Any bytes give rows
// within the bounds asked for, or a reason, never a crash.
#include "tools/demo-server/DemoSpreadsheet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kColumns = 5;
    constexpr size_t kMaxRows = 20;
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto rows = demo::DemoSpreadsheet::FirstSheetRows(file, kColumns, kMaxRows, &error);
    if (!rows) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (rows->size() > kMaxRows)
        std::abort();
    for (const auto& row : *rows) {
        if (row.size() != kColumns)
            std::abort();
    }
    return 0;
}

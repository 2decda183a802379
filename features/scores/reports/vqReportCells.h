#pragma once

#include <cstddef>
#include <string>

// How the report table shows the service's texts and which fields kind 1041 leaves out.
class vqReportCells {
public:
    static constexpr int kFilteredKind = 1041;
    // Cells longer than this are cut in the table (whole in the export).
    static constexpr size_t kMaxCellBytes = 1024;
    // At most this many columns are shown.
    static constexpr size_t kMaxColumns = 100;

    // A text that reads back unchanged as a decimal int gets a comma every three digits; others stay.
    static std::string DisplayText(const std::string& text);
    // A layout field (position from 0, hidden ones counted) that makes no column of kind 1041.
    static bool IsFilteredColumn(int kind, size_t position);
    // A row field (from 0) that makes no cell of kind 1041.
    static bool IsFilteredCell(int kind, size_t position);
    // The column width units of a shown text: its length, for non-numbers in bytes of the system code page.
    static size_t MeasureText(const std::string& shown, bool number);
    // The width of a column from its longest text, 10 units a character, held between 4 and 15 characters.
    static int ColumnWidth(size_t longest);
    // The UTF-8 text cut at a character boundary within kMaxCellBytes.
    static std::string CutForTable(const std::string& text);
};

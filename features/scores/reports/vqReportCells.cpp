/*
 * Turns report values into table text and widths, and tells which fields one report kind leaves
 * out. The functions share no state, so they can be called in any order.
 */
#include "features/scores/reports/vqReportCells.h"

#include "base/vqEncoding.h"
#include "base/vqText.h"

#include <algorithm>
#include <charconv>
#include <string>

std::string vqReportCells::DisplayText(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The round trip leaves "007" and numbers beyond int as they came, while "1234567" goes on to
    // be grouped.
    if (text.empty() || error != std::errc() || at != end || std::to_string(value) != text)
        return text;
    return vq_format_thousands(value);
}

bool vqReportCells::IsFilteredColumn(int kind, size_t position) {
    if (kind != kFilteredKind)
        return false;
    return position == 2 || position == 4 || position == 5 || position == 7 || position == 8 ||
           position == 10;
}

bool vqReportCells::IsFilteredCell(int kind, size_t position) {
    if (kind != kFilteredKind)
        return false;
    // Each position is one below its counterpart in IsFilteredColumn, so the two lists must change
    // together.
    return position == 1 || position == 3 || position == 4 || position == 6 || position == 7 || position == 9;
}

size_t vqReportCells::MeasureText(const std::string& shown, bool number) {
    return number ? shown.size() : vq_utf8_to_ansi(shown.c_str()).size();
}

int vqReportCells::ColumnWidth(size_t longest) {
    return 10 * static_cast<int>(std::clamp<size_t>(longest, 4, 15));
}

std::string vqReportCells::CutForTable(const std::string& text) {
    if (text.size() <= kMaxCellBytes)
        return text;
    size_t cut = kMaxCellBytes;
    // text[cut] is the first dropped byte: when a three-byte character starts at 1023, cut steps
    // from 1024 back to 1023.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

#include "features/ebook/picker/vqTabRows.h"

#include <algorithm>
#include <utility>

namespace {

// The widest row, gaps included, when a new row begins at each header whose bit (index - 1) is set.
float WidestRow(const std::vector<float>& widths, float gap, unsigned breaks) {
    float widest = 0;
    float row = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i > 0 && (breaks & (1u << (i - 1)))) {
            widest = std::max(widest, row);
            row = 0;
        }
        row += (row > 0 ? gap : 0) + widths[i];
    }
    return std::max(widest, row);
}

}  // namespace

vqTabRows vqTabRows::Fit(const std::vector<float>& widths, float gap, float barWidth, float barHeight,
                         float headerHeight) {
    vqTabRows best;
    // A bar holds a handful of tabs: every way of breaking them into rows is tried.
    if (widths.empty() || widths.size() > 16 || barWidth <= 0 || barHeight <= 0 || headerHeight <= 0)
        return best;
    best.scale = 0;
    int bestRows = 0;
    const unsigned ways = 1u << (widths.size() - 1);
    for (unsigned breaks = 0; breaks < ways; ++breaks) {
        const int rows = 1 + __builtin_popcount(breaks);
        const float widest = WidestRow(widths, gap, breaks);
        float scale = std::min(1.0f, barHeight / (static_cast<float>(rows) * headerHeight));
        if (widest > 0)
            scale = std::min(scale, barWidth / widest);
        std::vector<size_t> starts{0};
        for (size_t i = 1; i < widths.size(); ++i) {
            if (breaks & (1u << (i - 1)))
                starts.push_back(i);
        }
        // Alike in size and rows, the upper rows hold more.
        const bool same = scale > best.scale - 1e-4f && rows == bestRows;
        if (scale > best.scale + 1e-4f || (scale > best.scale - 1e-4f && rows < bestRows) ||
            (same && starts > best.rowStarts)) {
            best.scale = scale;
            bestRows = rows;
            best.rowStarts = std::move(starts);
        }
    }
    return best;
}

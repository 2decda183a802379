#pragma once

#include <cstddef>
#include <vector>

// How a bar's tab headers share it: in the rows that let them be largest (never above their own size),
// each row no wider than the bar, all rows no higher than it; fewer rows when that gives the same size, and
// the upper rows the fuller.
struct vqTabRows {
    float scale = 1;
    // The index of each row's first header, the first row's 0.
    std::vector<size_t> rowStarts{0};

    static vqTabRows Fit(const std::vector<float>& widths, float gap, float barWidth, float barHeight,
                         float headerHeight);
};

#include "features/bureaumanage/lists/vqBureauAuthGrid.h"

#include <algorithm>
#include <cmath>

namespace {

int ColumnsOf(float space, float cardWidth) {
    if (!(cardWidth > 0) || !(space > 0) || !std::isfinite(space / cardWidth))
        return 1;
    return std::max(1, static_cast<int>(std::min(space / cardWidth, 1000.0f)));
}

}  // namespace

vqBureauAuthGrid::vqBureauAuthGrid(float rowWidth, float margin, float cardWidth)
    : margin(margin), cardWidth(cardWidth), columns(ColumnsOf(rowWidth - 2 * margin, cardWidth)), gap(0) {
    if (columns > 1)
        gap = (rowWidth - 2 * margin - columns * cardWidth) / (columns - 1);
}

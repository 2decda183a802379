/*
 * Computes sizes and places for a post's pictures as plain numbers, without touching a node.
 * GridFor gives one cell size plus the row count and total height, and leaves placing the cells to
 * its caller; MosaicFor returns finished rectangles whose y grows upwards. Both pass their width
 * through Usable, so a zero, infinite or NaN width counts as 1.
 */
#include "features/moments/cells/vqMomentsPictureLayout.h"

#include <algorithm>
#include <cmath>

namespace vqMomentsPictureLayout {
namespace {

constexpr float kMosaicGap = 3;

// A side the picture nodes can take: finite and at least one point.
float Usable(float side) {
    return std::isfinite(side) && side >= 1 ? side : 1;
}

}  // namespace

Grid GridFor(const std::vector<vqMomentsPicture>& pictures, float width, float gap) {
    Grid grid;
    const int count = static_cast<int>(pictures.size());
    grid.width = Usable(width);
    if (count == 0)
        return grid;
    const float half = grid.width / 2;
    if (count == 1) {
        const vqMomentsPicture& picture = pictures.front();
        if (!picture.HasSize()) {
            grid.cellWidth = grid.cellHeight = half;
        } else if (picture.width >= picture.height) {
            grid.cellWidth = half;
            // The longer side gets half the width and the other follows the shape: 400 x 200 in a
            // width of 300 gives 150 x 75.
            grid.cellHeight = static_cast<float>(picture.height) * half / static_cast<float>(picture.width);
        } else {
            grid.cellHeight = half;
            grid.cellWidth = static_cast<float>(picture.width) * half / static_cast<float>(picture.height);
        }
    } else if (count == 2 || count == 4) {
        grid.cellWidth = grid.cellHeight = (grid.width - 3 * gap) / 2.5f;
    } else {
        // Four gaps are taken off for three cells: width 324 with gap 6 gives cells of 100.
        grid.cellWidth = grid.cellHeight = (grid.width - 4 * gap) / 3;
    }
    grid.cellWidth = Usable(grid.cellWidth);
    grid.cellHeight = Usable(grid.cellHeight);
    // Rounds up to rows of three, which also fits the two-column cases: 2 pictures give 1 row, 4
    // give 2.
    grid.rows = (count + 2) / 3;
    grid.height = static_cast<float>(grid.rows) * (grid.cellHeight + gap);
    return grid;
}

std::vector<Rect> MosaicFor(int count, float width, float height) {
    const float w = Usable(width);
    const float h = Usable(height);
    const float hw = std::max(1.0f, (w - kMosaicGap) / 2);
    const float hh = std::max(1.0f, (h - kMosaicGap) / 2);
    switch (std::min(count, 4)) {
        case 1:
            return {{0, 0, w, h}};
        case 2:
            return {{0, 0, hw, h}, {hw + kMosaicGap, 0, hw, h}};
        case 3:
            // The places follow the picture order: left, upper right, lower right.
            return {{0, 0, hw, h}, {hw + kMosaicGap, hh + kMosaicGap, hw, hh}, {hw + kMosaicGap, 0, hw, hh}};
        case 4:
            return {{0, hh + kMosaicGap, hw, hh}, {hw + kMosaicGap, hh + kMosaicGap, hw, hh}, {0, 0, hw, hh},
                    {hw + kMosaicGap, 0, hw, hh}};
        default:
            return {};
    }
}

}  // namespace vqMomentsPictureLayout

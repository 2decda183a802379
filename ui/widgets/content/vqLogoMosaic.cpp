/*
 * Derives the side of the square cells from the box width alone: what the gaps leave is split over
 * one, two or three columns. An incomplete row goes on top and is pushed first, while y grows
 * upwards.
 */
#include "ui/widgets/content/vqLogoMosaic.h"

#include <algorithm>

using cocos2d::CCRect;

namespace {

// One row of `count` cells of side c starting at x, spaced by the gap.
void AddRow(std::vector<CCRect>* cells, int count, float x, float y, float c, float g) {
    for (int i = 0; i < count; ++i)
        cells->push_back(CCRect(x + i * (c + g), y, c, c));
}

}  // namespace

std::vector<CCRect> LogoMosaicCells(int n, float w, float h, float g) {
    std::vector<CCRect> cells;
    n = std::min(n, 9);
    if (n < 1)
        return cells;
    if (n == 1) {
        const float c = w - 2 * g;
        cells.push_back(CCRect((w - c) / 2, (h - c) / 2, c, c));
    } else if (n <= 4) {
        const float c = (w - 3 * g) / 2;
        if (n == 2) {
            AddRow(&cells, 2, g, (h - c) / 2, c, g);
        } else {
            AddRow(&cells, n - 2, n == 3 ? (w - c) / 2 : g, 2 * g + c, c, g);
            AddRow(&cells, 2, g, g, c, g);
        }
    } else if (n <= 6) {
        const float c = (w - 4 * g) / 3;
        // Centres two rows in the height: for w = h = 100 and g = 4, c is 28 and m is 20, so they
        // start at 20 and 52.
        const float m = (h - 2 * c - g) / 2;
        AddRow(&cells, n - 3, n == 5 ? m : g, m + c + g, c, g);
        AddRow(&cells, 3, g, m, c, g);
    } else {
        const float c = (w - 4 * g) / 3;
        // With w = 100 and g = 4 this is 36, 20 or 4 for seven, eight or nine cells.
        const float top = n == 7 ? (w - c) / 2 : n == 8 ? (w - 2 * c - g) / 2 : g;
        AddRow(&cells, n - 6, top, 3 * g + 2 * c, c, g);
        AddRow(&cells, 3, g, 2 * g + c, c, g);
        AddRow(&cells, 3, g, g, c, g);
    }
    return cells;
}

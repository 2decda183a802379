/*
 * Works out the tile layout of a post's pictures from their count and the cell width, without
 * creating any nodes. An empty list returns the all-zero grid.
 */
#include "features/classmoments/vqClassMomentsPictureGrid.h"

#include <algorithm>

namespace {
constexpr int kFeedTiles = 9;
constexpr float kSpacing = 20;
constexpr float kMinSide = 30;
}  // namespace

vqPictureGridSize MeasurePictureGrid(const vqFeedPictureList& pictures, float cellWidth, float leftMargin,
                                     bool inFeed) {
    vqPictureGridSize grid;
    const int count = static_cast<int>(pictures.size());
    if (count == 0)
        return grid;
    grid.tiles = inFeed ? std::min(count, kFeedTiles) : count;
    grid.width = cellWidth - 2 * (leftMargin - kSpacing);
    grid.x = leftMargin - kSpacing;
    const float w = grid.width;
    if (count == 1) {
        const vqFeedPicture only = pictures.front();
        const float longer = w / 2;
        if (only.width >= only.height)
            grid.tile = cocos2d::CCSize(longer, std::max(kMinSide, longer * only.height / only.width));
        else
            grid.tile = cocos2d::CCSize(std::max(kMinSide, longer * only.width / only.height), longer);
    } else if (count == 2 || count == 4) {
        // With w = 660 a tile is 600 / 2.5 = 240 wide, and (660 + 20) / (240 + 20) = 2.6 gives two
        // columns, so four pictures make two rows.
        grid.tile = cocos2d::CCSize((w - 60) / 2.5f, (w - 60) / 2.5f);
    } else {
        grid.tile = cocos2d::CCSize((w - 80) / 3, (w - 80) / 3);
    }
    // As many tiles a row as the width takes: three, or two of the larger squares.
    grid.columns = std::max(1, std::min(3, static_cast<int>((w + kSpacing) / (grid.tile.width + kSpacing))));
    // Rounds up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows, with two gaps between them in the
    // height.
    grid.rows = (grid.tiles + grid.columns - 1) / grid.columns;
    grid.height = grid.rows * grid.tile.height + (grid.rows - 1) * kSpacing;
    return grid;
}

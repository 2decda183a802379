#pragma once

#include "features/moments/records/vqMomentsPictureList.h"

#include <vector>

// Where a moments cell puts a post's pictures: the feed's grid (one picture by its shape, two or four in
// two columns, any other number in three) and the person page's mosaic of the first four.
namespace vqMomentsPictureLayout {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Grid {
    float width = 0;   // W, the room the grid takes
    float cellWidth = 0;
    float cellHeight = 0;
    int rows = 0;
    float height = 0;  // rows x (cell height + gap)
};

// The grid of count pictures (the first's shape matters when it is alone) in a width W with the gap. A
// picture without a size (a side of 0 or less) is laid out as a square of W/2, so no size that is not a
// finite positive number reaches a picture node.
Grid GridFor(const std::vector<vqMomentsPicture>& pictures, float width, float gap);

// The mosaic of a w x h panel: the places of the first min(count, 4) pictures, 3 points apart, from the
// bottom left.
std::vector<Rect> MosaicFor(int count, float width, float height);

}  // namespace vqMomentsPictureLayout

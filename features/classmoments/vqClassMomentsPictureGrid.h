#pragma once

#include "engine/core/CCGeometry.h"
#include "features/classmoments/vqFeedPictureList.h"

// The tiles of a post's pictures: how many are laid out, their size, the grid's height and left edge.
struct vqPictureGridSize {
    int tiles = 0;
    cocos2d::CCSize tile;
    int columns = 0;
    int rows = 0;
    float height = 0;
    float x = 0;
    float width = 0;
};

// In the feed at most nine tiles are laid out; one picture keeps its shape with its longer side half the
// width (the shorter at least 30), two or four are squares of (W - 60) / 2.5, any other count squares of
// (W - 80) / 3, where W is the cell width less the margins.
vqPictureGridSize MeasurePictureGrid(const vqFeedPictureList& pictures, float cellWidth, float leftMargin,
                                     bool inFeed);

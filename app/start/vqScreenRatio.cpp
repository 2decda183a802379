#include "app/start/vqScreenRatio.h"

#include <algorithm>
#include <cmath>

vqScreenMeasure vqClassifyScreen(float width, float height, int dpi, bool wideScreen) {
    vqScreenMeasure shape;
    shape.dpi = dpi;
    if (dpi <= 0 || width <= 0 || height <= 0) {
        shape.dpi = 206;
        shape.inches = 10;
        return shape;
    }
    float ratio = std::max(width, height) / std::min(width, height);
    float to16x9 = std::fabs(ratio - 16.0f / 9.0f);
    float to4x3 = std::fabs(ratio - 4.0f / 3.0f);
    float to3x2 = std::fabs(ratio - 1.5f);
    float to2x1 = std::fabs(ratio - 2.0f);
    if (to16x9 > to2x1 && to4x3 > to2x1 && to3x2 > to2x1)
        shape.nearest18x9 = true;
    else if (to3x2 > to4x3 && to16x9 > to4x3)
        shape.nearest4x3 = true;
    else if (to4x3 > to3x2 && to16x9 > to3x2)
        shape.nearest3x2 = true;

    if (wideScreen) {
        shape.kind = kScreenRatioWide;
        shape.nearest4x3 = shape.nearest3x2 = shape.nearest18x9 = false;
    } else if (shape.nearest4x3) {
        shape.kind = height > 1080 ? kScreenRatio4x3Large : kScreenRatio4x3;
    } else if (shape.nearest3x2) {
        shape.kind = kScreenRatio3x2;
    } else if (shape.nearest18x9) {
        shape.kind = kScreenRatio18x9;
    }
    shape.folders = vqScreenRatioFolders(shape.kind);
    shape.inches = std::sqrt((width / dpi) * (width / dpi) + (height / dpi) * (height / dpi));
    return shape;
}

std::vector<std::string> vqScreenRatioFolders(int kind) {
    switch (kind) {
        case kScreenRatioWide:
            return {"9x16", "4x3"};
        case kScreenRatio4x3Large:
            return {"4x3"};
        case kScreenRatio3x2:
            return {"3x2"};
        case kScreenRatio4x3:
            return {"win32"};
        case kScreenRatio18x9:
            return {"18x9"};
        default:
            return {};
    }
}

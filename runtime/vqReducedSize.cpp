/*
 * Halves a picture's size step by step while both sides still cover the box less a tenth, then
 * turns the number of halvings into a level and a file name.
 */
#include "runtime/vqReducedSize.h"

bool ComputeReducedSize(const std::string& name, int width, int height, int maxWidth, int maxHeight,
                        int* outWidth, int* outHeight, std::string* outName, int* outLevel) {
    *outWidth = *outHeight = *outLevel = 0;
    outName->clear();
    if (maxWidth <= 0 || maxHeight <= 0 || maxWidth > 1024 || maxHeight > 1024)
        return false;
    if (!(width > maxWidth && height > maxHeight) || (width < 1024 && height < 1024))
        return false;
    int thresholdWidth = maxWidth - maxWidth / 10;
    int thresholdHeight = maxHeight - maxHeight / 10;
    int level = 4;
    int reducedWidth = width, reducedHeight = height;
    // 4000 x 3000 for a 1000 x 700 box has thresholds 900 and 630: it halves to 2000 x 1500 (level
    // 3) and 1000 x 750 (level 2), then stops, as 500 is below 900.
    while (level > 1 && reducedWidth / 2 >= thresholdWidth && reducedHeight / 2 >= thresholdHeight) {
        reducedWidth /= 2;
        reducedHeight /= 2;
        --level;
    }
    // No halving fitted: 1100 x 1100 for a 1000 x 1000 box would already drop to 550, below 900.
    if (level == 4)
        return false;
    *outWidth = reducedWidth;
    *outHeight = reducedHeight;
    *outLevel = level;
    std::string mark = "_";
    mark += std::to_string(level);
    size_t dot = name.rfind('.');
    *outName = dot == std::string::npos ? name + mark : name.substr(0, dot) + mark + name.substr(dot);
    return true;
}

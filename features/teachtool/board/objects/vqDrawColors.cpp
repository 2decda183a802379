/*
 * Maps line and fill colour codes to RGB through one table shared by both ranges, so its order
 * must suit both: 5005 and 6004 each pick entry 2, (1, 153, 255). The no-fill code 6001 lies
 * outside both ranges and gets the fallback.
 */
#include "features/teachtool/board/objects/vqDrawColors.h"

cocos2d::ccColor3B GetDrawColor(int code) {
    static const cocos2d::ccColor3B kColors[] = {{255, 255, 255}, {0, 0, 0},     {1, 153, 255},
                                                 {0, 157, 4},     {255, 192, 0}, {234, 61, 0}};
    if (code >= kFirstLineColor && code <= kLastLineColor) {
        return kColors[code - kFirstLineColor];
    }
    if (code >= kFirstFillColor && code <= kLastFillColor) {
        return kColors[code - kFirstFillColor];
    }
    return {0, 0, 255};
}

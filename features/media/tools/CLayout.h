#pragma once

#include "os/ScreenRect.h"

// The anchored placement of the widget kit's elements: an element is placed inside its anchor's content
// rectangle, either by fractions of the space left over (mode 0) or by edge offsets in pixels (mode 1,
// where a negative offset counts from the opposite edge). Without an anchor its own rectangle stands.
class CLayout {
public:
    enum Mode { kFractions = 0, kOffsets = 1 };
    struct Edges {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    struct Align {
        float left = 0, top = 0, right = 1, bottom = 1;
    };

    os::ScreenRect rect;  // its size is the element's size
    Edges padding;
    Edges margin;
    const CLayout* anchor = nullptr;
    Align align;
    Mode mode = kFractions;

    void SetSize(int width, int height) { rect = {0, 0, width, height}; }
    os::ScreenRect GetFrameRect() const;
    os::ScreenRect GetContentRect() const;
    // Where the element itself is drawn: the frame less margin (its own rectangle without an anchor).
    os::ScreenRect GetBoxRect() const;
    // Mode 0 in anchor: 0 is the left (top) edge, 0.5 the centre, 1 the right (bottom) edge; a negative
    // value f stands for f + 1.
    void AlignIn(float fx, float fy, const CLayout* anchorLayout);
};

#pragma once

#include "os/ScreenRect.h"

#include <functional>
#include <string>
#include <vector>

// The line breaking of the panel's text boxes: the text is split at "\n" (an empty line stands as one
// space); a line wider than the box, of four characters or more, is cut at the longest prefix that fits
// (found by halving, at least one character) and goes on in the next row.
struct vqWrappedRow {
    std::string text;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct vqWrappedText {
    std::vector<vqWrappedRow> rows;
    // (box left, box top, right of the last row measured, bottom of the last row).
    os::ScreenRect extent;
};

// measure(text, maxWidth) answers the size of text laid out in one row at most maxWidth wide.
struct vqTextSize {
    int width = 0;
    int height = 0;
};
using vqMeasureText = std::function<vqTextSize(const std::string& text)>;

vqWrappedText vqWrapText(const os::ScreenRect& box, const std::string& utf8, const vqMeasureText& measure);

#pragma once

#include "features/media/tools/vqScreenCopyGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

// One shape drawn on the screen copy's panel, in panel coordinates.
struct DrawerShape {
    using Point = vqScreenCopyGeometry::Point;
    enum Kind { kRectangle = 100, kEllipse = 101, kArrow = 102, kFreeLine = 103, kText = 104 };

    int kind = kRectangle;
    uint32_t colour = 0;  // 0xRRGGBB
    int size = 2;         // pen width, or the font height of a text box
    bool autoSize = false;
    // Two corners (rectangle, ellipse, text box), start and end (arrow), every sample (free line).
    std::vector<Point> points;
    std::string text;  // UTF-8; "\n" breaks lines

    // Fewer than two points, or at most ten whose ends lie closer than 2 x size (at most 20).
    bool IsTooSmall() const;
    // The corners of the arrow head: the end point, then the two corners of its base.
    std::vector<Point> ArrowHead() const;
    // A click without a drag in text mode: a 100 x 30 box at the click, 5 pixels inside the panel.
    void MakeDefaultTextBox(int panelWidth, int panelHeight);

    // Typing or pasting into a text box: whole printable UTF-8 characters and line breaks are appended,
    // at most kMaxInsert of them at a time; backspace removes the last character (never half of one).
    static constexpr size_t kMaxInsert = 4096;
    void AppendText(const std::string& utf8);
    void Backspace();
};

// The pen widths of the size settings and the six colours of the colour settings; out-of-range
// indices read as the first.
int vqDrawerPenWidth(int sizeIndex);
uint32_t vqDrawerColour(int colourIndex);

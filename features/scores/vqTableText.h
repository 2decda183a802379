#pragma once

#include <string>

class CLCText;

// Widths of a table's texts in the font of a template label, from the font provider's advances, without
// building a label per cell.
class vqTableText {
public:
    static float Width(const CLCText* style, const std::string& text, bool bold);
    // A label cloned from the style, of that box, centred both ways, bold when asked, showing the text.
    static CLCText* Cell(const CLCText* style, const std::string& text, float width, float height, bool bold);
};

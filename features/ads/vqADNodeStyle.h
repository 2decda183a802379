#pragma once

class vqJson;

namespace AD {

// How a host page asks its feed ads to look: its text size and weight, its picture margin and gap, and
// the boxes of its one-picture and three-picture cells. -1 means not given.
struct vqADNodeStyle {
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
    };
    struct Text : Box {
        float fontSize = 0, fontWeight = 0;
    };
    struct Cell {
        float w = 0, h = 0;
        Text text;
        Box image[3];
    };

    float fontSize = -1;
    float fontWeight = -1;
    float imageMarginLeft = 15;
    float imageTextGap = 10;
    bool hasContent1 = false;
    bool hasContent3 = false;
    Cell content1;
    Cell content3;

    // Reads what the document gives; true when one of the four single values was given (the cell boxes
    // alone make no style).
    bool parse(vqJson* style);
    // The font size or weight to use, or null for the standard one: below 1 counts as not given.
    const float* givenFontSize() const { return fontSize >= 1 ? &fontSize : nullptr; }
    const float* givenFontWeight() const { return fontWeight >= 1 ? &fontWeight : nullptr; }
};

}  // namespace AD

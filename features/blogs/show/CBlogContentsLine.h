#pragma once

#include "ui/widgets/controls/CLCText.h"

// One line of a blog's table of contents: its text, and the "go" arrow at the right end as high as the
// text, drawn again with every build.
class CBlogContentsLine : public CLCText {
public:
    static constexpr const char* kArrowPicture = "images/ico/go.png";
    // Room kept for the arrow at the right, in design units.
    static constexpr float kArrowSpace = 60;

    CREATE_FUNC(CBlogContentsLine);

    bool BuildContent() override;

    // The right end of the line, where the arrow stands.
    float rightEdge = 0;
};

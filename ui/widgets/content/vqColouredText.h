#pragma once

#include "engine/core/ccTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}

// A byte range of a text drawn in a colour of its own.
struct vqColouredRun {
    size_t start = 0;
    size_t length = 0;
    cocos2d::ccColor3B colour{0, 0, 0};
};

// A text wrapped at a width as one label would wrap it, drawn as one label per stretch of a line that
// keeps one colour: the runs in theirs, the rest in the base colour. Runs past the text's end are cut
// there.
class vqColouredText {
public:
    struct Style {
        const char* font;
        float fontSize;
        float width;  // 0: no wrapping
        cocos2d::ccColor3B colour;
    };
    // A node as large as the wrapped text, its labels placed from its top-left corner (autoreleased).
    static cocos2d::CCNode* Create(const std::string& text, const std::vector<vqColouredRun>& runs,
                                   const Style& style);
};

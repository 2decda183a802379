#pragma once

#include "runtime/CVQEvent.h"

class CLCBase;
class CLCLayout;
class vqJson;

// A classmate's answer below the work's row on the works page: one control per element of the work's
// "answer_body", each with a gap below it. A text taller than four lines shows folded, with a row whose
// button unfolds it (and folds it again).
class vqHWWorkAnswer {
public:
    enum Fold { kUnset = 0, kFolded = 3, kUnfolded = 1000 };
    static constexpr int kTextTag = 100;
    static constexpr int kShowAllTag = 101;
    static constexpr int kFoldedLines = 4;
    static constexpr float kContentFontSize = 35;

    // Appends the answer to the cell from order 2. An unset fold becomes folded; the show-all row is a clone
    // of the template whose "Button_139" reports its taps to the handler with the user data.
    static void Add(CLCLayout* cell, vqJson* work, int* fold, CLCBase* showAllTemplate,
                    cocos2d::CCObject* target, SEL_EventHandler handler, void* userData);
};

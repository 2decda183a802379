#pragma once

#include "ui/widgets/base/CLCBase.h"

class CPageListLayer;

// A page-number bar as a control of a layout: it shows the pages around the current one across its
// width and reports the page the user chose; the owner loads that page, sets the bar up and builds it.
class CLCPageNoBar : public CLCBase {
public:
    // A chosen page: (page index, this).
    static constexpr int kEventPageChosen = 2001;

    CREATE_FUNC(CLCPageNoBar);

    // Stores the values, nothing is built; a width of 0 keeps the layout width.
    virtual bool Setup(int currentPage, int pageCount, float fontSize, float width);
    // A bar that refuses its set-up leaves an empty holder of height 0.
    bool BuildContent() override;
    void OnPageTouch(cocos2d::CCNode* label, int phase);

    int currentPage = 0;
    int pageCount = 0;
    float fontSize = 0;
    CPageListLayer* bar = nullptr;
};

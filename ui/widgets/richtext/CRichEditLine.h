#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCLayer.h"

#include "ui/widgets/richtext/CRECIBase.h"

// One paragraph of a rich-text editor: its items in order, up to a line break. The layout may wrap it
// into several visual lines.
class CRichEditLine : public cocos2d::CCArray {
public:
    static CRichEditLine* create();

    CRECIBase* Item(unsigned int index) const { return static_cast<CRECIBase*>(objectAtIndex(index)); }
    int Count() const { return static_cast<int>(count()); }

    bool centred = false;
    // Where the layout put the line's top, in content coordinates.
    float top = 0;
};

// The visible characters of one line, drawn together; registered for taps when one of them is a link.
class CRichEditLineLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CRichEditLineLayer);

    bool hasLinks = false;
    bool touchRegistered = false;
};

#pragma once

#include "ui/widgets/base/CLCBase.h"

// An empty spacer of a given height; opaque in its layer colour it is the separator line of content lists.
class CLCEmpty : public CLCBase {
public:
    static constexpr int kTypeCode = 3;

    CREATE_FUNC(CLCEmpty);
    CLCEmpty();

    virtual bool Init(float height, float width);
    bool BuildContent() override;

    // A separator not built yet: no side or top margins, opaque in `color`.
    static CLCEmpty* CreateSeparator(float height, const cocos2d::ccColor3B& color);
    // A separator built at once and appended to the list; a height below 0.1 means 2 design units, at least
    // one pixel.
    static CLCEmpty* AddSeparator(cocos2d::CCArray* list, float height, const cocos2d::ccColor3B& color);

    float spacerHeight = 0;
    cocos2d::GLubyte spacerOpacity = 0;
};

// A spacer filled with a colour of its own; it has no type code, so a content item names its type.
class CLCColorEmpty : public CLCBase {
public:
    CREATE_FUNC(CLCColorEmpty);
    CLCColorEmpty();

    virtual bool Init(float height, const cocos2d::ccColor3B& color, float width);
    bool BuildContent() override;

    float spacerHeight = 0;
    cocos2d::ccColor3B fillColor = {255, 255, 255};
    cocos2d::GLubyte fillOpacity = 255;
};

#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

// A section headline: a text in a strong colour over a bar of the same colour.
class CLCHeadLine : public CLCBase {
public:
    static constexpr int kTypeCode = 6;

    CREATE_FUNC(CLCHeadLine);
    CLCHeadLine();
    ~CLCHeadLine() override;

    // False for a null text. "@key" texts are looked up; align 0 left, 1 centre, 2 right when wrapping.
    virtual bool InitHeadLine(const char* text, float size, int align, const cocos2d::ccColor3B& colour,
                              float width);
    bool InitFromJson(vqJson* item, float width) override;
    bool BuildContent() override;

    std::string text;
    float fontSize = 35;
    int alignment = 0;
    cocos2d::ccColor3B colour = {255, 0, 0};
};

#pragma once

#include "ui/widgets/controls/CLCText.h"

// The centred title line of content, optionally with a grey delete mark at its right end (canDelete) that
// reports 1001.
class CLCTitle : public CLCText {
public:
    static constexpr int kTypeCode = 2;
    static constexpr const char* kDeleteMark = "images/graydel.png";

    CREATE_FUNC(CLCTitle);
    CLCTitle();

    bool InitFromJson(vqJson* item, float width) override;
    bool OnContentBuilt() override;
    // "@key" is looked up in "RscStrings".
    virtual bool SetTitle(const char* value, float width);
};

// A text whose whole content reports a tap (2001 with the control and the tapped node).
class CLCClickText : public CLCText {
public:
    CREATE_FUNC(CLCClickText);

    bool OnContentBuilt() override;
    void OnContentTouch(cocos2d::CCNode* node, int phase);
};

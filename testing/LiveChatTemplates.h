#pragma once

// The two row templates of the live room's chat view, made by hand: a row with the name and text labels.

#include "engine/core/CCGeometry.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

namespace vqtest {

// A 1080-wide row whose name and text labels start at nameX.
inline CLCLayout* LiveChatLineTemplate(float nameX) {
    CLCLayout* row = CLCLayout::create();
    row->InitWithSize(cocos2d::CCSize(1080, 130), cocos2d::CCPointZero, {255, 255, 255});
    for (const char* name : {"_UserNickName", "Label_24"}) {
        CLCText* label = CLCText::create();
        label->name = name;
        label->fontSize = 26;
        label->setPosition(ccp(nameX, 100));
        row->addChild(label);
    }
    return row;
}

}  // namespace vqtest

#pragma once

// The two row templates of the live room's chat view, made by hand: a row with the name and text labels.

#include "engine/core/CCGeometry.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

namespace vqtest {

// A 1080-wide row whose name and text labels start at nameX, grey and dark as the room's layout has them.
inline CLCLayout* LiveChatLineTemplate(float nameX) {
    CLCLayout* row = CLCLayout::create();
    row->InitWithSize(cocos2d::CCSize(1080, 130), cocos2d::CCPointZero, {255, 255, 255});
    for (const bool isName : {true, false}) {
        CLCText* label = CLCText::create();
        label->name = isName ? "_UserNickName" : "Label_24";
        label->textColor = isName ? cocos2d::ccColor3B{136, 136, 136} : cocos2d::ccColor3B{34, 34, 34};
        label->fontSize = 26;
        label->setPosition(ccp(nameX, 100));
        row->addChild(label);
    }
    return row;
}

}  // namespace vqtest

#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"
#include "runtime/CVQEvent.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CLabelSelect;

// A list of (text, value) choices shown as a drop-down label selection.
class CLabelTextList : public cocos2d::CCObject {
public:
    static constexpr int kInnerListTouchPriority = -204;

    struct Item {
        std::string text;
        int value;
    };

    static CLabelTextList* create();

    // "@key" texts come from the resource table; null is an empty text.
    bool AddItem(const char* text, int value);
    // The shown selection, whose event goes to the target (held while shown); null for an empty list.
    CLabelSelect* ShowSelect(cocos2d::CCNode* anchor, cocos2d::CCObject* target, SEL_EventHandler handler,
                             void* userData, const cocos2d::CCPoint* position, cocos2d::ccColor3B background,
                             cocos2d::ccColor3B labelColour, cocos2d::ccColor3B separatorColour, float fontSize);

    const std::vector<Item>& GetItems() const { return items; }

private:
    std::vector<Item> items;
};

#pragma once

#include "engine/core/CCObject.h"

#include <string>

// A document attached to a content: its resource reference, the name it is saved under and the
// content's flag word.
class CDocInfo : public cocos2d::CCObject {
public:
    static CDocInfo* create() {
        auto* document = new CDocInfo();
        document->autorelease();
        return document;
    }

    std::string path;
    std::string name;
    int flag = 0;
};

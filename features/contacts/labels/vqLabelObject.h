#pragma once

#include "engine/core/CCObject.h"

#include <string>

// The record behind one row of the label list: a label with its member count, or the spacer under the
// top menu (label id 0, kind 1, with its height).
class vqLabelObject : public cocos2d::CCObject {
public:
    enum Kind { kSpacer = 1, kLabel = 2 };

    static vqLabelObject* create(int labelId, const char* name, float height, int memberCount, int kind) {
        auto* record = new vqLabelObject();
        record->labelId = labelId;
        record->name = name ? name : "";
        record->height = height;
        record->memberCount = memberCount;
        record->kind = kind;
        record->autorelease();
        return record;
    }

    std::string name;
    int labelId = 0;
    int kind = kLabel;
    int memberCount = 0;
    float height = 0;
    // Rows keep the order they were appended in.
    int order = 0;
};

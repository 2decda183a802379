#pragma once

#include "engine/core/CCObject.h"

class vqJson;

// The answering screen's editor of answer media, which that screen sets into a question while the
// student answers. The defaults stand for an editor that holds nothing.
class vqTopicAnswerEditor : public cocos2d::CCObject {
public:
    // Every item is empty.
    virtual bool IsEmpty() { return true; }
    // Appends every non-empty item under "list" of out (with "note" when the item has a caption).
    virtual bool SaveToJson(vqJson* /*out*/) { return true; }
    // Adds the items' local files to the upload batch; false when one cannot be.
    virtual bool AddUploads(cocos2d::CCObject* /*batch*/) { return true; }
};

#pragma once

#include "engine/core/CCObject.h"

#include <functional>

namespace cocos2d {
class CCArray;
}
class CWrongInfo;
class vqHttpResponse;

// The comments under a question of the older book, through its interaction bar's panel: opening the panel
// or choosing a page loads that page, a sent comment or a deleted one loads the first page again. What the
// server answers is kept in the question's record, and `changed` shows that question again.
class vqOlderWrongComments : public cocos2d::CCObject {
public:
    // records: the listed questions (not retained; the list outlives this object).
    vqOlderWrongComments(cocos2d::CCArray* records, std::function<void(int commId)> changed);

    // The list goes: later replies change nothing.
    void Detach();
    // The bar's comment events of the question; false for the others.
    bool OnBarEvent(int id, void* p1, void* p2, CWrongInfo* record);

private:
    void Load(CWrongInfo* record);
    void OnCommentsReply(int status, vqHttpResponse* response, void* userData);
    void OnChangeReply(int status, vqHttpResponse* response, void* userData);

    cocos2d::CCArray* records;
    std::function<void(int commId)> changed;
};

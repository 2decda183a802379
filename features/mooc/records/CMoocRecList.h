#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/mooc/records/CMoocListParam.h"
#include "runtime/CVQEvent.h"

class CMoocInfo;
class vqHttpResponse;

// One paged course list: asks "/appframework/get" page by page and collects the courses, shared with every
// other list through the session's course cache. Fires kReplied after every reply, also a failed one.
class CMoocRecList : public cocos2d::CCObject, public CVQEvent {
public:
    static constexpr int kReplied = 2001;
    // No page asks for more courses than this, nor does one reply add more.
    static constexpr int kMaxPageSize = 100;

    static CMoocRecList* create();
    ~CMoocRecList() override;

    // Sends the next page's request; interactive shows the waiting box and the reply's errors.
    bool Request(bool interactive);
    // The first record of that id in the signed-in session's course cache, or null.
    static CMoocInfo* FindCachedInfo(int courseId);
    // Empties the items and starts again from page 1.
    void Clear();

    void OnListReply(int status, vqHttpResponse* response, void* userData);

    int pageSize = 10;
    int pageIndex = 1;
    CMoocListParam param;
    bool showErrors = false;
    cocos2d::CCRetainedList<CMoocInfo> items;
};

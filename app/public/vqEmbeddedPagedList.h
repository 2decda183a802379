#pragma once

#include <functional>

namespace cocos2d {
class CCNode;
}

// A paged list one feature shows inside another's list (the class moments' blogs and class honours): the
// host asks for pages and hears of each page that arrived. UI thread only.
class vqEmbeddedPagedList {
public:
    virtual ~vqEmbeddedPagedList() = default;
    // The node the host lists; owned by the embedded list.
    virtual cocos2d::CCNode* GetNode() = 0;
    // The width the host lists it at, given before the class; a list that keeps its width ignores it.
    virtual void SetWidth(float /*width*/) {}
    // The class the list shows, then a page from the first or the next.
    virtual void SetClass(int classId) = 0;
    virtual bool LoadPage(bool first) = 0;
    virtual bool HasMorePages() = 0;
    virtual int GetItemCount() = 0;
    // Called after each page that arrived.
    std::function<void()> onPageLoaded;
};

#pragma once

#include <functional>

class CEasyScene;
class CLCBase;
class CListView;
class vqClassFeedCache;
class vqJson;
namespace cocos2d {
class CCNode;
}

// What a post cell asks of the feed screen it is listed in.
class vqClassMomentsFeedHost {
public:
    virtual ~vqClassMomentsFeedHost() = default;
    // The class header is asked again quietly, after a like, a comment or a deletion.
    virtual void refreshClassInfo() = 0;
    // The post was deleted: the screen takes its cell out of the list and its item out of the cache.
    virtual void OnPostDeleted(cocos2d::CCNode* cell, int rowId) = 0;
    // A work was deleted: the screen takes its cell out and the cached entry that isEntry names.
    virtual void OnEntryDeleted(cocos2d::CCNode* /*cell*/, const std::function<bool(vqJson*)>& /*isEntry*/) {}
    // The area the screen was opened for, whose app power lets the user manage posts; 0 for none.
    virtual int GetAreaSelection() = 0;
    virtual int GetPageId() = 0;
    // The class whose feed is shown; 0 when none is.
    virtual int GetShownClass() = 0;
};

// The template panels a post cell is put together from; the cell copies each.
struct vqClassMomentsCellTemplates {
    CLCBase* toolbar = nullptr;   // "Panel_time"
    CLCBase* comments = nullptr;  // "Panel_51"
    CLCBase* likes = nullptr;     // "Panel_zan"
    CLCBase* gap = nullptr;       // "Panel_blank", may be null
    CLCBase* more = nullptr;      // "Panel_85"
};

struct vqClassMomentsCellArgs {
    vqJson* item = nullptr;
    // The feed cache that holds the item; null outside the feed.
    vqClassFeedCache* holder = nullptr;
    // The copy of the content panel chosen for the post; the cell takes it as it is.
    CLCBase* content = nullptr;
    vqClassMomentsCellTemplates templates;
    CListView* list = nullptr;
    CListView* outerList = nullptr;
    CEasyScene* owner = nullptr;
    // The user belongs to the class (also through a child) or manages it: likes and comments are open
    // to every role then.
    bool manage = false;
    int category = 0;
    vqClassMomentsFeedHost* feed = nullptr;
    // The post's own page: its last picture tile opens the pictures, not the page again.
    bool ownPage = false;
};

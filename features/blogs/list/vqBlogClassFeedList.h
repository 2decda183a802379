#pragma once

#include "app/public/vqEmbeddedPagedList.h"

class CBlogListView;

// The blogs of one class inside the class moments' feed, in the compact row: the host asks for the pages
// and scrolls the list, which is as high as its rows.
class vqBlogClassFeedList : public vqEmbeddedPagedList {
public:
    // The kind the feed's blog list has among the lists' kinds.
    static constexpr int kFeedKind = 3;

    vqBlogClassFeedList();
    ~vqBlogClassFeedList() override;

    cocos2d::CCNode* GetNode() override;
    void SetWidth(float width) override;
    // Another class (or width) starts again with no rows.
    void SetClass(int classId) override;
    // False while a page is on its way or without a class.
    bool LoadPage(bool first) override;
    bool HasMorePages() override;
    int GetItemCount() override;

private:
    void FitToRows();

    CBlogListView* view = nullptr;  // retained
    float width = 0;
    float shownWidth = 0;
    int classId = 0;
};

#pragma once

#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/reading/CBookBlogParam.h"

#include <vector>

// One page of reading blogs matching one query: the blog list's paging, replies and comment counts, on the
// reading service, with the comment app of reading blogs and without adverts or writer labels. Every live
// page is listed in its own s_liveViews, through which a change of a reading blog reaches all its copies.
class CBookBlogListView : public CBlogListView {
public:
    static constexpr const char* kListPath = "/reader/react/gettalent.ashx";

    static std::vector<CBookBlogListView*> s_liveViews;

    static CBookBlogListView* create();
    ~CBookBlogListView() override;

    const char* GetListUrl() const override { return kListPath; }

    CBookBlogParam query;

protected:
    CBlogInfo* MakeCell() const override;
    const CBlogParam& ListQuery() const override { return query; }
    int AddQueryFields(vqHttpParams* form) const override;
    int CommentAppId() const override;
    bool ShowsWriterExtras() const override { return false; }

private:
    CBookBlogListView();
};

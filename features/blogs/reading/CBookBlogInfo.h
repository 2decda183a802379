#pragma once

#include "features/blogs/records/CBlogInfo.h"

class CBookBlogListView;

// One reading blog (a blog about a book of the reading club) as a list cell. It keeps the blog cell's
// record, paging and opening, with the reading service's paths, its own view history, its one look and its
// own change propagation over the reading lists.
class CBookBlogInfo : public CBlogInfo {
public:
    static constexpr int kAppId = 1133;
    static constexpr const char* kContentPath = "/reader/react/cont.ashx";
    static constexpr const char* kViewPath = "/reader/react/view.ashx";

    static constexpr int kTutorRecommended = 0x100;
    enum Change {
        kChangeComments = 1,
        kChangeAward = 2,
        kChangeStatus = 3,
        kChangeViewed = 4,
        kChangeLike = 5,
        kChangeCollect = 6,
        kChangeEdited = 7,
        kChangeDeleted = 8,
        kChangePublished = 9,
    };

    static CBookBlogInfo* create();

    // False (no cell) also for an item of no book ("type" 0).
    bool ParseJson(vqJson* item) override;
    bool BuildContent() override;
    void FillShowContentInfo(CShowContentInfo* info) override;
    // Tells the reading service the reading blog was read; the reply counts the visit.
    void SendViewRequest();
    void OnBookViewReply(int status, vqHttpResponse* response, void* userData);
    // The book's name from the title JSON.
    std::string BookName() const;
    // Carries a change of one reading blog (null for kChangePublished) to every live reading list; true when
    // the reading blog itself was found in one.
    static bool NotifyChanged(CBookBlogInfo* blog, int change, int value, const CBookBlogInfo* other);

protected:
    CBookBlogInfo() = default;
    const char* ContentPath() const override { return kContentPath; }
    cocos2d::CCLayer* MakeReadingScreen() override;

private:
    void ApplyBookChange(int change, int value, const CBookBlogInfo* other, bool inList, bool isBlog,
                         int listTag, bool favourites);
};

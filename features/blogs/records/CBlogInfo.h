#pragma once

#include "ui/scene/CShowContentInfo.h"
#include "ui/widgets/base/CLCBase.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCLayer;
}
class CBlogListView;
class CListView;
class vqHttpResponse;
class vqJson;

// One blog as a list cell: its record, its card or compact look, and the opening of its reading screen.
// It is also where a change of a blog made on one screen reaches every listed copy of it.
class CBlogInfo : public CLCBase, public CShowContentInfoBase {
public:
    static constexpr int kAppId = 1093;
    static constexpr const char* kContentPath = "/rest/blog/cont.ashx";
    static constexpr const char* kViewPath = "/rest/blog/view.ashx";

    enum Tag {
        kPublic = 0x1,
        kPrivate = 0x2,
        kCommentsClosed = 0x4,
        kRecommended = 0x8,
        kDeletedByManager = 0x10,
        kSharingClosed = 0x20,
        kStaffWriter = 0x40,
        kPlayFirstVoice = 0x80,
        kTableOfContents = 0x100,
    };
    enum Change {
        kChangeComments = 1,
        kChangeAward = 2,
        kChangeStatus = 3,
        kChangeViewed = 4,
        kChangeLike = 5,
        kChangeCollect = 6,
        kChangeFollow = 7,
        kChangeEdited = 20,
        kChangeDeleted = 21,
        kChangePublished = 22,
    };

    static CBlogInfo* create();
    ~CBlogInfo() override;

    // False (no cell) for an item without "talent_id" or with an empty "title".
    virtual bool ParseJson(vqJson* item);
    // A search hit: the title JSON under "title_content", the body under "talent_content".
    bool ParseSearchJson(vqJson* item);
    // Takes the list as its owner and the width as its layout width (0 keeps it).
    bool AttachToList(CBlogListView* list, float width);
    bool BuildContent() override;
    void onEnter() override;

    // Opens the reading screen, asking for the body first when the cell has none.
    void ShowBlog();
    void OnContentReply(int status, vqHttpResponse* response, void* userData);
    // The reply of the reading screen's view request for this blog.
    void OnViewReply(int status, vqHttpResponse* response, void* userData);
    void CopyValues(const CBlogInfo* other);
    virtual void FillShowContentInfo(CShowContentInfo* info);
    void Reload(CShowContentInfo* info) override { FillShowContentInfo(info); }
    bool NeedsReload() override { return changed; }
    // Carries a change of one blog (null for kChangePublished) to every live list; true when the blog
    // itself was found in one.
    static bool NotifyChanged(CBlogInfo* blog, int change, int value, const CBlogInfo* other);

    // The parts of the title JSON: headline, teaser and cover picture.
    std::string Headline() const;
    std::string Summary() const;
    std::string CoverImage(int* width, int* height) const;
    // The time the cell shows: up_time for time_kind 1, else in_time.
    int64_t ShownTime() const { return time_kind == 1 ? up_time : in_time; }
    CBlogListView* GetOwnerList() const { return owner; }
    void ClearOwnerList() { owner = nullptr; }

    int talent_id = 0;
    int64_t in_time = 0;
    int64_t up_time = 0;
    int type = 0;
    int layout_style = 1;
    bool show_own_area = false;
    int time_kind = 1;
    std::string title;
    int user_id = 0;
    int proxy_userid = 0;
    int grade_id = 0;
    int class_id = 0;
    int school_id = 0;
    int area = 0;
    bool is_award = false;
    int cnt_view = 0;
    int cnt_collect = 0;
    int comment_cnt = 0;
    int thumb_cnt = 0;
    int tag = 0;
    bool viewed = false;
    bool is_good = false;
    bool is_collect = false;
    bool followed = false;
    std::string content;
    bool remove_pending = false;
    bool changed = false;
    std::string author_name;
    std::string location_text;
    std::string link;
    std::string label_image;

protected:
    CBlogInfo() = default;
    // Where the body of a cell without one is asked for.
    virtual const char* ContentPath() const { return kContentPath; }
    void OpenReadingScene();
    // The reading screen of this kind of blog, made while "ShowContentInfo" holds the filled record.
    virtual cocos2d::CCLayer* MakeReadingScreen();

private:
    bool ParseWith(vqJson* item, const char* titleKey, const char* contentKey);
    bool BuildCardLayout();
    bool BuildCompactLayout();
    // Where a change meets a copy: in a list (with the list's filter) or not, and whether it is the blog
    // the change was made on.
    struct Copy {
        bool inList;
        bool isBlog;
        int listTag;
        bool favourites;
    };
    void ApplyChange(int change, int value, const CBlogInfo* other, const Copy& copy);
    void RememberViewed();

    CBlogListView* owner = nullptr;  // not retained; the list clears it when it goes
};

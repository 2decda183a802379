#pragma once

#include "app/public/vqCommentServices.h"
#include "engine/core/CCRetained.h"
#include "ui/scene/CShowContentScene.h"

#include <new>
#include <string>
#include <vector>

class CBlogInfo;
class CLabelTextList;
class vqHttpResponse;

// The reading screen of one blog: writer header with follow, title, body, the visit recorded with the
// service on the first entry, and the "more" menu of what the user may do with the blog (award,
// recommend, cancel the recommendation, edit, delete). Made while "ShowContentInfo" holds the blog's
// filled record.
class CBlogShow : public CShowContentScene {
public:
    static constexpr const char* kGiftPath = "/gift/gift.ashx";

    static CBlogShow* create(CBlogInfo* blog);
    ~CBlogShow() override;

    bool init() override;
    void onEnter() override;
    // The writer's own blog page, or the person page when a reading screen of the writer is open already.
    void OnAuthorTapped() override;
    void OnInterestTapped() override;
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;
    // The in-app link of the blog, its title percent-encoded so that it adds no parameter to the link.
    std::string GetShareLink() override;
    // The service's web page of the blog from the login reply's template: its first "%d" becomes the id,
    // any other "%" stays; empty when the template has no "%d".
    static std::string WebShareUrl(const std::string& pattern, int talentId);

    // The "more" menu's entries the menu bits allow, in their order.
    void AddMenuItems(CLabelTextList* menu);
    bool OnMenuSelected(int id, void* p1, void* p2, void* userData);
    void OnMenuConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnFollowReply(int status, vqHttpResponse* response, void* userData);
    void OnGiftReply(int status, vqHttpResponse* response, void* userData);
    void OnAwardReply(int status, vqHttpResponse* response, void* userData);
    void OnTagReply(int status, vqHttpResponse* response, void* userData);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    bool OnDeleteNoticeClosed(int id, void* p1, void* p2, void* userData);
    bool OnCommentEvent(int id, void* p1, void* p2, void* userData);
    void OnWriterBlogsReply(int status, vqHttpResponse* response, void* userData);
    bool OnWriterBlogTapped(int id, void* p1, void* p2, void* userData);
    // A line of the table of contents: the list scrolls to its heading.
    bool OnContentsItemClicked(int id, void* p1, void* p2, void* userData);
    void OnCollectReply(int status, vqHttpResponse* response, void* userData);
    // The web page and in-app link of the blog for the share sheet; false when the blog may not be shared.
    bool ShareBlog();

    // Whether the user may manage the blog's comments and copy its link: a teacher of its class (for a
    // blog not written by staff) or a holder of the app's power over its area and school.
    virtual bool IsBlogManager() const;
    CBlogInfo* GetBlog() const { return blog.get(); }
    int GetMenuBits() const { return menuBits; }
    bool IsFollowPending() const { return followPending; }
    bool IsAwardPending() const { return awardPending; }
    bool IsCollectPending() const { return collectPending; }
    CLCBase* GetCommentBlock() const { return commentBlock; }

protected:
    // What a change of the shown blog is to the lists that show it.
    enum Change { kAwarded, kStatusChanged, kRemoved, kCollected, kCommentsCounted, kLiked };

    CBlogShow() = default;
    // A new autoreleased screen of that kind for the blog, or null.
    template <class Show>
    static Show* Make(CBlogInfo* shown) {
        auto* show = shown ? new (std::nothrow) Show() : nullptr;
        if (!show)
            return nullptr;
        show->blog.reset(shown);
        if (!show->init()) {
            delete show;
            return nullptr;
        }
        show->autorelease();
        return show;
    }
    // The service the screen talks to: its path root, its app id for powers, gifts and comments, and the
    // name its in-app links carry.
    virtual const char* ServiceRoot() const { return "/rest/blog/"; }
    virtual int ServiceAppId() const;
    virtual const char* LinkName() const { return "blog"; }
    virtual void Broadcast(Change change, int value);
    virtual void UpdateMenu();
    virtual const std::vector<int>& MenuOrder() const;
    virtual const char* MenuText(int bit) const;
    // The question a menu choice asks before it is done; null for a choice done at once.
    virtual const char* QuestionFor(int choice);
    virtual void ApplyChoice(int choice);
    virtual int ManagerDeleteTag() const;
    // A staff writer's blog takes no red flower, only the award.
    virtual bool SkipsGift() const;
    virtual const char* AwardReason() const { return "@blog_award_reason"; }
    virtual bool DeleteShowsWaitingBox() const { return true; }
    virtual void OnFirstEnter();
    virtual void FillCommentSettings(vqCommentBlockSettings* settings);
    virtual std::string WebShareAddress() const;
    virtual int ShareAppId() const;
    // The screens of this kind open now.
    virtual std::vector<CBlogShow*>& ShownScreens() const;
    // The post opened in the editor, to be changed there.
    virtual void OpenEditor();

    void RequestView();
    void AddCommentBar();
    void Refill();
    void RequestTag(int newTag, int up);
    bool IsWriterLinkOn() const { return writerLink; }
    // The in-app link of the post: "vqshell://<link name>?id=<id>".
    std::string PostLink() const;

    int menuBits = 0;

private:
    void RequestAward();
    void SendSetAward();
    void RequestDelete();
    void ShowDeleteNotice();
    void ShowNotice(const std::string& text);
    void RequestWriterBlogs();
    void AddContents();
    void AddWriterBlogRow(CLCBase* row, int* order);
    void RequestCollect();
    // The bar's counts after its count event: a changed comment count spreads as it is, a changed like
    // count as one like more or less.
    void TakeBarCounts();

    cocos2d::CCRetained<CBlogInfo> blog;
    std::vector<CBlogShow*>* screens = nullptr;
    int chosen = 0;
    bool writerLink = true;
    bool followPending = false;
    bool awardPending = false;
    bool deleting = false;
    bool collectPending = false;
    CLCBase* commentBlock = nullptr;  // retained
    // The writer's other public blogs listed under this one, each row's user data its blog.
    std::vector<cocos2d::CCRetained<CBlogInfo>> writerBlogs;
};

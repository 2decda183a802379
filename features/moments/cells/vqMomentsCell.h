#pragma once

#include "features/moments/records/vqMomentsPictureList.h"
#include "features/moments/records/vqMomentsPost.h"
#include "ui/widgets/base/CLCLayout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CEasyScene;
class CLCButton;
class CLCEdit;
class CLCShowIDList;
class CLCText;
class CListView;
class vqDownloadImageNode;
class vqHttpResponse;

// The template panels a post cell is put together from; the cell clones what it shows.
struct vqMomentsCellTemplates {
    CLCBase* toolbar = nullptr;   // "Panel_time"
    CLCBase* comments = nullptr;  // "Panel_5"
    CLCBase* likes = nullptr;     // "Panel_zan", may be null
    CLCBase* extra = nullptr;     // "Panel_blank", used only with likes
};

struct vqMomentsCellArgs {
    vqMomentsPostCache::Item item;
    // The cache of the screen that lists the post; a deletion takes the post out of it.
    std::shared_ptr<vqMomentsPostCache> cache;
    // The clone of the post template made for this post; the cell takes it as its content.
    CLCBase* content = nullptr;
    vqMomentsCellTemplates templates;
    CListView* list = nullptr;
    CEasyScene* owner = nullptr;
    // 1 the feed and the detail; 2 the person page's timeline (no comments template needed).
    int mode = 1;
};

// One post of a moments list: author, text with its full-text toggle, the picture grid or the link panel,
// the toolbar (time, like, comment, report, share), under it the likers and the comments with their
// inline input. The cell sends its own requests and changes the post item in place. On a person page's
// timeline (mode 2) it shows the day, the text in a box or a mosaic of four pictures with their count, or
// the link's picture, and a tap opens the post.
class vqMomentsCell : public CLCLayout {
public:
    static constexpr int kAppId = 1013;
    static constexpr const char* kUpdateParam = "dar.odzo.moment_should_update";
    static constexpr const char* kDeleteParam = "dar.odzo.moment_should_delete";
    static constexpr int kTextLines = 8;
    static constexpr int kInputLimit = 140;
    static constexpr int kTimelineMode = 2;

    // Null when the item has no author, post id or time, or the templates lack what the cell needs.
    static vqMomentsCell* create(const vqMomentsCellArgs& args);
    ~vqMomentsCell() override;
    void onEnter() override;

    // The feed's cells raise no global parameter; the detail's close the screen when their post goes.
    void SetFeed(bool feed) { m_bFeed = feed; }
    void SetDetail(bool detail) { m_bDetail = detail; }
    // Told after the post was deleted and the cell left its list.
    std::function<void(int postId)> onDeleted;
    // A timeline cell's tap: the post to open.
    std::function<void(const vqMomentsPostCache::Item& item)> onOpenPost;
    // The bar the picture viewer shows under the post's pictures; none when empty or null.
    std::function<cocos2d::CCNode*(const vqMomentsPostCache::Item& item)> makePictureBar;

    int GetPostId() const { return m_nPostId; }
    int GetAuthorId() const { return m_nAuthorId; }
    const vqMomentsPostCache::Item& GetItem() const { return m_item; }
    CLCBase* GetContent() const { return m_pContent; }
    CLCBase* GetToolbar() const { return m_pToolbar; }
    CLCBase* GetLikesPanel() const { return m_pLikesPanel; }
    CLCBase* GetCommentsPanel() const { return m_pComments; }
    CLCShowIDList* GetLikers() const { return m_pLikers; }
    CLCEdit* GetInput() const { return m_pInput; }
    const std::vector<CLCShowIDList*>& GetCommentNames() const { return m_commentNames; }
    const std::vector<cocos2d::CCNode*>& GetPictureTiles() const { return m_tiles; }
    int GetMode() const { return m_nMode; }
    // The timeline's day label, null on another day's later posts; the picture count, null under two.
    CLCText* GetDayLabel() const { return m_pDay; }
    CLCText* GetPictureCount() const { return m_pCount; }
    bool IsCollapsed() const { return m_bCollapsed; }
    bool IsInputOpen() const { return m_bInputOpen; }
    bool IsSending() const { return m_bSending; }
    int GetCommentPage() const { return m_nPage; }
    int GetReplyTarget() const { return m_nReplyTo; }

    // Taps, also reached by tests.
    void toggleFullText();
    void onLikeClicked();
    void onCommentButtonClicked();
    void onReplyClicked(int writerId);
    void sendComment();
    void onMoreComments();
    void confirmDeleteComment(int commentId);
    void confirmDeletePost();
    void sharePost();
    void reportPost();
    void openPicture(int index);
    void openLink();
    void openPersonPage(int userId);
    void openPost();

    void onLikeReply(int status, vqHttpResponse* response, void* userData);
    void onCommentsReply(int status, vqHttpResponse* response, void* userData);
    void onCommentSent(int status, vqHttpResponse* response, void* userData);
    void onCommentDeleted(int status, vqHttpResponse* response, void* userData);
    void onPostDeleted(int status, vqHttpResponse* response, void* userData);
    void onLinkValue(int result, void* userData, const char* text);

private:
    vqMomentsCell() = default;
    bool initWith(const vqMomentsCellArgs& args);
    bool takeCommentTemplates();
    void buildHeaderAndText();
    void fitText();
    void buildPictures();
    void buildLinkPanel();
    void buildToolbar();
    bool initTimeline();
    void buildDateColumn();
    void buildTextBox();
    void buildMosaic();
    void buildLinkPicture();
    void showLikeState();
    void buildLikesPanel();
    void fillLikes();
    void requestComments();
    void rebuildComments();
    void addInputPanel();
    void clearInput();
    void onKeyboardGone();
    void closeInputLater(float dt);
    CLCBase* makeCommentRow(vqJson* comment, int index);
    void deleteComment(int eventId, int buttonId, void* box, void* sender);
    void deletePost(int eventId, int buttonId, void* box, void* sender);
    // The post changed: other screens learn of it when they come back, unless this cell lives in the feed.
    void announceChange();
    void relayout();
    bool onWidgetEvent(int id, void* sender, void* p2, void* userData);
    bool onInputEvent(int id, void* p1, void* p2, void* userData);
    bool onNamesEvent(int id, void* p1, void* p2, void* userData);
    void onWidgetTouch(cocos2d::CCNode* node, int phase);

    vqMomentsPostCache::Item m_item;
    std::shared_ptr<vqMomentsPostCache> m_cache;
    vqJson* m_object = nullptr;  // the element of the item's "object" the cell shows
    CListView* m_pList = nullptr;
    CEasyScene* m_pOwner = nullptr;
    int m_nType = 0;
    int m_nMode = 1;
    int m_nPostId = 0;
    int m_nAuthorId = 0;
    int64_t m_nTime = 0;
    bool m_bFeed = false;
    bool m_bDetail = false;

    CLCBase* m_pContent = nullptr;
    CLCBase* m_pToolbar = nullptr;       // retained
    CLCBase* m_pComments = nullptr;      // retained
    CLCBase* m_pLikesPanel = nullptr;    // retained
    CLCBase* m_pExtra = nullptr;         // retained
    CLCBase* m_pInputPanel = nullptr;    // retained
    CLCBase* m_pRowTemplate = nullptr;   // retained
    CLCBase* m_pMoreTemplate = nullptr;  // retained
    cocos2d::CCObject* m_pReportBox = nullptr;  // retained
    CLCText* m_pText = nullptr;
    CLCButton* m_pFullText = nullptr;
    CLCButton* m_pLike = nullptr;
    CLCText* m_pLikeCount = nullptr;
    CLCShowIDList* m_pLikers = nullptr;
    float m_fLikersHeight = 0;
    bool m_bCollapsed = false;
    std::vector<vqMomentsPicture> m_pictures;
    std::vector<cocos2d::CCNode*> m_tiles;
    CLCText* m_pDay = nullptr;
    CLCText* m_pCount = nullptr;

    // Likes and comments.
    bool m_bLiking = false;
    bool m_bInputOpen = false;
    bool m_bSending = false;
    bool m_bSent = false;  // the server took the comment; the next page ends the send
    bool m_bClosingInput = false;  // the cell takes the input away; the keyboard's going is its own doing
    int m_nPage = 1;
    // Every comments request takes a new load number; only the reply of the newest is shown.
    int m_nLoad = 0;
    int m_nReplyTo = 0;
    int m_nSelected = 0;
    CLCEdit* m_pInput = nullptr;
    std::vector<CLCShowIDList*> m_commentNames;
};

#pragma once

#include "features/classmoments/vqClassFeedItems.h"
#include "features/classmoments/vqClassMomentsCellArgs.h"
#include "features/classmoments/vqClassMomentsPictureGrid.h"
#include "runtime/CVQHttpClient.h"
#include "ui/widgets/base/CLCLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CEasyScene;
class CLCCheckButton;
class CLCEdit;
class CLCShowIDList;
class CLCText;
class CListView;
class vqDownloadImageNode;
class vqHttpResponse;
class vqClassFeedCache;
class vqJson;

// One post of a class's feed: author, label, text, pictures, link card or video, the toolbar with counts,
// the more menu (share, delete), reporting, and under it the likers and the comments.
class vqClassMomentsCell : public CLCLayout {
public:
    static constexpr int kFeedTiles = 9;
    static constexpr int kStackTile = 100;
    static constexpr int kCommentPage = 5;
    static constexpr int kBanApp = 1111;
    static constexpr int kBanSeconds = 86400;
    static constexpr int kShareApp = 1054;
    static constexpr int kShareKind = 4;
    static constexpr float kMenuDelay = 0.1f;
    static constexpr const char* kSpacePath = "/classspace/space.ashx";
    static constexpr const char* kVideoCheckPath = "/rest/video/check.ashx";
    static constexpr const char* kBanPath = "/platform/appban/setappban";

    // Null when the post has no row id or author, or the templates lack what the post needs.
    static vqClassMomentsCell* create(const vqClassMomentsCellArgs& args);
    ~vqClassMomentsCell() override;
    void onEnter() override;

    int GetRowId() const { return m_nRowId; }
    int GetAuthorId() const { return m_nAuthorId; }
    bool MayManage() const { return m_bMayManage; }
    bool MayComment() const { return m_bMayComment; }
    vqJson* GetItem() const { return m_item.get(); }
    const vqFeedPictureList& GetPictures() const { return m_pictures; }
    // The tiles of the picture grid in order; the stack tile has user data kStackTile.
    const std::vector<CCNode*>& GetTiles() const { return m_tiles; }
    CLCBase* GetCommentArea() const { return m_pCommentArea; }
    CLCEdit* GetCommentEdit() const { return m_pEdit; }
    CLCCheckButton* GetLikeBox() const { return m_pLikeBox; }
    CLCText* GetLikeCount() const { return m_pLikeCount; }
    CLCText* GetCommentCount() const { return m_pCommentCount; }
    CLCShowIDList* GetLikers() const { return m_pLikers; }
    const std::vector<CLCShowIDList*>& GetCommentNames() const { return m_commentNames; }
    bool IsInputOpen() const { return m_bInputOpen; }
    bool IsLikePending() const { return m_bLiking; }
    bool IsCommentPending() const { return m_bSending; }
    int GetCommentPage() const { return m_nPage; }
    int GetCommentPageCount() const { return m_nPageCount; }

    // Taps of the widgets, also reached by tests.
    void onPictureTapped(int index);
    void onLinkCardTouched();
    void copyResourceLinks();
    void onMoreClicked();
    void sharePost();
    void confirmDeletePost();
    void onReportClicked();
    void onCommentButtonClicked();
    void onReplyClicked(int commentRowId);
    void sendComment();
    void onMoreCommentsClicked();
    void onDeleteCommentClicked(int commentRowId);
    void onCommentRowTouched(CCNode* row, int phase);
    void onLikeClicked();

    // Replies.
    void onPostDeleted(int status, vqHttpResponse* response, void* userData);
    void onVideoChecked(int status, vqHttpResponse* response, void* userData);
    void onLinkValue(int result, void* userData, const char* text);
    void onCommentsLoaded(int status, vqHttpResponse* response, void* userData);
    void onCommentSent(int status, vqHttpResponse* response, void* userData);
    void onCommentDeleted(int status, vqHttpResponse* response, void* userData);
    void onUserBanned(int status, vqHttpResponse* response, void* userData);
    void onLikeReply(int status, vqHttpResponse* response, void* userData);
    void onLikesLoaded(int status, vqHttpResponse* response, void* userData);

protected:
    vqClassMomentsCell() = default;
    bool initWith(const vqClassMomentsCellArgs& args);
    // The item's ids, time and content type; false when it has no id or author.
    virtual bool readItem();
    // Whether the cell has likes and comments under it.
    virtual bool HasFeedback() const { return true; }
    // The record holding the like and comment counts, and the key of the like count in it.
    virtual vqJson* Counts() const { return m_item.get(); }
    virtual const char* LikeCountKey() const { return "thumb_up_num"; }
    // The feed cache's entry of the post, which keeps the like count the cell shows; null when none is kept.
    virtual vqJson* CachedEntry() const;
    // Whether the comment rows open their delete and ban menus.
    virtual bool CommentRowsTouchable() const { return true; }
    vqJson* ContentEntry() const;
    // The list that scrolls the cell: the outer one when the cell's list sits inside another.
    CListView* ScrollingList() const { return m_pOuterList ? m_pOuterList : m_pList; }
    // The picture of a share: a server resource only, never a file of this computer; else empty.
    static std::string ShareablePicture(const std::string& reference);
    virtual void buildContent(int type);
    void buildHeader(int type);
    // Stacks the content panel's texts and content under the author's name, the space above the name
    // being the top margin, so that the panel ends under its last text (or its avatar) instead of keeping
    // the template's height. The avatar, the label tag and the title beside the name keep their places.
    void stackContentPanel();
    void buildAuthor(int type);
    void buildLabelTag();
    void buildPictures();
    // The tiles of m_pictures; a stacked grid lays out nine, the ninth standing for the rest.
    void buildPictureGrid(bool stacked);
    void buildLinkCard();
    void buildVideo();
    void buildVideoFrom(vqJson* video);
    // The control goes into "Panel_connect", which takes its size; the content grows with it.
    void placeInConnectPanel(CLCBase* holder, CLCBase* control);
    virtual void buildToolbar();
    bool ComputeMayManage();
    bool MayManageComments();
    void relayoutCell();
    void ReportClick(const char* key);
    void runMenuAction(float dt);
    void onMenuChosen(int index, void* userValue);
    void openShareSheet(const std::string& title, const std::string& text, const std::string& picture);
    void deletePost(int eventId, int buttonId, void* box, void* sender);

    // Comments and likes; the post*() calls answer whether the request was queued.
    virtual void loadComments(int page);
    virtual bool postComment(const std::string& typed);
    virtual bool postCommentDelete();
    virtual bool postLike();
    virtual void loadLikes();
    // The comments of m_item are shown and a comment being sent is done.
    void showLoadedComments();
    // A listed comment, in the form the rows read.
    void appendComment(int64_t roomContent, int64_t user, int64_t id, const std::string& text,
                       const std::string& time, int64_t toUser);
    void buildCommentArea();
    CLCBase* MakeCommentRow(vqJson* comment, int index);
    void deleteComment(int eventId, int buttonId, void* box, void* sender);
    void banUser(int eventId, int buttonId, void* box, void* sender);
    bool onCommentEditEvent(int id, void* p1, void* p2, void* userData);
    bool onWidgetEvent(int id, void* p1, void* p2, void* userData);
    void buildLikesPanel();
    void showLikers(const std::vector<int>& likers);
    // Each likers' list asked for carries a ticket; only the reply to the latest one is shown, so a list
    // read before a like never replaces the one read after it.
    void* NextLikesTicket() { return reinterpret_cast<void*>(++m_nLikesAsked); }
    bool IsLatestLikesTicket(void* ticket) const {
        return reinterpret_cast<uintptr_t>(ticket) == m_nLikesAsked;
    }
    void updateCounts();
    void keepLikeCountInCache();
    bool CallSpace(const char* method, vqJson* params, SEL_HttpResponse callback, void* userData = nullptr);
    void onWidgetTouch(CCNode* node, int phase);

    std::unique_ptr<vqJson> m_item;
    bool m_bOwnPage = false;
    vqClassFeedCache* m_pHolder = nullptr;
    CListView* m_pList = nullptr;
    CListView* m_pOuterList = nullptr;
    CEasyScene* m_pOwner = nullptr;
    vqClassMomentsFeedHost* m_pFeed = nullptr;
    bool m_bManage = false;
    int m_nCategory = 0;
    int m_nType = 0;
    int m_nRowId = 0;
    int m_nAuthorId = 0;
    int m_nClassId = 0;
    std::string m_strTime;
    float m_fLeftMargin = 20;
    bool m_bMayManage = false;

    CLCBase* m_pContent = nullptr;
    CLCBase* m_pToolbar = nullptr;       // retained
    CLCBase* m_pLikesPanel = nullptr;    // retained
    CLCBase* m_pCommentArea = nullptr;   // retained
    CLCBase* m_pGap = nullptr;           // retained
    CLCBase* m_pShareEntry = nullptr;    // retained
    CLCBase* m_pDeleteEntry = nullptr;   // retained
    CLCBase* m_pInputPanel = nullptr;    // retained
    CLCBase* m_pRowTemplate = nullptr;   // retained
    CLCBase* m_pMoreTemplate = nullptr;  // retained
    CLCBase* m_pMoreButton = nullptr;
    cocos2d::CCObject* m_pReportBox = nullptr;  // retained, made on first report
    CLCText* m_pLikeCount = nullptr;
    CLCText* m_pCommentCount = nullptr;
    CLCCheckButton* m_pLikeBox = nullptr;
    CLCShowIDList* m_pLikers = nullptr;
    float m_fLikersHeight = 0;
    vqFeedPictureList m_pictures;
    std::vector<CCNode*> m_tiles;
    std::vector<vqDownloadImageNode*> m_pictureNodes;

    // Comments.
    bool m_bEntered = false;
    bool m_bMayComment = true;
    bool m_bInputOpen = false;
    bool m_bSending = false;
    bool m_bLiking = false;
    uintptr_t m_nLikesAsked = 0;
    int m_nPage = 1;
    int m_nPageCount = 0;
    int m_nReplyUser = 0;
    int m_nReplyComment = 0;
    std::string m_strReplyName;
    bool m_bReplyMode = false;
    int m_nSelected = 0;
    CLCEdit* m_pEdit = nullptr;
    std::vector<CLCShowIDList*> m_commentNames;
    intptr_t m_nMenuChoice = 0;
};

#pragma once

#include "base/vqJson.h"
#include "features/comment/vqCommentManager.h"
#include "ui/widgets/base/CLCLayout.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCButton;
class CLCEdit;
class CListView;
class CLCShowIDList;
class CPrizeInfo;
class vqCommentDelegate;
class vqHttpResponse;
class vqJsonNode;
class vqReportBox;

// The comment block under a content item: the action bar with its counts, the list of comments with
// replies and likes, and the reply input. It talks to the comment service through a vqCommentDelegate
// (its own vqCommentController unless one is given) and tells its owner what to do through `event`:
//   0 comment button (layout 2 outside the owner's list), 1/2/4/5 favourite/like/share/report (-95),
//   6 a user's name or picture (user id), 8 delete the content, 9 a count changed (count),
//   10 move the view by (points), 11 the widget relaid itself out.
// An event the owner does not handle goes to the built-in behaviour.
class vqComment : public CLCLayout, public vqCommentManager {
public:
    // Layout types.
    static constexpr int kCompact = 1;
    static constexpr int kFull = 2;
    static constexpr int kThread = 6;
    static constexpr int kAllComments = 10;
    // Action bits of the feature mask.
    enum Action {
        kDeleteContent = 1,
        kReward = 2,
        kCommentAction = 4,
        kFavourite = 8,
        kLike = 16,
        kShare = 32,
        kReport = 64,
        kMore = 128,
    };
    enum OwnerEvent {
        kEventComment = 0,
        kEventFavourite = 1,
        kEventLike = 2,
        kEventShare = 4,
        kEventReport = 5,
        kEventUser = 6,
        kEventDeleteContent = 8,
        kEventCount = 9,
        kEventMoveView = 10,
        kEventRelaid = 11,
    };
    static constexpr const char* kTemplate = "ui/widgets/comment/xiepinglun.json";

    class vqCommentPopMenu;

    static vqComment* create(int featureMask, int layoutType, float width, int authorId, float margin);
    // A new scene holding the action sheet of the comment for the widget that manages it; null when it
    // cannot be made. The caller pushes it.
    static cocos2d::CCScene* openPopMenu(vqJson* record, vqCommentManager* manager);
    ~vqComment() override;

    bool init() override;
    void onEnter() override;

    void SetTweetId(const std::string& id) { tweetId = id; }
    void SetTweetIdNumber(int id) { tweetId = std::to_string(id); }
    void SetContext(int id, int subId, int userId, const std::string& content);
    // The favourite button shows the item as collected or not.
    void showCollected(bool collected) { setActionState(kFavourite, collected); }
    // The "method" items of the app's comment configuration: each known method gives its request path.
    void handleActionList(const std::vector<vqJsonNode*>& items);
    // The action kind of a configured method name; -1 for a name the service does not know.
    static int ActionKindOf(const std::string& method);
    void setActionUrl(int kind, const std::string& url) { actionUrls[kind] = url; }
    // A delegate the widget borrows from another; without one it makes its own on entry.
    void setDelegate(vqCommentDelegate* delegate) { m_pDelegate = delegate; }
    // The owner's list that the widget's list sits in and pages with.
    void setOwnerList(CListView* list);
    void enableLoadMore();
    void refreshInputState();
    void setPublishTimeText(const std::string& text);
    void setTouchPriority(int priority) override;
    // A fetched web link goes into the reply input as a card; without an input nothing happens.
    void InsertWebLink(const char* picture, int width, int height, const char* text1, const char* text2) override;
    // Layout 6: the comment whose replies the widget shows; it is shared with the widget that opened the
    // thread, which reads "delete" on it afterwards.
    void setThreadComment(std::shared_ptr<vqJson> record) { m_threadComment = std::move(record); }
    float GetBasePanelHeight() const { return m_fBasePanelHeight; }

    // The count text of an action button.
    static std::string formatCount(int count, int layoutType);
    // "%d-%d-%d %d:%d" as the time of day (today), month and day (this year) or the full date.
    static std::string formatTime(const char* text, std::time_t now);
    // The shown text of a comment: a leading "@name:" reference cut off up to its first ":", no newlines.
    static std::string shownText(const std::string& comment);

    const std::vector<int>& GetBarBits() const { return m_barBits; }
    const std::vector<int>& GetMoreBits() const { return m_moreBits; }
    CLCBase* GetActionBar() const { return m_pBar; }
    CLCBase* GetActionCell(int bit) const;
    CLCLayout* GetList() const { return m_pList; }
    CLCBase* GetInputPanel() const { return m_pInputPanel; }
    CLCBase* GetLikedBar() const { return m_pLikedBar; }
    CLCEdit* GetInput() const { return m_pInput; }
    bool IsInputShown() const;
    // The cell showing the comment; null when none.
    CLCBase* GetCommentCell(int id) const;
    CPrizeInfo* GetPrizeInfo() const { return m_pPrizeInfo; }
    int GetShownCount() const { return m_nShown; }

    // vqCommentManager.
    void onCommentEvent(int kind, int code, intptr_t value, int extra) override;
    int getPageSize() override;
    int getShownCount(int pageKey) override;
    std::string getTweetId() override { return tweetId; }
    int getAuthorId() override { return authorId; }
    int getAppId() override { return appId; }
    int getAscending() override;
    int getCalValue(bool forSending) override;
    int getFilter() override { return filter ? 1 : 0; }
    bool canComment() override { return commentAllowed; }
    bool canReplyOwn() override { return replyOwnAllowed; }
    bool canManageComments() override { return managesComments; }
    bool canDeleteOwn() override { return deleteOwnAllowed; }
    bool canUnlike() override { return unlikeAllowed; }
    bool isThumbSorted() override { return thumbSorted; }
    int getStartPage() override { return startPage; }
    bool isFoldable() override { return foldable; }
    int getMinLength() override { return minLength; }
    int getMaxLength() override { return maxLength; }
    std::string getActionUrl(int kind) override;
    bool showsWaitingBox() override { return waitingBox; }
    vqCommentDelegate* getDelegate() override { return m_pDelegate; }
    std::string getReplyTemplate() override;
    int getContextUserId() override { return contextUserId; }
    int getContextId() override { return contextId; }
    int getContextSubId() override { return contextSubId; }
    std::string getContextContent() override { return contextContent; }

    // Settings (read by the service client through the manager).
    int layoutType = 0;
    int featureMask = 0;
    int appId = 0;
    std::string tweetId;
    int authorId = 0;
    float width = 0;
    // Inner margins of the comments, the likers' row and the input, and the bar's distance from the right.
    float leftMargin = 0;
    float rightMargin = 0;
    bool waitingBox = false;
    bool loadViaOwnerList = true;
    bool showLikedUsers = true;
    bool foldable = false;
    bool folded = true;
    int pageSize = 10;
    int ascending = 0;
    int calValue = 0;
    bool filter = true;
    bool commentAllowed = true;
    bool replyOwnAllowed = true;
    bool managesComments = false;
    bool deleteOwnAllowed = true;
    bool unlikeAllowed = true;
    bool thumbSorted = true;
    int startPage = 1;
    bool showCounts = true;
    int minLength = 4;
    int maxLength = 200;
    int shareKind = -1;
    std::string shareLink;
    std::string shareTitle;
    std::string shareText;
    std::string shareImage;
    std::string rewardTitle;
    std::string publishTime;
    int touchPriority = -120;
    // The bottom limit of what shows of the owner's screen; 0: the window's height.
    float visibleHeight = 0;
    int contextId = 0;
    int contextSubId = 0;
    int contextUserId = 0;
    std::string contextContent;
    std::map<int, std::string> actionUrls;

    // Handlers (UI thread).
    bool onActionClicked(int id, void* data1, void* data2, void* userData);
    bool onInputEvent(int id, void* data1, void* data2, void* userData);
    bool onSendClicked(int id, void* data1, void* data2, void* userData);
    bool onReplyClicked(int id, void* data1, void* data2, void* userData);
    bool onDeleteClicked(int id, void* data1, void* data2, void* userData);
    bool onCommentThumbClicked(int id, void* data1, void* data2, void* userData);
    bool onLoadMoreClicked(int id, void* data1, void* data2, void* userData);
    bool onOwnerListEvent(int id, void* data1, void* data2, void* userData);
    bool onNamesEvent(int id, void* data1, void* data2, void* userData);
    void onUserTouched(cocos2d::CCNode* node, int phase);
    void onCommentLineTouched(cocos2d::CCNode* node, int phase);
    void onInlineFieldTouched(cocos2d::CCNode* node, int phase);
    void onDeleteAnswered(int eventId, int buttonId, void* box, void* sender);
    void onRewardChanged();
    void onMoreChosen(int index, void* userValue);
    void runMoreChoice(float dt);
    void onCountLabelTouched(cocos2d::CCNode* node, int phase);
    void onBanAnswered(int eventId, int buttonId, void* box, void* sender);
    void onBanReply(int status, vqHttpResponse* response, void* userData);
    void askBan(float dt);

private:
    vqComment() = default;

    int panelGroup() const { return layoutType == kCompact ? 1 : 2; }
    float innerWidth() const { return std::max(0.0f, width - leftMargin - rightMargin); }
    bool inOwnerList() const { return m_pOwnerList && layoutType != kCompact && loadViaOwnerList; }
    CLCBase* panel(int role) const;
    void distributeBits();
    void findPanels();
    // Action bar.
    void buildActionBar();
    void buildInlineField(float buttonsLeft);
    void setActionCount(int bit, int count);
    void setActionState(int bit, bool on);
    void runAction(int bit);
    void prepareReward();
    void runShare();
    void openMoreMenu();
    void runReport();
    void runLike();
    // List.
    void buildList();
    void fillList(int received);
    void fillCompactList(int received);
    void addReplyPreviews(int commentId);
    CLCBase* buildCell(vqJson* record, bool isReply);
    CLCBase* buildLine(vqJson* record, bool compact);
    CLCShowIDList* placeNameList(CLCBase* owner, int priority);
    void fitNameList(CLCShowIDList* names);
    void addCell(CLCBase* cell, int order);
    void removeCommentCell(int id);
    void clearList();
    void showEmptyPlaceholder();
    void addTotalHeader();
    void setTotalText(int count);
    void refreshLikeDisplay(CLCBase* cell);
    void refreshLikedUsers();
    void onCommentAdded(vqJson* record);
    void onCommentDeleted(int id);
    void askRootPage();
    void relayout();
    void toggleScroll();
    // Input.
    void showInput(bool forContent);
    void growInput();
    void keepInputVisible();
    void hideInput();
    void buildInput();
    void fitInputToInnerWidth();
    void setInputHint(const char* key, const std::string& suffix);
    void resetReplyTemplate();
    void replyTo(vqJson* record);
    void sendTyped();
    std::string nameOf(int userId);
    // Thread screen and its return.
    void enterAgain();
    void openThread(vqJson* record, int mode);
    void fillThread(int received);
    void refreshFromThread();
    void reloadAll();
    void startBan(int userId);
    void closeScreen();

    vqCommentDelegate* m_pDelegate = nullptr;
    cocos2d::CCObject* m_pOwnController = nullptr;
    CLCLayout* m_pList = nullptr;
    CLCBase* m_pBar = nullptr;
    CLCBase* m_pInputPanel = nullptr;
    CLCBase* m_pLoadMore = nullptr;
    CLCBase* m_pLikedBar = nullptr;
    CLCEdit* m_pInput = nullptr;
    CLCBase* m_pInlineField = nullptr;
    CLCBase* m_pTotalHeader = nullptr;
    CLCBase* m_pEmpty = nullptr;
    CListView* m_pOwnerList = nullptr;
    std::map<int, CLCBase*> m_panels;
    float m_fBasePanelHeight = 0;
    std::vector<int> m_barBits;
    std::vector<int> m_moreBits;
    std::map<int, CLCBase*> m_actionCells;
    int m_nShown = 0;
    int m_nPendingAction = -1;
    std::unique_ptr<vqReportBox> m_pReportBox;
    bool m_bEntered = false;
    std::string m_strTyped;
    vqJson m_replyTemplate;
    CPrizeInfo* m_pPrizeInfo = nullptr;
    bool m_bLiked = false;
    int m_nNextNewOrder = 99999;
    std::map<int, CLCBase*> m_cells;
    int m_nDeleting = 0;
    float m_fLineHeight = 0;
    bool m_bScrollToTop = true;
    cocos2d::CCPoint m_savedOffset;
    float m_fInputGrowth = 0;
    int m_nMenuChoice = -1;
    bool m_bSending = false;
    bool m_bRewardPrepared = false;
    std::shared_ptr<vqJson> m_threadComment;
    std::unique_ptr<vqJson> m_pendingReply;
    int m_nBanUser = 0;
    // Cells keep their comment by id; the records shown are copies, as the cache may drop its own.
    std::map<int, std::unique_ptr<vqJson>> m_records;
};

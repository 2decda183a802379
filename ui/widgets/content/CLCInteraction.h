#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCObject;
}
class CLCInteractionComment;
class CRichEdit;

// The row of actions under a post, a work or a resource: when and by whom, comments, likes, favourites,
// views, uses, score, delete, set-up, award, share and recommend, each with its counter. The control
// never talks to a server: taps go to the screen, which does the request and updates the control
// through its setters or rebuilds it.
class CLCInteraction : public CLCBase {
public:
    enum Event {
        kEventPanelClosed = 2000,
        kEventStarsChosen = 2001,
        kEventScoreTapped = 2002,
        kEventLikeTapped = 2003,
        kEventEditorPrefilled = 2004,
        kEventSend = 2005,
        kEventOtherComments = 2006,
        kEventPanelOpened = 2007,
        kEventDeleteTapped = 2008,
        kEventSetupTapped = 2009,
        kEventFavouriteTapped = 2010,
        kEventViewTapped = 2011,
        kEventUseTapped = 2012,
        kEventAwardTapped = 2013,
        kEventDeleteComment = 2014,
        kEventShareTapped = 2015,
        kEventRecommend = 2016,
        kEventCancelRecommend = 2017,
    };
    // The actions in the order they are made; placed from the right in kPlacingOrder.
    enum Action { kTime, kComment, kLike, kFavourite, kView, kUse, kScore, kDelete, kSetup, kAward, kShare,
                  kRecommend, kActionCount };

    // Comment lengths in characters.
    static constexpr int kMinCommentChars = 4;
    static constexpr int kMaxCommentChars = 256;

    CREATE_FUNC(CLCInteraction);
    CLCInteraction();
    ~CLCInteraction() override;

    // The two halves make the 64-bit time; a counter below 0 hides its action.
    virtual bool InitInteraction(int timeLow, int timeHigh, int commentCount, bool panelOpen, int likeCount,
                                 int scoreSum, int scoreCount, int favouriteCount, int viewCount, int useCount,
                                 bool canRate, bool pagedComments, bool showAward, bool showShare,
                                 int recommendMode, bool canRecommend, bool recommended, float width);
    bool BuildContent() override;
    void Clear() override;

    // Opening goes back to the first comment page (2007), closing reports 2000; the screen rebuilds.
    void SetExpanded(bool open);
    void SetScore(int sum, int count);
    // A rating of `stars` adds twice as many points.
    void AddScore(int stars);
    void AddLike();
    // A change of the viewer's favourite moves the count by one; setting the state it has does nothing.
    void SetFavourite(bool on);
    // "@key" texts are looked up; null gives the empty word.
    void SetLikeText(const char* text);
    void UseArtShowSetupText();
    // Places the action labels again after a text change, as the build does; the recommend mark follows
    // the recommend state as it is now.
    void Relayout();

    std::string GetScoreText() const;
    std::string GetLikeText() const;
    std::string GetFavouriteText() const;
    std::string GetViewText() const;
    std::string GetUseText() const;
    std::string GetAwardText() const;
    std::string GetCommentText() const;

    void OnActionTouch(cocos2d::CCNode* node, int phase);
    void OnMenuChosen(cocos2d::CCObject* sender, int type);
    // The comments of the current page, in order (retained).
    void AddComment(CLCInteractionComment* comment);
    void RemoveAllComments();
    const std::vector<CLCInteractionComment*>& GetComments() const { return comments; }
    CRichEdit* GetCommentEditor() const { return commentEditor; }
    // Checks the editor's text and reports 2005 with it, or shows why it cannot be sent.
    void OnSendTapped();
    void OnSendButton(cocos2d::CCObject* sender, int type);
    bool OnEditorEvent(int id, void* p1, void* p2, void* userData);
    void OnReplyTapped(cocos2d::CCNode* node, int phase);
    void OnCommentPageSelected(cocos2d::CCNode* label, int phase);
    void OnOtherCommentsTapped(cocos2d::CCNode* node, int phase);
    void OnCommentAvatarTapped(cocos2d::CCNode* node, int phase);
    bool OnCommentMenuChosen(int id, void* p1, void* p2, void* userData);
    void OnNameFetched(int status, cocos2d::CCObject* userData);

    // The action's label while built, else null.
    cocos2d::CCLabelTTF* GetActionLabel(Action action) const { return labels[action]; }

    bool showActionRow = true;
    bool canComment = true;
    bool canReply = true;
    float fontSize = 35;
    bool canDeletePost = false;
    bool canSetUp = false;
    bool canManageComments = false;
    int authorId = 0;
    int64_t time = 0;
    int commentCount = -1;
    bool panelOpen = false;
    int likeCount = -1;
    int scoreSum = -1;
    int scoreCount = 0;
    int favouriteCount = -1;
    bool favourited = false;
    int viewCount = -1;
    int useCount = -1;
    bool canRate = false;
    bool pagedComments = false;
    bool showRaterCount = true;
    bool showAward = false;
    bool showShare = false;
    int commentsPerPage = 10;
    int commentPageCount = 0;
    int currentCommentPage = 0;
    bool canRecommend = false;
    bool recommended = false;
    int recommendMode = 0;
    bool interactive = true;
    int chosenStars = 0;
    float actionSpacing = 0;
    // The editor's text kept across a rebuild.
    std::string unsentComment;
    int replyToUser = 0;
    std::string replyPrefix;

private:
    enum class Recommend { None, Menu, Mark, Plain };
    Recommend RecommendState() const;
    std::string TimeText();
    cocos2d::CCLabelTTF* MakeLabel(const std::string& text, float size, const cocos2d::ccColor3B& colour);
    void MakeActionLabels(cocos2d::CCNode* row);
    void ShowRecommendMark(cocos2d::CCNode* row);
    void PlaceActions(float spacing);
    // Shows the time text cut with ".." to the room left of the actions.
    void FitTimeLabel(float room);
    void UpdateLabel(Action action, const std::string& text);
    void ShowStarMenu();
    void ShowRecommendedMenu();
    // The comment panel below y (top-down); answers the y below it.
    float BuildPanel(cocos2d::CCNode* layer, float y, bool* ok);
    float BuildInput(cocos2d::CCNode* panel, float y);
    cocos2d::CCNode* MakeCommentRow(CLCInteractionComment* comment, bool last, bool* ok);
    float BuildMoreComments(cocos2d::CCNode* panel, float y);
    CLCInteractionComment* CommentOfAvatar(cocos2d::CCNode* node) const;
    void ForgetCommentMenu();
    bool IsOwnComment(const CLCInteractionComment* comment) const;
    // Moves every child of parent up by dy.
    static void MoveNodes(cocos2d::CCNode* parent, float dy);

    cocos2d::CCLabelTTF* labels[kActionCount] = {};
    std::string likeWord;
    std::string setupWord;
    std::string deleteWord;
    std::string viewWord;
    std::string useWord;
    std::string awardWord;
    std::string shareWord;
    std::string timeText;  // whole, as the time label shows it when there is room
    float rowHeight = 0;
    float actionRowY = 0;  // where the action row's labels sit once built
    std::vector<CLCInteractionComment*> comments;
    CRichEdit* commentEditor = nullptr;
    std::vector<std::pair<cocos2d::CCNode*, CLCInteractionComment*>> avatars;
    // The comment an open comment menu is about (retained while the menu may still answer).
    CLCInteractionComment* menuComment = nullptr;
    cocos2d::CCNode* commentMenu = nullptr;  // retained while open
};

#pragma once

#include "app/public/vqSessionDataServices.h"
#include "features/contacts/requests/vqFriendNewFriendListScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/vqRowSwipe.h"

class CLCBase;
class vqHttpResponse;

// One friend request held by a row of the list.
class vqFriendRequestRow : public cocos2d::CCObject {
public:
    static vqFriendRequestRow* create(const vqFriendRequest& request);
    vqFriendRequest request;
};

// The rows of the friend requests screen: one per request that is not deleted, newest first. A row
// swiped to the left uncovers its delete button, and a touch anywhere while a row lies open only closes
// it; a tap opens the other user's page; the add button accepts an open request to the user.
class vqFriendNewFriendListScene::vqFriendNewFriendListView : public CListView {
public:
    static vqFriendNewFriendListView* create();
    ~vqFriendNewFriendListView() override;
    // The row's parts: the sliding front panel and the delete panel behind it.
    static constexpr const char* kFront = "button_new_friends";
    static constexpr const char* kFrontVariant = "button_new_friends_0";  // never shown
    static constexpr const char* kDelete = "delete";
    virtual bool initWithScene(cocos2d::CCPoint position, cocos2d::CCSize size,
                               vqFriendNewFriendListScene* owner);

    // Rebuilds the rows from the requests held, newest first, and scrolls to the top.
    void ReloadRequests();
    void SetupRequestRow(CLCBase* row, const vqFriendRequest& request);
    // Refreshes the rows of that request with the request as it is held now.
    void RefreshRequestRow(int askId);

    bool NotifyOwnerTouch(cocos2d::CCNode* node, cocos2d::CCTouch* touch, int phase) override;
    // Every row action comes from the touches: the plain row tap does nothing more.
    bool NotifyOwnerTap(cocos2d::CCNode*) override { return true; }

    bool OnAddButtonEvent(int id, void* sender, void*, void* userData);
    bool OnDeleteButtonEvent(int id, void* sender, void*, void* userData);
    void OnDeleteConfirmed(int eventId, int buttonId, void*, void*);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    void OnAcceptReply(int status, vqHttpResponse* response, void* userData);

    // What tests read: the request whose row lies open, 0 when none.
    int GetOpenRequest() const { return m_nOpenAskId; }
    // The row of that request; null when it is not loaded.
    CLCBase* RowOf(int askId);

private:
    vqFriendNewFriendListView() = default;
    static CLCBase* PanelOf(CLCBase* row);
    static int RequestOf(CLCBase* row);
    void Slide(CLCBase* row, float x, bool animated);
    void CloseOpenRow();
    void OnTouchBegan(CLCBase* row, cocos2d::CCPoint at);
    void OnTouchEnded(CLCBase* row, cocos2d::CCPoint at);
    void OpenPersonPage(int askId);
    void Accept(const vqFriendRequest& request);
    static bool FindRequest(int askId, vqFriendRequest* out);

    vqFriendNewFriendListScene* m_pOwner = nullptr;
    vqRowSwipe m_swipe{0, 0};
    cocos2d::CCPoint m_touchStart;
    int m_nOpenAskId = 0;
    // The row the current touch closed: its uncovered delete button may be what the touch pressed.
    int m_nClosedAskId = 0;
    int m_nTouchedAskId = 0;
    bool m_bClosingTouch = false;
    bool m_bDeletePressed = false;
    int m_nDeleting = 0;
    bool m_bBusy = false;
};

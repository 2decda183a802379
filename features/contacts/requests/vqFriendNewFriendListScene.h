#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

namespace cocos2d {
class CCScene;
}

// The friend requests of the signed-in user, those sent to him and those he sent, newest first: the
// other user's avatar and name, the message and the state; an open request to the user can be accepted,
// any row swiped open to delete it, a tap opens the other user's page. Every entry reads the requests
// again and empties the friend notices of the contact list.
class vqFriendNewFriendListScene : public CEasyScene, public vqListViewCellDelegate {
public:
    class vqFriendNewFriendListView;

    static constexpr const char* kLayout = "ui/FriendList/addfriends.json";
    static constexpr int kCellKind = 5;
    // Messages longer than this many bytes are cut and end in "...".
    static constexpr size_t kMaxMessageBytes = 50;

    static vqFriendNewFriendListScene* create();
    // A new scene holding a new screen; null on failure.
    static cocos2d::CCScene* scene();
    ~vqFriendNewFriendListScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // Answer of the request read, after a success or a failure alike.
    void OnRequestsRead(int result, int);
    void OnAddFriendClicked(cocos2d::CCObject* sender, int type);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);
    // Keeps the list's offset for the return to this screen.
    void SaveScrollOffset();

    // Cell delegate.
    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;
    float MeasureCell(vqListViewCellNodeData* data, cocos2d::CCNode* node) override;

    // What tests read: null when the layout has no list space.
    vqFriendNewFriendListView* GetList() const { return m_pList; }

private:
    vqFriendNewFriendListScene() = default;
    void SetUpList();

    cocos2d::ui::Widget* m_pRowTemplate = nullptr;  // retained, out of the layout
    vqFriendNewFriendListView* m_pList = nullptr;
    cocos2d::CCPoint m_savedOffset{-1, -1};
};

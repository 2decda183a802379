#pragma once

#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqFriendListBaseScene.h"

#include <memory>

// The contact list, root screen of the home page's contacts tab: the search entry, the new-friends entry,
// the organisation, groups, classes and labels entries, the customer-service friends, the star friends and
// every friend under its initial letter, with the letter index bar and the home tab bar.
class vqFriendListScene : public vqFriendListBaseScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/mail.json";
    static constexpr int kContactsTab = 2;

    // A new scene holding a new screen as its child and user data; null when the screen cannot be made.
    static cocos2d::CCScene* scene();
    static vqFriendListScene* create();
    // The contact list of the running program; null before the tab was first shown.
    static vqFriendListScene* Current();
    ~vqFriendListScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // App 1009: the chat of a group the user is in (null returned), or the join-group screen of another
    // group (null while that screen is not built, after telling the user).
    cocos2d::CCScene* OpenGroup(int groupId, int memberCount, int groupType, int openMode);
    // Copies the friend notices and updates the new-friends entry; always true.
    bool RefreshNewFriends();
    // The list is rebuilt at the next entry.
    void SetReloadOnEnter() { m_bReloadOnEnter = true; }

    int NewFriendsKind() const override;
    void OnFriendClicked(vqFriendObject* row) override;

    // The join-group record last handed out by OpenGroup.
    const vqAddGroupParam* PendingJoinRequest() const { return m_pJoinRequest.get(); }
    int NewFriendsMode() const { return m_nNewFriendsMode; }

private:
    void SetUpTabBar();
    void FirstEnter();
    void UpdateNewFriendsEntry();
    void OnAddFriendClicked(cocos2d::CCObject* sender, int type);
    bool OnTabClicked(int id, void* p1, void* p2, void* userData);
    void OnFriendListRead(int result, int userData);
    void OnZoneListChanged(int id, void* p1, void* p2, void* userData);

    int m_nNewFriendsMode = 1;
    bool m_bReloadOnEnter = false;
    // Users whose accepted-request notice made a friend-list read; they are not read for again.
    std::vector<int> m_readFor;
    std::unique_ptr<vqAddGroupParam> m_pJoinRequest;
};

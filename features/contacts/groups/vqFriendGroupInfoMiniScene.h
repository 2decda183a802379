#pragma once

#include "app/public/vqContactsServices.h"
#include "features/contacts/groups/vqGroupPasswordPanel.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class vqGroupJoiner;

// The card of a group found on the server that the user is not in: its logo, name, number and
// introduction, and a join (with the join password where the group asks for one) that ends in the group's
// chat in place of the card. Made while "PopScene" is set, the screen below the card gives way too.
class vqFriendGroupInfoMiniScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/group_of_head.json";

    static vqFriendGroupInfoMiniScene* create();
    // A card of its own copy of the record, in a new scene for the caller to push; null when it cannot be
    // made.
    static cocos2d::CCScene* SceneFor(const vqGroupSearchRecord& group);

    bool init() override;
    void onEnter() override;
    // Leaves as the return button does.
    void keyBackClicked() override;

    bool IsPasswordPanelShown() const { return m_passwordPanel.IsShown(); }

private:
    vqFriendGroupInfoMiniScene() = default;
    ~vqFriendGroupInfoMiniScene() override;

    void ShowGroup();
    bool onJoinClicked(int id, void* p1, void* p2, void* userData);
    bool onPasswordPanelButton(int id, void* p1, void* p2, void* userData);
    bool OnReturnClicked(int id, void* p1, void* p2, void* userData);
    void OnJoinEnded(bool chatOpened);

    vqGroupSearchRecord m_group;
    bool m_bHasGroup = false;
    int m_nJoiningZoneId = 0;
    bool m_bExtraPop = false;
    vqGroupPasswordPanel m_passwordPanel;
    vqGroupJoiner* m_pJoiner = nullptr;
};

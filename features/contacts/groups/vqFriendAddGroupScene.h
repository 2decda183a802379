#pragma once

#include "features/contacts/groups/vqGroupPasswordPanel.h"
#include "features/contacts/vqContactScreens.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class vqGroupJoiner;
class vqHttpResponse;

// The join-group screen: a zone the user is not in, shown by its name (or its first members' names), its
// member count and logo, with a join button. Chat groups and profession spaces join here (with the join
// password where the group asks for one), ending in the group's chat; a class sends a teacher elsewhere and
// refuses a pupil, as every other zone does.
class vqFriendAddGroupScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/code_0.json";
    static constexpr int kOpenModePassword = 8;
    static constexpr int kMaxPassword = vqGroupPasswordPanel::kMaxPassword;
    // At most this many first members are kept for the name and the logo mosaic.
    static constexpr int kMaxMemberIds = 9;
    // A nameless group is shown by this many member names.
    static constexpr int kNamedMembers = 5;

    static vqFriendAddGroupScene* create();
    // The screen for the request in a scene of its own (the screen keeps a copy); null when it cannot be
    // made.
    static cocos2d::CCScene* SceneFor(const vqAddGroupParam& request);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const std::string& GetShownName() const { return m_strName; }
    const std::vector<int>& GetMemberIds() const { return m_memberIds; }
    int GetMemberCount() const { return m_request.memberCount; }
    bool IsPasswordPanelShown() const { return m_passwordPanel.IsShown(); }

private:
    vqFriendAddGroupScene() = default;
    ~vqFriendAddGroupScene() override;

    bool OnReturnClicked(int id, void* p1, void* p2, void* userData);
    bool OnJoinClicked(int id, void* p1, void* p2, void* userData);
    bool OnPasswordButton(int id, void* p1, void* p2, void* userData);
    void OnNoGroupAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnZoneInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnMembersReply(int status, vqHttpResponse* response, void* userData);

    void ShowKind();
    void ShowZone();
    bool Joinable() const;
    void Leave();

    vqAddGroupParam m_request;
    bool m_bHasRequest = false;
    std::string m_strName;
    std::vector<std::string> m_memberNames;
    std::vector<int> m_memberIds;
    vqGroupPasswordPanel m_passwordPanel;
    vqGroupJoiner* m_pJoiner = nullptr;
};

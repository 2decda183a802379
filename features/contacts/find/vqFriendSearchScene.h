#pragma once

#include "features/contacts/find/CSearchUserInfo.h"
#include "features/contacts/groups/vqGroupPasswordPanel.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
namespace ui {
class Widget;
}
}  // namespace cocos2d
class CLCBase;
class CLCEdit;
class vqFriendRequestPopup;
class vqFriendSearchUserListView;
class vqGroupJoiner;
class vqHttpResponse;

// Finding users and chat groups on the platform by a word: groups are asked first, then users, and both
// are listed in an overview (three of each with a more row), or every user or every group found. A user
// found gets a friend request with a short message, a group is joined (with its join password where it
// asks for one), ending in the group's chat in place of this screen.
class vqFriendSearchScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/addfriendssearch.json";
    enum State { kOverview = 0, kAllUsers = 1, kAllGroups = 2 };
    static constexpr int kPageSize = 30;
    static constexpr size_t kMaxSearchBytes = 64;
    static constexpr int kMaxSearchCharacters = 16;

    static vqFriendSearchScene* create();
    // A new scene holding a new screen; null on failure.
    static cocos2d::CCScene* scene();

    bool init() override;
    void keyBackClicked() override;

    // The search box's text, trimmed at both ends and cut to 64 bytes, searched; nothing for spaces only.
    bool OnSearchClicked(int id, void* p1, void* p2, void* userData);
    // The row template of that name; null when the layout has none.
    cocos2d::ui::Widget* TemplateOf(const std::string& name) const;
    // The add tap of a row: the request pop-up for a user, the join (or its password panel) for a group.
    void AddUser(int userId);
    void AddGroup(int zoneId);
    const CSearchGroupInfo* FindGroup(int zoneId) const;

    int GetState() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    const std::vector<CSearchUserInfo>& GetUsers() const { return m_users; }
    const std::vector<CSearchGroupInfo>& GetGroups() const { return m_groups; }
    const std::string& GetSearchText() const { return m_strSearch; }
    vqFriendSearchUserListView* GetList() const { return m_pList; }
    CLCEdit* GetSearchBox() const { return m_pSearch; }
    bool IsNoResultShown() const;
    bool IsPasswordPanelShown() const { return m_passwordPanel.IsShown(); }
    vqFriendRequestPopup* GetRequestPopup() const { return m_pRequestPopup; }

private:
    vqFriendSearchScene() = default;
    ~vqFriendSearchScene() override;
    bool TakeTemplates(cocos2d::ui::Widget* space);
    bool SetUpSearchPanel();
    void SetUpList(cocos2d::ui::Widget* space);
    void SetUpTopMenu();
    void RequestGroups();
    void RequestUsers(int serial);
    void OnGroupsReply(int status, vqHttpResponse* response, void* userData);
    void OnUsersReply(int status, vqHttpResponse* response, void* userData);
    bool OnShowNext(int id, void* p1, void* p2, void* userData);
    bool OnEditEvent(int id, void* p1, void* p2, void* userData);
    bool OnPasswordButton(int id, void* p1, void* p2, void* userData);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);
    void ClearResults();
    void ShowResults(size_t firstNewUser);

    int m_nState = kOverview;
    int m_nPagesReceived = 0;
    std::string m_strSearch;
    // Every search counts up; a reply of an earlier one is dropped.
    int m_nSearchSerial = 0;
    bool m_bPageAsked = false;
    int m_nPendingZone = 0;
    std::vector<CSearchUserInfo> m_users;
    std::vector<CSearchGroupInfo> m_groups;
    std::map<std::string, cocos2d::ui::Widget*> m_templates;  // retained, out of the layout
    CLCEdit* m_pSearch = nullptr;
    CLCBase* m_pNoResult = nullptr;
    vqFriendSearchUserListView* m_pList = nullptr;
    vqFriendRequestPopup* m_pRequestPopup = nullptr;
    vqGroupPasswordPanel m_passwordPanel;
    vqGroupJoiner* m_pJoiner = nullptr;
};

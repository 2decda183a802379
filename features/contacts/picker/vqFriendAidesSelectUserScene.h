#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "app/public/vqSpaceCodeDialog.h"
#include "engine/core/ui/CheckBox.h"
#include "features/contacts/picker/vqSelectPanelItem.h"
#include "features/contacts/picker/vqSelectRowPages.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <utility>
#include <vector>

class CLCBase;
class CListView;
class vqSpaceCodeDialog;
class vqTextEntry;
class vqZoneChangeRequest;
struct vqPickerRequest;
namespace cocos2d::ui {
class CheckBox;
class Widget;
}  // namespace cocos2d::ui

// The picker of the group pages and the group send: friends and groups in two tabs, a group opened to
// choose among its members, rows a page at a time and a box that chooses every listed user. Its confirm
// makes a new group after the SMS code, adds the users to a zone, or hands them to the group send.
class vqFriendAidesSelectUserScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/member_haoyou.json";
    enum Tab { kFriends = 0, kGroups = 1 };
    // The opener's kinds: the group send, a label list, a new group; a zone id (above 10) adds to that zone.
    enum Kind { kGroupSend = 0, kAfterLabel = 1, kNewGroup = 2, kAddToZone = 6 };
    static constexpr int kZoneKindsFrom = 11;

    static vqFriendAidesSelectUserScene* create();
    // The opener is asked for its kind and for its request (index 0) at the first entry. Null when the
    // screen cannot be made.
    static cocos2d::CCScene* SceneFor(CEasyScene* opener);
    // The same, opened straight in the members of presetZone when it is above 0.
    static cocos2d::CCScene* SceneFor(CEasyScene* opener, int presetZone);
    ~vqFriendAidesSelectUserScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // Opens straight in the members of that zone; back then closes the picker.
    void OpenFixedGroup(int zoneId);
    void SelectTab(int tab);
    void OpenGroup(int zoneId);
    void Search(const std::string& text);
    void ToggleUser(int userId);
    void ToggleSelectAll();
    void NextPage();
    void Back();
    void Confirm();

    int Kind() const { return m_nKind; }
    int ZoneId() const { return m_nZoneId; }
    int OpenedGroup() const { return m_nGroup; }
    CListView* List() const { return m_pList; }
    const std::vector<int>& Chosen() const { return m_chosen; }
    // What the list shows, in order: users and groups by id, headings as 0.
    std::vector<std::pair<int, int>> ShownRows() const;  // (row kind, value)
    bool HasMore() const { return m_pages.HasMore(); }
    std::string ConfirmTitle() const;
    vqSpaceCodeDialog* CodeDialog() const;

private:
    vqFriendAidesSelectUserScene() = default;
    bool KeepTemplates();
    void SetUpTabs();
    void FirstEnter();
    bool MakeList();
    void ShiftForTabs(bool hidden);
    void Rebuild(bool reset);
    void FillFriends(bool firstPage);
    void FillGroups();
    void FillMembers();
    void ShowPage(std::vector<vqSelectRowPages::Row> rows, bool reset);
    std::vector<int> ListedUsers() const;
    bool IsExisting(int userId) const;
    bool IsChosen(int userId) const;
    void RefreshRows();
    void SetConfirmTitle(const char* noneKey);
    void SetHint(const char* key);
    void ClearSearchAndSelectAll();
    void OpenCodeDialog();
    void OnCode(const std::string& code);
    void OnEmptyGroupAnswered(int eventId, int buttonId, void* box, void* sender);
    void Tell(const char* msgKey);
    void Complete(int zoneId);
    void OnMembersRead(int result);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    // A box has toggled itself by then, so the state set here is what stays shown.
    void OnTabToggled(cocos2d::CCObject* sender, cocos2d::ui::CheckBoxEventType type);
    void OnSelectAllToggled(cocos2d::CCObject* sender, cocos2d::ui::CheckBoxEventType type);
    void OnBackTouched(cocos2d::CCObject* sender, int type);
    void OnConfirmTouched(cocos2d::CCObject* sender, int type);

    CEasyScene* m_pOpener = nullptr;  // below the picker on the scene stack
    vqPickerRequest* m_pRequest = nullptr;
    int m_nKind = 0;
    int m_nZoneId = 0;
    int m_nTab = kFriends;
    int m_nGroup = 0;
    bool m_bFixedGroup = false;
    bool m_bSelectAll = false;
    bool m_bTabsHidden = false;
    std::string m_strSearch;
    std::vector<int> m_chosen;
    std::vector<int> m_existing;
    vqSelectRowPages m_pages;
    vqSelectPanelTemplates m_templates;
    std::vector<std::pair<CLCBase*, vqSelectRowPages::Row>> m_rows;
    CListView* m_pList = nullptr;
    std::vector<cocos2d::ui::CheckBox*> m_tabs;
    cocos2d::ui::CheckBox* m_pSelectAll = nullptr;
    vqTextEntry* m_pSearch = nullptr;          // retained
    vqZoneChangeRequest* m_pChange = nullptr;  // retained
    vqCodeDialogHolder m_dialog;
    vqMembersWhenRead m_membersRead;
};

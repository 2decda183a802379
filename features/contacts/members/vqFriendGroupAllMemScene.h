#pragma once

#include "engine/core/ui/CheckBox.h"
#include "features/contacts/members/vqMemberPages.h"
#include "features/contacts/picker/vqPickerRequest.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CGroupInfo;
class CListView;
class vqTextEntry;
namespace cocos2d::ui {
class CheckBox;
class Label;
}  // namespace cocos2d::ui

// All members of a zone: role tabs for class and school zones, a search, letter headings for long lists,
// rows a page at a time. A tap opens the member's person page (view mode) or the card-name editor for
// that member (card-name mode); chat groups offer an add button that opens the group member picker.
class vqFriendGroupAllMemScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/groupmember.json";
    enum Tab { kAll = 0, kTeacher = 1, kStudent = 2, kParent = 3 };

    static vqFriendGroupAllMemScene* create();
    // zoneArg: the zone id for view mode, minus the zone id for card-name mode; null when it cannot be made.
    static cocos2d::CCScene* SceneFor(int zoneArg);
    ~vqFriendGroupAllMemScene() override;

    bool init() override;
    void onEnter() override;
    // Leaves as the back button does.
    void keyBackClicked() override;
    // The picker it opens adds users to the zone of that id.
    int GetPickerKind() override { return m_nZoneId; }
    vqPickerRequest* GetPickerRequest(int index) override;

    bool IsCardNameMode() const { return m_bCardNames; }
    int ZoneId() const { return m_nZoneId; }
    CListView* List() const { return m_pList; }
    // The user ids of the rows shown, headings as 0, in order.
    std::vector<int> ShownRows() const;
    std::string EmptyText() const;
    bool HasMore() const { return m_pages.HasMore(); }
    void selectTab(int tab);
    void onSearchChanged(const std::string& text);
    void NextPage();
    // A row tap: the person page or the card-name editor of that member.
    void OpenMember(int userId);

private:
    vqFriendGroupAllMemScene() = default;
    void FirstEnter();
    bool MakeList();
    void SetUpTabs(bool shown);
    void fillList();
    cocos2d::CCNode* MakeRow(const vqMemberPages::Row& row);
    void ShowEmptyText(bool pageEmpty);
    CGroupInfo* Zone() const;
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    // A tab's box has toggled itself by then, so the choice made here is what stays shown.
    void onTabClicked(cocos2d::CCObject* sender, cocos2d::ui::CheckBoxEventType type);
    void OnBackTouched(cocos2d::CCObject* sender, int type);
    void onAddClicked(cocos2d::CCObject* sender, int type);
    void OnMembersChanged(int id, void* p1, void* p2, void* userData);

    int m_nZoneArg = 0;
    int m_nZoneId = 0;
    bool m_bCardNames = false;
    int m_nTab = kAll;
    std::string m_strSearch;
    std::string m_strHeadingPicture;
    vqMemberPages m_pages;
    CListView* m_pList = nullptr;
    cocos2d::ui::Label* m_pEmpty = nullptr;
    cocos2d::ui::Widget* m_pHeading = nullptr;
    cocos2d::ui::Widget* m_pLastRow = nullptr;
    cocos2d::ui::Widget* m_pInnerRow = nullptr;
    std::vector<cocos2d::ui::CheckBox*> m_tabs;
    vqTextEntry* m_pSearch = nullptr;  // retained
    std::vector<int> m_picked;
    vqPickerRequest m_request;
};

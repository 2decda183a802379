#pragma once

#include "features/contacts/picker/vqPickerRequest.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
namespace ui {
class Widget;
}
}  // namespace cocos2d
class CFriendLabelInfo;
class CLCBase;
class CLCEdit;
class vqFriendLabelGridView;

// One friend label: its name, a grid of its members with an add cell (the user picker) and a remove cell
// (a delete badge on every member), and a delete button for a label already kept. Changes stay on a
// working copy until saved; leaving with unsaved changes asks first.
class vqFriendLabelInfoScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/labelmember.json";
    static constexpr int kPickerKind = 3;

    static vqFriendLabelInfoScene* create();
    // A page of the label: a kept label (one of the held labels) is edited on a copy, a new one itself.
    // Null when the page cannot be made.
    static cocos2d::CCScene* SceneFor(CFriendLabelInfo* label);
    ~vqFriendLabelInfoScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    int GetPickerKind() override { return kPickerKind; }
    // Index 0: the label's members, chosen from the start; the kind: the picker's choice comes back.
    vqPickerRequest* GetPickerRequest(int index) override;

    void SetMembers(const std::vector<int>& userIds);
    void OnSaveTapped(cocos2d::CCObject* sender, int type);
    void OnBackTapped(cocos2d::CCObject* sender, int type);

    // The templates of the cells by kind (member, add, remove) and of the delete badge.
    cocos2d::ui::Widget* CellTemplate(int kind) const;
    cocos2d::ui::Widget* BadgeTemplate() const { return m_pBadgeTemplate; }

    CFriendLabelInfo* Label() const { return m_pLabel; }
    bool IsChanged() const { return m_bChanged; }
    bool InDeleteMode() const { return m_bDeleteMode; }
    bool IsNewLabel() const { return m_bNewLabel; }
    vqFriendLabelGridView* Grid() const { return m_pGrid; }
    CLCEdit* NameEdit() const { return m_pNameEdit; }
    CLCBase* DeleteButton() const { return m_pDeleteButton; }
    cocos2d::ui::Widget* SaveButton() const { return m_pSaveButton; }

private:
    vqFriendLabelInfoScene() = default;

    void TakeLabel(CFriendLabelInfo* label);
    void BuildPage();
    void MakeGrid();
    void FillGrid();
    void UpdateSaveButton(bool on);
    void RemoveMember(int userId);
    void ShowBadges(bool shown);
    void Save();
    bool OnNameEvent(int id, void* p1, void* p2, void* userData);
    bool OnDeleteEvent(int id, void* p1, void* p2, void* userData);
    bool OnGridEvent(int id, void* p1, void* p2, void* userData);
    void OnDeleteAnswered(int eventId, int buttonId, void* box, void* sender);
    void OnLeaveAnswered(int eventId, int buttonId, void* box, void* sender);

    CFriendLabelInfo* m_pLabel = nullptr;  // retained
    bool m_bChanged = false;
    bool m_bDeleteMode = false;
    bool m_bNewLabel = false;
    CLCEdit* m_pNameEdit = nullptr;
    CLCBase* m_pDeleteButton = nullptr;
    CLCBase* m_pNamePanel = nullptr;
    cocos2d::ui::Widget* m_pSaveButton = nullptr;
    cocos2d::ui::Widget* m_pTopMenu = nullptr;
    cocos2d::ui::Widget* m_pNameWidget = nullptr;
    cocos2d::ui::Widget* m_pMemberPanel = nullptr;  // retained, out of the widget tree
    cocos2d::ui::Widget* m_pMemberTemplate = nullptr;
    cocos2d::ui::Widget* m_pBadgeTemplate = nullptr;
    cocos2d::ui::Widget* m_pAddTemplate = nullptr;
    cocos2d::ui::Widget* m_pRemoveTemplate = nullptr;
    vqFriendLabelGridView* m_pGrid = nullptr;
    vqPickerRequest m_request;
    std::vector<int> m_pickIds;
};

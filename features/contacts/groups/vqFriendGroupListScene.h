#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

namespace cocos2d {
class CCScene;
namespace ui {
class Widget;
}
}  // namespace cocos2d
class vqFriendGroupListView;

// The user's zones from the contacts tab: in group mode the chat groups, in class mode every other zone
// but spaces and the two unlisted forms. A row opens the zone's chat; a teacher starts a new group from the
// top menu. The list follows zone-list reloads and zone renames, also from under another screen.
class vqFriendGroupListScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/FriendList/group.json";
    enum Mode { kGroupMode = 0, kClassMode = 1 };

    static vqFriendGroupListScene* create();
    // The screen of that mode in a scene of its own; null when it cannot be made.
    static cocos2d::CCScene* SceneFor(int mode);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // Rows are as tall as their template, the spacer as the top menu.
    float GetCellHeight(vqListViewCellNodeData* data) override;
    float MeasureCell(vqListViewCellNodeData* data, cocos2d::CCNode*) override { return GetCellHeight(data); }
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    int Mode() const { return m_nMode; }
    cocos2d::ui::Widget* TopMenu() const { return m_pTopMenu; }
    cocos2d::ui::Widget* RowTemplate(bool last) const { return last ? m_pLastRowTemplate : m_pRowTemplate; }
    vqFriendGroupListView* List() const { return m_pList; }
    // Group mode without a group: the empty-state panel.
    void ShowEmptyState(bool empty);
    bool IsRebuildPending() const { return m_bRebuildPending; }

private:
    vqFriendGroupListScene() = default;
    ~vqFriendGroupListScene() override;

    void BuildList();
    void OnGlobalZoneEvent(int eventId, void* p1, void* p2, void* userData);
    void OnReturnTouched(cocos2d::CCObject* sender, int event);
    void OnNewGroupTouched(cocos2d::CCObject* sender, int event);
    void OnRowMembersRead(int result, int zoneId);
    void RenameRow(int zoneId);

    int m_nMode = kGroupMode;
    vqFriendGroupListView* m_pList = nullptr;
    cocos2d::ui::Widget* m_pTopMenu = nullptr;
    cocos2d::ui::Widget* m_pRowTemplate = nullptr;
    cocos2d::ui::Widget* m_pLastRowTemplate = nullptr;
    cocos2d::ui::Widget* m_pEmptyState = nullptr;
    bool m_bRebuildPending = false;
};

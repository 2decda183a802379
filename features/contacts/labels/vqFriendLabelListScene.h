#pragma once

#include "features/contacts/picker/vqPickerRequest.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <vector>

namespace cocos2d {
class CCScene;
namespace ui {
class Widget;
}
}  // namespace cocos2d
class vqFriendLabelListView;

// The user's friend labels, kept on this computer: one row per label with its member count, rebuilt at
// every entry so that a label saved or deleted on its page shows at once. A row opens the label's page;
// the new-label buttons open the user picker, whose choice becomes a new label on a new label page.
class vqFriendLabelListScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/FriendList/label.json";
    static constexpr int kPickerKind = 1;

    static vqFriendLabelListScene* create();
    // Null when the screen cannot be made.
    static cocos2d::CCScene* scene();

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    int GetPickerKind() override { return kPickerKind; }
    // The picker of a new label hands its choice over here.
    vqPickerRequest* GetPickerRequest(int index) override;

    float GetCellHeight(vqListViewCellNodeData* data) override;
    float MeasureCell(vqListViewCellNodeData* data, cocos2d::CCNode*) override { return GetCellHeight(data); }
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    cocos2d::ui::Widget* TopMenu() const { return m_pTopMenu; }
    cocos2d::ui::Widget* RowTemplate() const { return m_pRowTemplate; }
    vqFriendLabelListView* List() const { return m_pList; }
    // Without labels: the empty-state text and the new-label button.
    void ShowEmptyState(bool empty);
    void OpenNewLabelPicker();

private:
    vqFriendLabelListScene() = default;

    void BuildList();
    bool StartNewLabel();
    void OnReturnTouched(cocos2d::CCObject* sender, int event);
    void OnNewLabelTouched(cocos2d::CCObject* sender, int event);

    vqFriendLabelListView* m_pList = nullptr;
    cocos2d::ui::Widget* m_pTopMenu = nullptr;
    cocos2d::ui::Widget* m_pRowTemplate = nullptr;
    cocos2d::ui::Widget* m_pEmptyState = nullptr;
    cocos2d::ui::Widget* m_pNewLabel = nullptr;
    vqPickerRequest m_request;
    std::vector<int> m_chosen;
};

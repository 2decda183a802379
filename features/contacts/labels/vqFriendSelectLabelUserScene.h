#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
namespace ui {
class Widget;
}
}  // namespace cocos2d
class CLCBase;
class CListView;
struct vqLabelPickRecord;

// The friends of one label with a check box each, to take into the user picker's choice: those chosen
// already are checked and locked, members of the picker's zone unchecked and locked. Ticks edit the
// picker's record; "return" and the back key empty it, so the picker adds nobody.
class vqFriendSelectLabelUserScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/selecttagmember.json";

    static vqFriendSelectLabelUserScene* create();
    // The record stays the opener's; it outlives the screen.
    static cocos2d::CCScene* SceneFor(vqLabelPickRecord* record);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // Toggles the row's box unless it is locked; false for a locked or missing row.
    bool OnRowTapped(CLCBase* row);
    const std::vector<std::pair<CLCBase*, int>>& Rows() const { return m_rows; }
    std::string Title() const;

private:
    vqFriendSelectLabelUserScene() = default;

    void Fill();
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void OnCancelTouched(cocos2d::CCObject* sender, int type);
    void OnConfirmTouched(cocos2d::CCObject* sender, int type);

    vqLabelPickRecord* m_pRecord = nullptr;
    CListView* m_pList = nullptr;
    cocos2d::ui::Widget* m_pTopMenu = nullptr;
    cocos2d::ui::Widget* m_pRowTemplate = nullptr;
    cocos2d::ui::Widget* m_pLastRowTemplate = nullptr;
    std::vector<std::pair<CLCBase*, int>> m_rows;
};

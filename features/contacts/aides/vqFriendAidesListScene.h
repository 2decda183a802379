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
class CLCBase;
class CListView;

// The group-send assistant's history: one cell per past send (time, receivers, text) with a send-again
// button, read from the user's "masssend.json" at every entry; a long press deletes an entry. A new group
// send picks its receivers in the group member picker and goes on in the compose screen.
class vqFriendAidesListScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/qfzs.json";

    static vqFriendAidesListScene* create();
    static cocos2d::CCScene* scene();
    ~vqFriendAidesListScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    // Index 0: the picker's choice comes into this screen's list and goes on to the compose screen.
    vqPickerRequest* GetPickerRequest(int index) override;

    void OpenNewGroupSend();
    void SendAgain(int entryIndex);
    // The entry menu of the cell (its delete button), and the deletion it asks for.
    void OpenEntryMenu(CLCBase* cell);
    void DeleteEntry(int entryIndex);

    // The history's cells, in the file's order, with their places in its list.
    const std::vector<std::pair<CLCBase*, int>>& Cells() const { return m_cells; }
    bool IsEmptyStateShown() const;

private:
    vqFriendAidesListScene() = default;

    void Rebuild();
    CLCBase* MakeCell(int entryIndex, const std::string& content, const std::vector<int>& users);
    int EntryOf(CCObject* cell) const;
    bool OnCellEvent(int id, void* p1, void* p2, void* userData);
    bool OnAgainEvent(int id, void* p1, void* p2, void* userData);
    bool OnMenuEvent(int id, void* p1, void* p2, void* userData);
    void OnBackTouched(cocos2d::CCObject* sender, int type);
    void OnNewTouched(cocos2d::CCObject* sender, int type);

    CListView* m_pList = nullptr;
    cocos2d::ui::Widget* m_pEmpty = nullptr;
    cocos2d::ui::Widget* m_pListArea = nullptr;
    cocos2d::ui::Widget* m_pCellTemplate = nullptr;  // retained, out of the tree
    std::vector<std::pair<CLCBase*, int>> m_cells;
    int m_nMenuEntry = -1;
    std::vector<int> m_picked;
    vqPickerRequest m_request;
};

#pragma once

#include "features/chat/screens/vqChatSearchBar.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <string>
#include <vector>

class CLCBase;
class CLCEdit;
class CLCListView;
class vqSearchResultTouchDelegate;

// What the chat's searches of a group's members share: the search bar, the found members as rows in the
// order found, the field's, buttons' and list's handling, and a tap that hands the member's id to the
// opener (the target). Each search decides who matches and draws its rows.
class vqChatMemberSearchScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = vqChatSearchBar::kLayout;

    void onEnter() override;
    void keyBackClicked() override;
    // The opener, which lies below this screen on the scene stack.
    void setTarget(vqSearchResultTouchDelegate* target) { m_pTarget = target; }

    // Shows the members matching the text.
    virtual void search(const std::string& text) = 0;

    float GetCellHeight(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;

    CLCEdit* searchField() const { return m_bar.field; }
    CLCListView* resultList() const { return m_bar.list; }
    cocos2d::CCNode* noResultLabel() const { return m_bar.empty; }
    const std::vector<int>& results() const { return m_results; }

protected:
    vqChatMemberSearchScene() = default;
    // Loads the layout and keeps its row template of that name, which must hold the named parts.
    bool initWithRow(const char* rowName, std::initializer_list<const char*> parts);
    void clearResults();
    // A search starts: the text is kept and the rows go.
    void beginResults(const std::string& text);
    void addResult(int userId);
    // The search is over: the empty label shows when nothing was found.
    void endResults();
    // A copy of the row template for the member, its tag the member's id.
    CLCBase* newRow(int userId) const;

    vqChatSearchBar m_bar;
    std::string m_strKey;

private:
    bool OnFieldEvent(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    CLCBase* m_pRow = nullptr;  // one of the bar's templates
    vqSearchResultTouchDelegate* m_pTarget = nullptr;
    std::vector<int> m_results;
};

#pragma once

#include "engine/core/CCGeometry.h"
#include "ui/widgets/CListView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCNode;
}
namespace cocos2d::ui {
class Widget;
}
class CLCBase;
class vqFriendSelectUserScene;

// The picker's search results in their own panel over the list area: one row per matching friend (or zone
// member), best first, with a check box that chooses the user as the list's rows do.
class vqFriendSearchListView {
public:
    static constexpr const char* kLayout = "ui/FriendList/choicefriend.json";

    class vqUserBtnListView : public CListView {
    public:
        static vqUserBtnListView* create();
        bool InitWithOwner(cocos2d::CCPoint origin, cocos2d::CCSize size, vqFriendSearchListView* panel);
        // False for no row or a disabled box; otherwise the row's user is chosen or no longer chosen.
        bool ItemTapped(CLCBase* row);
        void AddRow(CLCBase* row);
        void ResetRows() { m_nRowCount = 0; }

    private:
        bool OnListEvent(int id, void* p1, void* p2, void* userData);

        vqFriendSearchListView* m_pPanel = nullptr;
        int m_nRowCount = 0;
    };

    ~vqFriendSearchListView();
    // Null when the layout cannot be read or lacks its row.
    static std::unique_ptr<vqFriendSearchListView> Build(vqFriendSelectUserScene* picker,
                                                         cocos2d::CCPoint origin, cocos2d::CCSize size);
    void Search(const std::string& text);
    void SetVisible(bool visible);
    // The rows' boxes of that user follow its choice.
    void MarkRows(int userId, bool marked);

    vqFriendSelectUserScene* Picker() const { return m_pPicker; }
    vqUserBtnListView* List() const { return m_pList; }
    // The rows in their order, each with its user.
    const std::vector<std::pair<CLCBase*, int>>& Rows() const { return m_rows; }

private:
    vqFriendSearchListView() = default;
    struct Candidate {
        int userId;
        std::string name;
        std::string initials;
        bool member;
    };
    std::vector<Candidate> Candidates() const;
    CLCBase* MakeRow(const Candidate& candidate);

    vqFriendSelectUserScene* m_pPicker = nullptr;
    cocos2d::ui::Widget* m_pTree = nullptr;  // retained: the row template lives in it
    cocos2d::ui::Widget* m_pRowTemplate = nullptr;
    CLCBase* m_pRoot = nullptr;
    vqUserBtnListView* m_pList = nullptr;
    std::vector<std::pair<CLCBase*, int>> m_rows;
};

#pragma once

#include "features/classmgr/vqClassMgrAvatarGrid.h"
#include "ui/scene/CEasyScene.h"

#include <optional>
#include <string>
#include <vector>

class CClassStudentLoginMgr;
class CLCBase;
class CLCListView;

// The members who never signed in, as a grid of avatars with names, from the statistics screen's
// manager: its list is asked for only while the manager holds none.
class vqClassMgrStudentLoginDetailScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/leibiao.json";

    static vqClassMgrStudentLoginDetailScene* create();
    ~vqClassMgrStudentLoginDetailScene() override;

    void onEnter() override;
    // The kind of list, its day and the manager that holds it (kept).
    void setSource(int kind, const std::string& day, CClassStudentLoginMgr* manager);

    // The ids of each row's cells; an empty row is the "nobody" row.
    const std::vector<std::vector<int>>& GetGridRows() const { return m_gridRows; }

private:
    vqClassMgrStudentLoginDetailScene() = default;
    bool initScreen();
    void onListed(int status, int userValue);
    void showMembers();
    CLCBase* makeCell(int index);
    bool onBackClicked(int id, void* p1, void* p2, void* userData);

    int m_nKind = 3;
    std::string m_strDay;
    CClassStudentLoginMgr* m_pManager = nullptr;  // retained
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;   // retained
    CLCBase* m_pEmptyRow = nullptr;      // retained
    CLCBase* m_pCellTemplate = nullptr;  // retained
    std::optional<vqClassMgrAvatarGrid> m_grid;
    std::vector<std::vector<int>> m_gridRows;
};

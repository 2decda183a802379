#pragma once

#include "features/organization/vqOrgChangedFlag.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCListView;
class vqHttpResponse;
struct vqSessionDepartment;

// Walks the school's department tree a level at a time and ticks departments: moves a department under
// another (saved at once), chooses one department, or chooses several. Rows and the walk keep department
// ids and look each one up in the current tree, which a change elsewhere may have rebuilt.
class vqNewOrganizationChangeDepartmentScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/huanbumen.json";
    enum Mode { kMove = 1, kChooseOne = 2, kChooseSeveral = 3 };

    static vqNewOrganizationChangeDepartmentScene* create();
    ~vqNewOrganizationChangeDepartmentScene() override;

    bool init() override;
    void onEnter() override;
    // One level up, closing the picker at the top.
    void keyBackClicked() override;
    // Mode kChooseSeveral: the caller's list, read now and replaced on confirm.
    void setChosenDepartments(std::vector<int>* ids);

    // The departments the rows of the current level show, in order.
    std::vector<int> ShownIds() const;
    CLCBase* RowOf(int departId) const;
    const std::vector<int>& Path() const { return path; }

    int mode = kChooseOne;
    vqOrgChangedFlag changedFlag;
    int initialId = 0;
    int selectedId = 0;
    int movedDepartId = 0;
    int* resultId = nullptr;
    std::vector<int>* resultIds = nullptr;
    std::vector<int> chosenIds;

    void OnMoveReply(int status, vqHttpResponse* response, void* userData);

private:
    vqNewOrganizationChangeDepartmentScene() = default;
    void showTop();
    // Shows the children of the department; a department gone from the tree closes the picker.
    void showLevel(int departId);
    void showRows(const std::vector<vqSessionDepartment>& departments);
    void closeToHome();
    void tellGone();
    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onConfirm(int id, void* p1, void* p2, void* userData);
    bool onEnterDepartment(int id, void* p1, void* p2, void* userData);
    bool onTick(int id, void* p1, void* p2, void* userData);

    CLCListView* list = nullptr;
    CLCBase* rowTemplate = nullptr;  // retained
    std::vector<CLCBase*> rows;      // held by the list
    std::vector<int> path;           // the departments entered, from the top
    bool moving = false;             // a move is on its way
};

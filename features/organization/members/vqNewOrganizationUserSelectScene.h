#pragma once

#include "features/organization/records/vqOrgMemberPager.h"
#include "features/organization/vqOrgChangedFlag.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCListView;
class CLCText;
class vqHttpResponse;
class vqNewOrganizationMngData;

// Picks organisation members from a paged list with check boxes, one or several, and either hands the
// choice back to its opener or saves it as a department's members or administrator. The choice is kept
// across pages, also for members whose rows are not made yet.
class vqNewOrganizationUserSelectScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/xuanren.json";
    static constexpr int kWholeOrganisation = -1;
    // What the confirm button does.
    enum Action { kHandBack = 0, kSaveMembers = 1, kSaveAdministrator = 2 };

    static vqNewOrganizationUserSelectScene* create();
    ~vqNewOrganizationUserSelectScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;

    CLCListView* GetList() const { return list; }
    // The check boxes of the rows made, in row order.
    const std::vector<CLCCheckButton*>& GetCheckBoxes() const { return checkBoxes; }
    int LoadedCount() const { return pages.LoadedCount(); }

    // Read at the first entry as the starting choice; for kHandBack the choice is written there.
    std::vector<int>* resultIds = nullptr;
    int* resultId = nullptr;
    bool multiSelect = false;
    int departId = kWholeOrganisation;
    int targetDepartId = 0;
    bool loading = false;
    int selectedId = 0;
    std::vector<int> selection;
    int action = kHandBack;
    int total = 0;
    vqOrgChangedFlag changedFlag;

    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    void OnSaved(int status, void* userData);

private:
    vqNewOrganizationUserSelectScene() = default;
    void build();
    void requestPage();
    void addRows(size_t from);
    void showSelectionCount();
    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onConfirm(int id, void* p1, void* p2, void* userData);
    bool onCheck(int id, void* p1, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);

    CLCListView* list = nullptr;
    CLCBase* searchPanel = nullptr;
    CLCBase* countRow = nullptr;      // retained
    CLCBase* cellTemplate = nullptr;  // retained
    CLCText* selectionCountLabel = nullptr;
    std::vector<CLCCheckButton*> checkBoxes;  // held by their rows
    vqNewOrganizationMngData* dataService = nullptr;  // retained
    vqOrgMemberPager pages{vqOrgMemberPager::Fields::All};
};

#pragma once

#include "features/organization/vqOrgChangedFlag.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCListView;

// Chooses one job title for the opener: the opener's id starts checked, exactly one title is checked at a
// time, and only the confirm button writes the choice back. It offers no way to change the titles.
class vqNewOrganizationChangeTitleScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/huanzhiwu.json";

    static vqNewOrganizationChangeTitleScene* create();
    ~vqNewOrganizationChangeTitleScene() override;

    bool init() override;
    void onEnter() override;

    const std::vector<CLCBase*>& GetTitleRows() const { return titleRows; }

    int selectedTitleId = 0;
    int* titleIdOut = nullptr;
    CLCListView* titleList = nullptr;
    CLCBase* rowTemplate = nullptr;  // retained
    std::vector<CLCBase*> titleRows;  // held by the list
    // Accepted from the opener and never set: nothing here changes the titles.
    vqOrgChangedFlag changedFlag;

private:
    vqNewOrganizationChangeTitleScene() = default;
    void fill();
    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onConfirm(int id, void* p1, void* p2, void* userData);
    bool onCheck(int id, void* p1, void* p2, void* userData);
};

#pragma once

#include "features/organization/vqOrgChangedFlag.h"
#include "ui/scene/CEasyScene.h"

class CLCBase;
class CLCListView;

// The menu that adds teachers: one by mobile number, or many from a spreadsheet. An import that added
// somebody marks the opener's flag when the menu shows again.
class vqNewOrganizationNewUserScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/tianjia.json";

    static vqNewOrganizationNewUserScene* create();
    ~vqNewOrganizationNewUserScene() override;

    bool init() override;
    void onEnter() override;

    CLCListView* list = nullptr;
    CLCBase* headRow = nullptr;    // retained
    CLCBase* singleRow = nullptr;  // retained
    CLCBase* sheetRow = nullptr;   // retained
    CLCBase* hintRow = nullptr;    // retained
    // Set by the import screens; read and cleared when the menu shows again.
    vqOrgChangedFlag added = MakeChangedFlag();
    // The opener's; null when it keeps none.
    vqOrgChangedFlag changedFlag;

private:
    vqNewOrganizationNewUserScene() = default;
    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onSingle(int id, void* p1, void* p2, void* userData);
    bool onSheet(int id, void* p1, void* p2, void* userData);
};

#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCListView;
class vqNewOrganizationMngData;
class vqOrgUserInfo;

// The members of one role group with a check box each: a tap makes an administrator an ordinary teacher
// or an ordinary teacher an administrator, and the box flips once the platform accepted it. The last
// administrator is kept.
class vqNewUserAuthRoleSetScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/jueseren.json";
    enum Group { kAdministrators = 0, kTeachers = 1 };
    static constexpr int kRoleMask = 0x7C0;
    static constexpr int kTeacherRole = 0x10;
    static constexpr int kAdministratorRole = 0x80;

    static vqNewUserAuthRoleSetScene* create();
    ~vqNewUserAuthRoleSetScene() override;

    bool init() override;
    void onEnter() override;

    // The check boxes of the member rows, in row order.
    const std::vector<CLCCheckButton*>& GetCheckBoxes() const { return checkBoxes; }

    CLCListView* memberList = nullptr;
    CLCBase* headTemplate = nullptr;    // retained
    CLCBase* memberTemplate = nullptr;  // retained
    CLCBase* footTemplate = nullptr;    // retained
    vqNewOrganizationMngData* orgData = nullptr;  // lent by the overview below, which outlives this screen
    int roleGroup = kAdministrators;
    vqOrgUserInfo* pendingMember = nullptr;     // retained while its change is on its way
    CLCCheckButton* pendingCheckBox = nullptr;  // held by its row

    void OnRoleChanged(int status, void* userData);

private:
    vqNewUserAuthRoleSetScene() = default;
    void fill();
    void addRow(CLCBase* row);
    bool onToggle(int id, void* p1, void* p2, void* userData);
    bool onBack(int id, void* p1, void* p2, void* userData);

    std::vector<CLCCheckButton*> checkBoxes;
};

#pragma once

#include "features/organization/vqOrgChangedFlag.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCListView;
class vqHttpResponse;

// The direct sub-departments of one department, with their counts: each opens its own sub-departments, its
// members or its detail, or, with full management, is deleted (after an SMS confirmation when the platform
// asks for one); the last row adds a sub-department. Rows keep department ids and the list is rebuilt from
// the current tree.
class vqNewOrganizationChildDepartmentScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/shebumen.json";
    // Departments this deep take no more sub-departments.
    static constexpr int kDeepestLevel = 6;

    static vqNewOrganizationChildDepartmentScene* create();
    ~vqNewOrganizationChildDepartmentScene() override;

    bool init() override;
    void onEnter() override;

    // The sub-departments the rows show, in order.
    std::vector<int> ShownIds() const;
    CLCBase* RowOf(int id) const;
    CLCBase* GetAddRow() const { return addRow; }
    CLCListView* GetList() const { return list; }

    int departId = 1;
    vqOrgChangedFlag openerChanged;
    vqOrgChangedFlag parentListChanged;
    int deleteId = 0;
    vqOrgChangedFlag changed = MakeChangedFlag();

    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    void onDeleteAnswer(int eventId, int buttonId, void* box, void* sender);
    void onSmsVerified(int code, int userValue);

private:
    vqNewOrganizationChildDepartmentScene() = default;
    void build();
    void sendDelete();
    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onSubDepartments(int id, void* p1, void* p2, void* userData);
    bool onMembers(int id, void* p1, void* p2, void* userData);
    bool onDetail(int id, void* p1, void* p2, void* userData);
    bool onDelete(int id, void* p1, void* p2, void* userData);
    bool onAdd(int id, void* p1, void* p2, void* userData);

    CLCListView* list = nullptr;
    CLCBase* header = nullptr;       // retained
    CLCBase* rowTemplate = nullptr;  // retained
    CLCBase* addRow = nullptr;       // retained
};

#pragma once

#include "ui/scene/CEasyScene.h"

#include <memory>
#include <vector>

class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqJson;

// The institutions whose document administrator the user may set (the bureaus and schools of the user's
// organisation privileges, and the institution groups of the first bureau), each with whether one is set.
// A row opens the institution's administrator scene.
class vqOfficialDocAdminList : public CEasyScene {
public:
    // Leaves as the back button does.
    void keyBackClicked() override;
    static constexpr const char* kLayout = "ui/BureauManager/bmgl.json";
    static constexpr const char* kGroupsPath =
        "/platform/institutiongroup/getgrouplist?inst_id=%d&inst_type=1";
    static constexpr const char* kAdminsPath = "/doc/getinstdocadmin";

    static vqOfficialDocAdminList* create();
    ~vqOfficialDocAdminList() override;
    void onEnter() override;

    // Opens the administrator scene of the row at that place.
    bool OpenRow(int index);
    CLCListView* GetList() const { return list; }
    // Requests sent and not answered yet.
    int GetPending() const { return pending; }
    const std::vector<int>& GetBureauIds() const { return bureauIds; }
    const std::vector<int>& GetGroupIds() const { return groupIds; }
    const std::vector<int>& GetSchoolIds() const { return schoolIds; }

private:
    vqOfficialDocAdminList() = default;
    bool init() override;
    void LoadAll();
    void ReadPrivileges();
    void RequestGroups();
    void RequestAdmins();
    void OnGroupsReply(int status, vqHttpResponse* response, void* userData);
    void OnAdminsReply(int status, vqHttpResponse* response, void* userData);
    void FillRows();
    vqJson* EntryAt(int index) const;
    bool OnRowClicked(int id, void* p1, void* p2, void* userData);
    bool OnBackButton(int id, void* p1, void* p2, void* userData);

    CLCListView* list = nullptr;
    CLCBase* rowTemplate = nullptr;  // retained
    std::unique_ptr<vqJson> reply;
    std::vector<int> bureauIds;
    std::vector<int> schoolIds;
    std::vector<int> groupIds;
    int pending = 0;
};

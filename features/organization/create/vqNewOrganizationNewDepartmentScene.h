#pragma once

#include "features/organization/vqOrgChangedFlag.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqNewOrganizationMngData;

// Creates a department under a given parent: its name, members and administrator, then its chat group.
// The steps run one after the other; a new submit after a failure goes on at the step that failed, with
// the department already created.
class vqNewOrganizationNewDepartmentScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/jiabumen.json";
    // The steps of a submit, in order.
    enum Step { kCreate = 0, kMembers, kAdministrator, kChatGroup };

    static vqNewOrganizationNewDepartmentScene* create();
    ~vqNewOrganizationNewDepartmentScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;

    CLCBase* GetMemberRow() const { return memberRow; }
    const std::vector<cocos2d::CCNode*>& GetAvatarNodes() const { return avatarNodes; }
    Step NextStep() const { return nextStep; }

    int parentId = 0;
    CLCListView* rowList = nullptr;
    CLCBase* headRow = nullptr;    // retained
    CLCBase* nameRow = nullptr;    // retained
    CLCBase* adminRow = nullptr;   // retained
    CLCBase* parentRow = nullptr;  // retained
    CLCBase* memberRow = nullptr;  // retained
    CLCBase* avatarTemplate = nullptr;  // retained
    CLCBase* addTemplate = nullptr;     // retained
    std::vector<cocos2d::CCNode*> avatarNodes;  // held by the member row
    std::string departmentName;
    int adminId = 0;
    std::vector<int> memberIds;
    float avatarGap = 0;
    int newDepartmentId = 0;
    vqOrgChangedFlag changedFlag;
    vqNewOrganizationMngData* groupService = nullptr;  // retained

    void OnCreateReply(int status, vqHttpResponse* response, void* userData);
    void OnMembersReply(int status, vqHttpResponse* response, void* userData);
    void OnAdministratorReply(int status, vqHttpResponse* response, void* userData);
    void OnGroupCreated(int status, void* userData);
    void onSmsVerified(int code, int userValue);
    void onClosingAnswer(int tag, int buttonId, void* p1, void* p2);

private:
    vqNewOrganizationNewDepartmentScene() = default;
    bool bindRows();
    void refreshRows();
    void refreshAdminRow();
    void refreshParentRow();
    void refreshMemberRow();
    void appendRow(CLCBase* row);
    bool checkForm();
    void runStep();
    void sendCreate();
    void sendMembers();
    void sendAdministrator();
    void sendGroup();
    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onSubmit(int id, void* p1, void* p2, void* userData);
    bool onChooseAdmin(int id, void* p1, void* p2, void* userData);
    bool onChooseMembers(int id, void* p1, void* p2, void* userData);

    Step nextStep = kCreate;
};

#pragma once

#include "app/public/vqCallBackParam.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class COrganizationDepartmentInfo;
class vqHttpResponse;
class vqJson;

// One job title; sys is not 0 for a title the platform defines.
struct COrganizationRoleInfo {
    int id = 0;
    std::string name;
    int sys = 0;
};

// The department tree and job titles of the user's school, fetched once and rebuilt from definitions the
// organisation screens hand in. Callers wait for a load in progress; each hears 0 for a built tree, 1
// otherwise, and only while someone else still holds it. A failed first load is forgotten so the next
// load asks again. Main thread only.
class vqDepartmentTree : public cocos2d::CCObject {
public:
    // schoolId: the zone id of the user's current school, 0 without one.
    vqDepartmentTree(std::shared_ptr<const vqSessionStoreHost> host, std::function<int()> schoolId);
    ~vqDepartmentTree() override;

    void LoadDepartmentTree(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData);
    void OnDepartmentTreeReply(int status, vqHttpResponse* response, void* userData);
    bool BuildDepartments(vqJson* definition, bool clearChildren);
    // Ids 0 and 1 name the root whatever its own id.
    COrganizationDepartmentInfo* FindDepartment(int departmentId,
                                                COrganizationDepartmentInfo* start = nullptr);
    std::string GetTitleName(int titleId) const;
    const std::vector<COrganizationRoleInfo>& Titles() const { return m_titles; }
    COrganizationDepartmentInfo* Root() const { return m_pRoot; }
    bool IsBuilt() const { return m_bBuilt; }
    // At logout: the tree, the titles and any caller still waiting (told 1).
    void ClearDepartmentTree();

private:
    void RequestDepartmentTree();
    void AnswerWaiters(int result);

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    std::function<int()> m_schoolId;
    COrganizationDepartmentInfo* m_pRoot = nullptr;  // retained
    bool m_bBuilt = false;
    bool m_bLoading = false;
    std::vector<COrganizationRoleInfo> m_titles;
    std::vector<_vqCallBackParam*> m_waiters;
};

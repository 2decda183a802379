// The worker's look-ups of the session's records: names and departments.

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/bridge/vqAppJsCallUserNickItemInfo.h"
#include "runtime/vqSessionInfoServices.h"

#include <memory>

namespace {

vqJson* departmentObject(const vqSessionDepartment& department) {
    auto* item = new vqJson();
    item->setInt("id", department.id);
    item->setStdString("name", department.name);
    item->setInt("level", department.level);
    item->setInt("userCount", department.userCount);
    item->setInt("adminuserid", department.adminUserId);
    item->setInt("group", department.group);
    item->setInt("branch", department.branch);
    return item;
}

void addDepartment(vqJson* answer, int id) {
    vqSessionInfoServices& session = GetSessionInfoServices();
    if (id < 0) {
        // Without titles the page still gets its list.
        answer->setEmptyArray("list");
        for (const vqSessionDepartmentRole& role : session.GetDepartmentRoles()) {
            auto* item = new vqJson();
            item->setInt("id", role.id);
            item->setInt("status", role.status);
            item->setStdString("name", role.name);
            answer->appendObjectToArray("list", item, true);
        }
        return;
    }
    vqSessionDepartment department;
    if (!session.FindDepartment(id, &department)) {
        return;
    }
    vqJson* info = departmentObject(department);
    info->setEmptyArray("childs");
    for (const vqSessionDepartment& child : department.children) {
        info->appendObjectToArray("childs", departmentObject(child), true);
    }
    answer->setObject("info", info, true);
}

}  // namespace

void vqAppJsCallObject::GetUserNicknames(const std::vector<int>& groups, const std::vector<int>& users,
                                         const std::string& callback) {
    vqAppJsCallUserNickItemInfo* call = vqAppJsCallUserNickItemInfo::create(this, callback);
    call->SetIds(groups, users);
    AddDelayCall(call);
}

void vqAppJsCallObject::GetDepartmentInfo(int id, const std::string& callback) {
    // Held until the tree answers, which may be after the web view went.
    retain();
    GetSessionInfoServices().LoadDepartmentTree([this, id, callback] {
        std::unique_ptr<vqJson> answer(new vqJson());
        answer->setInt("code", 0);
        answer->setString("msg", "success");
        addDepartment(answer.get(), id);
        ReturnResult(callback, answer.get());
        release();
    });
}

void vqAppJsCallObject::GetDepartRoleList(const std::string& callback) {
    GetDepartmentInfo(-1, callback);
}

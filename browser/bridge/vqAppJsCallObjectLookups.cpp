// The worker's look-ups of the session's records: names, departments, the school and class members.

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/bridge/vqAppJsCallSchoolInfo.h"
#include "browser/bridge/vqAppJsCallUserNickItemInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqSessionInfoServices.h"

#include <cstdint>
#include <memory>
#include <vector>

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

void vqAppJsCallObject::GetMySchoolInfo(const std::string& callback) {
    AddDelayCall(vqAppJsCallSchoolInfo::create(this, callback));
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

namespace {

constexpr int kPupilEduRoles = 1 | 2 | 4;

vqJson* membersAnswer(int result, const char* message, const std::vector<vqSessionZoneMember>& members,
                      bool studentsOnly) {
    auto* answer = new vqJson();
    answer->setInt("result", result);
    answer->setString("msg", message);
    answer->setEmptyArray("members");
    for (const vqSessionZoneMember& member : members) {
        if (studentsOnly && (member.eduRole & kPupilEduRoles) == 0) {
            continue;
        }
        auto* item = new vqJson();
        item->setInt("id", member.id);
        item->setStdString("name", member.name);
        item->setInt("role", member.eduRole);
        item->setInt("grouprole", member.role);
        answer->appendObjectToArray("members", item, true);
    }
    return answer;
}

// The members of a zone reply ({"result":0,"zm":[...]}); false when the reply is no such list.
bool readZoneMembers(int status, vqHttpResponse* response, std::vector<vqSessionZoneMember>* out) {
    vqJson* body = status == 200 && response ? response->getJson() : nullptr;
    std::vector<vqJsonNode*>* elements = body && body->getInt("result", -1) == 0 ? body->getArray("zm") : nullptr;
    if (!elements) {
        return false;
    }
    for (vqJsonNode* element : *elements) {
        vqJson* item = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (item && item->getInt("user_id", 0) > 0) {
            out->push_back({item->getInt("user_id", 0), item->getString("uname", ""), item->getInt("edu_role", 0),
                            item->getInt("role", 0)});
        }
    }
    return true;
}

}  // namespace

vqJson* vqAppJsCallObject::GetClassMembers(int zoneId, bool studentsOnly, const std::string& callback) {
    vqSessionInfoServices& session = GetSessionInfoServices();
    std::vector<vqSessionZoneMember> members;
    if (session.HasZone(zoneId)) {
        if (session.GetCachedZoneMembers(zoneId, &members)) {
            return membersAnswer(0, "success", members, studentsOnly);
        }
        retain();
        const bool reading = session.ReadZoneMembers(zoneId, [this, zoneId, studentsOnly, callback](bool ok) {
            std::vector<vqSessionZoneMember> read;
            const bool loaded = ok && GetSessionInfoServices().GetCachedZoneMembers(zoneId, &read);
            std::unique_ptr<vqJson> answer(loaded ? membersAnswer(0, "success", read, studentsOnly)
                                                  : membersAnswer(1, "server failed!", {}, studentsOnly));
            ReturnResult(callback, answer.get());
            release();
        });
        if (reading) {
            return nullptr;
        }
        release();
        return membersAnswer(1, "server failed!", {}, studentsOnly);
    }
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    const int number = ++m_nRequestCounter;
    m_memberReads[number] = PendingMembers{callback, studentsOnly};
    const std::string path = "/rest/zone/" + std::to_string(zoneId) + "/all?page=1&page_size=1000";
    if (!client || !client->Request(path.c_str(), this, httpresponse_selector(vqAppJsCallObject::OnZoneMembersReply),
                                    reinterpret_cast<void*>(static_cast<intptr_t>(number)))) {
        m_memberReads.erase(number);
        return membersAnswer(1, "server failed!", {}, studentsOnly);
    }
    return nullptr;
}

void vqAppJsCallObject::OnZoneMembersReply(int status, vqHttpResponse* response, void* userData) {
    const auto found = m_memberReads.find(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    if (found == m_memberReads.end()) {
        return;
    }
    const PendingMembers pending = found->second;
    m_memberReads.erase(found);
    std::vector<vqSessionZoneMember> members;
    const bool read = readZoneMembers(status, response, &members);
    std::unique_ptr<vqJson> answer(read ? membersAnswer(0, "success", members, pending.studentsOnly)
                                        : membersAnswer(1, "server failed!", {}, pending.studentsOnly));
    ReturnResult(pending.callback, answer.get());
}

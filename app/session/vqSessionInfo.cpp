/*
 * Turns the application's and the stores' live objects into plain records for the callers. Each
 * call reads the stores afresh and nothing is cached here, so a record is a snapshot that later
 * changes do not reach. Missing data shows as false, zero or an empty list. The calls that must
 * wait for a store hand it a StoreWaiter, which runs the caller's function on completion and then
 * gives up its own reference.
 */
#include "app/session/vqSessionInfo.h"

#include "app/AppDelegateBase.h"
#include "app/common/vqGradeStage.h"
#include "app/departments/COrganizationDepartmentInfo.h"
#include "app/departments/vqDepartmentTree.h"
#include "app/public/CFriendUserInfo.h"
#include "app/friends/vqFriends.h"
#include "app/powers/vqAppPrivilegeInfo.h"
#include "app/powers/vqOrganizePrivilegeInfo.h"
#include "app/powers/vqPowers.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "base/vqJson.h"

#include <utility>

namespace {

// Hears one completion of a store and hands it on once. It holds itself until then, since the stores
// call back only a target that someone besides the request holds.
class StoreWaiter : public cocos2d::CCObject {
public:
    // The reference that new gives is the waiter's hold on itself. Either OnDone drops it or, when
    // the request does not start, the method that made the waiter does.
    explicit StoreWaiter(std::function<void(int result)> done) : m_done(std::move(done)) {}
    void OnDone(int result, int /*userData*/) {
        if (m_done) {
            // The function is moved out and the member cleared before the call, so nothing that
            // runs inside done can reach it again through this object.
            auto done = std::move(m_done);
            m_done = nullptr;
            done(result);
        }
        // May delete this object, so it has to stay the last statement.
        release();
    }

private:
    std::function<void(int result)> m_done;
};

// The name is the zone's display name, which need not equal its m_strZoneName. The stage bit is
// worked out from the year number together with the six-year flag, so both must come from the same
// zone.
vqSessionZone zoneRecord(CGroupInfo& zone) {
    vqSessionZone record;
    record.id = zone.m_nZoneId;
    record.parentId = zone.m_nParentZoneId;
    record.schoolId = zone.m_nSchoolId;
    record.type = zone.m_nModeForm;
    record.status = zone.m_nStatus;
    record.eduRole = zone.m_nEduRole;
    record.role = zone.m_nRole;
    record.province = zone.m_nProvince;
    record.city = zone.m_nCity;
    record.county = zone.m_nCounty;
    record.gradeNo = zone.m_nYearNum;
    record.sixYear = zone.m_bSixYearPrimary;
    record.stageBit = GetGradeStageMask(zone.m_nYearNum, zone.m_bSixYearPrimary);
    record.name = zone.GetDisplayName();
    return record;
}

// Fills in the department alone and leaves children empty; FindDepartment adds them.
vqSessionDepartment departmentRecord(const COrganizationDepartmentInfo& department) {
    vqSessionDepartment record;
    record.id = department.m_nId;
    record.name = department.m_strName;
    record.level = department.m_nLevel;
    record.userCount = department.m_nNum;
    record.adminUserId = department.m_nAdminId;
    record.group = department.m_nGroupDepart;
    record.branch = department.m_nGroupBranch;
    return record;
}

}  // namespace

// A user object with id 0 counts as nobody signed in. On false, out is left as it was.
bool vqSessionInfo::GetLoginUser(vqSessionLoginUser* out) {
    AppDelegateBase* app = GetAppDelegateBase();
    const CUserLoginInfo* user = app ? app->GetLoginUserInfo() : nullptr;
    if (!user || user->m_nUserID == 0) {
        return false;
    }
    out->userId = user->m_nUserID;
    out->userName = user->m_strLoginName;
    out->nickname = user->m_strUserName;
    out->userType = user->m_nUserType;
    out->gender = user->m_nGender;
    out->exper = user->m_nExper;
    out->rank = user->m_nRank;
    out->birthday = user->m_nBirth;
    out->gold = user->m_nGoldCoins;
    out->coins = user->m_nCoins;
    out->sign = user->m_strSign;
    out->token = user->m_strLoginToken;
    out->bindWx = user->m_bMessengerBinding;
    return true;
}

std::vector<vqSessionZone> vqSessionInfo::GetZones() {
    std::vector<vqSessionZone> zones;
    for (CGroupInfo* zone : m_stores.Zones().Zones()) {
        zones.push_back(zoneRecord(*zone));
    }
    return zones;
}

bool vqSessionInfo::GetCurrentSchool(vqSessionZone* out) {
    // The school the user's school record stands for, else the last school zone.
    vqZoneList& zones = m_stores.Zones();
    // When a school record exists its zone id decides, even if no such zone is listed; GetSchoolId
    // is asked only when there is no record.
    const int schoolId = zones.GetSchoolRecord() ? zones.GetSchoolRecord()->m_nZoneId : zones.GetSchoolId();
    // Id 0 means no school, so the list is not searched for it.
    CGroupInfo* school = schoolId != 0 ? zones.FindZone(schoolId) : nullptr;
    if (!school) {
        return false;
    }
    *out = zoneRecord(*school);
    return true;
}

std::vector<vqSessionFriend> vqSessionInfo::GetFriends() {
    std::vector<vqSessionFriend> friends;
    for (const CFriendUserInfo* user : m_stores.Friends().Friends()) {
        // The values are matched by position with the members of vqSessionFriend. Swapping two of
        // the integers would still compile.
        friends.push_back({user->m_nClassId, user->m_nUserId, user->m_nRelMode, user->m_strUserName, user->m_strRemark});
    }
    return friends;
}

int vqSessionInfo::GetBoundChildCount() {
    std::vector<CFriendUserInfo*> children;
    m_stores.Friends().CollectFriendsRelMode201(&children);
    return static_cast<int>(children.size());
}

int vqSessionInfo::GetDefaultStageMask() {
    return m_stores.Zones().SchoolStageMask();
}

int vqSessionInfo::GetVersionNumber() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->GetClientVersion() : 0;
}

// Fills out from the application powers and, on request, from the organisation powers as well.
// Both lookups are given the same areas list, and one hit in either makes the result true.
bool vqSessionInfo::GetPowerZones(int appId, bool organisation, vqSessionPowerZones* out) {
    vqPowers& powers = m_stores.Powers();
    bool found = powers.AppPowers().GetZonesOfApp(appId, &out->areas);
    if (organisation) {
        // The lookup stands left of the || on purpose: with found first, a hit in the application
        // powers would skip it and leave bureaus and schools unfilled.
        found = powers.OrganizePowers().GetZonesOfApp(appId, &out->areas, &out->bureaus, &out->schools) || found;
    }
    return found;
}

bool vqSessionInfo::HasZone(int zoneId) {
    return m_stores.Zones().FindZone(zoneId) != nullptr;
}

// Members are appended to out without clearing it, so the caller should pass an empty list. An
// unknown zone or a failed cache load adds nothing.
bool vqSessionInfo::GetCachedZoneMembers(int zoneId, std::vector<vqSessionZoneMember>* out) {
    CGroupInfo* zone = m_stores.Zones().FindZone(zoneId);
    if (!zone || !zone->LoadMembersFromCache()) {
        return false;
    }
    for (const CGroupUserInfo* member : zone->Members()) {
        out->push_back({member->m_nUserId, member->m_strUserName, member->m_nEduRole, member->m_nRole});
    }
    return true;
}

// True means the read has started and done reports its end. False means it did not start, and done
// is not called from here. Any result of 0 or more counts as success, unlike LoadSchoolInfo, which
// accepts only 0.
bool vqSessionInfo::ReadZoneMembers(int zoneId, std::function<void(bool ok)> done) {
    CGroupInfo* zone = m_stores.Zones().FindZone(zoneId);
    if (!zone) {
        return false;
    }
    auto* waiter = new StoreWaiter([done](int result) { done(result >= 0); });
    // The cast hides OnDone's signature from the compiler, so a change to its parameters would
    // still compile here and go wrong at the call.
    if (!zone->ReadMembers(waiter, (SEL_vqCallBack)(&StoreWaiter::OnDone), 0, 0, false, false)) {
        // Without a started read no completion is due to drop the waiter's own reference, so it is
        // dropped here.
        waiter->release();
        return false;
    }
    return true;
}

// The result is discarded: loaded runs on any completion, a failed one included, so the caller has
// to look at the tree to learn what arrived.
void vqSessionInfo::LoadDepartmentTree(std::function<void()> loaded) {
    m_stores.Departments().LoadDepartmentTree(new StoreWaiter([loaded](int) { loaded(); }),
                                              (SEL_vqCallBack)(&StoreWaiter::OnDone), 0);
}

// Gives the department with its direct children only, not the levels below; each child's own
// children list stays empty.
bool vqSessionInfo::FindDepartment(int id, vqSessionDepartment* out) {
    COrganizationDepartmentInfo* department = m_stores.Departments().FindDepartment(id);
    if (!department) {
        return false;
    }
    *out = departmentRecord(*department);
    // The children have to follow the assignment above, which replaces the whole record along with
    // its list.
    for (const COrganizationDepartmentInfo* child : department->Children()) {
        out->children.push_back(departmentRecord(*child));
    }
    return true;
}

std::vector<vqSessionDepartmentRole> vqSessionInfo::GetDepartmentRoles() {
    std::vector<vqSessionDepartmentRole> roles;
    for (const COrganizationRoleInfo& title : m_stores.Departments().Titles()) {
        roles.push_back({title.id, title.sys, title.name});
    }
    return roles;
}

// The root is looked up as id 1 but may carry another id of its own. Both ids are turned away, as
// is 0, since the root has no parent.
bool vqSessionInfo::FindParentDepartment(int id, vqSessionDepartment* out) {
    COrganizationDepartmentInfo* root = m_stores.Departments().FindDepartment(1);
    if (!root || id == 0 || id == 1 || id == root->m_nId) {
        return false;
    }
    // Depth first, as the tree is searched for a department, with an explicit stack: a deep tree must not
    // run the stack out.
    std::vector<COrganizationDepartmentInfo*> open{root};
    while (!open.empty()) {
        COrganizationDepartmentInfo* department = open.back();
        open.pop_back();
        const auto& children = department->Children();
        // A match is sought among the children of the department being opened, so its parent is at
        // hand without a link upwards.
        for (const COrganizationDepartmentInfo* child : children) {
            if (child->m_nId == id) {
                // The root is asked for as 1, the id it was found by. If its own id were 5000, the
                // parent of its child 12 would still be looked up as 1.
                return FindDepartment(department == root ? 1 : department->m_nId, out);
            }
        }
        // Pushed in reverse because the stack gives back the last one first: children A, B, C go
        // on as C, B, A, so A and everything below it is opened before B.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            open.push_back(*child);
        }
    }
    return false;
}

// The text must be non-empty, parse, and hold a "root" object before the store is asked to build,
// so a bad definition leaves the present departments alone. The parsed document lives only for
// this call.
bool vqSessionInfo::LoadOrganDefine(const std::string& definition, bool replace) {
    vqJson parsed;
    if (definition.empty() || !parsed.parse(definition.c_str()) || !parsed.getObject("root", false)) {
        return false;
    }
    return m_stores.Departments().BuildDepartments(&parsed, replace);
}

vqSchoolInfoState vqSessionInfo::PrepareSchoolInfo() {
    CSchoolInfo* school = m_stores.Zones().GetSchoolRecord();
    if (!school) {
        return vqSchoolInfoState::None;
    }
    // Lists a download left in the files are read first; the platform is asked again at most once a run.
    if (!school->IsReady() || school->FilesWaiting()) {
        school->ClearFilesWaiting();
        school->LoadFromCache();
    }
    // Reached even when the cache load has already made the record ready.
    school->Download(false);
    // Readiness is asked again here because the steps above may have changed it.
    return school->IsReady() ? vqSchoolInfoState::Ready : vqSchoolInfoState::Missing;
}

// Starts a load and reports later through done, which gets true only for result 0. On false
// nothing was started and done is not called from here.
bool vqSessionInfo::LoadSchoolInfo(std::function<void(bool ok)> done) {
    CSchoolInfo* school = m_stores.Zones().GetSchoolRecord();
    if (!school) {
        return false;
    }
    auto* waiter = new StoreWaiter([done](int result) { done(result == 0); });
    if (!school->Load(waiter, (SEL_vqCallBack)(&StoreWaiter::OnDone), 0)) {
        waiter->release();
        return false;
    }
    return true;
}

// Copies what the record holds at the moment without testing whether it is ready;
// PrepareSchoolInfo answers that. Classes are appended, so out should arrive with an empty list.
bool vqSessionInfo::GetSchoolInfo(vqSessionSchoolInfo* out) {
    CSchoolInfo* school = m_stores.Zones().GetSchoolRecord();
    if (!school) {
        return false;
    }
    out->zoneId = school->m_nZoneId;
    out->name = school->m_strZoneName;
    out->province = school->m_nProvince;
    out->city = school->m_nCity;
    out->county = school->m_nCounty;
    out->gradeNo = school->m_nYearNum;
    out->sixYear = school->m_bSixYearPrimary;
    out->myGrades = school->MyClassGrades();
    for (const CClassInfo* klass : school->Classes()) {
        out->classes.push_back({klass->m_nZoneId, klass->m_strName, klass->m_nHeadTeacherId, klass->m_nGrade,
                                klass->m_nMembers});
    }
    return true;
}

// Hands out the store's own object rather than a copy, unlike the record getters above.
CReminderObject* vqSessionInfo::GetSubNotice(int appId, const std::string& key, bool create) {
    return m_stores.GetSubNotice(appId, key, create);
}

/*
 * Answers session questions from public fields that a test fills in, and parks the callbacks of
 * slow loads in lists. A look-up that misses returns false and leaves the caller's output as it
 * was. A test ends a member read or a school load by calling the stored callback itself, while
 * DepartmentsArrived releases the waiting department loads together. Nothing here locks, so
 * callbacks run on the thread that answers them.
 */
#pragma once

#include "runtime/vqSessionInfoServices.h"
#include "testing/ScopedService.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// Stands in for the session's records: the test fills them in; member reads, school loads and department
// loads wait until the test answers them, unless the tree is marked as loaded.
class RecordingSessionInfo : public vqSessionInfoServices {
public:
    bool GetLoginUser(vqSessionLoginUser* out) override {
        if (!signedIn)
            return false;
        *out = user;
        return true;
    }
    std::vector<vqSessionZone> GetZones() override { return zones; }
    bool GetCurrentSchool(vqSessionZone* out) override {
        // A school id of 0 means there is no current school.
        if (!school.id)
            return false;
        *out = school;
        return true;
    }
    std::vector<vqSessionFriend> GetFriends() override { return friends; }
    int GetBoundChildCount() override { return boundChildren; }
    int GetDefaultStageMask() override { return defaultStageMask; }
    int GetVersionNumber() override { return version; }
    // Joins the app's own areas with the organisation's, the latter only when asked for. With app
    // areas {1, 2} and organisation areas {2, 3} the result is {1, 2, 2, 3}: duplicates stay. The
    // app's areas replace what the output held, but the organisation's are appended, so the caller
    // should pass an empty record.
    bool GetPowerZones(int appId, bool organisation, vqSessionPowerZones* out) override {
        bool found = false;
        if (auto it = appPowers.find(appId); it != appPowers.end()) {
            out->areas = it->second;
            found = true;
        }
        if (auto it = organisePowers.find(appId); organisation && it != organisePowers.end()) {
            out->areas.insert(out->areas.end(), it->second.areas.begin(), it->second.areas.end());
            out->bureaus = it->second.bureaus;
            out->schools = it->second.schools;
            found = true;
        }
        return found;
    }
    bool HasZone(int zoneId) override {
        for (const vqSessionZone& zone : zones)
            if (zone.id == zoneId)
                return true;
        return false;
    }
    bool GetCachedZoneMembers(int zoneId, std::vector<vqSessionZoneMember>* out) override {
        auto it = cachedMembers.find(zoneId);
        if (it == cachedMembers.end())
            return false;
        *out = it->second;
        return true;
    }
    bool ReadZoneMembers(int zoneId, std::function<void(bool ok)> done) override {
        // A zone missing from the list refuses the read, and the callback is dropped without being
        // called.
        if (!HasZone(zoneId))
            return false;
        memberReads.emplace_back(zoneId, std::move(done));
        return true;
    }
    void LoadDepartmentTree(std::function<void()> loaded) override {
        ++departmentLoads;
        // Once the tree is marked as loaded the callback runs before this call returns, so a
        // caller must be ready for an immediate answer.
        if (departmentsLoaded)
            loaded();
        else
            departmentWaits.push_back(std::move(loaded));
    }
    // The tree arrives: every waiting look-up hears it.
    void DepartmentsArrived() {
        // The flag is set before the callbacks run, so one that asks for the tree again is
        // answered at once instead of being queued.
        departmentsLoaded = true;
        // The waiting list is emptied before the walk, so a callback may change it without
        // disturbing the loop, and none is called twice.
        auto waits = std::move(departmentWaits);
        departmentWaits.clear();
        for (auto& loaded : waits)
            loaded();
    }
    bool FindDepartment(int id, vqSessionDepartment* out) override {
        auto it = departments.find(id);
        if (it == departments.end())
            return false;
        *out = it->second;
        return true;
    }
    std::vector<vqSessionDepartmentRole> GetDepartmentRoles() override { return roles; }
    vqSchoolInfoState PrepareSchoolInfo() override { return schoolState; }
    bool LoadSchoolInfo(std::function<void(bool ok)> done) override {
        // The callback stays here until the test calls it; schoolState does not change by itself,
        // so the test sets that too.
        schoolLoads.push_back(std::move(done));
        return true;
    }
    bool GetSchoolInfo(vqSessionSchoolInfo* out) override {
        if (schoolState == vqSchoolInfoState::None)
            return false;
        *out = schoolInfo;
        return true;
    }

    bool signedIn = true;
    vqSessionLoginUser user;
    std::vector<vqSessionZone> zones;
    vqSessionZone school;
    std::vector<vqSessionFriend> friends;
    int boundChildren = 0;
    int defaultStageMask = 0;
    int version = 0;
    std::map<int, std::vector<int>> appPowers;
    std::map<int, vqSessionPowerZones> organisePowers;
    std::map<int, std::vector<vqSessionZoneMember>> cachedMembers;
    std::vector<std::pair<int, std::function<void(bool)>>> memberReads;
    bool departmentsLoaded = false;
    int departmentLoads = 0;
    std::vector<std::function<void()>> departmentWaits;
    std::map<int, vqSessionDepartment> departments;
    std::vector<vqSessionDepartmentRole> roles;
    vqSchoolInfoState schoolState = vqSchoolInfoState::None;
    vqSessionSchoolInfo schoolInfo;
    std::vector<std::function<void(bool)>> schoolLoads;

private:
    // Declared last, so it is built after the fields above and destroyed before them.
    ScopedService<vqSessionInfoServices> registration_{this};
};

}  // namespace vqtest

/*
 * Answers questions about the user's homework role from session data. The teacher checks walk the
 * session's zones, while the power checks go through HomeworkPowers and look at one list of its
 * result. Nothing is stored here, but a head-teacher check can start a member read, so the same
 * question may be answered differently later.
 */
#include "features/homework/record/vqHomeworkPermissions.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "runtime/vqSessionInfoServices.h"

namespace {

constexpr int kHomeworkApp = 1146;
constexpr int kClassForm = 201;
constexpr int kTeacherRoles = 0x10 | 0x20;
constexpr int kWholeCountry = 0;

vqSessionPowerZones HomeworkPowers(bool* found) {
    vqSessionPowerZones zones;
    *found = GetSessionInfoServices().GetPowerZones(kHomeworkApp, true, &zones);
    return zones;
}

// Members never asked for come from the cache, or are asked for once; the answer lands in the zone.
bool MembersAtHand(CGroupInfo* zone) {
    if (zone->MembersLoaded())
        return true;
    // A read under way is not started again.
    if (zone->MembersReading())
        return false;
    if (zone->LoadMembersFromCache())
        return true;
    zone->ReadMembers(nullptr, nullptr, 0, 0, false, true);
    return false;
}

}  // namespace

bool IsHomeworkClassTeacher() {
    vqSessionDataServices& session = GetSessionDataServices();
    for (CGroupInfo* zone : session.FindZonesOfForm(kClassForm)) {
        // Tested inside the loop, so the lobby power counts only for a user who has a class zone.
        if (session.HasGlobalLobbyPower() || (zone->m_nEduRole & kTeacherRoles) != 0)
            return true;
    }
    return false;
}

bool IsHomeworkHeadTeacher() {
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        // MembersAtHand comes first, so zones of other forms are loaded too, up to the first
        // match.
        if (MembersAtHand(zone) && zone->m_nModeForm == kClassForm && zone->IsMyEduRoleMaster())
            return true;
    }
    return false;
}

std::vector<int> HomeworkHeadTeacherClasses() {
    std::vector<int> classes;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        if (MembersAtHand(zone) && zone->m_nModeForm == kClassForm && zone->IsMyEduRoleMaster())
            classes.push_back(zone->m_nZoneId);
    }
    return classes;
}

bool HasHomeworkPowerAll() {
    bool found = false;
    const vqSessionPowerZones zones = HomeworkPowers(&found);
    // Only the first area is compared: {0, 5} is the whole country, {5} is not.
    return found && !zones.areas.empty() && zones.areas.front() == kWholeCountry;
}

bool HasHomeworkPower() {
    bool found = false;
    const vqSessionPowerZones zones = HomeworkPowers(&found);
    return found && !zones.areas.empty();
}

bool HasHomeworkBureauPower() {
    bool found = false;
    // The list alone decides here.
    return !HomeworkPowers(&found).bureaus.empty();
}

bool HasHomeworkSchoolPower() {
    bool found = false;
    return !HomeworkPowers(&found).schools.empty();
}

/*
 * Answers what the signed-in user may do with a campaign: join it, see its works or statistics, or
 * publish one. The methods compare the campaign's own limits (limit_area, limit_zone, grade_code,
 * join_role) with the user's zones, school and powers. Those are read from the session services at
 * the moment of the call and not kept here, so an answer holds just for the current session state.
 * Joining runs from CanJoinNow through CollectJoinUsers to the student and teacher steps, which
 * share one output set. The power levels go from the widest area down to the class, and the first
 * match wins.
 */
#include "features/newcampaign/records/CampaignData.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "runtime/vqGlobalParams.h"

#include <algorithm>

namespace {

constexpr int kLobbyAppId = 11;
constexpr int kChildRelation = 201;
// Edu roles of a class zone that may see a campaign's statistics.
constexpr int kStatEduRoles = 16 | 32;

// 0 stands for nobody signed in.
int MyUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

int MyUserType() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserType : 0;
}

// With nobody signed in MyUserType gives 0, which passes here, so both callers also ask for a
// zone, a school or an area.
bool IsStaffType(int type) {
    return type != 1 && type != 2;
}

// The area where the user may manage campaigns; null without one.
CAreaInfo* PowerArea() {
    vqSessionDataServices& data = GetSessionDataServices();
    // 0 is a real zone, the one IsOwnerOrNationalManager takes for the whole nation; a negative
    // number means no power, hence the test for >= 0 and not for non-zero.
    const int zone = data.GetFirstPowerZone(CampaignData::kAppId, false);
    return zone >= 0 ? data.GetArea(zone) : nullptr;
}

// Area levels count downwards, 0 for the nation to 3 for a county. A deeper level gives
// kPowerNone, and the callers then go on to the school and class checks.
int LevelBit(const CAreaInfo& area) {
    switch (area.m_nLevel) {
        case 0:
            return CampaignData::kPowerNation;
        case 1:
            return CampaignData::kPowerProvince;
        case 2:
            return CampaignData::kPowerCity;
        case 3:
            return CampaignData::kPowerCounty;
        default:
            return CampaignData::kPowerNone;
    }
}

bool Covers(CAreaInfo& power, int areaId) {
    return power.m_nId == areaId || power.FindById(areaId) != nullptr;
}

// Looks at the user's own school record alone. The id 0 means "no school" and is refused before it
// could equal an unset zone id.
bool ManagesSchool(int schoolId) {
    vqSessionDataServices& data = GetSessionDataServices();
    CSchoolInfo* school = data.GetSchoolRecord();
    return school && schoolId != 0 && school->m_nZoneId == schoolId &&
           school->IsManager(data.HasGlobalLobbyPower());
}

// Being manager is not enough: the zone must also have the form 201 or 202, so a managed group of
// another form gives no class power.
bool ManagesClass(int classId) {
    vqSessionDataServices& data = GetSessionDataServices();
    CGroupInfo* zone = classId != 0 ? data.FindZone(classId) : nullptr;
    return zone && zone->IsManager(data.HasGlobalLobbyPower()) &&
           (zone->m_nModeForm == 201 || zone->m_nModeForm == 202);
}

bool IsClassForm(int form) {
    return form == 101 || form == 201 || form == 202;
}

}  // namespace

int CampaignViewerId() {
    return MyUserId();
}

// One bit for a grade, to be tested against grade_code. Years 1 to 12 take bits 0 to 11 and years
// 101 to 104 take bits 12 to 15: year 7 gives 1 << 6 = 64, year 102 gives 1 << 13 = 8192. Another
// year gives 0, which matches no mask.
int CampaignGradeBit(const CGroupInfo& zone) {
    const int year = zone.m_nYearNum;
    if (year >= 1 && year <= 12)
        return 1 << (year - 1);
    if (year >= 101 && year <= 104)
        return 1 << (12 + year - 101);
    return 0;
}

// Fills the scope from the widest place the user has: a managed area, else the own school, else
// the class above a zone of form 320. Fields that the chosen case does not set keep their values,
// so call it on a fresh scope.
void CampaignData::PublishScope::SetDefault() {
    vqSessionDataServices& data = GetSessionDataServices();
    if (CAreaInfo* power = PowerArea()) {
        area_id = power->m_nId;
        return;
    }
    auto areaOf = [](const CGroupInfo& zone) {
        // The narrowest area that is set: county 0, city 12, province 3 gives 12.
        return zone.m_nCounty != 0 ? zone.m_nCounty : zone.m_nCity != 0 ? zone.m_nCity : zone.m_nProvince;
    };
    if (CSchoolInfo* school = data.GetSchoolRecord()) {
        area_id = areaOf(*school);
        school_id = school->m_nZoneId;
        return;
    }
    for (CGroupInfo* zone : data.GetZoneList()) {
        // The class is the parent of the 320 zone, not the zone itself. A zone whose parent is
        // unknown is passed over, and the first usable one ends the search.
        CGroupInfo* parent =
            zone && zone->m_nModeForm == 320 ? data.FindZone(zone->m_nParentZoneId) : nullptr;
        if (!parent)
            continue;
        area_id = areaOf(*parent);
        school_id = parent->m_nSchoolId;
        class_id = parent->m_nZoneId;
        return;
    }
}

int CampaignData::PublishScope::GetPowerLevel() const {
    // Without an area the scope counts as unset, even if a school or class id is present.
    if (area_id == 0)
        return kPowerNone;
    CAreaInfo* power = PowerArea();
    // A power area with an unknown level must not end the search with kPowerNone, as the user may
    // still manage the school or class.
    if (power && Covers(*power, area_id) && LevelBit(*power) != kPowerNone)
        return LevelBit(*power);
    if (ManagesSchool(school_id))
        return kPowerSchool;
    return ManagesClass(class_id) ? kPowerClass : kPowerNone;
}

// Gives a level just for a campaign limited to exactly one place. One area with no zone is
// measured against the power area, one zone with no area against school and class; limits of area
// 5 plus zone 9 give kPowerNone.
int CampaignData::GetLimitPowerLevel() const {
    CAreaInfo* power = PowerArea();
    if (power && limit_area.size() == 1 && limit_zone.empty() && Covers(*power, limit_area.front()) &&
        LevelBit(*power) != kPowerNone)
        return LevelBit(*power);
    if (limit_zone.size() != 1 || !limit_area.empty())
        return kPowerNone;
    if (ManagesSchool(limit_zone.front()))
        return kPowerSchool;
    return ManagesClass(limit_zone.front()) ? kPowerClass : kPowerNone;
}

// An id of 0 in limit_area means everywhere. An empty list gives false here, unlike IsZoneInScope,
// where having no limits lets all zones in.
bool CampaignData::IsUserInLimitArea(int powerArea) const {
    vqSessionDataServices& data = GetSessionDataServices();
    CAreaInfo* power = data.GetArea(powerArea);
    for (int id : limit_area) {
        if (id == 0 || id == data.GetMyCountyId() || id == data.GetMyCityId() || id == data.GetMyProvinceId())
            return true;
        // Compares the ids above the power area too, so a limit on a province takes in the manager
        // of one of its counties.
        if (power && (id == power->GetProvinceId() || id == power->GetCityId() || id == power->GetCountyId()))
            return true;
    }
    return false;
}

// One match among the limits is enough. A campaign without limits gives false, since there is no
// place to hold power in.
bool CampaignData::HasPowerInLimits() const {
    vqSessionDataServices& data = GetSessionDataServices();
    for (int area : limit_area) {
        if (data.HasAppPower(kAppId, area, 0))
            return true;
    }
    for (int zone : limit_zone) {
        if (data.HasAppPower(kAppId, 0, zone))
            return true;
    }
    return false;
}

bool CampaignData::IsZoneInScope(const CGroupInfo& zone) const {
    if (limit_area.empty() && limit_zone.empty())
        return true;
    vqSessionDataServices& data = GetSessionDataServices();
    for (int id : limit_area) {
        // The user's own areas count beside the zone's, so a zone with no area ids set still
        // passes for a user who lives in the limit.
        if (id == 0 || id == data.GetMyCountyId() || id == data.GetMyCityId() ||
            id == data.GetMyProvinceId() || id == zone.m_nCounty || id == zone.m_nCity ||
            id == zone.m_nProvince)
            return true;
    }
    for (int id : limit_zone) {
        // Parent and school ids are compared as well, so a limit on a school admits its classes.
        if (id == zone.m_nZoneId || id == zone.m_nParentZoneId || id == zone.m_nSchoolId)
            return true;
    }
    return false;
}

// grade_code is a mask of CampaignGradeBit values, 0 for no limit. The mask 6 allows years 2 and
// 3: year 3 gives bit 4, and 6 & 4 is not 0. Once a mask is set, a zone without a grade name or
// with a year outside the ranges is refused.
bool CampaignData::IsGradeAllowed(const CGroupInfo& zone) const {
    if (grade_code == 0)
        return true;
    const int bit = CampaignGradeBit(zone);
    return !zone.m_strGradeName.empty() && bit != 0 && (grade_code & bit) != 0;
}

bool CampaignData::PassesBoth(const CGroupInfo& zone) const {
    return IsGradeAllowed(zone) && IsZoneInScope(zone);
}

// Returns true so that a caller can add the user and end the collection in one return statement.
bool CampaignData::AddsSelf(std::set<int>* out) const {
    out->insert(MyUserId());
    return true;
}

// Collects the ids that may join through this user: the user, or children of the user. Children
// found by CollectStudents stay in the set even when it returns false, so the later steps add to
// them. The result is the size of the set, 0 when nobody may join.
int CampaignData::CollectJoinUsers(std::set<int>* out) const {
    out->clear();
    if (CollectStudents(out) || CollectTeachers(out))
        return static_cast<int>(out->size());
    // Last resort for a campaign limited to zones but not to grades: membership of one zone in
    // scope that is not a class lets the user in, whichever of the three roles is set.
    if ((join_role & (kJoinStudents | kJoinTeachers | kJoinParents)) && grade_code == 0 &&
        !limit_zone.empty()) {
        for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
            if (zone && !IsClassForm(zone->m_nModeForm) && IsZoneInScope(*zone)) {
                AddsSelf(out);
                break;
            }
        }
    }
    return static_cast<int>(out->size());
}

// True when the collection ended.
bool CampaignData::CollectStudents(std::set<int>* out) const {
    vqSessionDataServices& data = GetSessionDataServices();
    const std::vector<CGroupInfo*> parentZones = data.FindZonesOfForm(302);
    const bool hasChildren = data.HasChildren();
    if (join_role & kJoinStudents) {
        // The chosen list is a temporary that the range-for keeps alive until the loop ends.
        for (CFriendUserInfo* child : hasChildren ? data.GetFriendList() : std::vector<CFriendUserInfo*>()) {
            if (!child || child->m_nRelMode != kChildRelation)
                continue;
            // A child is tied to a zone of form 302 by class: that zone's parent is the class the
            // child is in. The grade and scope limits are then tested on the 302 zone.
            auto zone = std::find_if(parentZones.begin(), parentZones.end(),
                                     [&](CGroupInfo* z) { return z->m_nParentZoneId == child->m_nClassId; });
            if (zone != parentZones.end() && PassesBoth(**zone))
                out->insert(child->m_nUserId);
        }
        // Children do not end the collection, since several may join, but a student joining for
        // himself does.
        if (MyUserType() == 1) {
            for (CGroupInfo* zone : data.GetZoneList()) {
                if (zone && (zone->m_nModeForm == 201 || zone->m_nModeForm == 202) && PassesBoth(*zone))
                    return AddsSelf(out);
            }
        }
    }
    if ((join_role & kJoinParents) && hasChildren) {
        for (CGroupInfo* zone : parentZones) {
            if (PassesBoth(*zone))
                return AddsSelf(out);
        }
    }
    return false;
}

bool CampaignData::CollectTeachers(std::set<int>* out) const {
    // Teachers need the join role and a staff account; otherwise the set is left as it was.
    if (!(join_role & kJoinTeachers) || !IsStaffType(MyUserType()))
        return false;
    vqSessionDataServices& data = GetSessionDataServices();
    for (CGroupInfo* zone : data.GetZoneList()) {
        const int form = zone ? zone->m_nModeForm : 0;
        if ((form == 201 || form == 202 || form == 302) && PassesBoth(*zone))
            return AddsSelf(out);
    }
    CSchoolInfo* school = data.GetSchoolRecord();
    const bool schoolInScope = school && IsZoneInScope(*school);
    // Without a grade limit the school or the managed area is enough, no class being needed. The
    // id may be added twice, which a set ignores.
    if (grade_code == 0) {
        if (schoolInScope)
            out->insert(MyUserId());
        CAreaInfo* power = PowerArea();
        if (power && IsUserInLimitArea(power->m_nId))
            return AddsSelf(out);
        if (schoolInScope)
            return true;
    }
    // Matters for grade-limited campaigns, as a school in scope has already returned above when
    // grade_code is 0. It lets in staff who have no class whose grade could be tested.
    if (teacherjoin_role == 1 && schoolInScope && data.GetClassZoneCount() <= 0)
        return AddsSelf(out);
    return false;
}

bool CampaignData::IsOwnerOrNationalManager() const {
    // A campaign without an id has no owner yet, not even its creator.
    if (active_id == 0)
        return false;
    return create_user == MyUserId() || GetSessionDataServices().GetFirstPowerZone(kAppId, false) == 0;
}

// For users other than the owner and national managers, is_open 1 keeps the works closed, 2 opens
// them from end_time on, and other values leave them open.
bool CampaignData::AreWorksOpen() const {
    if (IsOwnerOrNationalManager())
        return true;
    if (is_open == 1)
        return false;
    if (is_open == 2)
        return vq_now() >= end_time;
    return true;
}

bool CampaignData::CanJoinNow() const {
    const int64_t now = vq_now();
    // The start belongs to the campaign and the end does not: with begin 100 and end 200, joining
    // works at 100 and at 199 but not at 200.
    if (begin_time > now || end_time <= now)
        return false;
    std::set<int> users;
    return CollectJoinUsers(&users) > 0;
}

// Grants are tried one after another, from power over the campaign's own limits to more general
// ones. The place that is not asked about is passed as -1 here but as 0 in HasPowerInLimits, so
// keep the two apart when sharing code.
bool CampaignData::CanViewStat() const {
    vqSessionDataServices& data = GetSessionDataServices();
    for (int area : limit_area) {
        if (data.HasAppPower(kAppId, area, -1))
            return true;
    }
    for (int id : limit_zone) {
        if (data.HasAppPower(kAppId, -1, id))
            return true;
        CGroupInfo* zone = data.FindZone(id);
        if (zone && (zone->m_nModeForm == 201 || zone->m_nModeForm == 202) &&
            (data.HasGlobalLobbyPower() || (zone->m_nEduRole & kStatEduRoles)))
            return true;
    }
    // The mere presence of admin_mode counts, not its value.
    if (create_user == MyUserId() || GetGlobalParam("admin_mode") != nullptr)
        return true;
    std::vector<int> zones, schools;
    if (data.CollectPowerZones(kAppId, &zones, &schools) && (!zones.empty() || !schools.empty()))
        return true;
    // A user with a school record gets the final answer here and does not reach the power levels
    // below. When the works are closed (is_open 1), awards beyond the class alone and at most one
    // area and one zone of limits are required.
    if (CSchoolInfo* school = data.GetSchoolRecord()) {
        if (is_open != 1)
            return true;
        return award_role != 0 && award_role != kPowerClass && limit_area.size() <= 1 &&
               limit_zone.size() <= 1 && IsZoneInScope(*school);
    }
    return publishScope.GetPowerLevel() > 0 || GetLimitPowerLevel() > 0;
}

bool HasCampaignPower() {
    vqSessionDataServices& data = GetSessionDataServices();
    if (data.HasAppEntry(kLobbyAppId) || data.HasAppEntry(CampaignData::kAppId))
        return true;
    vqAdminOrganisations organisations;
    // A successful reply may still carry three empty lists, which is no power.
    return data.GetAdminOrganisations(&organisations) &&
           !(organisations.areas.empty() && organisations.bureaus.empty() && organisations.schools.empty());
}

// Besides campaign power, two plain memberships allow publishing: staff with at least one class
// zone, or membership of a zone of form 320.
bool CanPublishCampaign() {
    vqSessionDataServices& data = GetSessionDataServices();
    return HasCampaignPower() || (IsStaffType(MyUserType()) && data.GetClassZoneCount() > 0) ||
           !data.FindZonesOfForm(320).empty();
}

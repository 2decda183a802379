/*
 * Translates a survey's audience into the scopes of a publish request and into role and grade
 * lists. Bureau codes carry their level as a base added to the area id: SortCodes splits them by
 * that base into the survey's lists, and LevelIds takes the base off again when AppendScopes
 * writes them. AddClassStaffRoles looks at the audience lists and the roles together, so both have
 * to be filled before it is called.
 */
#include "features/surveys/NewResearchScopes.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/surveys/NewResearchInfo.h"

#include <algorithm>

namespace {

constexpr int kAppId = 1026;
constexpr int kRootLevelWeight = 1000;

void AddScope(vqJson* request, int type, const std::vector<int>& ids) {
    if (ids.empty())
        return;
    auto* scope = new vqJson();
    scope->setInt("scopetype", type);
    scope->addIntVector("scopeids", &ids);
    request->appendObjectToArray("scopes", scope, true);
}

bool Holds(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void NewResearchScopes::AppendScopes(const NewResearchInfo& survey, vqJson* request) {
    // Set up front so that the request has the array even when no scope follows, as AddScope
    // leaves out empty lists.
    request->setEmptyArray("scopes");
    if (!survey.zoneIds.empty()) {
        AddScope(request, kClasses, survey.classIds);
        AddScope(request, kGroups, survey.groupIds);
        AddScope(request, kSchools, survey.schoolIds);
    }
    AddScope(request, kAreas, survey.areaIds);
    AddScope(request, kProvinces, LevelIds(survey.eduProvinceCodes, kProvinceBase));
    AddScope(request, kCities, LevelIds(survey.eduCityCodes, kCityBase));
    AddScope(request, kCounties, LevelIds(survey.eduCountyCodes, kCountyBase));
}

std::vector<int> NewResearchScopes::LevelIds(const std::vector<int>& codes, int base) {
    std::vector<int> ids;
    if (codes.empty())
        return ids;
    // The first code decides for the whole list. The base itself is the lowest value of its level,
    // so in ascending codes the bare level comes first. Otherwise 2000057 with base 2000000 gives
    // area 57.
    if (codes.front() != base) {
        for (int code : codes)
            ids.push_back(code - base);
        return ids;
    }
    vqSessionDataServices& session = GetSessionDataServices();
    std::vector<int> zones;
    std::vector<int> schools;
    if (!session.CollectPowerZones(kAppId, &zones, &schools) || zones.empty())
        return ids;
    CAreaInfo* area = session.GetArea(zones.front());
    if (!area)
        return ids;
    if (area->GetLevelWeight() != kRootLevelWeight) {
        ids.push_back(area->m_nId);
        return ids;
    }
    for (CAreaInfo* child : area->Children()) {
        if (child)
            ids.push_back(child->m_nId);
    }
    return ids;
}

std::vector<int> NewResearchScopes::RolesOf(bool pupils, bool teachers, bool parents, bool staff) {
    std::vector<int> roles;
    if (pupils)
        roles.push_back(1);
    if (teachers)
        roles.push_back(3);
    if (parents)
        roles.push_back(2);
    if (staff)
        roles.insert(roles.end(), std::begin(kStaffRoles), std::end(kStaffRoles));
    return roles;
}

// Adds nothing when a second call follows, because roles already held are skipped.
void NewResearchScopes::AddClassStaffRoles(NewResearchInfo* survey) {
    const bool classesOnly = !survey->classIds.empty() && survey->areaIds.empty() &&
                             survey->groupIds.empty() && survey->schoolIds.empty() &&
                             survey->eduProvinceCodes.empty() && survey->eduCityCodes.empty() &&
                             survey->eduCountyCodes.empty();
    if (!classesOnly || !Holds(survey->roles, 3))
        return;
    for (int role : kStaffRoles) {
        if (!Holds(survey->roles, role))
            survey->roles.push_back(role);
    }
}

std::vector<int> NewResearchScopes::GradesOf(int gradeFilter) {
    std::vector<int> grades;
    for (int grade = 1; grade <= 12; ++grade) {
        // Grade n is bit n - 1, so a filter of 5 (binary 101) gives grades 1 and 3.
        if (gradeFilter & (1 << (grade - 1)))
            grades.push_back(grade);
    }
    return grades;
}

void NewResearchScopes::SortCodes(const std::vector<int>& codes, NewResearchInfo* survey) {
    for (int code : codes) {
        // Tested from the highest base down, since a county code also passes the two lower tests.
        // The lists are appended to, not cleared first.
        if (code >= kCountyBase)
            survey->eduCountyCodes.push_back(code);
        else if (code >= kCityBase)
            survey->eduCityCodes.push_back(code);
        else if (code >= kProvinceBase)
            survey->eduProvinceCodes.push_back(code);
    }
}

/*
 * Decides which level of the drill-down a result screen counts and where a tapped row leads, from
 * the survey's receiver range and the levels already set in the condition. CountRequest prepares
 * the request and may fix levels in the screen's own condition; DrillDown later reads those levels
 * to tell what kind of id was tapped. A level of 0 is still open, so the order in which levels are
 * filled matters.
 */
#include "features/surveys/first/CRshLevels.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CRshCond.h"

#include <set>

namespace {

constexpr int kZones = 2;
constexpr int kZonesToo = 3;
constexpr int kSchools = 4;
constexpr int kAreas = 100;
constexpr int kPersons = 1;
constexpr int kEachRow = -1;

// Both range values are treated alike throughout.
bool IsZoneRange(int recvRange) {
    return recvRange == kZones || recvRange == kZonesToo;
}

bool NoAreaLevel(const CRshCond& cond) {
    return cond.province == 0 && cond.city == 0 && cond.county == 0 && cond.school == 0 && cond.classId == 0;
}

void FixLevels(CRshCond* cond, int province, int city, int county) {
    cond->province = province;
    cond->city = city;
    cond->county = county;
}

}  // namespace

bool CRshLevels::CountRequest(const CResearchOutboxInfo& record, CRshCond* current, CRshCond* request) {
    request->CopyFrom(current);
    if (IsZoneRange(record.recvRange)) {
        // Zones have a single level, so once one is chosen there is nothing further to count.
        if (current->zoneId != 0)
            return false;
        request->zoneId = kEachRow;
        return true;
    }
    if (record.recvRange == kSchools) {
        if (current->school == 0) {
            const bool one = record.receivers.size() == 1;
            request->school = one ? record.receivers.front() : kEachRow;
            // Fixing the only school in `current` too makes the next DrillDown take the tapped id
            // as a class, not as a school.
            if (one)
                current->school = request->school;
            return true;
        }
        // With a school chosen, the copied request already names it; with a class chosen as well,
        // the lowest level is reached.
        return current->classId == 0;
    }
    // Once a level is set, the copied condition goes out as it is; the receivers matter only at
    // the start.
    if (record.recvRange == kAreas)
        return NoAreaLevel(*current) ? AreaCountRequest(record, current, request) : true;
    return false;
}

bool CRshLevels::AreaCountRequest(const CResearchOutboxInfo& record, CRshCond* current, CRshCond* request) {
    if (record.receivers.size() == 1 && (record.receivers.front() == -1 || record.receivers.front() == 0)) {
        request->province = kEachRow;
        return true;
    }
    std::set<int> provinces, cities, counties;
    for (int id : record.receivers) {
        CAreaInfo* area = GetSessionDataServices().GetArea(id);
        if (!area)
            continue;
        if (area->GetProvinceId() != 0)
            provinces.insert(area->GetProvinceId());
        if (area->GetCityId() != 0)
            cities.insert(area->GetCityId());
        if (area->GetCountyId() != 0)
            counties.insert(area->GetCountyId());
    }
    // Receivers whose area is unknown were skipped, so this also covers a list in which none could
    // be found.
    if (provinces.empty())
        return false;
    if (provinces.size() > 1) {
        request->province = kEachRow;
        return true;
    }
    // Levels are fixed from the top down as long as the receivers agree. Province 5 with cities 51
    // and 52 gives 5, 0, 0: the county stays open even if just one was found, since it needs a
    // single city above it.
    const int province = *provinces.begin();
    const int city = cities.size() == 1 ? *cities.begin() : 0;
    const int county = city != 0 && counties.size() == 1 ? *counties.begin() : 0;
    FixLevels(current, province, city, county);
    FixLevels(request, province, city, county);
    return true;
}

CRshLevels::Next CRshLevels::DrillDown(int recvRange, int areaId, CRshCond* cond) {
    if (areaId == 0)
        return kBrowser;
    if (IsZoneRange(recvRange)) {
        if (cond->zoneId == 0)
            cond->zoneId = areaId;
        return kClassList;
    }
    if (recvRange == kPersons)
        return kClassList;
    // The first tap sets the school, the second the class, and the third opens the class list.
    if (recvRange == kSchools) {
        if (cond->classId != 0)
            return kClassList;
        (cond->school != 0 ? cond->classId : cond->school) = areaId;
        return kResultScreen;
    }
    if (recvRange != kAreas)
        return kResultScreen;
    if (cond->classId != 0)
        return kClassList;
    if (cond->school != 0) {
        cond->classId = areaId;
        return kResultScreen;
    }
    // Tested from the lowest level up, because the deepest level set tells what the tapped id is:
    // below a county it is a school, below a school a class.
    if (cond->county != 0) {
        cond->school = areaId;
        return kResultScreen;
    }
    CAreaInfo* area = GetSessionDataServices().GetArea(areaId);
    if (!area)
        return kClassList;
    // Above the county the id is an area whose record gives all three levels, so they are replaced
    // together.
    FixLevels(cond, area->GetProvinceId(), area->GetCityId(), area->GetCountyId());
    return kResultScreen;
}

bool CRshLevels::AreaLevel(int recvRange, int areaId, CRshCond* cond) {
    if (IsZoneRange(recvRange)) {
        if (cond->zoneId != 0)
            return false;
        cond->zoneId = areaId;
        return true;
    }
    if (recvRange == kPersons)
        return false;
    // The class test keeps DrillDown from running at the last level; an area id of 0 or an unknown
    // area also yields false, with `cond` unchanged.
    if (recvRange == kSchools || recvRange == kAreas)
        return cond->classId == 0 && DrillDown(recvRange, areaId, cond) == kResultScreen;
    return true;
}

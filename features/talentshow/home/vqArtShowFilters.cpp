#include "features/talentshow/home/vqArtShowFilters.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "features/talentshow/records/CNewArtShowInfo.h"
#include "features/talentshow/records/CNewArtShowLimit.h"
#include "features/talentshow/records/vqArtShowTypes.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"

#include <algorithm>

namespace {

constexpr int kAppId = 1033;
constexpr int kChildRelation = 201;
constexpr int kClassForm = 201;
constexpr int kSchoolForm = 101;
constexpr int kPupilType = 1;
constexpr int kParentType = 2;
constexpr int kProfessionalSeniorBit = 8;

struct GradeRange {
    int mask;
    const char* key;
    int start;
    int end;
};

constexpr GradeRange kGradeRanges[] = {
    {0, "@labeltxt_artshow_graderange_all", 0, 0},
    {1, "@labeltxt_artshow_graderange_preschool", 101, 104},
    {2, "@labeltxt_artshow_graderange_primary", 1, 6},
    {4, "@labeltxt_artshow_graderange_junior", 7, 9},
    {16, "@labeltxt_artshow_graderange_senior", 10, 12},
    {32, "@labeltxt_artshow_graderange_college", 201, 209},
    {6, "@labeltxt_artshow_graderange_primaryjunior", 1, 9},
    {20, "@labeltxt_artshow_graderange_juniorsenior", 7, 12},
    {22, "@labeltxt_artshow_graderange_primaryjuniorsenior", 1, 12},
};

std::string NamedEntry(int id, bool isGroup) {
    std::string text;
    const std::string name = GetNameServices().GetDisplayName(id, isGroup, true, nullptr);
    FormatRscString(&text, "@labeltxt_artshow_range_special", name.c_str());
    return text;
}

bool HasRangeId(const std::vector<ArtShowMenuItem>& items, int id) {
    return std::any_of(items.begin(), items.end(),
                       [id](const ArtShowMenuItem& item) { return item.id == id; });
}

void AddUnique(std::vector<ArtShowMenuItem>* items, int id, int kind, bool isGroup) {
    if (!HasRangeId(*items, id))
        items->push_back({NamedEntry(id, isGroup), id, kind});
}

void AddChildEntries(std::vector<ArtShowMenuItem>* items) {
    vqSessionDataServices& data = GetSessionDataServices();
    const std::vector<CGroupInfo*> zones = data.GetZoneList();
    for (CFriendUserInfo* child : data.GetFriendList()) {
        if (!child || child->m_nRelMode != kChildRelation)
            continue;
        items->push_back({NamedEntry(child->m_nUserId, false), child->m_nUserId, vqArtShowFilter::kUser});
        auto zone = std::find_if(zones.begin(), zones.end(), [child](const CGroupInfo* candidate) {
            return candidate && candidate->m_nParentZoneId == child->m_nClassId;
        });
        if (zone == zones.end() || child->m_nClassId == 0)
            continue;
        AddUnique(items, child->m_nClassId, vqArtShowFilter::kClass, true);
        if ((*zone)->m_nSchoolId != 0)
            AddUnique(items, (*zone)->m_nSchoolId, vqArtShowFilter::kSchool, true);
    }
}

void AddOwnEntries(std::vector<ArtShowMenuItem>* items, int uid, int userType) {
    vqSessionDataServices& data = GetSessionDataServices();
    items->push_back({GetRscString("@labeltxt_artshow_range_self"), uid, vqArtShowFilter::kUser});
    const std::vector<CGroupInfo*> classes = data.FindZonesOfForm(kClassForm);
    for (CGroupInfo* zone : classes)
        AddUnique(items, zone->m_nZoneId, vqArtShowFilter::kClass, true);
    if (userType == kPupilType) {
        for (CGroupInfo* zone : classes) {
            if (zone->m_nParentZoneId != 0)
                AddUnique(items, zone->m_nParentZoneId, vqArtShowFilter::kSchool, true);
        }
    } else {
        for (CGroupInfo* zone : data.FindZonesOfForm(kSchoolForm))
            AddUnique(items, zone->m_nZoneId, vqArtShowFilter::kSchool, true);
    }
}

void AddAreaEntries(std::vector<ArtShowMenuItem>* items) {
    vqSessionDataServices& data = GetSessionDataServices();
    std::vector<int> zones;
    std::vector<int> schools;
    data.CollectPowerZones(kAppId, &zones, &schools);
    for (int id : zones) {
        CAreaInfo* area = id > 0 ? data.GetArea(id) : nullptr;
        if (!area)
            continue;
        const int kind = area->m_nLevel == 1   ? vqArtShowFilter::kProvince
                         : area->m_nLevel == 2 ? vqArtShowFilter::kCity
                         : area->m_nLevel == 3 ? vqArtShowFilter::kCounty
                                               : -1;
        if (kind < 0)
            continue;
        std::string text;
        FormatRscString(&text, "@labeltxt_artshow_range_special", area->m_strName.c_str());
        items->push_back({text, id, kind});
    }
}

}  // namespace

namespace vqArtShowFilters {

std::vector<ArtShowMenuItem> BuildRangeItems(const CNewArtShowLimit* limit) {
    std::vector<ArtShowMenuItem> items;
    if (limit && limit->IsSet()) {
        // The limit's own ids, labelled with their plain names; a single work has no range.
        const std::pair<int, int> ids[] = {{limit->school_id, vqArtShowFilter::kSchool},
                                           {limit->class_id, vqArtShowFilter::kClass},
                                           {limit->user_id, vqArtShowFilter::kUser}};
        for (const auto& [id, kind] : ids) {
            if (id != 0)
                items.push_back(
                    {GetNameServices().GetDisplayName(id, kind != vqArtShowFilter::kUser, true, nullptr), id,
                     kind});
        }
        return items;
    }
    items.push_back({GetRscString("@labeltxt_artshow_range_all"), 0, vqArtShowFilter::kAll});
    items.push_back({GetRscString("@labeltxt_artshow_range_award"), 0, vqArtShowFilter::kAwarded});
    AddChildEntries(&items);
    const int userType = CNewArtShowInfo::LoginUserType();
    if (vqApp::GetLoginUserInfo() && userType != kParentType)
        AddOwnEntries(&items, CNewArtShowInfo::LoginUid(), userType);
    AddAreaEntries(&items);
    return items;
}

std::vector<ArtShowMenuItem> BuildTypeItems() {
    std::vector<ArtShowMenuItem> items;
    items.push_back({GetRscString(vqArtShowTypes::LabelKey(vqArtShowTypes::kAll)), 0, vqArtShowTypes::kAll});
    for (int type : vqArtShowTypes::MenuOrder())
        items.push_back({GetRscString(vqArtShowTypes::LabelKey(type)), 0, type});
    return items;
}

std::vector<ArtShowMenuItem> BuildGradeItems(int schoolStageMask) {
    std::vector<ArtShowMenuItem> items;
    for (const GradeRange& range : kGradeRanges) {
        const bool professional = range.mask == 16 && (schoolStageMask & kProfessionalSeniorBit) != 0;
        items.push_back({GetRscString(professional ? "@labeltxt_artshow_graderange_prosenior" : range.key), 0,
                         range.mask});
    }
    return items;
}

bool GradeNumbers(int gradeRange, int* start, int* end) {
    for (const GradeRange& range : kGradeRanges) {
        if (range.mask == gradeRange && range.start != 0) {
            *start = range.start;
            *end = range.end;
            return true;
        }
    }
    return false;
}

void AddFilterParams(const vqArtShowFilter& filter, vqHttpParams* params) {
    if (filter.typeFilter != vqArtShowTypes::kAll)
        params->addInt("type", filter.typeFilter);
    switch (filter.rangeKind) {
        case vqArtShowFilter::kUser:
            params->addInt("user_id", filter.rangeId);
            break;
        case vqArtShowFilter::kClass:
            params->addInt("class_id", filter.rangeId);
            break;
        case vqArtShowFilter::kSchool:
            params->addInt("school_id", filter.rangeId);
            break;
        case vqArtShowFilter::kAwarded:
            params->addInt("award", 1);
            break;
        case vqArtShowFilter::kCounty:
        case vqArtShowFilter::kCity:
        case vqArtShowFilter::kProvince:
            if (filter.rangeId > 0) {
                const char* names[] = {"county", "city", "province"};
                params->addInt(names[filter.rangeKind - vqArtShowFilter::kCounty], filter.rangeId);
            }
            break;
        default:
            break;
    }
    if (filter.talentId != 0)
        params->addInt("talent_id", filter.talentId);
    int start = 0;
    int end = 0;
    if (GradeNumbers(filter.gradeRange, &start, &end)) {
        params->addInt("start_grade_id", start);
        params->addInt("end_grade_id", end);
    }
}

std::vector<std::string> Texts(const std::vector<ArtShowMenuItem>& items) {
    std::vector<std::string> texts;
    for (const ArtShowMenuItem& item : items)
        texts.push_back(item.text);
    return texts;
}

}  // namespace vqArtShowFilters

/*
 * Builds the entry lists of three drop-down menus from constant tables, localized texts and the
 * zones passed in. The functions hold no state between calls, and entries appear in the order they
 * are pushed. Scopes sends its areas and schools through AddOnce, so zones that share a province
 * add it a single time.
 */
#include "features/teaching_resources/home/vqRscFilterEntries.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CNewRscInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "runtime/vqTextTables.h"

#include <algorithm>

namespace {

constexpr int kSchoolForm = 101;
// In-class exercises and reflections are never offered for listing.
constexpr int kMenuKinds[] = {16, 32, 64, 128, 256, 2048, 4096, 512, 1024};
const std::pair<const char*, int> kSortEntries[] = {{"@rsc_sort_default", 0},
                                                    {"@rsc_sort_time", 1},
                                                    {"@rsc_sort_view", 3},
                                                    {"@rsc_sort_score", 6},
                                                    {"@rsc_sort_download", 5}};

// Id and value are compared together, so a school zone whose id equals an area's id still gets its
// own entry. The text is not compared: the first one stays.
void AddOnce(std::vector<vqRscFilterEntry>* entries, vqRscFilterEntry entry) {
    const bool known = std::any_of(entries->begin(), entries->end(), [&](const vqRscFilterEntry& e) {
        return e.id == entry.id && e.value == entry.value;
    });
    if (!known)
        entries->push_back(std::move(entry));
}

// An area the session data cannot find is left out of the menu.
void AddArea(std::vector<vqRscFilterEntry>* entries, int areaId, int value) {
    CAreaInfo* area = GetSessionDataServices().GetArea(areaId);
    if (area)
        AddOnce(entries, {area->m_strName + GetRscString("@rsc_share_lib", ""), areaId, value});
}

}  // namespace

std::vector<vqRscFilterEntry> vqRscFilterEntries::Kinds(int limitMask) {
    const int mask = limitMask != 0 ? limitMask : ~0;
    std::vector<vqRscFilterEntry> entries;
    if (CountRscKinds(mask) > 1)
        entries.push_back({GetRscString("@rsc_type_all", ""), 0, 0});
    // The table's order decides, not the size of the bit: a mask of 0x1200 lists 4096 before 512.
    for (int kind : kMenuKinds) {
        if ((mask & kind) != 0)
            entries.push_back({RscTypeLabel(kind), 0, kind});
    }
    return entries;
}

std::vector<vqRscFilterEntry> vqRscFilterEntries::Sorts() {
    std::vector<vqRscFilterEntry> entries;
    for (const auto& [key, value] : kSortEntries)
        entries.push_back({GetRscString(key, ""), 0, value});
    return entries;
}

std::vector<vqRscFilterEntry> vqRscFilterEntries::Scopes(const std::vector<CGroupInfo*>& zones,
                                                         bool withPrivate) {
    std::vector<vqRscFilterEntry> entries = {{GetRscString("@rsc_share_vqzo", ""), 0, kPlatformScope}};
    for (CGroupInfo* zone : zones) {
        // A city counts only below a province, and a county only below a city. The school entry
        // does not depend on these ids.
        if (zone->m_nProvince > 0) {
            AddArea(&entries, zone->m_nProvince, kProvince);
            if (zone->m_nCity > 0) {
                AddArea(&entries, zone->m_nCity, kCity);
                if (zone->m_nCounty > 0)
                    AddArea(&entries, zone->m_nCounty, kCounty);
            }
        }
        if (zone->m_nModeForm == kSchoolForm)
            AddOnce(&entries, {zone->m_strZoneName + GetRscString("@rsc_share_lib", ""), zone->m_nZoneId,
                               kSchoolScope});
    }
    if (withPrivate)
        entries.push_back({GetRscString("@rsc_share_private", ""), 0, kPrivateScope});
    return entries;
}

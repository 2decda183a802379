/*
 * Works out which sharing scopes a resource's editor offers and which value its submit sends.
 * Offered picks rows of one fixed table by the session's power zones and grants, then flags the
 * row that holds the current share value. Submitted reads that flag back from the same list, so a
 * flag moved in between wins over the original value.
 */
#include "features/teaching_resources/edit/vqRscShareScope.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CNewRscInfo.h"
#include "app/public/vqSessionDataServices.h"

#include <algorithm>

namespace {

// AreaItems picks from this table by position: 0 is nationwide, 1 to 3 run from province down to
// county, 5 is private. Reordering the rows changes what area managers are offered.
constexpr vqRscShareScope::Item kAll[] = {{"@labeltxt_common_national", 3, false},
                                          {"@common_province", 5, false},
                                          {"@common_city", 6, false},
                                          {"@common_county", 7, false},
                                          {"@common_school", 1, false},
                                          {"@rsc_private", 4, false}};
constexpr int kCountyWeight = 1;
constexpr int kCityWeight = 10;
constexpr int kProvinceWeight = 100;

std::vector<vqRscShareScope::Item> AllItems() {
    return {std::begin(kAll), std::end(kAll)};
}

// The area's own levels and those above it.
std::vector<vqRscShareScope::Item> AreaItems(const CAreaInfo& area, bool national) {
    std::vector<vqRscShareScope::Item> items;
    if (national)
        items.push_back(kAll[0]);
    // A weight of 10 gives two levels, so the list holds the values 3, 5, 6 and 4, or 5, 6 and 4
    // without nationwide. An unknown weight adds no area level.
    const int weight = area.GetLevelWeight();
    const int levels = weight == kCountyWeight     ? 3
                       : weight == kCityWeight     ? 2
                       : weight == kProvinceWeight ? 1
                                                   : 0;
    for (int i = 0; i < levels; ++i)
        items.push_back(kAll[1 + i]);
    items.push_back(kAll[5]);
    return items;
}

}  // namespace

std::vector<vqRscShareScope::Item> vqRscShareScope::Offered(int shareValue, const CNewRscInfo* record) {
    vqSessionDataServices& session = GetSessionDataServices();
    std::vector<int> zones;
    std::vector<int> grants;
    std::vector<Item> items;
    if (!session.CollectPowerZones(kLibraryApp, &zones, &grants)) {
        items = session.GetSchoolRecord() ? AllItems() : std::vector<Item>{kAll[5]};
    } else if (!zones.empty()) {
        // A copy of another resource keeps to a narrower scope than nationwide once it has one.
        const bool national = shareValue == kNational || !record || record->root_id == 0;
        if (CAreaInfo* area = session.GetArea(zones.front()))
            items = AreaItems(*area, national);
    } else if (!grants.empty()) {
        items = AllItems();
    }
    // No row is flagged when the value is not among those offered; Submitted then returns it
    // unchanged.
    for (Item& item : items)
        item.selected = item.value == shareValue;
    return items;
}

int vqRscShareScope::Submitted(const std::vector<Item>& items, int shareValue) {
    auto selected = std::find_if(items.begin(), items.end(), [](const Item& item) { return item.selected; });
    if (selected != items.end())
        return selected->value;
    const bool offered =
        std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.value == shareValue; });
    if (!offered)
        return shareValue;
    // Reached when a row holds the value but none is flagged, so the list cannot be empty here.
    return items.front().value;
}

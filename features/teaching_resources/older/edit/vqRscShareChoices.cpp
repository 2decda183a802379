/*
 * Builds the list of sharing scopes for an editor from the scope in force and the user's reach,
 * marking at most one entry as selected. The area level that limits the list comes from the
 * session through vqRscPowerAreaLevel, which the caller puts into the context.
 */
#include "features/teaching_resources/older/edit/vqRscShareChoices.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"

namespace {

constexpr int kNational = 3;
constexpr int kProvince = 5;
constexpr int kCity = 6;
constexpr int kCounty = 7;
constexpr int kSchool = 1;
constexpr int kPrivate = 4;

void Add(std::vector<vqRscShareChoice>* choices, const char* label, int value, int share) {
    choices->push_back({label, value, value == share});
}

}  // namespace

std::vector<vqRscShareChoice> vqRscShareChoices(const vqRscShareContext& context) {
    std::vector<vqRscShareChoice> choices;
    // A national resource only offers the levels below unselected; another scope marks its own.
    const int share = context.share;
    if (share == kNational || !context.derived)
        Add(&choices, "@labeltxt_common_national", kNational, share);
    // No choice has the value 0, so nothing below is marked for a national resource.
    const int marked = share == kNational ? 0 : share;
    // Level 2 with share 6 offers province, city (selected) and private. Level 1 with share 7
    // selects nothing, since county is not listed. Level 0 enters neither branch.
    if (context.areaLevel >= 1) {
        Add(&choices, "@common_province", kProvince, marked);
        if (context.areaLevel >= 2)
            Add(&choices, "@common_city", kCity, marked);
        if (context.areaLevel >= 3)
            Add(&choices, "@common_county", kCounty, marked);
    } else if (context.areaLevel < 0 && context.hasSchool) {
        Add(&choices, "@common_province", kProvince, marked);
        Add(&choices, "@common_city", kCity, marked);
        Add(&choices, "@common_county", kCounty, marked);
        Add(&choices, "@common_school", kSchool, marked);
    }
    Add(&choices, "@rsc_private", kPrivate, marked);
    return choices;
}

int vqRscPowerAreaLevel(int appId) {
    vqSessionDataServices& session = GetSessionDataServices();
    const int zone = session.GetFirstPowerZone(appId, false);
    // A negative zone is not looked up and, like an unknown area, gives -1.
    CAreaInfo* area = zone >= 0 ? session.GetArea(zone) : nullptr;
    return area ? area->m_nLevel : -1;
}

/*
 * Keeps the ranking choices consistent and turns them into request fields. SetRankingScope() and
 * StartScope() set the start state; afterwards ChooseMenu() and DrillDown() change it and call
 * UpdateScopes() wherever level, scope or zones are affected. The own ids describe the user's
 * units, while the selected ids are the units being looked into, and the two part as the user
 * drills down. Levels and scopes share one numbering, in which a level is ranked by default inside
 * the scope of the same number, and the request sends both counted the other way round.
 */
#include "features/classmoments/ranking/vqClassRankingFilter.h"

#include "base/vqJson.h"

namespace {

constexpr int kPageSize = 20;

// "OrderType" of a period: weekly 2, monthly 3, overall 1.
int OrderType(int period) {
    return period == vqClassRankingFilter::kMonthly ? 3 : period == vqClassRankingFilter::kOverall ? 1 : 2;
}

// The zone of a scope among the ids: school, district, city, province; 0 nationwide.
int ZoneOf(const vqClassRankingFilter::Zones& zones, int scope) {
    // An unknown city or district comes back as -1, not 0, so a test against 0 still counts it as
    // present while a test for > 0 does not.
    switch (scope) {
        case vqClassRankingFilter::kInSchool:
            return zones.school;
        case vqClassRankingFilter::kInDistrict:
            return zones.district;
        case vqClassRankingFilter::kInCity:
            return zones.city;
        case vqClassRankingFilter::kInProvince:
            return zones.province;
        default:
            return 0;
    }
}

}  // namespace

// Own and selected ids start out equal. baseLevel is not changed after this and limits how wide
// the mine view can go; mineLevel -1 marks that no mine step is chosen. The scope is left alone,
// so StartScope() has to follow.
void vqClassRankingFilter::SetRankingScope(int periodChosen, int province, int city, int district, int school,
                                           int classId, int levelChosen) {
    period = periodChosen;
    own = selected = Zones{province, city, district, school};
    ownClass = classId;
    baseLevel = level = levelChosen;
    mineLevel = -1;
}

void vqClassRankingFilter::StartScope() {
    // Equal numbers pair a level with the scope one step wider: schools (1) are ranked in a
    // district (1), provinces (4) nationwide (4). The mine view is 5 and has no scope of that
    // number.
    scope = level == kMine ? kNationwide : level;
}

bool vqClassRankingFilter::LevelShown(int shown) const {
    // With a city scope (2), class, school and district are offered along with the mine view.
    return shown == kMine || (shown >= kClass && shown <= scope);
}

int vqClassRankingFilter::ownOf(int ranked) const {
    switch (ranked) {
        case kClass:
            return ownClass;
        case kSchool:
            return own.school;
        case kDistrict:
            return own.district;
        case kCity:
            return own.city;
        case kProvince:
            return own.province;
        default:
            return 0;
    }
}

void vqClassRankingFilter::UpdateScopes() {
    for (bool& shown : m_scopes)
        shown = true;
    // A mine level left over while another level is chosen means the mine view was just left. The
    // scope becomes the one next wider than the narrowest own unit, for example the district when
    // the school is known. Resetting mineLevel makes this happen once only.
    if (level != kMine && mineLevel >= 0) {
        if (own.school > 0 || own.district > 0 || own.city > 0 || own.province > 0) {
            selected = own;
            scope = own.school > 0     ? kInDistrict
                    : own.district > 0 ? kInCity
                    : own.city > 0     ? kInProvince
                                       : kNationwide;
        }
        mineLevel = -1;
    }
    for (int k = kInSchool; k <= kNationwide; ++k) {
        // Drops scopes too narrow for the level and those with neither an own nor a selected zone.
        // For level 2 (district), scopes 0 and 1 go; nationwide needs no zone.
        if (k < level || (k != kNationwide && ZoneOf(own, k) == 0 && ZoneOf(selected, k) == 0))
            m_scopes[k] = false;
    }
    if (level != kMine)
        return;
    for (bool& shown : m_scopes)
        shown = false;
    if (mineLevel < 0 || mineLevel > kNationwide)
        return;
    scope = mineLevel;
    // With mineLevel 1, baseLevel 3 and a known selected district and city, scopes 1, 2 and 3 are
    // shown; 4 is not, because the base level stops at 3.
    m_scopes[mineLevel] = true;
    // A wider scope needs the unit one level below it and a base level that reaches it.
    for (int k = mineLevel + 1; k <= kNationwide; ++k)
        m_scopes[k] = ZoneOf(selected, k - 1) > 0 && baseLevel >= k;
}

bool vqClassRankingFilter::ChooseMenu(int id) {
    if (id >= 1 && id <= 6) {
        level = id - 1;
        if (level == kMine)
            mineLevel = baseLevel;
        UpdateScopes();
    } else if (id >= 7 && id <= 9) {
        period = id - 7;
    } else if (id >= 10 && id <= 14 && level == kMine) {
        mineLevel = id - 10;
        scope = mineLevel;
        if (id >= 11)
            own.school = 0;
        if (id >= 12)
            own.district = 0;
        if (id >= 13)
            selected.city = 0;
        if (id >= 14)
            selected.province = 0;
        UpdateScopes();
    } else if (id >= 10 && id <= 14) {
        // A wider scope puts the selected units below it back to the user's own, undoing earlier
        // drill-downs. Choosing the city (12) resets school and district but keeps the selected
        // city.
        scope = id - 10;
        if (id >= 11)
            selected.school = own.school;
        if (id >= 12)
            selected.district = own.district;
        if (id >= 13)
            selected.city = own.city;
        if (id >= 14)
            selected.province = own.province;
        UpdateScopes();
    } else {
        return false;
    }
    return true;
}

bool vqClassRankingFilter::DrillDown(int zoneId, AreaParents parents) {
    if (zoneId == 0)
        return false;
    if (level == kMine) {
        if (mineLevel < 1 || mineLevel > 4)
            return false;
        // Indexed by mineLevel; the range test above keeps the null entry from being reached. With
        // mineLevel 2, tapping zone 30 selects district 30 and moves to mineLevel 1, so the next
        // request lists the schools in that district.
        int* zone[] = {nullptr, &selected.school, &selected.district, &selected.city, &selected.province};
        *zone[mineLevel] = zoneId;
        --mineLevel;
        UpdateScopes();
        return true;
    }
    int province = 0;
    int city = 0;
    const bool known = parents && parents(zoneId, &province, &city);
    switch (level) {
        case kSchool:
            selected.school = zoneId;
            break;
        case kDistrict:
            selected.district = zoneId;
            // Without the district's entry its parents stay as they were.
            if (known) {
                selected.city = city;
                selected.province = province;
            }
            break;
        case kCity:
            selected.city = zoneId;
            if (known)
                selected.province = province;
            break;
        case kProvince:
            selected.province = zoneId;
            break;
        default:
            return false;
    }
    // The tapped unit becomes the scope and its sub-units the rows: tapping city 30 at level 3
    // gives level 2 and scope 2, the districts of city 30.
    --level;
    scope = level;
    UpdateScopes();
    return true;
}

void vqClassRankingFilter::RequestFields(int pagesLoaded, vqJson* fields, bool* mineSent) const {
    *mineSent = false;
    fields->setInt("OrderType", OrderType(period));
    fields->setInt("PageSize", kPageSize);
    fields->setInt("PageIndex", pagesLoaded + 1);
    if (level == kMine) {
        // Brings the mine level into 0 to 4, so -1 is sent as the class level. With m 1 the fields
        // are data type 4, the own school, search type 3 and the selected district.
        const int m = mineLevel < 0 ? 0 : mineLevel > 4 ? 4 : mineLevel;
        fields->setInt("DataZoneType", 5 - m);
        fields->setInt("MyZoneId", ownOf(m));
        fields->setInt("SearchZoneType", 4 - m);
        fields->setInt("SearchZoneId", m == 4 ? 0 : ZoneOf(selected, m));
        return;
    }
    fields->setInt("DataZoneType", 5 - level);
    // An own id of 0 or -1 is sent as 0 and reported as not sent, which keeps addHeadRows() from
    // showing its notice.
    const int mine = ownOf(level);
    *mineSent = mine > 0;
    fields->setInt("MyZoneId", mine > 0 ? mine : 0);
    int type = 4 - scope;
    int zone = ZoneOf(selected, scope);
    // Types 2 and 1 are 4 - scope for city and province, so with no district but city 12 the
    // request carries type 2 and zone 12.
    if (scope == kInDistrict && level == kSchool && selected.district <= 0) {
        // Schools of a district whose id is not known: those of the city, else of the province.
        type = selected.city > 0 ? 2 : 1;
        zone = selected.city > 0 ? selected.city : selected.province;
    }
    fields->setInt("SearchZoneType", type);
    fields->setInt("SearchZoneId", zone);
}

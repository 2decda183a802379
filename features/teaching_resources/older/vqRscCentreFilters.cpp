/*
 * Builds the entry lists for the resource centre's filter pop-ups and turns a filter row's value
 * back into display text. The list functions walk fixed tables, whose order is the order of the
 * entries, and leave out what the limit, the user's zones, the role or the reviewer flag excludes.
 * Apart from the kinds, which come labelled from RscTypeLabel, the entries carry text keys that
 * are still to be resolved, while Text resolves them itself. Nothing is kept between calls, so
 * session and login are read afresh.
 */
#include "features/teaching_resources/older/vqRscCentreFilters.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CNewRscInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "features/teaching_resources/older/CRscCenterView.h"
#include "runtime/vqTextTables.h"

namespace {

constexpr int kResourceApp = 1062;
constexpr int kSchoolForm = 103;
// In list order rather than numeric order. Each value must be a single bit, because Types and
// CountCentreKinds test it against a mask.
constexpr int kCentreKinds[] = {16, 32, 64, 128, 256, 2048, 4096, 512, 1024, 0x20000};

const std::pair<int, const char*> kSortTexts[] = {{0, "@rsc_sort_default"},
                                                  {1, "@rsc_sort_time"},
                                                  {6, "@rsc_sort_score"},
                                                  {5, "@rsc_sort_download"},
                                                  {3, "@rsc_sort_view"}};
const std::pair<int, const char*> kScopeTexts[] = {{3, "@rsc_share_vqzo"},   {5, "@rsc_share_province"},
                                                   {6, "@rsc_share_city"},   {7, "@rsc_share_county"},
                                                   {1, "@rsc_share_school"}, {4, "@rsc_share_private"}};
const std::pair<int, const char*> kListKindTexts[] = {{1, "@rsc_other_all"},  {4, "@rsc_favorite"},
                                                      {2, "@rsc_selfupload"}, {3, "@rsc_selfdownload"},
                                                      {5, "@rsc_auditing"},   {6, "@rsc_rejected"}};

// Without a login this is false, so ListKinds then keeps the own uploads entry.
bool IsPupilOrParent() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && (user->m_nUserRole == 1 || user->m_nUserRole == 2);
}

// Bits outside kCentreKinds add nothing: 16 | 32 counts 2, while 0x8000 counts 0.
int CountCentreKinds(int mask) {
    int count = 0;
    for (int kind : kCentreKinds)
        count += (mask & kind) != 0 ? 1 : 0;
    return count;
}

template <size_t N>
std::string TextOf(const std::pair<int, const char*> (&texts)[N], int value) {
    for (const auto& [code, text] : texts) {
        if (code == value)
            return text;
    }
    // A value the table lacks gets the first entry's text, so the first entry doubles as the
    // default.
    return texts[0].second;
}

// The area levels below the platform: 1 province, 2 city, 3 county.
void AddAreaLevels(vqRscCentreFilters::Entries* entries, int deepest) {
    // Level 0 adds nothing. The cap at 3 matters because level 4 would give value 8, which has no
    // text and would appear under the first entry's.
    for (int level = 1; level <= deepest && level <= 3; ++level) {
        const int value = 4 + level;
        entries->emplace_back(TextOf(kScopeTexts, value), value);
    }
}

}  // namespace

vqRscCentreFilters::Entries vqRscCentreFilters::Types(int limitType) {
    const int allowed = limitType != 0 ? limitType : CRscCenterView::kAllKinds;
    Entries entries;
    // With one kind allowed, "all" would select the same as that kind.
    if (CountCentreKinds(allowed) > 1)
        entries.emplace_back("@labeltxt_common_all", 0);
    for (int kind : kCentreKinds) {
        if ((allowed & kind) != 0)
            entries.emplace_back(RscTypeLabel(kind), kind);
    }
    return entries;
}

vqRscCentreFilters::Entries vqRscCentreFilters::Sorts() {
    Entries entries;
    for (const auto& [value, text] : kSortTexts)
        entries.emplace_back(text, value);
    return entries;
}

vqRscCentreFilters::Entries vqRscCentreFilters::Scopes() {
    vqSessionDataServices& session = GetSessionDataServices();
    Entries entries{{TextOf(kScopeTexts, 3), 3}};
    // Zone 0 counts as a power; just a negative result leads to the school branch.
    const int powerArea = session.GetFirstPowerZone(kResourceApp, false);
    if (powerArea >= 0) {
        const CAreaInfo* area = session.GetArea(powerArea);
        // An area that is not found counts as level 0. A city power (level 2) gives the values 3,
        // 5, 6, 4.
        AddAreaLevels(&entries, area ? area->m_nLevel : 0);
    } else if (!session.FindZonesOfForm(kSchoolForm).empty()) {
        AddAreaLevels(&entries, 3);
        entries.emplace_back(TextOf(kScopeTexts, 1), 1);
    }
    entries.emplace_back(TextOf(kScopeTexts, 4), 4);
    return entries;
}

vqRscCentreFilters::Entries vqRscCentreFilters::ListKinds(bool reviewer) {
    Entries entries;
    for (const auto& [value, text] : kListKindTexts) {
        if ((value == 2 && IsPupilOrParent()) || (value >= 5 && !reviewer))
            continue;
        entries.emplace_back(text, value);
    }
    return entries;
}

std::string vqRscCentreFilters::Text(int row, int value) {
    // The row has to pick the table, since the numbers overlap: 1 is time for sorting, school for
    // the scope and everything for the list kind.
    switch (row) {
        case CRscCenterView::kTypeRow:
            return RscTypeLabel(value);
        case CRscCenterView::kSortRow:
            return GetRscString(TextOf(kSortTexts, value).c_str(), "");
        case CRscCenterView::kScopeRow:
            return GetRscString(TextOf(kScopeTexts, value).c_str(), "");
        default:
            return GetRscString(TextOf(kListKindTexts, value).c_str(), "");
    }
}

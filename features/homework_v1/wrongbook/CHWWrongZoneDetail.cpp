/*
 * Lists the wrong questions of one area, page by page, under a bar of three filters. A tap on the
 * bar records the column in openColumn and opens a menu; the chosen value comes back through
 * OnFilterChosen, which changes that filter, stores all three, refreshes the bar and reloads from
 * the first page. AddBookFields sends the area and the filters as request fields, and ParsePage
 * turns each reply into items that add their own rows to the list. The tap must come before the
 * choice, because the chosen value alone does not say which filter it belongs to.
 */
#include "features/homework_v1/wrongbook/CHWWrongZoneDetail.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/wrongbook/CHWWrongZoneInfo.h"
#include "features/homework_v1/wrongbook/vqHWWrongFilters.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCClickList.h"

#include <cstdio>
#include <ctime>

using namespace cocos2d;

namespace {

constexpr int kProvince = 1;
constexpr int kCity = 2;
constexpr int kCounty = 3;
constexpr int kSchool = 4;
constexpr int kClass = 5;

// The local date `daysBack` calendar days before now as yyyymmdd; by calendar days, so a change of
// daylight-saving time in between moves no day.
int LocalDateNumber(int daysBack) {
    const time_t now = static_cast<time_t>(vq_now());
    struct tm local {};
    localtime_r(&now, &local);
    // The day may drop to zero or below; mktime carries it back into earlier months. Seven days
    // before 5 March 2023 gives day -2 of March, which becomes 26 February, so the result is
    // 20230226. Noon keeps a one-hour shift from crossing midnight, and tm_isdst = -1 lets mktime
    // work out daylight saving for the new date.
    local.tm_mday -= daysBack;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    mktime(&local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// The translated text serves as the printf format, so it must hold exactly one %d. Results longer
// than 127 bytes are cut.
std::string MinSubmitText(int count) {
    char text[128];
    std::snprintf(text, sizeof text, GetRscString("@hw_wrong_minsubmit", "%d"), count);
    return text;
}

void* RowValue(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

bool CHWWrongZoneDetail::Init(const CHWWrongExtraInfo& record, const CCSize& viewSize) {
    area = record;
    if (!SetUpView(viewSize, true))
        return false;
    // Stored filters are read on the first successful set-up only; a later Init keeps the values
    // in memory. They have to be in place before Restart, since the header labels and the request
    // use them.
    if (!m_readFilters) {
        m_readFilters = true;
        const vqHWZoneFilters stored = vqHWZoneFilters::Read();
        statDays = stored.statDays;
        minSubmit = stored.minSubmit;
        minWrongRate = stored.minWrongRate;
    }
    Restart();
    return true;
}

const char* CHWWrongZoneDetail::DayRangeLabel(int days) {
    switch (days) {
        case 0: return "@labeltxt_common_all";
        case 7: return "@rsc_blacklist_1week";
        case 30: return "@rsc_blacklist_1month";
        case 90: return "@rsc_blacklist_3month";
        case 180: return "@rsc_blacklist_6month";
        case 365: return "@rsc_blacklist_1year";
        default: return nullptr;
    }
}

void CHWWrongZoneDetail::AddMinSubmitLabel(std::vector<std::pair<std::string, int>>& menu, int count) {
    menu.emplace_back(MinSubmitText(count), count);
}

void CHWWrongZoneDetail::BuildHeader() {
    filterBar = CLCClickList::create();
    filterBar->Init(fontSize, getViewSize().width);
    filterBar->fontSize = fontSize;
    // The items are added in the order of FilterColumn, because UpdateFilterLabels addresses them
    // by those values.
    filterBar->AddItem("@hw_wrong_statdays", "", 1, RowValue(kDaysColumn));
    filterBar->AddItem("@hw_wrong_minsubmit_name", "", 1, RowValue(kSubmitColumn));
    filterBar->AddItem("@hw_wrong_minwrongrate_name", "", 1, RowValue(kRateColumn));
    filterBar->event.SetHandler(this, event_selector(CHWWrongZoneDetail::OnFilterRowTapped), nullptr);
    UpdateFilterLabels();
    AddHeaderControl(filterBar, 0);
    AddPicker("hw.swrong.kp", 1);
}

void CHWWrongZoneDetail::UpdateFilterLabels() {
    if (filterBar == nullptr)
        return;
    const char* days = DayRangeLabel(statDays);
    // A stored range outside the menu, such as 45 days, shows an empty label, yet AddBookFields
    // still filters by it.
    filterBar->SetItemText(kDaysColumn, days ? days : "");
    filterBar->SetItemText(kSubmitColumn, MinSubmitText(minSubmit).c_str());
    filterBar->SetItemText(kRateColumn, (std::to_string(minWrongRate) + "%").c_str());
}

bool CHWWrongZoneDetail::OnFilterRowTapped(int id, void* p1, void* p2, void*) {
    if (id != CLCClickList::kEventRowTapped)
        return false;
    const auto row = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    // Rows outside the three filters are swallowed, so openColumn only takes values that
    // OnFilterChosen can map to a filter.
    if (row < kDaysColumn || row > kRateColumn)
        return true;
    openColumn = row;
    std::vector<std::pair<std::string, int>> entries;
    if (row == kDaysColumn) {
        // Each range listed here needs its own case in DayRangeLabel: a null label would be turned
        // into a std::string, which is undefined behaviour.
        for (int days : {0, 7, 30, 90, 180, 365})
            entries.emplace_back(DayRangeLabel(days), days);
    } else if (row == kSubmitColumn) {
        for (int count : {0, 10, 50, 100, 300, 500, 1000, 3000})
            AddMinSubmitLabel(entries, count);
    } else {
        for (int rate = 0; rate <= 100; rate += 20)
            entries.emplace_back(std::to_string(rate) + "%", rate);
    }
    ShowMenu(entries, static_cast<CCNode*>(p2));
    return true;
}

void CHWWrongZoneDetail::OnFilterChosen(int value) {
    int* filter = openColumn == kDaysColumn ? &statDays : openColumn == kSubmitColumn ? &minSubmit : &minWrongRate;
    // Choosing the current value again neither writes the settings nor reloads the list.
    if (*filter == value)
        return;
    *filter = value;
    // All three values are filled in, not just the changed one, so that writing the record does
    // not put defaults over the other two.
    vqHWZoneFilters stored;
    stored.statDays = statDays;
    stored.minSubmit = minSubmit;
    stored.minWrongRate = minWrongRate;
    stored.Write();
    UpdateFilterLabels();
    if (filterBar != nullptr)
        filterBar->Build();
    Relayout(0);
    ReloadFirstPage();
}

std::string CHWWrongZoneDetail::PagePath(int page) const {
    return "/rest/item/list.ashx?page=" + std::to_string(page) + "&page_size=" + std::to_string(kPageSize);
}

void CHWWrongZoneDetail::AddAreaFields(vqHttpParams& params) const {
    switch (area.areaType) {
        case kProvince:
            params.addInt("province", area.areaId);
            return;
        case kSchool:
            params.addInt("sch", area.areaId);
            return;
        case kClass:
            params.addInt("cls", area.areaId);
            return;
        default:
            break;
    }
    // Reached by cities, counties and types not handled above. A county sends province, city and
    // county, a city the first two, any other type the province alone. An area the session does
    // not know adds no field at all.
    CAreaInfo* info = GetSessionDataServices().GetArea(area.areaId);
    if (info == nullptr)
        return;
    params.addInt("province", info->m_nProvinceId);
    if (area.areaType == kCity || area.areaType == kCounty)
        params.addInt("city", info->m_nCityId);
    if (area.areaType == kCounty)
        params.addInt("county", info->m_nId);
}

void CHWWrongZoneDetail::AddBookFields(vqHttpParams& params) {
    AddAreaFields(params);
    params.addInt("min_submit", minSubmit);
    // The wrong rate goes out as its complement: a least wrong rate of 40 is sent as max_rate 60.
    params.addInt("max_rate", 100 - minWrongRate);
    // Zero days means all time, so no date field is sent. Otherwise 30 gives a begin day 30
    // calendar days before today.
    if (statDays != 0) {
        params.addInt("begin_day", LocalDateNumber(statDays));
        params.addInt("end_day", LocalDateNumber(0));
    }
}

bool CHWWrongZoneDetail::ParsePage(vqJson* reply) {
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
    // Taken before the loop fills records, so only the first items scroll the list to its
    // beginning; later pages leave the position alone.
    const bool wasEmpty = records->count() == 0;
    bool added = false;
    for (size_t i = 0; elements != nullptr && i < elements->size(); ++i) {
        vqJsonNode* element = (*elements)[i];
        vqJson* json = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        CHWWrongZoneInfo* item = json ? CHWWrongZoneInfo::create() : nullptr;
        if (item == nullptr || !item->ParseJson(json))
            continue;
        records->addObject(item);
        // Each item gets a fresh row id, which keeps its rows together and after those of earlier
        // items.
        item->Attach(this, NextRowId());
        added = true;
    }
    if (wasEmpty)
        ScrollToBeginning(false);
    if (added)
        SortAndLayout();
    return added;
}

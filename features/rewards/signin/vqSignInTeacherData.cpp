/*
 * Fetches and draws a class's sign-in statistics for one week or month: a ring with the rate and a
 * ranking of the pupils' sign counts. setup() has to succeed first, since it stores the scene and
 * the controls the rest works on; start() then sets both views to today. Every start or step ends
 * in show(), which clears the list, raises m_nAsk and sends a request carrying that number.
 * onRatesReply() compares the number and the class before it fills m_fRate and m_entries, and
 * showRates() rebuilds the list from those two. Touches on the finished rows lead on to a pupil's
 * person page or records.
 */
#include "features/rewards/signin/vqSignInTeacherData.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqAppEntry.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "features/rewards/ranking/vqRankEntry.h"
#include "features/rewards/signin/vqSignInCalendarList.h"
#include "features/rewards/signin/vqSignInTeacherScene.h"
#include "features/rewards/signin/vqSignRecords.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqChart.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

// Months and days are padded with zeros, so the 7th of May ends in "05-07". Ten characters and the
// terminator fit the buffer for four-digit years.
std::string DateText(const vqSignDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Null is accepted because setup() may leave controls unset, for instance m_pChart in landscape.
void SetShown(CCNode* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

// The first and last day of the week (Sunday to Saturday) or the month of the date.
void PeriodOf(const vqSignDate& date, bool week, vqSignDate* first, vqSignDate* last) {
    int64_t start = 0, end = 0;
    if (week) {
        // Noon is passed instead of midnight, so a shift of an hour, as at a clock change, can't
        // move the time into the neighbouring day.
        vq_week_range(date.Midnight() + 12 * 3600, &start, &end);
    } else {
        vqSignDate firstDay = date;
        firstDay.day = 1;
        vq_month_range(firstDay.Midnight() + 12 * 3600, &start, &end);
    }
    *first = vqSignDate::FromTime(start);
    *last = vqSignDate::FromTime(end);
}

const ccColor3B kRowGround = {255, 255, 255};

// The class's rate of 100 as a ring of that size.
vqChart* MakeRing(const CCSize& size, float rate) {
    // All measures follow the shorter side, so the ring fits a wide area too: a size of 200 by 100
    // gives the centre (100, 50) and radii of 45 and 30. Returns null when the chart can't be
    // created.
    vqChart* chart = vqChart::create(size, vqChart::kRing);
    if (!chart)
        return nullptr;
    const float side = std::min(size.width, size.height);
    chart->setRingCentre(CCPoint(size.width / 2, size.height / 2));
    chart->setRingTitle(GetRscString("@classsignin_rate", ""));
    chart->ringContext()->outerRadius = 0.45f * side;
    chart->ringContext()->innerRadius = 0.3f * side;
    chart->ringContext()->valueColor = {50, 170, 170};
    chart->ringContext()->restColor = {128, 128, 128};
    chart->ringContext()->total = 100;
    chart->ringContext()->value = rate;
    return chart;
}

}  // namespace

// With today Wednesday the 15th, the current week gives the 12th, 18th, 12th and 14th. The week
// before gives the 5th, 11th, 5th and 11th, as all of its days have passed.
std::array<std::string, 4> vqSignInTeacherData::PeriodDates(const vqSignDate& shown, bool week,
                                                              const vqSignDate& today) {
    vqSignDate first, last;
    PeriodOf(shown, week, &first, &last);
    vqSignDate todayFirst, todayLast;
    PeriodOf(today, week, &todayFirst, &todayLast);
    vqSignDate passed = last;
    // Two dates lie in the same period exactly when their periods begin on the same day, so
    // comparing the first days is enough to recognise the current one.
    if (first == todayFirst) {
        passed = today;
        passed.PrevDay();
    }
    return {DateText(first), DateText(last), DateText(first), DateText(passed)};
}

// The object is handed to the autorelease pool, so a caller that keeps it must retain it.
vqSignInTeacherData* vqSignInTeacherData::create() {
    auto* data = new vqSignInTeacherData();
    data->autorelease();
    return data;
}

// Only a missing date panel makes this fail; the description, the chart and the buttons are
// optional, and later code checks for them. The views stay hidden until setShown(true).
bool vqSignInTeacherData::setup(vqSignInTeacherScene* scene) {
    m_pScene = scene;
    m_pDatePanel = CLCBase::AsControl(scene->FindControl("Panel_choose_0_0"));
    m_pDescription = CLCBase::AsControl(scene->FindControl("Reason_0"));
    CLCBase* chartList = CLCBase::AsControl(scene->FindControl("ListView_151_0"));
    // Looked up while the list is still in the scene: the size and world position read below
    // depend on it, and the list is removed at the end.
    CLCBase* chartArea = chartList ? chartList->FindByName("Panel_choose_b") : nullptr;
    if (!m_pDatePanel)
        return false;
    m_pNext = FindChildAs<CLCButton>(m_pDatePanel, "Button_170_0");
    // The number travels as the handler's user data and comes back in onStepClicked(), where 0
    // means back and 1 forward.
    const std::pair<const char*, int> buttons[] = {{"Button_170", 0}, {"Button_170_0", 1}};
    for (const auto& [name, id] : buttons)
        if (auto* button = FindChildAs<CLCButton>(m_pDatePanel, name))
            button->event.SetHandler(this, event_selector(vqSignInTeacherData::onStepClicked),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    if (m_pScene->landscape()) {
        // The ring is the ranking's first row there, of the row template's size.
        if (CLCBase* chartRow = chartList ? chartList->FindByName("Panel_choose") : nullptr)
            m_chartRowSize = chartRow->getContentSize();
    } else if (chartArea) {
        const CCSize size = chartArea->getContentSize();
        // The ring gets a square of the area's shorter side, while m_fChartHeight further down
        // takes the area's full height, which is what the ranking has to leave free.
        const float side = std::min(size.width, size.height);
        m_pChart = MakeRing(CCSize(side, side), 0);
        if (m_pChart) {
            // The ring stands at the left of its area, above the ranking, with the description beside it.
            const CCPoint at = chartArea->convertToWorldSpace(CCPoint(side / 5, 0));
            m_pChart->setPosition(scene->convertToNodeSpace(at));
            scene->addChild(m_pChart, 300);
            m_fChartHeight = size.height;
        }
    }
    // The layout's list served only for measuring. It goes last, after the chart area inside it
    // has been used for the ring's position.
    if (chartList)
        chartList->removeFromParent();
    setShown(false);
    return true;
}

void vqSignInTeacherData::setShown(bool shown) {
    SetShown(m_pDatePanel, shown);
    SetShown(m_pDescription, shown);
    SetShown(m_pChart, shown);
}

// Today is read once here and stays the reference for labels, limits and request dates until the
// next start. The count of -1 stands for "no reply yet", unlike the 0 of a period without signs.
void vqSignInTeacherData::start(bool week) {
    m_today = vqSignDate::FromTime(vq_now());
    m_shownWeek = m_today;
    m_shownMonth = m_today;
    m_bWeek = week;
    m_nLoadedCount = -1;
    m_nClass = m_pScene->selectedClass();
    show();
}

// The number must rise before requestRates() sends it: the new request then carries the current
// number, and replies still on their way no longer match.
void vqSignInTeacherData::show() {
    ++m_nAsk;
    SetShown(m_pNext, vqSignDate::Compare(shownDate(), m_today) < 0);
    showLabel();
    m_entries.clear();
    m_fRate = 0;
    m_pScene->list()->RemoveAllCells();
    requestRates();
}

void vqSignInTeacherData::showLabel() {
    std::string text;
    const vqSignDate& shown = shownDate();
    if (m_bWeek) {
        vqSignDate first, last;
        PeriodOf(shown, true, &first, &last);
        // Dividing by minus the seconds of a week turns a past date into a positive count: one
        // week back is -604800 / -604800 = 1, which picks the "last week" text. Older weeks show
        // their first and last day.
        const int weeks = vqSignDate::Compare(shown, m_today) / -604800;
        if (vqSignDate::Compare(shown, m_today) == 0)
            text = GetRscString("@scorequery_selector_week", "");
        else if (weeks == 1)
            text = GetRscString("@titletxt_last_week", "");
        else
            FormatRscString(&text, "@classsignin_WeekRange", first.year, first.month, first.day, last.year, last.month,
                            last.day);
    } else {
        text = vqSignRecords::MonthLabel(shown.year, shown.month, m_today.year, m_today.month);
    }
    SetChildText(m_pDatePanel, "date", text);
}

// The period's dates go out in the order PeriodDates() returns them. The waiting box appears only
// when the client has accepted the request.
void vqSignInTeacherData::requestRates() {
    const std::array<std::string, 4> dates = PeriodDates(shownDate(), m_bWeek, m_today);
    char url[300];
    std::snprintf(url, sizeof url,
                  "/rest/zonesign/getZoneSignPercentInfo.ashx?zid=%u&signdt1=%s&signdt2=%s&signdt3=%s&signdt4=%s",
                  static_cast<unsigned>(m_nClass), dates[0].c_str(), dates[1].c_str(), dates[2].c_str(),
                  dates[3].c_str());
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (client && client->Request(url, this, httpresponse_selector(vqSignInTeacherData::onRatesReply),
                                  reinterpret_cast<void*>(static_cast<intptr_t>(m_nAsk))))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

// A reply of an earlier step, tab or class is dropped: its entries would join the next period's.
void vqSignInTeacherData::onRatesReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    CGroupInfo* info = m_pScene->classInfo();
    // Leaving here keeps the list as show() emptied it. The class info is required because its
    // members decide which entries are kept.
    if (reply == nullptr || static_cast<int>(reinterpret_cast<intptr_t>(userData)) != m_nAsk ||
        m_nClass != m_pScene->selectedClass() || info == nullptr)
        return;
    vqJson* data = reply->getObject("data", false);
    vqJson* percent = data ? data->getObject("zone_percent", false) : nullptr;
    // A reply without the percentage counts as 0, and the limits keep the value within the ring's
    // total of 100; 104 becomes 100.
    m_fRate = std::clamp(percent ? percent->getFloat("zone_sign_percent", 0) : 0.0f, 0.0f, 100.0f);
    m_entries.clear();
    // Entries whose user is not among the class's members are left out, so the ranking holds
    // current members only. The others keep the order of the parsed list.
    for (const vqRankEntry& entry : vqRankEntry::ListFromArray(data, "stu_sign", "stu_user_id", "sign_cnt"))
        if (std::any_of(info->Members().begin(), info->Members().end(),
                        [&](CGroupUserInfo* member) { return member && member->m_nUserId == entry.userId; }))
            m_entries.push_back({entry.userId, entry.count});
    showRates();
}

void vqSignInTeacherData::showRates() {
    if (m_pChart)
        m_pChart->ringContext()->value = m_fRate;
    if (m_pChart)
        m_pChart->ringContext()->dirty = 1;
    char rate[64];
    // The rate is rounded to a whole number for the text, so 66.6 reads "67%", while the ring gets
    // the unrounded value.
    std::snprintf(rate, sizeof rate, "%s %.0f%%", GetRscString("@classsignin_rate", ""), m_fRate);
    if (auto* description = dynamic_cast<CLCText*>(m_pDescription))
        description->SetText(rate);
    // Set even when there are no entries: 0 then makes onCellTouched() ignore a tap on the
    // placeholder.
    m_nLoadedCount = static_cast<int>(m_entries.size());
    CListView* list = m_pScene->list();
    list->RemoveAllCells();
    // Without entries the placeholder says nobody signed; in landscape the ring heads the ranking.
    CLCBase* first = m_entries.empty()       ? m_pScene->makeTemplate(vqSignInTeacherScene::kNobody)
                     : m_pScene->landscape() ? makeChartRow()
                                             : nullptr;
    if (first)
        list->AddNode(first);
    // The index is passed on as the row's position. A row that can't be made is skipped without
    // moving the positions of those after it.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (CLCBase* row = m_pScene->makeRankingRow(m_entries[i].pupil, m_entries[i].count, static_cast<int>(i)))
            list->AddNode(row);
    list->Relayout(0);
}

// Builds a new ring with the current rate on each call, since showRates() clears the list before
// every fill. On null, showRates() lists the pupils without a heading row.
CLCBase* vqSignInTeacherData::makeChartRow() const {
    CLCLayout* row = CLCLayout::create();
    vqChart* chart = MakeRing(m_chartRowSize, m_fRate);
    if (!row || !chart || !row->InitWithSize(m_chartRowSize, CCPointZero, kRowGround))
        return nullptr;
    // Built here: a lazy build would replace the ring and its description.
    row->lazyBuild = false;
    row->addChild(chart);
    const float scale = GetScreenStateServices().GetDesignScale();
    CCLabelTTF* description = CCLabelTTF::create(GetRscString("@classsignin_rate_description", ""),
                                                 CLCBase::kControlFont, 32 * scale, false, false, 700);
    if (description) {
        description->setColor({128, 128, 128});
        // With the anchor at the lower left corner, the position is the text's start and lower
        // edge. In a row 300 high at scale 1 it stands at x 32 (with an x scale of 1) and y 236.
        description->setAnchorPoint(CCPointZero);
        description->setPosition(CCPoint(32 * GetScreenStateServices().GetDesignScales().x,
                                         m_chartRowSize.height - 64 * scale));
        row->addChild(description);
    }
    return row;
}

// A row's avatar opens its pupil's person page, the rest of it his records of the period.
void vqSignInTeacherData::onCellTouched(CLCBase* row, const CCPoint& location) {
    // The tag is used as the pupil's user id below, so a row without a positive tag, such as one
    // that carries no pupil, does nothing.
    if (m_nLoadedCount <= 0 || row->getTag() <= 0)
        return;
    if (vqSignInTeacherScene::TouchesPerson(row, location))
        GetPersonInfoServices().OpenPersonInfo(row->getTag());
    else
        vqAppEntryFactories::PushOrTell(vqSignInCalendarList::scene(row->getTag(), m_bWeek, shownDate()),
                                        m_pScene->pageDesc);
}

// Returns false, without a new request, when a step forward is asked for and the shown week has
// already reached today.
bool vqSignInTeacherData::stepWeek(bool back) {
    if (back)
        m_shownWeek.PrevWeek();
    else if (vqSignDate::Compare(m_shownWeek, m_today) < 0)
        m_shownWeek.NextWeek();
    else
        return false;
    show();
    return true;
}

bool vqSignInTeacherData::stepMonth(bool back) {
    // Year and month are compared as one running number, so the days play no part and the current
    // month is the last one reachable.
    if (!back && (m_shownMonth.year * 12 + m_shownMonth.month) >= (m_today.year * 12 + m_today.month))
        return false;
    // Counting months from zero carries over the year: January 2024 back is 2024 * 12 + 0 - 1 =
    // 24287, which splits into year 2023 and remainder 11, so month 12.
    const int months = m_shownMonth.year * 12 + (m_shownMonth.month - 1) + (back ? -1 : 1);
    m_shownMonth.year = months / 12;
    m_shownMonth.month = months % 12 + 1;
    // Without the limit, the 31st of March would step back to a 31st of February. The helper
    // counts months from 0, hence the minus one.
    m_shownMonth.day = std::min(m_shownMonth.day, vq_days_in_month(m_shownMonth.year, m_shownMonth.month - 1));
    show();
    return true;
}

// A click counts as handled even when the step is refused at the current period; other events are
// left to the caller.
bool vqSignInTeacherData::onStepClicked(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const bool back = reinterpret_cast<intptr_t>(userData) == 0;
    if (m_bWeek)
        stepWeek(back);
    else
        stepMonth(back);
    return true;
}

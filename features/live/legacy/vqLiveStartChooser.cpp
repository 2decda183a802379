/*
 * Leads the user from a day to a time and turns both into one timestamp in the record. open shows
 * the calendar, onCalendarEvent passes the tapped day to openPicker, and onTimeChosen joins that
 * remembered day with the chosen hour and minute. The calendar layer and the picker pointers
 * double as the state: either being set blocks another open, so each closing path has to clear its
 * own. Both are retained here besides being children of the host, so the pointers stay valid even
 * if the host drops them first.
 */
#include "features/live/legacy/vqLiveStartChooser.h"

#include "base/vqClock.h"
#include "engine/core/CCLayerColor.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqTimePicker.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/content/CLCCalendarNode.h"

#include <algorithm>
#include <ctime>

using namespace cocos2d;

namespace {

const ccColor3B kGreen = {0, 167, 144};

std::tm LocalTime(int64_t time) {
    const std::time_t value = static_cast<std::time_t>(time);
    // localtime_r fills this local buffer, where localtime would return one shared by the whole
    // process.
    std::tm local{};
    localtime_r(&value, &local);
    return local;
}

vqCalendarDate DayOf(const std::tm& local) {
    // tm counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 becomes year 2025,
    // month 1. LocalStart does the reverse.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool SameDay(const vqCalendarDate& a, const vqCalendarDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// The local time of the day at the hour and minute, through the calendar so that a daylight-saving change
// on that day is honoured; 0 when the day cannot be told.
int64_t LocalStart(const vqCalendarDate& day, int hour, int minute) {
    std::tm local{};
    local.tm_year = day.year - 1900;
    local.tm_mon = day.month - 1;
    local.tm_mday = day.day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    const std::time_t time = mktime(&local);
    // mktime reports failure as -1; it becomes 0 here, which onTimeChosen refuses together with
    // negative times.
    return time == static_cast<std::time_t>(-1) ? 0 : static_cast<int64_t>(time);
}

CLCCalendarNode* MakeCalendar(float width) {
    CLCCalendarNode* calendar = CLCCalendarNode::create();
    const float scale = GetScreenStateServices().GetDesignScale();
    calendar->titleBarColor = kGreen;
    calendar->markColor = kGreen;
    calendar->selectedDayColor = ccc3(255, 255, 255);
    // Dark week-day names on the white calendar, as the day numbers.
    calendar->weekdayColor = ccc3(0, 0, 0);
    calendar->leftMargin = calendar->rightMargin = calendar->topMargin = 0;
    calendar->bottomMargin = 30 * scale;
    // The floor keeps the title bar at least 1 high at very small design scales; at scale 0.5 it
    // is 20.
    calendar->titleBarHeight = std::max(40 * scale, 1.0f);
    calendar->titleFontSize = 40 * scale;
    calendar->dayFontSize = 36 * scale;
    if (!calendar->Init(CCSize(width, width * 0.8f), CCPointZero, ccc3(255, 255, 255)))
        return nullptr;
    // Anchored at the middle of its top edge, so the position given in open is where the top of
    // the calendar lies.
    calendar->setAnchorPoint(CCPoint(0.5f, 1));
    calendar->SetTouchPriority(vqLiveStartChooser::kCalendarPriority);
    return calendar;
}

}  // namespace

vqLiveStartChooser::vqLiveStartChooser(CCNode* host, vqLiveItemInfo* record, std::function<void()> changed)
    : m_pHost(host), m_pRecord(record), m_changed(std::move(changed)) {}

vqLiveStartChooser::~vqLiveStartChooser() {
    closeCalendar();
    if (m_pPicker) {
        // The picker can live on as a child of the host, so it must not keep a handler that points
        // at this destroyed object.
        m_pPicker->ClearHandler();
        m_pPicker->release();
    }
}

// One at a time: a second layer would stay over the editor out of reach.
void vqLiveStartChooser::open(float width) {
    if (m_pCalendarLayer || m_pPicker || !m_pHost || !m_pRecord)
        return;
    CLCCalendarNode* calendar = MakeCalendar(width);
    if (!calendar)
        return;
    const CCSize size = m_pHost->getContentSize();
    m_pCalendarLayer = CCLayerColor::create(ccc4(0, 0, 0, 128), size.width, size.height);
    m_pCalendarLayer->retain();
    // The top edge sits 200 above the middle of the host. A calendar 600 wide is 480 high and so
    // reaches down to 280 below the middle.
    calendar->setPosition(CCPoint(size.width / 2, size.height / 2 + 200));
    calendar->event.SetHandler(this, event_selector(vqLiveStartChooser::onCalendarEvent), nullptr);
    // A start of 0 means none is set yet, and the calendar then opens on today.
    const vqCalendarDate shown = DayOf(LocalTime(m_pRecord->beginT > 0 ? m_pRecord->beginT : vq_now()));
    calendar->selectedYear = shown.year;
    calendar->selectedMonth = shown.month;
    calendar->selectedDay = shown.day;
    calendar->ShowMonth(shown.year, shown.month);
    m_pCalendarLayer->addChild(calendar);
    m_pHost->addChild(m_pCalendarLayer, 1000);
    m_pCalendar = calendar;
}

bool vqLiveStartChooser::onCalendarEvent(int id, void*, void*, void*) {
    // closeCalendar clears this pointer, so an event arriving after the close is ignored.
    if (!m_pCalendar)
        return false;
    if (id == CLCCalendarNode::kEventDay) {
        // Copied out first, because the calendar is gone from here once closeCalendar has run.
        const vqCalendarDate day{m_pCalendar->selectedYear, m_pCalendar->selectedMonth,
                                 m_pCalendar->selectedDay};
        if (day.year <= 0 || day.month <= 0 || day.day <= 0)
            return false;
        openPicker(day);
        closeCalendar();
        return true;
    }
    if (id == CLCCalendarNode::kEventTapNothing) {
        closeCalendar();
        return true;
    }
    return false;
}

void vqLiveStartChooser::openPicker(const vqCalendarDate& day) {
    const std::tm now = LocalTime(vq_now());
    // The wheels begin at the record's own time of day, even when another day was tapped, so
    // moving a lesson to another day keeps its time.
    const std::tm shown = LocalTime(m_pRecord->beginT > 0 ? m_pRecord->beginT : vq_now());
    vqTimePicker* picker = vqTimePicker::create(shown.tm_hour, shown.tm_min);
    if (!picker)
        return;
    // Stored only once a picker exists; onTimeChosen needs it because the picker reports just an
    // hour and a minute.
    m_pickedDay = day;
    // The limit is inclusive and counted in whole minutes: at 14:30 today the picker refuses 14:29
    // and accepts 14:30.
    if (SameDay(day, DayOf(now))) {
        picker->minHour = now.tm_hour;
        picker->minMinute = now.tm_min;
    }
    const CCSize size = m_pHost->getContentSize();
    const CCSize own = picker->getContentSize();
    picker->setPosition(CCPoint((size.width - own.width) / 2, (size.height - own.height) / 2));
    picker->SetHandler(this, event_selector(vqLiveStartChooser::onTimeChosen), nullptr);
    picker->retain();
    m_pHost->addChild(picker, 1000);
    m_pPicker = picker;
}

bool vqLiveStartChooser::onTimeChosen(int id, void* data, void*, void*) {
    if (m_pPicker) {
        // Balances the retain in openPicker. The release is deferred because the picker is still
        // inside its own event call, and clearing the pointer lets open work again after OK and
        // cancel alike.
        m_pPicker->autorelease();
        m_pPicker = nullptr;
    }
    if (id != vqTimePicker::kOk || !data)
        return true;
    // The data points at the picker's own pair of ints, hour first, so it is read during this call
    // and not kept.
    const int* time = static_cast<const int*>(data);
    const int64_t start = LocalStart(m_pickedDay, time[0], time[1]);
    if (start <= 0)
        return true;
    m_pRecord->beginT = start;
    // Runs after the write, so the callback already finds the new start in the record.
    if (m_changed)
        m_changed();
    return true;
}

// The calendar may be reporting from inside its own touch, so its layer is freed at the end of the frame.
void vqLiveStartChooser::closeCalendar() {
    if (!m_pCalendarLayer)
        return;
    m_pCalendarLayer->removeFromParent();
    m_pCalendarLayer->autorelease();
    m_pCalendarLayer = nullptr;
    m_pCalendar = nullptr;
}

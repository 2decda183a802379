/*
 * Builds a scheduling panel from a loaded layout, tracks what the user picks in it and reports the
 * chosen time. Build takes the layout's list apart and puts it together again, giving each control
 * a numeric id that brings its tap to Click. Click passes it on to SelectQuick, PickDay,
 * SelectSlot and ShowSlotPanel, which redraw the marks and update the shared state. Two dates are
 * kept side by side, shownDate for the calendar and quickDate for the quick choices, and dayPicked
 * tells Confirm which one counts. DrawCalendar and UpdateNavigation have to follow a change of
 * month, as they lay out the day cells and close the days and buttons that lead into the past.
 */
#include "ui/scene/vqDatePicker.h"

#include "base/vqClock.h"
#include "engine/core/CCCommon.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/scene/vqTimePicker.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/content/CLCListView.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kChosenColor = {0, 167, 144};
constexpr ccColor3B kQuickColor = {141, 141, 141};
constexpr ccColor3B kSlotColor = {166, 166, 166};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kWhite = {255, 255, 255};
// The day cells are made once for the longest month, and DrawCalendar adds only as many as the
// shown month has.
constexpr int kMaxDays = 31;
// The slot rows use the same names, so these must be looked up inside the quick choices' own panel
// and not in the whole list.
constexpr const char* kQuickNames[vqDatePicker::kQuickChoices] = {"CheckBox_50", "CheckBox_50_0",
                                                                   "CheckBox_50_1"};
constexpr const char* kSlotNames[5] = {"CheckBox_50", "CheckBox_50_0", "CheckBox_50_1", "CheckBox_50_1_0",
                                       "CheckBox_50_1_1"};
// The month title's buttons by click id, from one month back on.
constexpr const char* kNavigationNames[4] = {"Button_343_1", "Button_343_0_1", "Button_343_1_0",
                                             "Button_343_0_1_0"};

// The number travels in the pointer value itself, so there is nothing to allocate or free; AsInt
// turns it back.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int AsInt(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// Gives null for a null control, a missing name or a widget of another type, so callers can chain
// lookups and test the results once at the end.
CLCText* TextIn(CLCBase* control, const char* name) {
    return dynamic_cast<CLCText*>(control ? control->FindByName(name) : nullptr);
}

CLCCheckButton* CheckIn(CLCBase* control, const char* name) {
    return dynamic_cast<CLCCheckButton*>(control ? control->FindByName(name) : nullptr);
}

// Midnight of the day that lies the given number of days after the one holding time; 0 gives that
// day's own midnight. Callers add seconds to reach an hour, such as 8 * 3600 for 08:00.
int64_t DayStart(int64_t time, int days) {
    vqDateObject date;
    date.setTime(time);
    date.hour = date.minute = date.second = 0;
    date.addDays(days);
    return date.getTime();
}

}  // namespace

vqDatePicker* vqDatePicker::create() {
    auto* picker = new vqDatePicker();
    if (!picker->Build()) {
        // This drops the only reference, so the destructor also runs on a picker whose Build
        // stopped halfway.
        picker->release();
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

vqDatePicker::~vqDatePicker() {
    // Any of these can still be null after a failed Build. Widgets that were only added as
    // children are not listed, since their parents hold them.
    for (CCObject* held : {static_cast<CCObject*>(m_pTree), static_cast<CCObject*>(m_pTitleTemplate),
                           static_cast<CCObject*>(m_pHeaderTemplate), static_cast<CCObject*>(m_pBottom),
                           static_cast<CCObject*>(m_pTabsPanel), static_cast<CCObject*>(m_pSlotRows[0]),
                           static_cast<CCObject*>(m_pSlotRows[1]), static_cast<CCObject*>(m_pSlotPanel),
                           static_cast<CCObject*>(m_pExactPanel), static_cast<CCObject*>(shownDate),
                           static_cast<CCObject*>(quickDate)}) {
        if (held)
            held->release();
    }
    // A cell is retained before it enters m_days, so no entry needs a null check, even when the
    // list is incomplete.
    for (DayCell& day : m_days)
        day.cell->release();
}

bool vqDatePicker::Build() {
    if (!CLCLayout::init())
        return false;
    lazyBuild = false;
    setTag(1);
    shownDate = vqDateObject::create();
    shownDate->retain();
    quickDate = vqDateObject::create();
    quickDate->retain();
    // A side menu opened before measured the scales against the window itself: the picker is drawn at
    // its own design's scales, or it comes out too large for the window.
    m_pTree = dynamic_cast<CLCBase*>(LoadLayoutControlTree(kLayout, LayoutScales::OfTree));
    if (m_pTree)
        m_pTree->retain();
    m_pPanel = m_pTree ? m_pTree->FindByName("Panel_130") : nullptr;
    m_pList = dynamic_cast<CLCListView*>(m_pPanel ? m_pPanel->FindByName("ListView_223") : nullptr);
    // The order matters: TakeListPieces supplies the templates, tabs and slot rows that the next
    // two steps use, and BuildExactPanel ends in ShowSlotPanel, which needs the tabs, the
    // container and both panels.
    if (!m_pList || !TakeListPieces() || !BuildCalendar() || !BuildSlotPanel() || !BuildExactPanel()) {
        CCLog("date picker: %s lacks its widgets", kLayout);
        return false;
    }
    setContentSize(m_pPanel->getContentSize());
    for (const char* decoration : {"Panel_30_0_0_0_1_1", "Panel_14_0"}) {
        if (CLCBase* node = m_pPanel->FindByName(decoration))
            node->removeFromParent();
    }
    CLCBase* confirm = m_pPanel->FindByName("Button_163_0");
    CLCBase* reset = m_pPanel->FindByName("Button_163");
    if (!confirm || !reset)
        return false;
    WireClick(confirm, kConfirm);
    WireClick(reset, kReset);
    // Leaving its parent could free the panel, so it is held until addChild has taken its own
    // reference.
    m_pPanel->retain();
    m_pPanel->removeFromParent();
    m_pPanel->setPosition(CCPointZero);
    addChild(m_pPanel);
    m_pPanel->release();
    // This selects quick choice 0, so a new picker has a valid quickDate before any tap.
    InitQuickChoices();
    UpdateNavigation();
    return true;
}

// All controls share one handler and differ only in the id carried as user data. The marks of
// check buttons are set by this class's own methods, hence manualCheck.
void vqDatePicker::WireClick(CLCBase* control, int id) {
    control->event.SetHandler(this, event_selector(vqDatePicker::OnControlClick), AsData(id));
    if (auto* check = dynamic_cast<CLCCheckButton*>(control))
        check->manualCheck = true;
}

// Takes the needed pieces out of the loaded list, measures the calendar grid from them and makes
// the day cells. It fails if a piece is missing, before anything is measured.
bool vqDatePicker::TakeListPieces() {
    CLCBase* quick = m_pList->FindByName("Panel_86_1_0");
    m_pTitleTemplate = CLCBase::TakeOut(m_pList->FindByName("Panel_30_0_0_0"));
    m_pHeaderTemplate = CLCBase::TakeOut(m_pList->FindByName("Panel_86_0"));
    CLCBase* cells = m_pList->FindByName("Panel_86_1");
    CLCBase* cell = cells ? cells->FindByName("Panel_152") : nullptr;
    m_pBottom = CLCBase::TakeOut(m_pList->FindByName("Panel_169_3"));
    m_pTabsPanel = CLCBase::TakeOut(m_pList->FindByName("Panel_29"));
    m_pSlotRows[0] = CLCBase::TakeOut(m_pList->FindByName("Panel_86_1_0_0"));
    m_pSlotRows[1] = CLCBase::TakeOut(m_pList->FindByName("Panel_86_1_0_0_1"));
    CLCBase* firstColumn = m_pHeaderTemplate ? m_pHeaderTemplate->FindByName("Label_87_0") : nullptr;
    CLCBase* secondColumn = m_pHeaderTemplate ? m_pHeaderTemplate->FindByName("Label_87_1") : nullptr;
    if (!quick || !m_pTitleTemplate || !cell || !m_pBottom || !m_pTabsPanel || !m_pSlotRows[0] || !m_pSlotRows[1] ||
        !firstColumn || !secondColumn)
        return false;
    // The distance between two neighbouring header labels is the column step, which keeps the day
    // cells under their weekday names: labels at 50 and 150 give 100.
    m_fColumnWidth = secondColumn->getPositionX() - firstColumn->getPositionX();
    m_cellSize = cell->getContentSize();
    m_fRowHeight = m_cellSize.height + 24 * GetScreenStateServices().GetDesignScale();
    // The centre of the first column; DrawCalendar takes half a cell off again to get the cell's
    // position.
    m_fFirstColumnX = cell->getPositionX() + m_cellSize.width / 2;
    for (int i = 0; i < kMaxDays; ++i) {
        DayCell day;
        day.cell = CLCBase::Clone(cell);
        day.check = CheckIn(day.cell, "CheckBox_38");
        day.label = TextIn(day.cell, "Label_151");
        if (!day.cell || !day.check || !day.label)
            return false;
        // DrawCalendar removes the cells from the calendar and adds them back, so each needs a
        // reference that outlasts its parent.
        day.cell->retain();
        day.label->SetText(std::to_string(i + 1).c_str());
        // Ids run from 100 for day 1 to 130 for day 31, below the first slot id of 200.
        WireClick(day.check, kFirstDay + i);
        m_days.push_back(day);
    }
    // Only now can the original go, because the cell that was cloned lives inside it.
    cells->removeFromParent();

    for (int i = 0; i < kQuickChoices; ++i) {
        m_quick[i].check = CheckIn(quick, kQuickNames[i]);
        m_quick[i].label = TextIn(m_quick[i].check, "Label_51");
        if (!m_quick[i].check || !m_quick[i].label)
            return false;
        WireClick(m_quick[i].check, kFirstQuick + i);
    }
    // Held across the move from its old parent to its place as a list item.
    quick->retain();
    quick->removeFromParent();
    m_pList->AddItem(quick, -1);
    quick->release();
    return true;
}

bool vqDatePicker::BuildCalendar() {
    m_pCalendar = CLCLayout::create();
    m_pTitleRow = CLCBase::Clone(m_pTitleTemplate);
    m_pHeaderRow = CLCBase::Clone(m_pHeaderTemplate);
    m_pMonthTitle = TextIn(m_pTitleRow, "Label_95");
    if (!m_pCalendar || !m_pTitleRow || !m_pHeaderRow || !m_pMonthTitle)
        return false;
    // Only the width lasts; the height of one row is replaced by DrawCalendar once the month's row
    // count is known.
    m_pCalendar->InitWithSize(CCSize(m_pList->getContentSize().width, m_fRowHeight), CCPointZero, kWhite);
    for (int i = 0; i < 4; ++i) {
        m_navigation[i] = dynamic_cast<CLCButton*>(m_pTitleRow->FindByName(kNavigationNames[i]));
        if (!m_navigation[i])
            return false;
        WireClick(m_navigation[i], kMonthBack + i);
    }
    m_pCalendar->addChild(m_pTitleRow);
    m_pCalendar->addChild(m_pHeaderRow);
    m_pCalendar->addChild(m_pBottom);
    m_pList->AddItem(m_pCalendar, -1);
    // Has to wait until the title, header and bottom are set, since their heights go into the
    // layout.
    DrawCalendar();

    m_pSlotTab = CheckIn(m_pTabsPanel, "CheckBox_32");
    m_pExactTab = CheckIn(m_pTabsPanel, "CheckBox_32_0");
    if (!m_pSlotTab || !m_pExactTab)
        return false;
    WireClick(m_pSlotTab, kSlotTab);
    WireClick(m_pExactTab, kExactTab);
    m_pList->AddItem(m_pTabsPanel, -1);
    return true;
}

// Arranges the ten slots in two rows of five, the first row on top, and makes the container that
// later holds either this panel or the exact one.
bool vqDatePicker::BuildSlotPanel() {
    const float width = m_pList->getContentSize().width;
    const float rowHeight = m_pSlotRows[0]->getContentSize().height;
    m_pSlotPanel = CLCLayout::create();
    // ShowSlotPanel takes the panel out of the container when the other tab is shown, so the
    // picker keeps its own reference.
    m_pSlotPanel->retain();
    m_pSlotPanel->InitWithSize(CCSize(width, 2 * rowHeight), CCPointZero, kWhite);
    for (int row = 0; row < 2; ++row) {
        m_pSlotRows[row]->setPosition(CCPoint(0, (1 - row) * rowHeight));
        m_pSlotPanel->addChild(m_pSlotRows[row]);
        for (int i = 0; i < 5; ++i) {
            // Slots are numbered through both rows: the third box of the second row is slot 1 * 5
            // + 2 = 7, with click id 207 and starting hour 5 + 2 * 7 = 19.
            Choice& slot = m_slots[row * 5 + i];
            slot.check = CheckIn(m_pSlotRows[row], kSlotNames[i]);
            slot.label = TextIn(slot.check, "Label_51");
            if (!slot.check || !slot.label)
                return false;
            WireClick(slot.check, kFirstSlot + row * 5 + i);
        }
    }
    m_pContainer = CLCLayout::create();
    m_pContainer->InitWithSize(m_pSlotPanel->getContentSize(), CCPointZero, kWhite);
    m_pContainer->setTag(1);
    m_pList->AddItem(m_pContainer, -1);
    return true;
}

bool vqDatePicker::BuildExactPanel() {
    m_pTimePicker = vqTimePicker::create();
    if (!m_pTimePicker)
        return false;
    const CCSize pickerSize = m_pTimePicker->getContentSize();
    const float width = m_pList->getContentSize().width;
    m_pExactPanel = CLCLayout::create();
    m_pExactPanel->retain();
    m_pExactPanel->InitWithSize(CCSize(width, pickerSize.height), CCPointZero, kWhite);
    // Centres the time picker: a width of 600 and a picker of 400 put it at x = 100.
    m_pTimePicker->setPosition(CCPoint((width - pickerSize.width) / 2, 0));
    m_pTimePicker->event.SetHandler(this, event_selector(vqDatePicker::OnTimeEvent), nullptr);
    m_pExactPanel->addChild(m_pTimePicker);
    // Fills the still empty container and starts in slot mode.
    ShowSlotPanel(true);
    return true;
}

// Sets the default quick times: now, 08:00 next Monday and 16:00 today.
void vqDatePicker::InitQuickChoices() {
    const int64_t now = vq_now();
    vqDateObject today;
    today.setTime(now);
    // From a Sunday the next Monday is tomorrow.
    const int toMonday = today.weekday == 0 ? 1 : 8 - today.weekday;
    m_quick[0].time = now;
    // On a Wednesday (weekday 3) toMonday is 5; on a Monday it is 7, so the choice is a week ahead
    // and never today.
    m_quick[1].time = DayStart(now, toMonday) + 8 * 3600;
    m_quick[2].time = DayStart(now, 0) + 16 * 3600;
    // The first choice stays open although its time is not later than now. The 16:00 choice closes
    // once that hour is reached.
    for (int i = 0; i < kQuickChoices; ++i)
        m_quick[i].check->SetEnabled(i == 0 || m_quick[i].time > now);
    SelectQuick(0);
}

// Replaces the times and captions of all three choices; the captions are keys for GetRscString,
// not finished texts.
bool vqDatePicker::setQuickTimes(int64_t time1, const char* caption1, int64_t time2, const char* caption2,
                                 int64_t time3, const char* caption3) {
    const int64_t times[kQuickChoices] = {time1, time2, time3};
    const char* captions[kQuickChoices] = {caption1, caption2, caption3};
    const int64_t now = vq_now();
    for (int i = 0; i < kQuickChoices; ++i) {
        if (!m_quick[i].check || !m_quick[i].label)
            return false;
        m_quick[i].time = times[i];
        m_quick[i].label->SetText(GetRscString(captions[i] ? captions[i] : ""));
        // Unlike in InitQuickChoices, the first choice must lie in the future here too.
        m_quick[i].check->SetEnabled(times[i] > now);
    }
    // quickDate is a copy of the selected choice's time, so without this Confirm would report the
    // old one.
    if (m_nSelectedQuick >= 0)
        quickDate->setTime(m_quick[m_nSelectedQuick].time);
    return true;
}

void vqDatePicker::show() {
    // Keeps the picker alive while it leaves a parent it may have; the reference is given back
    // once the menu has been created.
    retain();
    removeFromParent();
    // The panel sits against the right edge of the layout: a layout 1080 wide and a panel 900 wide
    // give x = 180.
    const float layoutWidth = m_pTree->getContentSize().width;
    // The menu's scene holds the menu and the menu its content: nothing here holds the menu back.
    vqSideMenu* menu = vqSideMenu::create(CCPoint(layoutWidth - getContentSize().width, 0), this, vqSideMenu::kFromRight);
    release();
    if (menu)
        menu->show();
}

vqSideMenu* vqDatePicker::GetSideMenu() const {
    for (CCNode* node = const_cast<vqDatePicker*>(this)->getParent(); node; node = node->getParent()) {
        if (auto* menu = dynamic_cast<vqSideMenu*>(node))
            return menu;
    }
    return nullptr;
}

void vqDatePicker::onEnter() {
    CLCLayout::onEnter();
    // Only the first entry sets the starting state; entering again keeps what the user has picked.
    if (m_bEntered)
        return;
    m_bEntered = true;
    // A caller that set shownDate and dayPicked beforehand gets that day opened. The calendar is
    // redrawn because Build drew it for the earlier date, and SelectQuick(-1) clears the quick
    // marks without touching dayPicked.
    if (dayPicked) {
        DrawCalendar();
        SelectQuick(-1);
        PickDay(shownDate->day);
    } else {
        ResetToNow();
    }
    UpdateNavigation();
}

CLCCheckButton* vqDatePicker::GetDayCheck(int day) const {
    return day >= 1 && day <= kMaxDays ? m_days[day - 1].check : nullptr;
}

CLCButton* vqDatePicker::GetNavigationButton(int id) const {
    return id >= kMonthBack && id <= kYearOn ? m_navigation[id - kMonthBack] : nullptr;
}

// Rounds the blank cells before the 1st plus the days up to whole weeks. A 31-day month starting
// on a Saturday (6) gives (31 + 6 - 1) / 7 + 1 = 6 rows; 28 days from a Sunday give 4.
int vqDatePicker::CalendarRows() const {
    const int firstWeekday = vqDateObject::calcWeekday(shownDate->year, shownDate->month, 1);
    return (shownDate->getDaysOfMonth(0, 0) + firstWeekday - 1) / 7 + 1;
}

bool vqDatePicker::IsTodaysMonth() const {
    vqDateObject today;
    return today.year == shownDate->year && today.month == shownDate->month;
}

// Lays the month out from the bottom up: the bottom piece, the day rows, the header and the title.
// It clears every day's mark, so callers that want a day marked call PickDay afterwards.
void vqDatePicker::DrawCalendar() {
    const int rows = CalendarRows();
    const float titleHeight = m_pTitleRow->getContentSize().height;
    const float headerHeight = m_pHeaderRow->getContentSize().height;
    const float bottomHeight = m_pBottom->getContentSize().height;
    const float height = rows * m_fRowHeight + titleHeight + headerHeight + bottomHeight;
    m_pCalendar->setContentSize(CCSize(m_pCalendar->getContentSize().width, height));
    const std::string pattern = std::string("yyyy") + GetRscString("@vqdate_year") + "M" + GetRscString("@vqdate_month");
    m_pMonthTitle->SetText(shownDate->format(pattern).c_str());
    m_pTitleRow->setPosition(CCPoint(0, height - titleHeight));
    m_pHeaderRow->setPosition(CCPoint(0, height - titleHeight - headerHeight));
    m_pBottom->setPosition(CCPointZero);
    // All 31 cells are taken out first, so the last days of a longer month do not stay behind in a
    // shorter one.
    for (DayCell& day : m_days) {
        day.cell->removeFromParent();
        day.check->SetChecked(false);
        day.label->SetTextColor(kBlack);
    }
    const int days = shownDate->getDaysOfMonth(0, 0);
    int column = vqDateObject::calcWeekday(shownDate->year, shownDate->month, 1);
    int row = 0;
    for (int i = 0; i < days; ++i) {
        const float x = column * m_fColumnWidth + m_fFirstColumnX;
        // y grows upwards, so the first week gets the highest place: with 5 rows of 100 over a
        // bottom of 20, row 0 is centred at 4 * 100 + 50 + 20 = 470.
        const float y = (rows - 1 - row) * m_fRowHeight + m_fRowHeight / 2 + bottomHeight;
        m_days[i].cell->setPosition(CCPoint(x - m_cellSize.width / 2, y - m_cellSize.height / 2));
        m_pCalendar->addChild(m_days[i].cell);
        if (++column == 7) {
            column = 0;
            ++row;
        }
    }
    // The calendar's height depends on the row count, so the list items below it have to move.
    m_pList->Relayout(0);
}

void vqDatePicker::UpdateNavigation() {
    vqDateObject today;
    // Counting in months makes the comparison work across a new year: January 2025 is 24301 and
    // December 2024 is 24300, one month apart, so a month back is open and a year back is not.
    const int shownMonths = shownDate->year * 12 + shownDate->month;
    const int todayMonths = today.year * 12 + today.month;
    // A button in its selected look takes no touches: the calendar never moves before today's month.
    const bool yearBackOpen = shownMonths - todayMonths >= 12;
    const bool monthBackOpen = shownMonths > todayMonths;
    m_navigation[kYearBack - kMonthBack]->SetDisabled(!yearBackOpen);
    m_navigation[0]->SetDisabled(!monthBackOpen);
    m_navigation[kMonthOn - kMonthBack]->SetDisabled(false);
    m_navigation[kYearOn - kMonthBack]->SetDisabled(false);
    const bool todaysMonth = IsTodaysMonth();
    // In today's month the days before today are closed. In other months every cell is opened
    // again, which undoes what an earlier call closed.
    for (int i = 0; i < kMaxDays; ++i)
        m_days[i].check->SetEnabled(!todaysMonth || i + 1 >= today.day);
}

// The starting hour of the earliest slot that can be picked, which SelectSlot compares with each
// slot's own hour.
int vqDatePicker::FirstOpenSlotHour() const {
    const int64_t now = vq_now();
    const int64_t shown = shownDate->getTime();
    vqDateObject current;
    current.setTime(now);
    if (shown < DayStart(now, 0))
        return 0;
    if (shown > DayStart(now, 1) || current.hour < kFirstSlotHour)
        return kFirstSlotHour;
    // Slots start at odd hours. At 14:30 this gives 15, the next slot; at 13:30 it gives 13, so a
    // slot stays open during its first hour.
    return current.hour / 2 * 2 + 1;
}

// Selects a slot, or none for a number out of range, and refreshes which slots are open for the
// shown day. That makes SelectSlot(-1) useful as a plain refresh.
void vqDatePicker::SelectSlot(int slot) {
    const int firstOpen = FirstOpenSlotHour();
    m_nSelectedSlot = slot >= 0 && slot < kSlots ? slot : -1;
    for (int i = 0; i < kSlots; ++i) {
        const bool open = kFirstSlotHour + 2 * i >= firstOpen;
        m_slots[i].check->SetEnabled(open);
        m_slots[i].check->SetChecked(open && i == m_nSelectedSlot);
        m_slots[i].label->SetTextColor(open && i == m_nSelectedSlot ? kChosenColor : kSlotColor);
    }
    // Without a slot the time of day in shownDate stays as it was.
    if (m_nSelectedSlot < 0)
        return;
    // The slot's starting hour is what gets stored, so slot 3 means 11:00. The time picker is
    // given the same time so that both tabs agree.
    shownDate->hour = kFirstSlotHour + 2 * m_nSelectedSlot;
    shownDate->minute = 0;
    shownDate->second = 0;
    m_pTimePicker->setTime(shownDate);
}

// Selecting a choice also drops the picked day, so that Confirm takes quickDate. An index out of
// range only clears the marks and leaves dayPicked alone.
void vqDatePicker::SelectQuick(int index) {
    m_nSelectedQuick = index >= 0 && index < kQuickChoices ? index : -1;
    for (int i = 0; i < kQuickChoices; ++i) {
        m_quick[i].check->SetChecked(i == m_nSelectedQuick);
        m_quick[i].label->SetTextColor(i == m_nSelectedQuick ? kChosenColor : kQuickColor);
    }
    if (m_nSelectedQuick < 0)
        return;
    quickDate->setTime(m_quick[m_nSelectedQuick].time);
    dayPicked = false;
}

// Marks a day of the shown month and moves shownDate to it; 0 removes the pick but keeps the date,
// and a day the month does not have is ignored.
void vqDatePicker::PickDay(int day) {
    if (day > shownDate->getDaysOfMonth(0, 0) || day < 0)
        return;
    // The old mark is found through shownDate->day, so it must be cleared before the date moves.
    if (day != shownDate->day && shownDate->day >= 1) {
        m_days[shownDate->day - 1].check->SetChecked(false);
        m_days[shownDate->day - 1].label->SetTextColor(kBlack);
    }
    if (day == 0) {
        dayPicked = false;
        return;
    }
    // Moving by the difference keeps the time of day: from the 10th to the 17th is addDays(7).
    if (day != shownDate->day)
        shownDate->addDays(day - shownDate->day);
    m_days[day - 1].check->SetChecked(true);
    m_days[day - 1].label->SetTextColor(kWhite);
    dayPicked = true;
    // Exact mode keeps the hour and minute. Slot mode snaps to a slot that is still open: today at
    // 14:30 the first open hour is 15, so (15 - 5) / 2 selects slot 5. On a later day, hour 10
    // falls into slot 2, which starts at 9.
    if (exactMode)
        ShowSlotPanel(false);
    else
        SelectSlot((std::max(shownDate->hour, FirstOpenSlotHour()) - kFirstSlotHour) / 2);
}

// Swaps the panel under the tabs. The picked day and time are left alone; only the mode, the tab
// marks and the container's content and height change.
void vqDatePicker::ShowSlotPanel(bool slots) {
    exactMode = !slots;
    m_pSlotTab->SetChecked(slots);
    m_pExactTab->SetChecked(!slots);
    CLCLayout* shown = slots ? m_pSlotPanel : m_pExactPanel;
    m_pContainer->removeAllChildren();
    m_pContainer->setContentSize(shown->getContentSize());
    m_pContainer->addChild(shown);
    m_pList->Relayout(0);
}

void vqDatePicker::ResetToNow() {
    // Comes first, because the calendar and the open slots are both worked out from shownDate.
    shownDate->setNow();
    DrawCalendar();
    m_pTimePicker->setTime(nullptr);
    SelectSlot(-1);
    dayPicked = false;
    SelectQuick(0);
}

void vqDatePicker::Confirm() {
    const vqDateObject* chosen = dayPicked ? shownDate : quickDate;
    if (chosen->year >= kRefusedYear) {
        GetDialogServices().ShowMessageBox("@vqdate_msg_2030", {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    int64_t time = chosen->getTime();
    // Closing the menu can drop the last reference to the picker, which still has to fire its
    // event.
    retain();
    if (vqSideMenu* menu = GetSideMenu())
        menu->close(true);
    // The pointer is to a local variable, so a handler must copy the time before it returns.
    event.Fire(kEventConfirmed, &time, nullptr);
    // Balances the retain, but later than a plain release would, because Click and OnControlClick
    // are still running on this object.
    autorelease();
}

// Branches that may change the shown day or month run on to UpdateNavigation at the end; the
// others return early. An unknown id does nothing.
void vqDatePicker::Click(int id) {
    if (id == kConfirm) {
        Confirm();
        return;
    }
    if (id == kReset) {
        ResetToNow();
    } else if (id >= kMonthBack && id <= kYearOn) {
        // Clears the old day's mark while shownDate still names that day.
        PickDay(0);
        static const int moves[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // years, months
        shownDate->add(moves[id - kMonthBack][0], moves[id - kMonthBack][1], 0);
        vqDateObject today;
        // Going back into today's month never leaves a day before today picked.
        if (IsTodaysMonth() && shownDate->day < today.day)
            shownDate->addDays(today.day - shownDate->day);
        // Drawing wipes all marks, so the day is picked again only after it. Changing the month
        // therefore leaves a day picked in the new month.
        DrawCalendar();
        SelectQuick(-1);
        PickDay(shownDate->day);
    } else if (id >= kFirstQuick && id < kFirstQuick + kQuickChoices) {
        PickDay(0);
        // Clears the slot mark, as the time now comes from the quick choice.
        SelectSlot(-1);
        SelectQuick(id - kFirstQuick);
        return;
    } else if (id == kSlotTab || id == kExactTab) {
        ShowSlotPanel(id == kSlotTab);
        return;
    } else if (id >= kFirstDay && id < kFirstDay + kMaxDays) {
        SelectQuick(-1);
        PickDay(id - kFirstDay + 1);
    } else if (id >= kFirstSlot && id < kFirstSlot + kSlots) {
        SelectQuick(-1);
        // A slot needs a day, so the shown one is picked if none was. PickDay may choose a slot by
        // itself, so the tapped slot has to be set after it.
        PickDay(shownDate->day);
        SelectSlot(id - kFirstSlot);
    } else {
        return;
    }
    UpdateNavigation();
}

bool vqDatePicker::OnControlClick(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    Click(AsInt(userData));
    return true;
}

bool vqDatePicker::OnTimeEvent(int id, void* p1, void*, void*) {
    // The new hour or minute comes in the first argument, packed as AsData does it.
    const int value = AsInt(p1);
    // Hour and minute go straight into shownDate without picking a day; a value out of range is
    // ignored. Only the stepped event picks the shown day, and only when none is picked yet.
    if (id == vqTimePicker::kEventHour && value >= 0 && value <= 23)
        shownDate->hour = value;
    else if (id == vqTimePicker::kEventMinute && value >= 0 && value <= 59)
        shownDate->minute = value;
    else if (id == vqTimePicker::kEventStepped && !dayPicked)
        PickDay(shownDate->day);
    return true;
}

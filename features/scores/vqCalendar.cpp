/*
 * Shows two month blocks, the begin and the end of a date range, in a scrolling list above a
 * confirm bar. init keeps the layout's templates and clones each block with a full set of day
 * labels, which FillMonthBlock rearranges for whatever month is shown. A tapped day goes through
 * OnListEvent to OnDayTouched, which sets or clears the block's date and fires it; Step refills a
 * block and ends there too. Listeners learn the dates from these events, as the confirm event
 * carries none. Both nodes must exist and be in the list before the first fill.
 */
#include "features/scores/vqCalendar.h"

#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kToday = {237, 46, 122};
constexpr int kMessageFlags = 0x20000;
constexpr int kWheelPriority = 1;
// cocos2d offers touches to lower numbers first, so this places the list ahead of handlers with
// higher ones.
constexpr int kListPriority = -400;
constexpr const char* kArrows[] = {"Button_343_1_0", "Button_343_0_1_0", "Button_343_1", "Button_343_0_1"};
// Runs parallel to kArrows: the arrow at an index steps by the months at the same index, so the
// two arrays must be reordered together.
constexpr int kArrowMonths[] = {-12, 12, -1, 1};

// 0 Sunday to 6 Saturday.
int FirstWeekDay(int year, int month) {
    // A negative answer is raised to 0, because cell positions are counted from this value and
    // must not start below the first column.
    return std::max(0, vq_weekday_of(year, month, 1));
}

// Gives numbers that sort like the dates: 29 February 2024 becomes 20240229, below 20240301. The
// weekday is left out, so it plays no part in comparisons.
int DayNumber(const vqCalendarDate& date) {
    return date.year * 10000 + date.month * 100 + date.day;
}

// Retains what it is given and passes null through, so a lookup can be wrapped directly and
// checked later. The destructor holds the matching releases.
CLCBase* Held(CLCBase* control) {
    if (control)
        control->retain();
    return control;
}

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

}  // namespace

// When init fails, release drops the only reference and the destructor runs on a partly built
// calendar, which is why it tests each pointer.
vqCalendar* vqCalendar::create(const CCSize& size) {
    auto* calendar = new vqCalendar(size);
    if (!calendar->init()) {
        calendar->release();
        return nullptr;
    }
    calendar->autorelease();
    return calendar;
}

// Releases just what Held retained: the five templates and each block's mark. Labels, headers and
// nodes belong to their parents in the scene tree.
vqCalendar::~vqCalendar() {
    for (Block& block : m_blocks)
        if (block.mark)
            block.mark->release();
    for (CLCBase* held : {m_pHeaderTemplate, m_pWeekTemplate, m_pDayRowTemplate, m_pDayTemplate, m_pMarkTemplate})
        if (held)
            held->release();
}

bool vqCalendar::init() {
    if (!CLCLayout::init())
        return false;
    // Read once. The starting months, the today label and its colour all depend on this value for
    // the calendar's lifetime.
    m_today.SetToday();
    CLCBase* tree = CLCBase::AsControl(LoadLayoutControlTree(kLayout));
    if (!tree || !BuildBlocks(tree)) {
        CCLog("calendar: %s lacks its templates", kLayout);
        return false;
    }
    return true;
}

// Checks all templates before building anything, so the code below can use them without further
// tests. false makes init fail and create return null.
bool vqCalendar::BuildBlocks(CLCBase* tree) {
    auto* listTemplate = dynamic_cast<CLCListView*>(tree->FindByName("ListView_223_0"));
    CLCBase* confirmBar = tree->FindByName("Panel_30_0_0_0_1");
    m_pHeaderTemplate = Held(tree->FindByName("Panel_30_0_0_0"));
    m_pWeekTemplate = Held(tree->FindByName("Panel_86_0"));
    m_pDayRowTemplate = Held(tree->FindByName("Panel_86_1"));
    CLCBase* dayPanel = m_pDayRowTemplate ? m_pDayRowTemplate->FindByName("Panel_152") : nullptr;
    m_pMarkTemplate = Held(dayPanel ? dayPanel->FindByName("Image_150") : nullptr);
    m_pDayTemplate = Held(dayPanel ? dayPanel->FindByName("Label_151") : nullptr);
    if (!listTemplate || !confirmBar || !confirmBar->FindByName("Button_124_0") || !m_pHeaderTemplate ||
        !m_pWeekTemplate || !m_pDayRowTemplate || !dayPanel || !m_pMarkTemplate || !dynamic_cast<CLCText*>(m_pDayTemplate))
        return false;
    // CreateMonthBlock uses the arrows of the cloned header unchecked, so they must all be present
    // in the template.
    for (const char* arrow : kArrows)
        if (!m_pHeaderTemplate->FindByName(arrow))
            return false;
    const CCSize listSize = listTemplate->getContentSize();
    const float width = std::max(m_requested.width, listSize.width);
    setContentSize(CCSize(width, m_requested.height));
    InitWithSize(CCSize(width, m_requested.height), getPosition(), kWhite);
    m_fBlockWidth = listSize.width;
    m_fRowHeight = m_pDayRowTemplate->getContentSize().height;
    m_fColumnWidth = m_pMarkTemplate->getContentSize().width;
    m_fSidePadding = dayPanel->getPositionX();
    // What the two side paddings and seven day panels leave of the width is shared by the six gaps
    // between columns. A width of 700 with paddings of 14 and panels of 90 leaves 42, or 7 a gap.
    m_fColumnGap = (m_fBlockWidth - 2 * m_fSidePadding - 7 * dayPanel->getContentSize().width) / 6;
    // Day cells are square and no higher than a row, so the touch areas of days in neighbouring
    // rows do not overlap.
    m_fCell = std::min(m_fRowHeight, m_fBlockWidth / 7);

    CLCBase* bar = CLCBase::Clone(confirmBar);
    if (!bar)
        return false;
    bar->setVisible(true);
    bar->setPosition(CCPoint(0, 0));
    bar->setContentSize(CCSize(width, bar->getContentSize().height));
    CLCBase* confirm = bar->FindByName("Button_124_0");
    confirm->setAnchorPoint(CCPoint(0.5f, 0.5f));
    confirm->setPosition(CCPoint(width / 2, bar->getContentSize().height / 2));
    confirm->event.SetHandler(this, event_selector(vqCalendar::OnButtonEvent), AsData(-1));
    const float barHeight = bar->getContentSize().height;

    m_pList = CListView::create();
    // The list gets the height left above the confirm bar, and its position below starts at the
    // bar's top edge.
    m_pList->InitWithViewSize(CCSize(m_fBlockWidth, m_requested.height - barHeight), CListView::kDirectionVertical, 0);
    m_pList->swallowTouches = true;
    m_pList->setTouchPriority(kListPriority);
    m_pList->SetHandler(this, event_selector(vqCalendar::OnListEvent), nullptr);
    m_pList->setPosition(CCPoint((width - m_fBlockWidth) / 2, barHeight));
    addChild(m_pList);
    addChild(bar, 2);

    // The begin block opens one month before today, and in January that is December of the
    // previous year.
    int year = m_today.year;
    int month = m_today.month - 1;
    if (month < 1) {
        month = 12;
        --year;
    }
    // Only the begin block has a weekday row; it comes first in the list, so the names stand once
    // at the top.
    m_blocks[kBegin].node = CreateMonthBlock(kBegin, year, month, true);
    m_blocks[kEnd].node = CreateMonthBlock(kEnd, m_today.year, m_today.month, false);
    if (!m_blocks[kBegin].node || !m_blocks[kEnd].node)
        return false;
    m_pList->AddNode(m_blocks[kBegin].node);
    m_pList->AddNode(m_blocks[kEnd].node);
    // The day is cut to the length of the earlier month: on 31 March 2023 the begin date becomes
    // 28 February.
    FillMonthBlock(kBegin, year, month, std::min(m_today.day, vqCalendarDate::DaysInMonthOf(year, month)));
    FillMonthBlock(kEnd, m_today.year, m_today.month, m_today.day);
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
    return true;
}

float vqCalendar::GetBlockHeight(int year, int month, bool withWeekRow) const {
    // Counts the week rows, including the empty cells before day 1. Thirty days starting on a
    // Saturday give (30 + 6 - 1) / 7 + 1 = 6 rows, and 28 days starting on a Sunday give 4.
    const int rows = (vqCalendarDate::DaysInMonthOf(year, month) + FirstWeekDay(year, month) - 1) / 7 + 1;
    return static_cast<float>(rows) * m_fRowHeight + m_pHeaderTemplate->getContentSize().height +
           (withWeekRow ? m_pWeekTemplate->getContentSize().height : 0);
}

// Builds the parts of a block but not their month-dependent positions, which FillMonthBlock sets.
// It returns null when a clone fails, and BuildBlocks then gives up.
CLCBase* vqCalendar::CreateMonthBlock(Side side, int year, int month, bool withWeekRow) {
    Block& block = m_blocks[side];
    block.withWeekRow = withWeekRow;
    CLCLayout* node = CLCLayout::create();
    node->InitWithSize(CCSize(m_fBlockWidth, GetBlockHeight(year, month, withWeekRow)), CCPoint(0, 0), kWhite);
    block.header = CLCBase::Clone(m_pHeaderTemplate);
    block.weekRow = withWeekRow ? CLCBase::Clone(m_pWeekTemplate) : nullptr;
    block.mark = Held(CLCBase::Clone(m_pMarkTemplate));
    if (!block.header || (withWeekRow && !block.weekRow) || !block.mark)
        return nullptr;
    block.header->setVisible(true);
    node->addChild(block.header, 2);
    for (int i = 0; i < 4; ++i)
        block.header->FindByName(kArrows[i])
            ->event.SetHandler(this, event_selector(vqCalendar::OnButtonEvent), AsData(side * 100 + kArrowMonths[i]));
    if (block.weekRow) {
        block.weekRow->setVisible(true);
        node->addChild(block.weekRow, 2);
    }
    block.mark->setAnchorPoint(CCPoint(0.5f, 0.5f));
    block.mark->setVisible(false);
    // The mark lies at depth 0 and the labels at 1, so the marked day's white text is drawn over
    // it.
    node->addChild(block.mark, 0);
    for (int day = 1; day <= kDays; ++day) {
        auto* label = dynamic_cast<CLCText*>(CLCBase::Clone(m_pDayTemplate));
        if (!label)
            return nullptr;
        label->setVisible(true);
        label->setAnchorPoint(CCPoint(0.5f, 0.5f));
        label->setContentSize(CCSize(m_fCell, m_fCell));
        block.labels[day - 1] = label;
        node->addChild(label, 1);
    }
    block.node = node;
    return node;
}

// Reuses the block's widgets for another month. Positions are counted from the bottom of the node,
// so its new height has to be known before anything is placed.
void vqCalendar::FillMonthBlock(Side side, int year, int month, int day) {
    Block& block = m_blocks[side];
    block.month = vqCalendarDate::create(year, month, 0, 0);
    const float height = GetBlockHeight(year, month, block.withWeekRow);
    block.node->setContentSize(CCSize(m_fBlockWidth, height));
    const float headerHeight = block.header->getContentSize().height;
    block.header->setPosition(CCPoint(0, height - headerHeight));
    float top = height - headerHeight;
    if (block.weekRow) {
        top -= block.weekRow->getContentSize().height;
        block.weekRow->setPosition(CCPoint(0, top));
    }
    if (auto* caption = dynamic_cast<CLCText*>(block.header->FindByName("Label_127")))
        caption->SetText(GetRscString(side == kBegin ? "@scorequery_calendar_begin" : "@scorequery_calendar_end", ""));
    if (auto* title = dynamic_cast<CLCText*>(block.header->FindByName("Label_95"))) {
        std::string text;
        FormatRscString(&text, "@scorequery_calendar_title", year, month);
        title->SetText(text.c_str());
    }
    // Must come before the labels are rewritten, because it also forgets which label was marked in
    // the old month.
    RestoreDayLabel(side);
    block.mark->setVisible(false);
    // Cleared so that OnDayTouched at the end selects the day. With the old date still set,
    // refilling the same month would count as a second tap and remove the selection.
    block.date = vqCalendarDate{};
    const int firstWeekDay = FirstWeekDay(year, month);
    const int days = vqCalendarDate::DaysInMonthOf(year, month);
    const int rows = (days + firstWeekDay - 1) / 7 + 1;
    for (int k = 1; k <= kDays; ++k) {
        CLCText* label = block.labels[k - 1];
        label->setVisible(k <= days);
        if (k > days)
            continue;
        // Day 1 lands in the column of its weekday. In a month starting on a Wednesday (3), day 15
        // is cell 17, which is column 3 of row 2, the third row.
        const int cell = firstWeekDay + k - 1;
        const int column = cell % 7;
        const int row = cell / 7;
        const float x = m_fSidePadding + m_fColumnWidth / 2 + static_cast<float>(column) * (m_fColumnGap + m_fColumnWidth);
        // Rows are numbered from the top but y grows upward, so row 0 gets the largest y and the
        // last row sits at the bottom.
        const float y = static_cast<float>(rows - 1 - row) * m_fRowHeight + m_fRowHeight / 2;
        label->setPosition(CCPoint(x, y));
        ShowDay(side, k, false);
    }
    if (day >= 1 && day <= days)
        OnDayTouched(side, day);
    // The number of week rows may have changed with the month, so the list has to place its blocks
    // anew.
    m_pList->Relayout(0);
}

void vqCalendar::ShowDay(Side side, int day, bool marked) {
    const Block& block = m_blocks[side];
    CLCText* label = block.labels[day - 1];
    const bool today = block.month.year == m_today.year && block.month.month == m_today.month && day == m_today.day;
    label->SetTextColor(marked ? kWhite : today ? kToday : kBlack);
    // The temporary string behind c_str() lives until the full expression ends, so it is still
    // valid during SetText.
    label->SetText(today ? GetRscString("@scorequery_calendar_today", "") : std::to_string(day).c_str());
}

// Gives the marked day its normal text and colour again. Without a marked day it does nothing.
void vqCalendar::RestoreDayLabel(Side side) {
    Block& block = m_blocks[side];
    if (!block.marked)
        return;
    for (int day = 1; day <= kDays; ++day)
        if (block.labels[day - 1] == block.marked)
            ShowDay(side, day, false);
    block.marked = nullptr;
}

// A day works as a switch: touching the selected one clears the date, touching another moves the
// mark there. Either way the result is fired, so listeners also hear of a cleared date.
void vqCalendar::OnDayTouched(Side side, int day) {
    Block& block = m_blocks[side];
    if (day < 1 || day > block.month.DaysInMonth())
        return;
    // In a month starting on a Wednesday (3), the 15th gives (3 + 14) % 7 = 3, a Wednesday again.
    const int weekday = (FirstWeekDay(block.month.year, block.month.month) + day - 1) % 7;
    const vqCalendarDate picked = vqCalendarDate::create(block.month.year, block.month.month, day, weekday);
    RestoreDayLabel(side);
    if (block.date.IsSet() && DayNumber(block.date) == DayNumber(picked)) {
        block.mark->setVisible(false);
        block.date = vqCalendarDate{};
    } else {
        CLCText* label = block.labels[day - 1];
        block.marked = label;
        block.mark->setPosition(label->getPosition());
        block.mark->setVisible(true);
        block.date = picked;
        ShowDay(side, day, true);
    }
    Fire(side);
}

void vqCalendar::Fire(Side side) {
    // Listeners get a pointer to this local copy, valid only during the call. A cleared selection
    // arrives as an unset date.
    vqCalendarDate date = m_blocks[side].date;
    event.Fire(side == kBegin ? kBeginChanged : kEndChanged, &date, this);
}

// Splits the step into whole years and remaining months: 12 changes only the year, and one month
// back from January 2024 gives month 0, which becomes December 2023.
void vqCalendar::Step(Side side, int months) {
    const Block& block = m_blocks[side];
    int year = block.month.year;
    int month = block.month.month + months % 12;
    year += months / 12;
    if (month < 1) {
        month += 12;
        --year;
    } else if (month > 12) {
        month -= 12;
        ++year;
    }
    // Keeps the selected day as far as the new month allows, so the 31st becomes the 30th in
    // April. With no date selected the day is 0 and is raised to 1, so stepping always selects a
    // day.
    const int day = std::max(1, std::min(block.date.day, vqCalendarDate::DaysInMonthOf(year, month)));
    FillMonthBlock(side, year, month, day);
}

void vqCalendar::OnConfirm() {
    const vqCalendarDate& begin = m_blocks[kBegin].date;
    const vqCalendarDate& end = m_blocks[kEnd].date;
    // Only a begin after the end is refused. The same day on both sides passes, and so does a
    // range with one or both dates unset.
    if (begin.IsSet() && end.IsSet() && DayNumber(begin) > DayNumber(end)) {
        GetDialogServices().ShowMsgBox(GetMsgString(GetRscString("@scorequery_date_invalid", "")), "", kMessageFlags,
                                       nullptr, nullptr);
        return;
    }
    event.Fire(kConfirmed, nullptr, this);
}

// Days count from 1 and the array from 0; a day outside the range gives null.
CLCText* vqCalendar::GetDayLabel(Side side, int day) const {
    return day >= 1 && day <= kDays ? m_blocks[side].labels[day - 1] : nullptr;
}

bool vqCalendar::OnButtonEvent(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const int code = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (code == -1) {
        OnConfirm();
        return true;
    }
    // side * 100 + the months to step, -12 to 12.
    const Side side = code > 50 ? kEnd : kBegin;
    Step(side, code - side * 100);
    return true;
}

bool vqCalendar::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id != CListView::kRowTapped || !p1 || !p2)
        return false;
    const CCPoint location = *static_cast<CCPoint*>(p2);
    for (Side side : {kBegin, kEnd}) {
        if (m_blocks[side].node != p1)
            continue;
        // The list reports the tap in world coordinates, while the labels are placed relative to
        // their block's node.
        const CCPoint local = m_blocks[side].node->convertToNodeSpace(location);
        for (int day = 1; day <= kDays; ++day) {
            CLCText* label = m_blocks[side].labels[day - 1];
            const CCPoint centre = label->getPosition();
            // Labels beyond the month's end are hidden but keep an old position, so they must be
            // left out of the hit test.
            if (label->isVisible() && std::abs(local.x - centre.x) <= m_fCell / 2 &&
                std::abs(local.y - centre.y) <= m_fCell / 2) {
                OnDayTouched(side, day);
                return true;
            }
        }
    }
    return true;
}

void vqCalendar::onEnter() {
    CLCLayout::onEnter();
    // The dates chosen during init were fired before the caller of create could attach a handler,
    // so both are reported again each time the calendar enters the scene.
    Fire(kBegin);
    Fire(kEnd);
    GetPlatformInterface().RegisterWheelScrollView(m_pList, kWheelPriority);
}

void vqCalendar::onExit() {
    // Matches the registration in onEnter, so the platform does not keep a list that is no longer
    // on screen.
    GetPlatformInterface().UnregisterWheelScrollView(m_pList);
    CLCLayout::onExit();
}

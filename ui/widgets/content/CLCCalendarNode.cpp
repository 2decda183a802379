/*
 * Draws one month as a grid of day numbers under a title bar with back and forward buttons, and
 * tracks one selected day. Init creates the labels once, and ShowMonth then detaches and places
 * the same labels again for each month, which is why the control retains them. Button taps reach
 * ShowMonth through OnMonthButton; day taps reach UpdateSelection through OnDayTouch. Both paths
 * end by firing an event to the owner. Fonts, margins and the mark's colour are read in Init, so
 * they have to be set before it.
 */
#include "ui/widgets/content/CLCCalendarNode.h"

#include "base/vqDateTime.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCTouch.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

// Above the selection mark, which is added at the default order, so the number stays readable on
// top of it.
constexpr int kDaysZOrder = 200;
constexpr float kButtonWidth = 90;
constexpr float kButtonHeight = 60;
constexpr intptr_t kBack = 1;
constexpr intptr_t kForward = 2;

// The number itself travels in the pointer; a handler casts it back and must not dereference it.
void* IntData(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }

}  // namespace

CLCCalendarNode::CLCCalendarNode() {
    const float s = designScale;
    topMargin = bottomMargin = 20 * s;
    leftMargin = rightMargin = 20 * s;
    dayFontSize = 35 * s;
    titleBarHeight = 80 * s;
    titleFontSize = 45 * s;
    // The date number holds year, month and day as decimal digits: 20240315 / 10000 gives 2024,
    // and 20240315 / 100 % 100 gives 3.
    const int today = vq_date_number(nullptr);
    shownYear = today / 10000;
    shownMonth = today / 100 % 100;
}

// Balances the retains made in Init; labels still on show are also held by their parent.
CLCCalendarNode::~CLCCalendarNode() {
    for (CCLabelTTF* label : weekdayLabels)
        CC_SAFE_RELEASE(label);
    for (CCLabelTTF* label : dayLabels)
        CC_SAFE_RELEASE(label);
}

CCLabelTTF* CLCCalendarNode::MakeLabel(const char* text, float fontSize, const CCSize& box, const ccColor3B& colour) {
    CCLabelTTF* label = CCLabelTTF::create(text, fontFace.c_str(), fontSize, box, kCCTextAlignmentCenter,
                                           kCCVerticalTextAlignmentCenter, false, false, kControlFontWeight);
    if (label) {
        label->setColor(colour);
        // Labels are placed by their centre, so the grid positions in ShowMonth are cell centres
        // and the selection mark can take a label's position unchanged.
        label->ignoreAnchorPointForPosition(false);
        label->setAnchorPoint(ccp(0.5f, 0.5f));
    }
    return label;
}

bool CLCCalendarNode::Init(CCSize size, CCPoint position, ccColor3B background) {
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPointZero);
    setPosition(position);
    setContentSize(size);
    setColor(background);
    layerColor = background;
    setOpacity(255);
    lazyBuild = false;
    // One fixed box for every day number, so one and two digits centre alike and the mark fits
    // both. A font size of 35 gives a cell of 70 by 42.
    const CCSize cell(2 * dayFontSize, 1.2f * dayFontSize);
    for (int i = 0; i < 7; ++i) {
        // The first column has a text key of its own; columns 1 to 6 use the digit keys of the
        // same number.
        std::string key = i == 0 ? "@labeltxt_common_day" : "@labeltxt_common_digit" + std::to_string(i);
        weekdayLabels[i] = MakeLabel(GetRscString(key.c_str()), dayFontSize, CCSizeZero, weekdayColor);
        CC_SAFE_RETAIN(weekdayLabels[i]);
    }
    for (int day = 1; day <= 31; ++day) {
        CCLabelTTF* label = MakeLabel(std::to_string(day).c_str(), dayFontSize, cell, dayColor);
        dayLabels[day - 1] = label;
        if (!label)
            continue;
        // This reference keeps the label alive while ShowMonth has it detached from the control.
        label->retain();
        AddTouchNode(label, this, touchnode_selector(CLCCalendarNode::OnDayTouch), false);
    }
    CCLayerColor* mark = CCLayerColor::create(ccc4(markColor.r, markColor.g, markColor.b, 255), cell.width, cell.height);
    mark->ignoreAnchorPointForPosition(false);
    mark->setAnchorPoint(ccp(0.5f, 0.5f));
    mark->setVisible(false);
    addChild(mark);
    selectionMark = mark;
    // The title bar comes before the month, because ShowMonth writes the title and measures the
    // grid down from the bar. Both need the content size set above.
    MakeTitleBar(size.width - leftMargin - rightMargin, titleBarHeight);
    ShowMonth(shownYear, shownMonth);
    return true;
}

CLCButton* CLCCalendarNode::MakeMonthButton(const char* normal, const char* pressed, intptr_t direction) {
    CLCButton* button = CLCButton::create();
    if (!button)
        return nullptr;
    button->InitImageButton(normal, pressed, nullptr, CCSize(kButtonWidth * designScale, kButtonHeight * designScale));
    // The direction travels as the handler's user data, so one handler serves both buttons.
    button->event.SetHandler(this, event_selector(CLCCalendarNode::OnMonthButton), reinterpret_cast<void*>(direction));
    return button;
}

void CLCCalendarNode::MakeTitleBar(float width, float height) {
    titleBar = CLCLayout::create();
    if (!titleBar)
        return;
    titleBar->ignoreAnchorPointForPosition(false);
    titleBar->setAnchorPoint(CCPointZero);
    titleBar->setContentSize(CCSize(width, height));
    titleBar->setPosition(ccp(leftMargin, getContentSize().height - topMargin - height));
    titleBar->setColor(titleBarColor);
    titleBar->setOpacity(255);
    addChild(titleBar);
    prevButton = MakeMonthButton("images/left01.png", "images/left02.png", kBack);
    nextButton = MakeMonthButton("images/right01.png", "images/right02.png", kForward);
    for (CLCButton* button : {prevButton, nextButton}) {
        if (!button)
            continue;
        const CCSize size = button->getContentSize();
        // Each button stands a third of its width in from its edge. On a bar 680 wide, buttons 90
        // wide start at 30 and 560, which leaves 30 free at both ends.
        const float x = button == prevButton ? size.width / 3 : width - size.width / 3 - size.width;
        button->setPosition(ccp(x, (height - size.height) / 2));
        titleBar->addChild(button);
    }
    // Starts empty; ShowMonth fills in the year and month.
    titleLabel = MakeLabel("", titleFontSize, CCSizeZero, titleTextColor);
    if (titleLabel) {
        titleLabel->setPosition(ccp(width / 2, height / 2));
        titleBar->addChild(titleLabel);
    }
}

// Lower numbers are served first, so at a priority of -128 the buttons get -129 and see a touch
// before the calendar. The buttons exist from Init on, so a call before it leaves them untouched.
void CLCCalendarNode::SetTouchPriority(int priority) {
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(priority);
    setTouchEnabled(true);
    for (CLCButton* button : {prevButton, nextButton}) {
        if (button)
            button->setTouchPriority(priority - 1);
    }
}

// Days count from 1 and the array from 0; a day outside 1 to 31 gives null. A label returned here
// may be detached, when the shown month has no such day.
CCLabelTTF* CLCCalendarNode::GetDayLabel(int day) const {
    return day >= 1 && day <= 31 ? dayLabels[day - 1] : nullptr;
}

CCLabelTTF* CLCCalendarNode::GetWeekdayLabel(int weekday) const {
    return weekday >= 0 && weekday < 7 ? weekdayLabels[weekday] : nullptr;
}

void CLCCalendarNode::ShowMonth(int year, int month) {
    for (CCLabelTTF* label : weekdayLabels) {
        // Detached without cleanup, since the same label is added again below or in a later month.
        if (label)
            label->removeFromParentAndCleanup(false);
    }
    for (CCLabelTTF* label : dayLabels) {
        if (label)
            label->removeFromParentAndCleanup(false);
    }
    shownYear = year;
    shownMonth = month;
    if (titleLabel) {
        std::string title;
        titleLabel->setString(FormatMsgString(&title, "@schoolsafe_CheckType_ThisMonth", year, month));
    }
    // This call counts months from 0, while the weekday call below counts them from 1.
    const int days = vq_days_in_month(year, month - 1);
    const int first = vq_weekday_of(year, month, 1);
    // A month the date functions reject leaves the grid empty, with the title already changed and
    // no month event fired.
    if (days <= 0 || first < 0)
        return;
    // The week rows plus one for the weekday names. A month of 31 days starting in column 3 gives
    // 33 / 7 + 2 = 6: the names and five weeks.
    const int rows = (first + days - 1) / 7 + 2;
    const float top = titleBar ? titleBar->getPosition().y : getContentSize().height - topMargin;
    const float width = getContentSize().width - leftMargin - rightMargin;
    // One row more than needed keeps space free at the bottom. With the top at 700 and 6 rows,
    // each is 100 high: the names are centred at 650 and the weeks at 550 down to 150.
    const float rowHeight = top / (rows + 1);
    // Eighths put the seven column centres at 1/8 to 7/8 of the width, with equal space on both
    // sides.
    const float columnWidth = width / 8;
    float y = top - rowHeight / 2;
    for (int i = 0; i < 7; ++i) {
        if (!weekdayLabels[i])
            continue;
        weekdayLabels[i]->setPosition(ccp((i + 1) * columnWidth + leftMargin, y));
        addChild(weekdayLabels[i]);
    }
    int day = 1;
    for (int row = 0; day <= days; ++row) {
        y -= rowHeight;
        // The first week starts at the weekday of day 1, later weeks at column 0.
        for (int column = row == 0 ? first : 0; column < 7 && day <= days; ++column, ++day) {
            CCLabelTTF* label = dayLabels[day - 1];
            if (!label)
                continue;
            label->setColor(dayColor);
            label->setPosition(ccp((column + 1) * columnWidth + leftMargin, y));
            // The days of one week share a tag, counted up from kWeekRowTag for the first week.
            addChild(label, kDaysZOrder, kWeekRowTag + row);
        }
    }
    UpdateSelection();
    // Fired last, so a handler finds the labels placed and may restyle them.
    event.Fire(kEventMonth, IntData(year), IntData(month));
}

// Resets every day label to the plain colour first, so colours an owner gave to single days are
// lost at each tap or month change and have to be set again from the events.
void CLCCalendarNode::UpdateSelection() {
    for (CCLabelTTF* label : dayLabels) {
        if (label)
            label->setColor(dayColor);
    }
    // The selection keeps its year and month, so it disappears when another month is shown and
    // returns with its own.
    CCLabelTTF* selected = selectedYear == shownYear && selectedMonth == shownMonth ? GetDayLabel(selectedDay) : nullptr;
    // A detached label belongs to a day the month lacks, such as 31 in a month of 30 days, and
    // must not attract the mark.
    if (selected && !selected->getParent())
        selected = nullptr;
    if (selectionMark) {
        selectionMark->setVisible(selected != nullptr);
        if (selected)
            selectionMark->setPosition(selected->getPosition());
    }
    if (selected)
        selected->setColor(selectedDayColor);
}

bool CLCCalendarNode::OnMonthButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const intptr_t direction = reinterpret_cast<intptr_t>(userData);
    int year = shownYear, month = shownMonth;
    // The month is stepped inside the condition, so it changes even when the branch is not taken.
    // Back from January gives 0, which becomes December of the year before.
    if (direction == kBack && --month < 1) {
        month = 12;
        --year;
    } else if (direction == kForward && ++month > 12) {
        month = 1;
        ++year;
    }
    ShowMonth(year, month);
    return true;
}

void CLCCalendarNode::OnDayTouch(CCNode* label, int phase) {
    if (phase != kTouchNodeTapped || !label)
        return;
    const auto found = std::find(dayLabels.begin(), dayLabels.end(), label);
    if (found == dayLabels.end())
        return;
    selectedYear = shownYear;
    selectedMonth = shownMonth;
    // The label's place in the array gives the day: index 14 is day 15.
    selectedDay = static_cast<int>(found - dayLabels.begin()) + 1;
    UpdateSelection();
    event.Fire(kEventDay, IntData(selectedDay), nullptr);
}

// A touch inside the control, edges included, is kept even where it hits no day. One outside is
// reported to the owner first and then left to the base class.
bool CLCCalendarNode::KeepUnhandledTouch(CCTouch* touch) {
    const CCPoint local = convertToNodeSpace(touch->getLocation());
    const CCSize size = getContentSize();
    if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height)
        return true;
    event.Fire(kEventTouchOutside, nullptr, nullptr);
    return CLCBase::KeepUnhandledTouch(touch);
}

bool CLCCalendarNode::IsOnMonthButton(CCTouch* touch) const {
    for (CLCButton* button : {prevButton, nextButton}) {
        if (!button)
            continue;
        const CCPoint local = button->convertToNodeSpace(touch->getLocation());
        const CCSize size = button->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height)
            return true;
    }
    return false;
}

void CLCCalendarNode::ccTouchEnded(CCTouch* touch, CCEvent* event_) {
    // The month buttons answer their own taps.
    const bool onNode = GetPressedNode() != nullptr || IsOnMonthButton(touch);
    CLCBase::ccTouchEnded(touch, event_);
    if (!onNode)
        event.Fire(kEventTapNothing, nullptr, nullptr);
}

/*
 * Draws one month as a grid of labels and reports taps to the owner. ShowMonth is the centre: it
 * stores the month, has Rebuild measure the panel and detach or create the pieces, then places the
 * header and days, moves the mark and fires an event. An arrow click works out a new month and
 * goes through ShowMonth again, while a tap on a day only moves the mark and fires. Labels are
 * created once and retained, so they outlive their removal from the tree and are reused for the
 * next month.
 */
#include "ui/widgets/content/vqCalendarNode.h"

#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCDrawNode.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCTouch.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

// The value travels through a button's void* user data and back in OnArrow, hence the
// pointer-sized base type.
enum Arrow : intptr_t { kPrevMonth = 1, kNextMonth = 2, kPrevYear = 3, kNextYear = 4 };
// A lower number is served first in cocos2d, so the arrows get a touch before the calendar, which
// claims touches inside its area.
constexpr int kArrowPriorityOffset = -10;

// Packs a date so that plain integer order is date order: 9 February 2024 becomes 20240209, below
// 20240301.
int DateNumber(int year, int month, int day) {
    return year * 10000 + month * 100 + day;
}

bool SameColour(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

CCLabelTTF* MakeLabel(const std::string& text, const std::string& font, float size, const CCSize& box,
                      const ccColor3B& colour) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), font.c_str(), size, box, kCCTextAlignmentCenter,
                                           kCCVerticalTextAlignmentCenter);
    if (!label)
        return nullptr;
    label->setColor(colour);
    label->ignoreAnchorPointForPosition(false);
    label->setAnchorPoint(ccp(0.5f, 0.5f));
    // The caller owns this reference; without it the autoreleased label would be gone before it is
    // placed.
    label->retain();
    return label;
}

}  // namespace

vqCalendarNode::vqCalendarNode(float width, const ccColor4B& background) {
    const float s = designScale;
    topMargin = bottomMargin = 20 * s;
    leftMargin = rightMargin = 20 * s;
    fontSize = 40 * s;
    headerHeight = 80 * s;
    titleFontSize = 50 * s;
    // The cell follows the font size set here; an owner who changes fontSize later must set
    // cellSize as well.
    cellSize = CCSize(1.2f * fontSize, 1.2f * fontSize);
    // The width is cut to whole units. The height stays 0 until UpdateLayout knows the number of
    // rows.
    layoutSize = CCSize(static_cast<float>(static_cast<int>(width)), 0);
    backgroundColor = background;
    m_today.SetToday();
    m_shownYear = m_today.year;
    m_shownMonth = m_today.month;
    m_selectedDay = m_today.day;
}

vqCalendarNode* vqCalendarNode::create(float width, const ccColor4B& background) {
    auto* calendar = new vqCalendarNode(width, background);
    if (!calendar->Init()) {
        // Nothing else holds the object yet, so it can be deleted directly instead of released.
        delete calendar;
        return nullptr;
    }
    calendar->autorelease();
    return calendar;
}

// Releases what this class retained. The title and the arrows are left out, because the header
// layer holds them as children.
vqCalendarNode::~vqCalendarNode() {
    for (CCLabelTTF* label : m_dayLabels)
        CC_SAFE_RELEASE(label);
    for (CCLabelTTF* label : m_weekLabels)
        CC_SAFE_RELEASE(label);
    CC_SAFE_RELEASE(m_headerLayer);
    CC_SAFE_RELEASE(m_selectionMark);
}

bool vqCalendarNode::Init() {
    if (!CLCBase::init())
        return false;
    lazyBuild = false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPointZero);
    setPosition(CCPointZero);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    return true;
}

// Works out the gaps, the row count and the panel height for the shown month. Bad parameters are
// only logged, and the layout goes on.
void vqCalendarNode::UpdateLayout() {
    if (layoutSize.width < 1)
        layoutSize.width = CCDirector::sharedDirector()->getWinSize().width;
    const float width = layoutSize.width;
    if (columnGap < 1) {
        // The free width is shared by seven columns, half a gap on each side of a cell. Width 640,
        // margins 20 and cells 48 leave 264, so 37.7 each. A gap of 1 or more is kept, whether set
        // by the owner or by an earlier call.
        columnGap = (width - leftMargin - rightMargin - 7 * cellSize.width) / 7;
        if (columnGap < 0.1f)
            CCLog("Bad layout parameters");
    }
    if (rowGap < 1)
        rowGap = 0.6f * columnGap;
    if (width - leftMargin - rightMargin - 7 * cellSize.width - 7 * columnGap < 0)
        CCLog("Bad layout parameters");
    const int days = vqCalendarDate::DaysInMonthOf(m_shownYear, m_shownMonth);
    // A negative weekday would put the 1st left of the grid, so it counts as column 0.
    const int first = std::max(0, vq_weekday_of(m_shownYear, m_shownMonth, 1));
    // The cells before the 1st count too: 31 days from a Saturday give 36 / 7 + 1 = 6 rows, 28
    // days from a Sunday 27 / 7 + 1 = 4.
    m_rows = (days + first - 1) / 7 + 1;
    float height = m_rows * cellSize.height + topMargin + bottomMargin + (m_rows - 1) * rowGap;
    if (showWeekRow)
        height += cellSize.height + rowGap;
    if (showHeader)
        height += headerHeight + rowGap;
    layoutSize.height = height;
    setContentSize(layoutSize);
}

void vqCalendarNode::SetCompactMargins() {
    topMargin = leftMargin = rightMargin = 0;
    bottomMargin = 30 * designScale;
    UpdateLayout();
}

void vqCalendarNode::SetHeaderImage(CLCImage* image) {
    if (!image)
        return;
    // Retained before the old mark is released, so passing the current mark again does not destroy
    // it.
    image->retain();
    if (m_selectionMark) {
        m_selectionMark->removeFromParent();
        m_selectionMark->release();
    }
    m_selectionMark = image;
    // Tells BuildMark not to treat the mark as a draw node, which would be a wrong cast for an
    // image.
    m_customMark = true;
    image->ignoreAnchorPointForPosition(false);
    image->setAnchorPoint(ccp(0.5f, 0.5f));
}

// Measuring comes first, as the header takes its width from the layout. Day labels and mark are
// off the tree afterwards, so the caller has to add them again.
void vqCalendarNode::Rebuild() {
    setColor(ccc3(backgroundColor.r, backgroundColor.g, backgroundColor.b));
    setOpacity(backgroundColor.a);
    UpdateLayout();
    if (showWeekRow)
        BuildWeekLabels();
    BuildDayLabels();
    BuildMark();
    if (showHeader)
        BuildHeader();
}

void vqCalendarNode::BuildWeekLabels() {
    for (int i = 0; i < 7; ++i) {
        // A label from an earlier build is only detached and resized; its text and colour stay as
        // first made.
        if (CCLabelTTF* label = m_weekLabels[i]) {
            label->removeFromParent();
            label->setFontSize(fontSize);
            continue;
        }
        const std::string key = i == 0 ? "@labeltxt_common_day" : "@labeltxt_common_digit" + std::to_string(i);
        const bool weekend = colorWeekend && (i == 0 || i == 6);
        m_weekLabels[i] = MakeLabel(GetRscString(key.c_str(), ""), fontName, fontSize, CCSizeZero,
                                    weekend ? weekendLabelColor : weekLabelColor);
    }
}

void vqCalendarNode::BuildDayLabels() {
    // Builds all 31 whatever the month, and detaches those in use, so that a 31st does not linger
    // when a shorter month follows. PlaceDays attaches the ones needed.
    for (int day = 1; day <= 31; ++day) {
        if (CCLabelTTF* label = m_dayLabels[day - 1]) {
            label->removeFromParent();
            label->setFontSize(fontSize);
            label->setDimensions(cellSize);
            continue;
        }
        CCLabelTTF* label = MakeLabel(std::to_string(day), fontName, fontSize, cellSize, dayColor);
        m_dayLabels[day - 1] = label;
        if (label) {
            label->setTag(day);
            // Registered once, when the label is made, since the same label serves later months.
            AddTouchNode(label, this, touchnode_selector(vqCalendarNode::OnDayTouched), true);
        }
    }
}

void vqCalendarNode::BuildMark() {
    if (m_selectionMark) {
        m_selectionMark->removeFromParent();
    } else {
        m_selectionMark = CCDrawNode::create();
        m_selectionMark->retain();
        m_customMark = false;
    }
    if (!m_customMark) {
        auto* dot = static_cast<CCDrawNode*>(m_selectionMark);
        // Drawing adds to what is there, so the old dot is cleared before one with the current
        // font size and colour is drawn.
        dot->clear();
        // The dot is centred on the node's origin, so the mark can take a label's centre as its
        // position. Font size 40 gives radius 24, half of a default 48 cell.
        dot->drawDot(CCPointZero, 1.2f * fontSize / 2,
                     ccColor4F{markColor.r / 255.0f, markColor.g / 255.0f, markColor.b / 255.0f, 1.0f});
        dot->ignoreAnchorPointForPosition(false);
        dot->setAnchorPoint(ccp(0.5f, 0.5f));
    }
    // Hidden until SelectDay finds a placed label for it.
    m_selectionMark->setVisible(false);
}

// The header layer must exist already, because the button becomes its child and is owned by it.
CLCButton* vqCalendarNode::MakeArrow(const char* normal, const char* pressed, intptr_t data) {
    CLCButton* button = CLCButton::create();
    if (!button)
        return nullptr;
    button->InitImageButton(normal, pressed, nullptr, CCSize(0.75f * headerHeight, 0.75f * headerHeight));
    button->ignoreAnchorPointForPosition(false);
    button->setAnchorPoint(CCPointZero);
    button->setTouchMode(kCCTouchesOneByOne);
    button->setTouchPriority(getTouchPriority() + kArrowPriorityOffset);
    button->setTouchEnabled(true);
    button->event.SetHandler(this, event_selector(vqCalendarNode::OnArrow), reinterpret_cast<void*>(data));
    m_headerLayer->addChild(button);
    return button;
}

void vqCalendarNode::BuildHeader() {
    const CCSize size(layoutSize.width - leftMargin - rightMargin, headerHeight);
    if (m_headerLayer) {
        // Left in place: its arrow may be the button whose click is being handled.
        m_headerLayer->setContentSize(size);
    } else {
        m_headerLayer = CCLayerColor::create(ccc4(headerColor.r, headerColor.g, headerColor.b, 255), size.width,
                                             size.height);
        m_headerLayer->retain();
        m_prevYearButton = MakeArrow("images/left001.png", "images/left002.png", kPrevYear);
        m_prevMonthButton = MakeArrow("images/left01.png", "images/left02.png", kPrevMonth);
        m_nextMonthButton = MakeArrow("images/right01.png", "images/right02.png", kNextMonth);
        m_nextYearButton = MakeArrow("images/right001.png", "images/right002.png", kNextYear);
        m_titleLabel = MakeLabel("head", fontName, titleFontSize, CCSizeZero, titleColor);
        if (m_titleLabel) {
            m_headerLayer->addChild(m_titleLabel);
            // The layer now holds the label, so the pointer stays valid as long as the header
            // does.
            m_titleLabel->release();
        }
    }
    // The buttons are 0.75 of the header high, so an eighth below and above centres them. The x
    // values are left edges: with height 80 the left pair starts at 30 and 120, each 60 wide.
    const float y = 0.125f * headerHeight;
    const std::pair<CLCButton*, float> arrows[] = {{m_prevYearButton, 0.375f * headerHeight},
                                                    {m_prevMonthButton, 1.5f * headerHeight},
                                                    {m_nextMonthButton, size.width - 2.625f * headerHeight},
                                                    {m_nextYearButton, size.width - 1.5f * headerHeight}};
    for (const auto& [button, x] : arrows)
        if (button)
            button->setPosition(ccp(x, y));
    if (m_titleLabel)
        m_titleLabel->setPosition(ccp(size.width / 2, size.height / 2));
}

// Stores the request, rebuilds and places everything, then selects the day. The event comes last,
// so the owner sees the finished month.
void vqCalendarNode::ShowMonth(int year, int month, int day) {
    m_shownYear = year == 0 || month == 0 ? m_today.year : year;
    m_shownMonth = year == 0 || month == 0 ? m_today.month : month;
    m_selectedDay = day == 0 ? m_today.day : day;
    Rebuild();
    // BuildMark has detached the mark, which addChild requires. It goes in at the default order,
    // so the day labels, at 200, are drawn over it.
    addChild(m_selectionMark);
    const float height = getContentSize().height;
    float top = height - topMargin;
    if (showHeader && m_headerLayer) {
        std::string title;
        if (m_titleLabel)
            m_titleLabel->setString(FormatRscString(&title, "@scorequery_calendar_title", m_shownYear, m_shownMonth));
        m_headerLayer->setPosition(ccp(leftMargin, height - topMargin - headerHeight));
        if (!m_headerLayer->getParent())
            addChild(m_headerLayer);
        top = m_headerLayer->getPositionY();
    }
    PlaceDays(top);
    // Must follow PlaceDays: the mark copies the label's position and needs the label to be on the
    // tree.
    SelectDay(m_selectedDay);
    Fire(kEventMonthShown);
}

void vqCalendarNode::PlaceDays(float top) {
    const auto columnX = [this](int column) {
        // The centre of a column: margin 20, gap 36 and cell 48 give 62 for the first and 146 for
        // the second.
        return leftMargin + columnGap / 2 + cellSize.width / 2 + column * (columnGap + cellSize.width);
    };
    float y = top - rowGap - cellSize.height / 2;
    if (showWeekRow) {
        for (int i = 0; i < 7; ++i) {
            if (!m_weekLabels[i])
                continue;
            m_weekLabels[i]->setPosition(ccp(columnX(i), y));
            addChild(m_weekLabels[i]);
        }
        y -= cellSize.height + rowGap;
    }
    const int days = vqCalendarDate::DaysInMonthOf(m_shownYear, m_shownMonth);
    int column = std::max(0, vq_weekday_of(m_shownYear, m_shownMonth, 1));
    int row = 0;
    for (int day = 1; day <= days; ++day) {
        if (CCLabelTTF* label = m_dayLabels[day - 1]) {
            label->setPosition(ccp(columnX(column), y));
            // Setting the colour on each day also wipes the selected colour left from the month
            // shown before.
            label->setColor(BeforeMinDate(m_shownYear, m_shownMonth, day) ? kDisabledDayColor : dayColor);
            addChild(label, kDayZOrder, kFirstRowTag + row);
            // addChild has just put the row's tag on the label. The day must be set again after
            // it, because OnDayTouched reads the day from the tag.
            label->setTag(day);
        }
        // A month that ends on a Saturday must not open another row, hence the check for remaining
        // days.
        if (++column == 7 && day < days) {
            column = 0;
            ++row;
            y -= cellSize.height + rowGap;
        }
    }
}

bool vqCalendarNode::BeforeMinDate(int year, int month, int day) const {
    return minDate.IsSet() && DateNumber(year, month, day) < DateNumber(minDate.year, minDate.month, minDate.day);
}

void vqCalendarNode::SelectDay(int day) {
    // The previously selected label is found by its colour, not by number, so this works after any
    // change of m_selectedDay.
    for (CCLabelTTF* label : m_dayLabels)
        if (label && SameColour(label->getColor(), selectedDayColor))
            label->setColor(dayColor);
    if (day == 0) {
        if (m_selectionMark)
            m_selectionMark->setVisible(false);
        // Only the mark goes; the last selected day is kept for the arrows and events.
        return;
    }
    m_selectedDay = day;
    CCLabelTTF* label = dayLabel(day);
    // A day the shown month lacks has a label without a parent. Its number is kept, but the mark
    // is not moved to it.
    if (!m_selectionMark || !label || !label->getParent())
        return;
    m_selectionMark->setPosition(label->getPosition());
    m_selectionMark->setVisible(true);
    label->setColor(selectedDayColor);
}

void vqCalendarNode::OnDayTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    const int day = node->getTag();
    if (minDate.IsSet()) {
        vqCalendarDate tapped = vqCalendarDate::create(m_shownYear, m_shownMonth, day, 0);
        tapped.SetTime(tapped.ToTime());
        if (BeforeMinDate(tapped.year, tapped.month, tapped.day))
            return;
    }
    SelectDay(day);
    Fire(kEventPicked);
}

bool vqCalendarNode::OnArrow(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const auto arrow = reinterpret_cast<intptr_t>(userData);
    const bool atMinMonth = minDate.IsSet() && minDate.year == m_shownYear && minDate.month == m_shownMonth;
    const bool atMinYear = minDate.IsSet() && minDate.year == m_shownYear;
    if ((arrow == kPrevMonth && atMinMonth) || (arrow == kPrevYear && atMinYear))
        return true;
    int year = m_shownYear;
    int month = m_shownMonth;
    // The decrement happens even when the test fails, and the later branches then do not match.
    // March just becomes 2, while January reaches 0 and turns into December of the year before.
    if (arrow == kPrevMonth && --month == 0) {
        month = 12;
        --year;
    } else if (arrow == kNextMonth && ++month == 13) {
        month = 1;
        ++year;
    } else if (arrow == kPrevYear) {
        --year;
    } else if (arrow == kNextYear) {
        ++year;
    }
    // From 31 March 2024 back to February the day becomes 29. The shortened day is what is stored,
    // so going forward again selects 29 March.
    const int day = std::min(m_selectedDay, vqCalendarDate::DaysInMonthOf(year, month));
    ShowMonth(year, month, day);
    if (m_prevMonthButton)
        m_prevMonthButton->SetSelected(year < 1971 || (year == 1971 && month == 1));
    if (m_prevYearButton)
        m_prevYearButton->SetSelected(year < 1972);
    return true;
}

// A touch inside is claimed even where the base class finds nothing to hit, so it does not reach
// what lies under the calendar. Outside, the owner is told and the base class's answer stands.
bool vqCalendarNode::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    const CCPoint point = convertToNodeSpace(touch->getLocation());
    const CCSize size = getContentSize();
    const bool inside = point.x >= 0 && point.x <= size.width && point.y >= 0 && point.y < size.height;
    const bool claimed = CLCBase::ccTouchBegan(touch, event);
    if (inside)
        return true;
    Fire(kEventTouchOutside);
    return claimed;
}

void vqCalendarNode::Fire(int id) {
    if (id == kEventTouchOutside) {
        event.Fire(id, nullptr, nullptr);
        return;
    }
    m_eventDate = vqCalendarDate::create(m_shownYear, m_shownMonth, m_selectedDay, 0);
    m_eventDate.UpdateSemester();
    // The event carries the member's address, and the next event overwrites it, so an owner who
    // needs the date later must copy it.
    event.Fire(id, &m_eventDate, nullptr);
}

// Null for a number outside 1 to 31. A day the shown month lacks still returns its label, which
// then has no parent.
CCLabelTTF* vqCalendarNode::dayLabel(int day) const {
    return day >= 1 && day <= 31 ? m_dayLabels[day - 1] : nullptr;
}

CCLabelTTF* vqCalendarNode::weekLabel(int weekday) const {
    return weekday >= 0 && weekday < 7 ? m_weekLabels[weekday] : nullptr;
}

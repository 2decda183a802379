/*
 * Shows three scrolling lists of labels for day, hour and minute and turns the selected rows into
 * a local time. Show builds the rows, lays out the panel around them and adds it to the running
 * scene; ShowRange only reduces time limits to day counts for it. A row's number, kept in its user
 * data, equals its index in the column, so a tap and the check made at each visit update the same
 * three selection fields. A button takes the panel off the scene before it fires, and the event's
 * target stays retained from Show until the panel exits.
 */
#include "ui/widgets/popups/CSetTimeNode.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CStdButtonNode.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr time_t kDay = 86400;
constexpr time_t kDefaultRange = 30 * kDay;
constexpr ccColor3B kRowColor{54, 54, 54};
constexpr ccColor3B kSelectedColor{50, 203, 186};
constexpr ccColor3B kSeparatorColor{238, 238, 238};
constexpr ccColor3B kPanelColor{255, 255, 255};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr GLubyte kDimOpacity = 128;
constexpr float kRowHeightFactor = 1.5f;
constexpr int kVisibleRows = 8;
constexpr int kButtonWidth = 180;
constexpr int kOkStyle = 1;
constexpr int kCancelStyle = 4;
constexpr const char* kFont = "宋体";
constexpr int kFontWeight = 700;

// The label is made at its natural size and then given 1.5 times that height, which spaces the
// rows out. Colour is the only mark of a selected row, so code that moves a selection must
// recolour both the old and the new label.
CCLabelTTF* MakeRow(const std::string& text, int fontSize, int value, bool selected) {
    CVQLabelTTF* label = CVQLabelTTF::create(text.c_str(), kFont, static_cast<float>(fontSize), CCSizeZero,
                                             kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter, true,
                                             false, kFontWeight);
    const CCSize size = label->getContentSize();
    label->setDimensions(CCSize(size.width, size.height * kRowHeightFactor));
    // The number itself is stored in the pointer, so nothing is allocated or freed; ValueOf
    // reverses the cast.
    label->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(value)));
    label->setColor(selected ? kSelectedColor : kRowColor);
    return label;
}

int ValueOf(CCNode* row) {
    return static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData()));
}

// The local calendar day `days` after the day, at noon, so that no daylight-saving shift moves it.
struct tm DayAfter(const struct tm& day, int days) {
    struct tm shifted = day;
    // mktime carries the overflow into the month and year: 30 January plus 3 is day 33, which
    // becomes 2 February. Negative offsets work the same way.
    shifted.tm_mday += days;
    shifted.tm_hour = 12;
    shifted.tm_min = shifted.tm_sec = 0;
    shifted.tm_isdst = -1;
    const time_t at = mktime(&shifted);
    localtime_r(&at, &shifted);
    return shifted;
}

float Widest(CCArray* rows) {
    float widest = 0;
    for (unsigned i = 0; i < rows->count(); ++i)
        widest = std::max(widest, static_cast<CCNode*>(rows->objectAtIndex(i))->getContentSize().width);
    return widest;
}

float Tallest(CCArray* rows) {
    float tallest = 0;
    for (unsigned i = 0; i < rows->count(); ++i)
        tallest = std::max(tallest, static_cast<CCNode*>(rows->objectAtIndex(i))->getContentSize().height);
    return tallest;
}

// The row's box in the list's content coordinates; false for a row the list has parked out of view.
bool RowBox(CListView* list, CCNode* row, float* bottom, float* top) {
    if (!row || !row->getParent())
        return false;
    const CCPoint inContent = list->getContainer()->convertToNodeSpace(row->convertToWorldSpace(CCPointZero));
    if (inContent.y <= CListViewCellInfo::kParked / 2)
        return false;
    *bottom = inContent.y;
    *top = inContent.y + row->getContentSize().height * row->getScaleY();
    return true;
}

}  // namespace

CSetTimeNode* CSetTimeNode::create() {
    auto* node = new CSetTimeNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CSetTimeNode::~CSetTimeNode() {
    DropTarget();
}

bool CSetTimeNode::init() {
    if (!CCLayerRound::init())
        return false;
    m_nFontSize = StdFontSize(35);
    m_fScale = GetScreenStateServices().GetDesignScale();
    m_bFilled = true;
    setTouchEnabled(false);
    return true;
}

bool CSetTimeNode::ShowRange(time_t current, time_t min, time_t max) {
    if (current == 0)
        current = static_cast<time_t>(vq_now());
    if (min == 0)
        min = current;
    if (max == 0)
        max = min + kDefaultRange;
    // The minimum wins if the limits are reversed: current becomes min, before is then 0 and after
    // comes out as 0 or negative, so either the check below or the one in Show refuses the range.
    current = std::max(std::min(current, max), min);
    // Part of a day counts as a whole one: 36 hours are 129600 seconds, and adding 86399 before
    // the division gives 2.
    const time_t after = (max - current + kDay - 1) / kDay;
    const time_t before = (current - min + kDay - 1) / kDay;
    if (after < 0 || before < 0)
        return false;
    return Show(current, static_cast<int>(std::min<time_t>(before, kMaxDayRows)),
                static_cast<int>(std::min<time_t>(after, kMaxDayRows)));
}

bool CSetTimeNode::Show(time_t time, int daysBefore, int daysAfter) {
    if (daysBefore < 0 || daysAfter < 0 || (daysBefore == 0 && daysAfter == 0))
        return false;
    // A longer range is cut on both sides; the shown day always stays.
    if (daysBefore + daysAfter > kMaxDayRows) {
        // A side within half the limit keeps all its days: 100 before and 4000 after become 100
        // and 3560, while 3000 and 3000 become 1830 each.
        daysAfter = std::min(daysAfter, std::max(kMaxDayRows / 2, kMaxDayRows - daysBefore));
        daysBefore = std::min(daysBefore, kMaxDayRows - daysAfter);
    }
    vqDetachActiveEditor();
    if (time == 0)
        time = static_cast<time_t>(vq_now());
    struct tm local {};
    if (!localtime_r(&time, &local))
        return false;
    m_nHour = local.tm_hour;
    m_nMinute = local.tm_min;
    m_nDayIndex = daysBefore;
    m_currentTime = time;
    m_baseTime = time - daysBefore * kDay;
    // Stepping by calendar date rather than by 86400 seconds keeps the rows on consecutive dates
    // across a clock change.
    m_baseDay = DayAfter(local, -daysBefore);
    m_bBordered = true;
    m_borderColor = kPanelColor;

    CCArray* days = CCArray::create();
    std::string text;
    // Counts of 2 and 3 give five rows, 0 to 4, with row 2 selected: the shown day is the first of
    // the daysAfter rows.
    for (int i = 0; i < daysBefore + daysAfter; ++i) {
        const struct tm day = DayAfter(m_baseDay, i);
        FormatRscString(&text, "@labeltxt_timeMDW", day.tm_mon + 1, day.tm_mday, vq_weekday_name(day.tm_wday));
        days->addObject(MakeRow(text, m_nFontSize, i, i == m_nDayIndex));
    }
    CCArray* hours = CCArray::create();
    CCArray* minutes = CCArray::create();
    char number[16];
    for (int value = 0; value < 60; ++value) {
        snprintf(number, sizeof number, "%02d", value);
        if (value < 24)
            hours->addObject(MakeRow(number, m_nFontSize, value, value == m_nHour));
        minutes->addObject(MakeRow(number, m_nFontSize, value, value == m_nMinute));
    }
    const float height = kVisibleRows * std::max({Tallest(days), Tallest(hours), Tallest(minutes)});
    const float fs = static_cast<float>(m_nFontSize);
    m_pDays = MakeColumn(days, m_nDayIndex, Widest(days) + 2 * fs, height);
    m_pHours = MakeColumn(hours, m_nHour, Widest(hours) + 2 * fs, height);
    m_pMinutes = MakeColumn(minutes, m_nMinute, Widest(minutes) + 2 * fs, height);

    const float width = m_pDays->getViewSize().width + m_pHours->getViewSize().width +
                        m_pMinutes->getViewSize().width + 2 * fs;
    CLCMultiNodeButton* bar = CLCMultiNodeButton::create();
    bar->layoutWidth = width;
    bar->setOpacity(0);
    bar->AddNode(MakeStdButtonNode(kButtonWidth, "@btntxt_ok", kWhite, kOkStyle, 0), kOk);
    bar->AddNode(MakeStdButtonNode(kButtonWidth, "@btntxt_cancel", kSelectedColor, kCancelStyle, 0),
                 kCancel);
    bar->event.SetHandler(this, event_selector(CSetTimeNode::OnButtonBar), nullptr);
    bar->setTouchPriority(kTouchPriority);
    bar->Build();
    const float barHeight = bar->getContentSize().height;

    const float separatorHeight = 2 * m_fScale;
    setColor(kPanelColor);
    setOpacity(255);
    // The four font sizes are the gaps, from the bottom: under the bar, between bar and separator,
    // between separator and columns, and above the columns. The positions set below rely on the
    // same sum and must change with it.
    setContentSize(CCSize(width, height + barHeight + 4 * fs + separatorHeight));
    const float columnsBottom = getContentSize().height - fs - height;
    float x = fs;
    for (CListView* column : {m_pDays, m_pHours, m_pMinutes}) {
        column->setPosition(ccp(x, columnsBottom));
        addChild(column);
        x += column->getViewSize().width;
    }
    CCLayerColor* separator = CCLayerColor::create(
        ccc4(kSeparatorColor.r, kSeparatorColor.g, kSeparatorColor.b, 255), width, separatorHeight);
    separator->setPosition(ccp(0, columnsBottom - fs - separatorHeight));
    addChild(separator);
    bar->setPosition(ccp(0, fs));
    addChild(bar);

    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    const CCSize screen = scene->getContentSize();
    setPosition(ccp((screen.width - width) / 2, (screen.height - getContentSize().height) / 2));
    CCLayerColor* dim = CCLayerColor::create(ccc4(0, 0, 0, kDimOpacity), screen.width, screen.height);
    // The shade is a child of the panel, so the panel's own offset is taken back to reach the
    // scene's origin; the panel must therefore be placed first. The negative z-order draws the
    // shade behind the panel.
    dim->setPosition(ccp(-getPositionX(), -getPositionY()));
    addChild(dim, -1);
    scene->addChild(this, kZOrder);
    HoldTarget();
    return true;
}

CListView* CSetTimeNode::MakeColumn(CCArray* rows, int selected, float width, float height) {
    CListView* list = CListView::create();
    list->measureAll = true;
    list->swallowTouches = true;
    list->setTouchPriority(kTouchPriority);
    list->InitWithViewSize(CCSize(width, height), CListView::kDirectionVertical, -1);
    for (unsigned i = 0; i < rows->count(); ++i)
        list->AddNode(static_cast<CCNode*>(rows->objectAtIndex(i)));
    list->Reload();
    if (selected >= 0 && selected < static_cast<int>(rows->count()))
        list->EnsureIndexVisible(selected);
    list->SetHandler(this, event_selector(CSetTimeNode::OnListEvent), nullptr);
    list->setTouchPriority(kTouchPriority);
    return list;
}

time_t CSetTimeNode::GetSelectedTime() const {
    if (m_nDayIndex < 0 || m_nHour < 0 || m_nMinute < 0)
        return m_currentTime;
    struct tm day = DayAfter(m_baseDay, m_nDayIndex);
    day.tm_hour = m_nHour;
    day.tm_min = m_nMinute;
    day.tm_sec = 0;
    // The day was normalised at noon, so its daylight-saving flag may not fit the chosen hour on a
    // day the clock changes; -1 makes mktime work it out again.
    day.tm_isdst = -1;
    return mktime(&day);
}

bool CSetTimeNode::OnListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kRowTapped || !p1)
        return false;
    auto* row = static_cast<CCNode*>(p1);
    for (auto [list, selected] : {std::pair{m_pDays, &m_nDayIndex}, std::pair{m_pHours, &m_nHour},
                                  std::pair{m_pMinutes, &m_nMinute}}) {
        if (!list || list->GetNodeIndex(row) < 0)
            continue;
        // The old row loses its colour before the new one gets it, so a tap on the row already
        // selected still ends in the selected colour.
        if (CCNode* old = list->GetNodeAt(*selected); old && *selected >= 0)
            static_cast<CCLabelTTF*>(old)->setColor(kRowColor);
        *selected = ValueOf(row);
        static_cast<CCLabelTTF*>(row)->setColor(kSelectedColor);
        list->EnsureNodeVisible(row);
        list->Relayout(0);
        return true;
    }
    return false;
}

void CSetTimeNode::visit() {
    // Checking at each visit, before the children are drawn, lets the selection follow the
    // scrolling without a scroll event.
    KeepSelectionVisible(m_pDays, &m_nDayIndex);
    KeepSelectionVisible(m_pHours, &m_nHour);
    KeepSelectionVisible(m_pMinutes, &m_nMinute);
    CCLayerRound::visit();
}

// While a column scrolls, its selection moves to the nearest row that is fully in view.
void CSetTimeNode::KeepSelectionVisible(CListView* list, int* selected) {
    if (!list || *selected < 0 || *selected >= list->GetCellCount())
        return;
    // The view window is expressed in content coordinates: with an offset of -300 and a view 400
    // high, rows between 300 and 700 are in view.
    const float windowBottom = -list->getContentOffset().y;
    const float windowTop = list->getViewSize().height - list->getContentOffset().y;
    CCNode* old = list->GetNodeAt(*selected);
    float bottom = 0, top = 0;
    const bool laidOut = RowBox(list, old, &bottom, &top);
    if (laidOut && bottom >= windowBottom && top <= windowTop)
        return;
    // A row the list parked is out of view on the side of the rows before or after the shown ones.
    const bool fromFirst = laidOut ? top > windowTop : *selected < list->GetFirstVisible();
    if (old)
        static_cast<CCLabelTTF*>(old)->setColor(kRowColor);
    // Only the rows in the list's visible range can be laid out.
    const int first = std::max(0, list->GetFirstVisible());
    const int last = std::min(list->GetCellCount() - 1, list->GetLastVisible());
    // The walk starts at the edge where the old row left: with rows 5 to 12 fully in view, a
    // selection at 3 moves to 5 and one at 20 moves to 12. Rows cut by an edge are passed over.
    for (int i = first; i <= last; ++i) {
        CCNode* row = list->GetNodeAt(fromFirst ? i : last - (i - first));
        float rowBottom = 0, rowTop = 0;
        if (row == old || !RowBox(list, row, &rowBottom, &rowTop))
            continue;
        if (rowBottom >= windowBottom && rowTop <= windowTop) {
            static_cast<CCLabelTTF*>(row)->setColor(kSelectedColor);
            *selected = ValueOf(row);
            return;
        }
    }
}

bool CSetTimeNode::OnButtonBar(int id, void* p1, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    auto* bar = static_cast<CLCMultiNodeButton*>(p1);
    const int button = bar->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
    if (button != kOk && button != kCancel)
        return true;
    // The bar that called us is our child: we stay alive until the frame ends, the target until it returns.
    CCObject* target = m_pHeldTarget;
    // The target needs its own reference here, because removeFromParent runs onExit, which drops
    // the held one and clears m_pHeldTarget.
    CC_SAFE_RETAIN(target);
    // This reference outlasts removeFromParent, which gives up the scene's; the autorelease pool
    // drops it later, so the handler can still read the selection from p1.
    retain();
    autorelease();
    removeFromParent();
    if (target)
        Fire(button, this, nullptr);
    CC_SAFE_RELEASE(target);
    return true;
}

void CSetTimeNode::onExit() {
    CCLayerRound::onExit();
    // Leaving the scene ends the hold even when no button was tapped; a target that owns this
    // panel would otherwise form a retain cycle with it.
    DropTarget();
}

void CSetTimeNode::HoldTarget() {
    DropTarget();
    m_pHeldTarget = GetTarget();
    CC_SAFE_RETAIN(m_pHeldTarget);
}

// Clearing the pointer makes repeated calls harmless, as both onExit and the destructor come here.
void CSetTimeNode::DropTarget() {
    CC_SAFE_RELEASE_NULL(m_pHeldTarget);
}

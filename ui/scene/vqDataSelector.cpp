/*
 * Lets the user pick a date on three scrolling wheels in a popup and passes it to a callback.
 * initWithTarget loads and checks the layout; the wheels themselves are built on the first onEnter
 * from row styles found in that layout. From then on offsets drive everything: filling or
 * scrolling a wheel reaches scrollViewDidScroll, which finds the middle row and passes its value
 * to Select, and a changed year or month refills the days. m_nYear, m_nMonth and m_nDay hold the
 * current choice, which OnConfirm reports.
 */
#include "ui/scene/vqDataSelector.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/common/vqPopupScene.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

constexpr int kWheelTouchPriority = -160;
constexpr int kWheelScrollPriority = 1;
constexpr int kOverlayZOrder = 1000;
// Two rows at each end of the month and day wheels stay empty, so that the first and last values can
// reach the middle row of a five-row wheel.
constexpr int kEmptyEnds = 2;
// At offset 0 rows 0 to 4 fill a five-row view, so row 2 is in the middle; each row scrolled adds
// one to that.
constexpr int kMiddleRowOffset = 2;
// On the year wheel these rows do what the empty rows do on the others: they fill the two places
// below the last year that can be chosen.
constexpr int kLaterYears = 2;
// Indexed together with m_wheels, so the order must follow the Wheel values.
constexpr const char* kWheelPanels[vqDataSelector::kWheelCount] = {"gun01", "gun02", "gun03"};

struct Today {
    int year, month, day;
};

// struct tm counts years from 1900 and months from 0, hence the two corrections.
Today LocalToday() {
    const time_t now = static_cast<time_t>(vq_now());
    struct tm local {};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Gives null if the row is null or no CLCText named "n1" is found in it, so callers test only the
// result.
CLCText* TextOf(CCNode* row) {
    auto* control = dynamic_cast<CLCBase*>(row);
    return dynamic_cast<CLCText*>(control ? control->FindByName("n1") : nullptr);
}

}  // namespace

// A new object starts with one reference: release destroys it when initialisation fails,
// autorelease hands it to the caller otherwise.
vqDataSelector* vqDataSelector::create(CCObject* target, SEL_vqDateSelected callback, int refuseFuture,
                                       int year, int month, int day) {
    auto* selector = new vqDataSelector();
    if (!selector->initWithTarget(target, callback, refuseFuture, year, month, day)) {
        selector->release();
        return nullptr;
    }
    selector->autorelease();
    return selector;
}

CCScene* vqDataSelector::scene(CCObject* target, SEL_vqDateSelected callback, int refuseFuture, int year,
                               int month, int day) {
    return vqWrapPopup(create(target, callback, refuseFuture, year, month, day), kSceneZOrder);
}

// Balances the registrations of MakeWheels. The body runs before the base classes are destroyed,
// so views still attached to the tree exist at this point. The row template was taken out of the
// tree and is held by a reference of its own.
vqDataSelector::~vqDataSelector() {
    for (WheelState& wheel : m_wheels) {
        if (wheel.view)
            GetPlatformInterface().UnregisterWheelScrollView(wheel.view);
    }
    if (m_pRowTemplate)
        m_pRowTemplate->release();
}

bool vqDataSelector::initWithTarget(CCObject* target, SEL_vqDateSelected callback, int refuseFuture, int year,
                                    int month, int day) {
    // The target is stored without a retain, so it has to live until the selector is closed.
    if (!CLCLayout::init())
        return false;
    m_pTarget = target;
    m_pCallback = callback;
    m_nRefuseFuture = refuseFuture;
    m_nInitYear = year;
    m_nInitMonth = month;
    m_nInitDay = day;
    auto* controls = dynamic_cast<CLCBase*>(LoadLayoutControlTree(kLayout));
    if (!controls || !CopyFrom(controls)) {
        CCLog("date selector: %s cannot be loaded", kLayout);
        return false;
    }
    CLCBase* cancel = FindByName("qux");
    CLCBase* confirm = FindByName("quer");
    // Later code relies on this check: TakeTemplates uses "gun01" without testing it for null.
    if (!cancel || !confirm || !FindByName("gun01") || !FindByName("gun02") || !FindByName("gun03")) {
        CCLog("date selector: %s lacks its widgets", kLayout);
        return false;
    }
    cancel->event.SetHandler(this, event_selector(vqDataSelector::OnCancel), nullptr);
    confirm->event.SetHandler(this, event_selector(vqDataSelector::OnConfirm), nullptr);
    return true;
}

void vqDataSelector::onEnter() {
    CLCLayout::onEnter();
    // Needed for keyBackClicked to be called.
    setKeypadEnabled(true);
    // onEnter runs again whenever the scene returns to the front; the wheels and the chosen date
    // are then kept.
    if (m_wheels[kYearWheel].view)
        return;
    // The scroll views are added later at their panels' z-order; raising the overlays keeps them
    // on top where they share a parent.
    for (const char* overlay : {"tou01", "tou02"}) {
        if (CLCBase* node = FindByName(overlay); node && node->getParent())
            node->getParent()->reorderChild(node, kOverlayZOrder);
    }
    const Today today = LocalToday();
    // Each part that is 0 falls back to today on its own: year 1990 with month and day 0 starts in
    // 1990 at today's month and day.
    m_nInitYear = m_nInitYear ? m_nInitYear : today.year;
    m_nInitMonth = m_nInitMonth ? m_nInitMonth : today.month;
    m_nInitDay = m_nInitDay ? m_nInitDay : today.day;
    m_nYear = m_nInitYear;
    m_nMonth = m_nInitMonth;
    m_nDay = m_nInitDay;
    if (!TakeTemplates() || !MakeWheels())
        return;
    // All three current values are set before the first fill, because every fill ends in an offset
    // change that calls Select, and the number of days depends on year and month.
    FillDays();
    FillYears();
    FillMonths();
}

// The rows of the year panel carry the styles: "k1" the middle row (and the template of every row), "k4" the
// font size of the rows beside it, "k5" the style of the others.
bool vqDataSelector::TakeTemplates() {
    CLCBase* panel = FindByName("gun01");
    CLCText* middle = TextOf(panel->FindByName("k1"));
    CLCText* near = TextOf(panel->FindByName("k4"));
    CLCText* far = TextOf(panel->FindByName("k5"));
    if (!middle || !near || !far) {
        CCLog("date selector: %s lacks its row templates", kLayout);
        return false;
    }
    // Styles are copied before the rows carrying them are removed below.
    m_middleStyle = {middle->fontSize, middle->textColor};
    m_fNearFontSize = near->fontSize;
    m_farStyle = {far->fontSize, far->textColor};
    for (const char* row : {"k5", "k4", "k3", "k2"}) {
        if (CLCBase* node = panel->FindByName(row))
            node->removeFromParent();
    }
    m_pRowTemplate = CLCBase::TakeOut(panel->FindByName("k1"));
    // A whole number, so that row positions agree with the integer arithmetic in MiddleRowOf; 57.6
    // becomes 57. A height below 1 becomes 0 and fails.
    m_fRowHeight = m_pRowTemplate ? std::floor(m_pRowTemplate->getContentSize().height) : 0;
    return m_fRowHeight > 0;
}

// Each scroll view takes over the position, size and z-order of its panel, which is only hidden.
bool vqDataSelector::MakeWheels() {
    for (int i = 0; i < kWheelCount; ++i) {
        CLCBase* panel = FindByName(kWheelPanels[i]);
        CCNode* parent = panel ? panel->getParent() : nullptr;
        if (!parent)
            return false;
        CCScrollView* view = CCScrollView::create(panel->getContentSize());
        view->setPosition(panel->getPosition());
        view->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
        view->setTouchPriority(kWheelTouchPriority);
        view->setDelegate(this);
        GetPlatformInterface().RegisterWheelScrollView(view, kWheelScrollPriority);
        parent->addChild(view, panel->getZOrder());
        panel->setVisible(false);
        m_wheels[i].view = view;
    }
    return true;
}

// Two years ahead stand at the bottom, out of reach of the middle row.
void vqDataSelector::FillYears() {
    // Row 0 is at the bottom, so the years fall as k grows and this year is row 2, the middle one
    // at offset 0. That is also where the wheel lands when m_nYear is not among the rows.
    const int thisYear = LocalToday().year;
    std::vector<int> years;
    for (int i = 0; i < kYearRows; ++i)
        years.push_back(thisYear + kLaterYears - i);
    FillWheel(kYearWheel, years, 0, m_nYear);
}

void vqDataSelector::FillMonths() {
    std::vector<int> months;
    // Runs from 14 down to -1, 16 rows: 14, 13, 0 and -1 become empty rows, 12 is row 2 and 1 is
    // row 13.
    for (int value = 12 + kEmptyEnds; value > -kEmptyEnds; --value)
        months.push_back(value);
    FillWheel(kMonthWheel, months, kEmptyEnds, m_nMonth);
}

void vqDataSelector::FillDays() {
    // vq_days_in_month counts months from 0, while m_nMonth counts from 1.
    const int days = vq_days_in_month(m_nYear, m_nMonth - 1);
    std::vector<int> values;
    for (int value = days + kEmptyEnds; value > -kEmptyEnds; --value)
        values.push_back(value);
    FillWheel(kDayWheel, values, kEmptyEnds, m_nDay);
}

// rows and values stay parallel, index for index, even if a clone fails and the loop ends early.
// The first and last emptyEnds rows show no text but still record their number.
void vqDataSelector::FillWheel(Wheel which, const std::vector<int>& values, int emptyEnds, int selected) {
    WheelState& wheel = m_wheels[which];
    if (!wheel.view)
        return;
    for (CLCBase* row : wheel.rows)
        row->removeFromParent();
    wheel.rows.clear();
    wheel.values.clear();
    int selectedRow = -1;
    const int count = static_cast<int>(values.size());
    for (int k = 0; k < count; ++k) {
        CLCBase* row = CLCBase::Clone(m_pRowTemplate);
        if (!row)
            break;
        const bool empty = k < emptyEnds || k >= count - emptyEnds;
        row->setVisible(true);
        row->setPosition(ccp(0, k * m_fRowHeight));
        if (CLCText* text = TextOf(row)) {
            text->SetText(empty ? "" : std::to_string(values[k]).c_str());
            text->SetAnchorPointKeepPosition(ccp(0.5f, 0.5f));
        }
        wheel.view->getContainer()->addChild(row);
        wheel.rows.push_back(row);
        wheel.values.push_back(values[k]);
        // The test for empty matters: in a month of 30 days the blank row 1 carries 31, which must
        // not match a selected 31.
        if (!empty && values[k] == selected)
            selectedRow = k;
    }
    wheel.view->setContentSize(CCSize(wheel.view->getViewSize().width, wheel.rows.size() * m_fRowHeight));
    // Moves the container down until the selected row is in the middle: month 5 is row 9, so the
    // offset is -7 row heights. A value that was not found gives offset 0 and so row 2, the
    // highest number: day 31 becomes 30 in a month of 30 days.
    const float offset = selectedRow < 0 ? 0 : -m_fRowHeight * (selectedRow - kMiddleRowOffset);
    wheel.view->setContentOffset(ccp(0, offset), false);
}

// The row nearest the middle of the view, and in *snapped the whole rows the offset stands for.
int vqDataSelector::MiddleRowOf(const WheelState& wheel, int* snapped) const {
    // Written for offsets of 0 or below, where both quotient and remainder are 0 or negative. With
    // h = 60, y = -95 gives -1 and a remainder of -35; 35 is more than 30, so rows becomes -2 and
    // the middle row is 4. At y = -90 the remainder is exactly half and rows stays -1. The caller
    // must make sure that h is at least 1.
    const int y = static_cast<int>(wheel.view->getContentOffset().y);
    const int h = static_cast<int>(m_fRowHeight);
    int rows = y / h;
    if (std::abs(y % h) > h / 2)
        --rows;
    *snapped = rows;
    return std::abs(rows) + kMiddleRowOffset;
}

// Returns 0 if the wheel is not built or the middle row lies beyond its values.
int vqDataSelector::GetMiddleValue(Wheel which) const {
    const WheelState& wheel = m_wheels[which];
    if (!wheel.view || m_fRowHeight < 1)
        return 0;
    int snapped = 0;
    const size_t middle = static_cast<size_t>(MiddleRowOf(wheel, &snapped));
    return middle < wheel.values.size() ? wheel.values[middle] : 0;
}

// Three looks by distance from the middle: the middle style at full scale, the near font size in
// the far colour at 0.8, and the far style at 0.6. With middle 7, rows 6 and 8 get the second.
void vqDataSelector::StyleRows(WheelState& wheel, int middle) {
    for (size_t k = 0; k < wheel.rows.size(); ++k) {
        CLCText* text = TextOf(wheel.rows[k]);
        CCLabelTTF* label = text ? text->GetLabel() : nullptr;
        if (!label)
            continue;
        const int distance = std::abs(static_cast<int>(k) - middle);
        const RowStyle& style = distance == 0 ? m_middleStyle : m_farStyle;
        label->setFontSize(distance == 1 ? m_fNearFontSize : style.fontSize);
        label->setColor(style.color);
        text->setScale(distance == 0 ? 1.0f : distance == 1 ? 0.8f : 0.6f);
    }
}

// Every offset change lands here, the selector's own included: the rows are styled around the middle one,
// and once the wheel is let go it snaps to a whole row, whose value is selected.
void vqDataSelector::scrollViewDidScroll(CCScrollView* view) {
    int which = 0;
    // A view not yet stored in m_wheels matches nothing, so offset changes while MakeWheels is
    // still setting it up are ignored.
    while (which < kWheelCount && m_wheels[which].view != view)
        ++which;
    if (which == kWheelCount || m_fRowHeight < 1)
        return;
    WheelState& wheel = m_wheels[which];
    int snapped = 0;
    const int middle = MiddleRowOf(wheel, &snapped);
    StyleRows(wheel, middle);
    // While a finger moves the wheel only the looks change; value and position wait.
    // m_bTouchMovedAll is a static member of CCScrollView, so it is not tied to this view.
    if (view->isDragging() || CCScrollView::m_bTouchMovedAll)
        return;
    // The snapped offset is held within the range the view can scroll, so the correction never
    // pushes the wheel past its ends.
    const float target = std::max(view->minContainerOffset().y,
                                  std::min(view->maxContainerOffset().y, snapped * m_fRowHeight));
    if (static_cast<size_t>(middle) < wheel.values.size())
        Select(static_cast<Wheel>(which), wheel.values[middle]);
    const CCPoint offset = view->getContentOffset();
    // Setting the offset calls this method again; the tolerance ends that, since the second pass
    // finds the wheel already in place.
    if (std::fabs(target - offset.y) > 0.0005f)
        view->setContentOffset(ccp(offset.x, target), false);
}

// Only a real change of year or month refills the days, and the day case refills nothing, so the
// nested scroll callbacks come to an end. Going from day 29 of a leap February to a common year
// leaves no row 29, and the refill selects 28.
void vqDataSelector::Select(Wheel which, int value) {
    switch (which) {
        case kYearWheel:
            if (value != m_nYear) {
                m_nYear = value;
                FillDays();
            }
            break;
        case kMonthWheel:
            // The range test rejects the numbers of the empty rows, such as 13 or 0.
            if (value >= 1 && value <= 12 && value != m_nMonth) {
                m_nMonth = value;
                FillDays();
            }
            break;
        case kDayWheel:
            if (value >= 1 && value <= vq_days_in_month(m_nYear, m_nMonth - 1))
                m_nDay = value;
            break;
        default:
            break;
    }
}

// The first part that differs decides: day 1 of month 3 is after day 29 of month 2 in the same
// year. Today itself is not after today.
bool vqDataSelector::IsAfterToday() const {
    const Today today = LocalToday();
    if (m_nYear != today.year)
        return m_nYear > today.year;
    if (m_nMonth != today.month)
        return m_nMonth > today.month;
    return m_nDay > today.day;
}

// Closes the popup without calling the target.
bool vqDataSelector::OnCancel(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

void vqDataSelector::keyBackClicked() {
    OnCancel(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
}

bool vqDataSelector::OnConfirm(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return true;
    // A refused date leaves the selector open with its wheels unchanged, so the user can correct
    // it.
    if (m_nRefuseFuture && IsAfterToday()) {
        GetDialogServices().ShowMessageBox("@msg_reg_bad_birthday", {{"@btntxt_ok", vqAnswers::kOk}});
        return true;
    }
    m_nInitYear = m_nYear;
    m_nInitMonth = m_nMonth;
    m_nInitDay = m_nDay;
    // The scene goes before the answer, which may open another one.
    retain();
    // Popping can drop the last other reference to the selector; the retain above keeps target,
    // callback and date readable until the release below.
    CCDirector::sharedDirector()->popScene();
    if (m_pTarget && m_pCallback)
        (m_pTarget->*m_pCallback)(m_nYear, m_nMonth, m_nDay);
    release();
    return true;
}

/*
 * Shows two scrolling wheels and keeps the chosen hour and minute in m_time, which is what OK
 * hands out. init reads the text styles from sample rows in the layout, then makeColumn replaces
 * each placeholder with a real scroll view. Dragging a wheel and pressing a step button both end
 * in a content offset of a whole number of rows: scrollViewDidScroll derives the value from the
 * offset, while step derives the offset from the value. Both count from the largest value, which
 * rests at offset 0, so the two formulas must be changed together. finish reports the result and
 * removes the picker.
 */
#include "features/live/legacy/vqTimePicker.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/GUIReader.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

// Ahead of the text fields of the screen below (CLCEdit::kWidgetTouchPriority), which would take its taps.
constexpr int kRootPriority = CLCEdit::kWidgetTouchPriority - 50;
// A lower number is served first, so the buttons and wheels get a touch before the root panel
// does.
constexpr int kControlPriority = kRootPriority - 10;
// Two blank rows above and below the labels let the first and last value reach the middle.
constexpr int kBlankRows = 2;
// 24 hours and 4 blank rows; the minutes below are 60 and 4. makeColumn relies on these sums to
// number its rows.
constexpr int kHourRows = 28;
constexpr int kMinuteRows = 64;

}  // namespace

vqTimePicker* vqTimePicker::create(int hour, int minute) {
    auto* picker = new vqTimePicker();
    if (!picker->init(hour, minute)) {
        // Not autoreleased yet, so a plain delete is right here. The destructor copes with a
        // half-built picker because its pointers start as null.
        delete picker;
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

vqTimePicker::~vqTimePicker() {
    // The wheels are destroyed after this body, or later if something else holds them, and must
    // not call back into a picker that is gone.
    for (CCScrollView* view : {m_pHours, m_pMinutes})
        if (view)
            view->setDelegate(nullptr);
    CC_SAFE_RELEASE(m_pRowTemplate);
}

bool vqTimePicker::init(int hour, int minute) {
    if (!CCLayer::init())
        return false;
    m_time[0] = std::clamp(hour, 0, 23);
    m_time[1] = std::clamp(minute, 0, 59);
    ui::Widget* tree = ui::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    m_pRoot = tree ? CLCBase::CreateFromWidget(CCPointZero, tree) : nullptr;
    if (!m_pRoot)
        return false;
    addChild(m_pRoot);
    setContentSize(m_pRoot->getContentSize());
    // Touches on the picker never reach the screen below it.
    m_pRoot->EnableTouchWithPriority(kRootPriority);
    // OK and cancel are required, and the layout is refused without them. The four step buttons
    // bound afterwards are optional, so their results are ignored.
    for (auto [name, handler] : {std::pair{"Button_6", event_selector(vqTimePicker::onOkClicked)},
                                 {"Button_5", event_selector(vqTimePicker::onCancelClicked)}})
        if (!bindButton(name, handler))
            return false;
    bindButton("Button_top", event_selector(vqTimePicker::onHourUpClicked));
    bindButton("Button_bottom", event_selector(vqTimePicker::onHourDownClicked));
    bindButton("Button_top_1", event_selector(vqTimePicker::onMinuteUpClicked));
    bindButton("Button_bottom_1", event_selector(vqTimePicker::onMinuteDownClicked));

    CLCBase* hours = m_pRoot->FindByName("ScrollView_12");
    CLCBase* rowTemplate = hours ? hours->FindByName("Panel_selected") : nullptr;
    auto* selected = FindChildAs<CLCText>(rowTemplate, "Label_28");
    // The height is cut to a whole number below and scrollViewDidScroll divides by it, so anything
    // under 1 would end in a division by 0.
    if (!selected || rowTemplate->getContentSize().height < 1)
        return false;
    m_pRowTemplate = rowTemplate;
    // Retained before the removal, which could otherwise free the row while its size and label are
    // still being read.
    m_pRowTemplate->retain();
    m_pRowTemplate->removeFromParent();
    m_fRowHeight = static_cast<float>(static_cast<int>(rowTemplate->getContentSize().height));
    m_fontName = selected->fontName;
    m_selected = {selected->fontSize, selected->textColor};
    // The selected style is the fallback for neighbouring and distant rows whose samples are
    // missing from the layout.
    m_near = m_far = m_selected;
    if (auto* near = FindChildAs<CLCText>(hours->FindByName("Panel_one_1"), "Label_30"))
        m_near = {near->fontSize, near->textColor};
    if (auto* far = FindChildAs<CLCText>(hours->FindByName("Panel_two_1"), "Label_31"))
        m_far = {far->fontSize, far->textColor};
    // The samples go only after their styles were read. All of this has to happen before
    // makeColumn, which removes the placeholder that contains them.
    for (const char* name : {"Panel_one_1", "Panel_two_1", "Panel_one_2", "Panel_two_2"})
        if (CLCBase* sample = hours->FindByName(name))
            sample->removeFromParent();
    // The wheels stand where the given values are when those are in range, else at 0.
    m_pHours = makeColumn("ScrollView_12", {kHourRows, 23, false}, hour >= 1 && hour <= 23 ? hour : 0);
    m_pMinutes =
        makeColumn("ScrollView_23", {kMinuteRows, 59, true}, minute >= 1 && minute <= 59 ? minute : 0);
    return m_pHours && m_pMinutes;
}

bool vqTimePicker::bindButton(const char* name, SEL_EventHandler handler) {
    auto* button = FindChildAs<CLCButton>(m_pRoot, name);
    if (!button)
        return false;
    button->EnableTouchWithPriority(kControlPriority);
    button->event.SetHandler(this, handler, nullptr);
    return true;
}

// Puts a scroll view in the place of the named placeholder, taking over its size, anchor, position
// and z-order, and fills it with one row per value plus the blanks.
CCScrollView* vqTimePicker::makeColumn(const char* name, const Wheel& wheel, int start) {
    CLCBase* place = m_pRoot->FindByName(name);
    if (!place)
        return nullptr;
    const CCSize size = place->getContentSize();
    CCScrollView* view = CCScrollView::create(size);
    view->setDirection(extension::kCCScrollViewDirectionVertical);
    view->setTouchPriority(kControlPriority);
    view->setAnchorPoint(place->getAnchorPoint());
    view->setPosition(place->getPosition());
    place->getParent()->addChild(view, place->getZOrder());
    place->removeFromParent();
    const CCSize rowSize(size.width, m_fRowHeight);
    for (int i = 0; i < wheel.rows; ++i) {
        CCLayer* row = wheel.maxValue == 23
                           ? CCLayerColor::create(ccc4(0, 0, 0, 0), rowSize.width, m_fRowHeight)
                           : CCLayer::create();
        row->setContentSize(rowSize);
        row->setPosition(0, m_fRowHeight * i);
        // Row 0 lies at the bottom, so values fall as rows rise. For hours, row 2 holds 23, row 16
        // holds 9 and row 25 holds 0; rows 0, 1, 26 and 27 stay blank.
        const int value = wheel.maxValue + kBlankRows - i;
        if (i >= kBlankRows && i < wheel.rows - kBlankRows) {
            const std::string text = (wheel.twoDigits && value < 10 ? "0" : "") + std::to_string(value);
            CCLabelTTF* label = CCLabelTTF::create(text.c_str(), m_fontName.c_str(), m_selected.fontSize);
            label->setPosition(rowSize.width / 2, m_fRowHeight / 2);
            row->addChild(label, 0, kLabelTag);
        }
        view->addChild(row);
    }
    view->setContentSize(CCSize(size.width, m_fRowHeight * wheel.rows));
    // The first two terms show the top end of the content, where 0 is in the middle of a view five
    // rows high. With rows of 60 and a view of 300, start 0 gives 300 - 1680 = -1380 and start 9
    // gives -840, which is 14 rows below 23.
    view->setContentOffset(CCPoint(0, size.height - m_fRowHeight * wheel.rows + m_fRowHeight * start), false);
    styleRows(view, wheel.maxValue - start + kBlankRows);
    // Set last: the clamped value stays until the wheel is first scrolled.
    view->setDelegate(this);
    return view;
}

void vqTimePicker::styleRows(CCScrollView* view, int selectedRow) {
    CCArray* rows = view->getContainer() ? view->getContainer()->getChildren() : nullptr;
    if (!rows)
        return;
    // makeColumn adds the rows in order, so the child index is the row number. Blank rows have no
    // label and are skipped, but they still count.
    for (int n = 0; n < static_cast<int>(rows->count()); ++n) {
        auto* row = static_cast<CCNode*>(rows->objectAtIndex(n));
        auto* label = dynamic_cast<CCLabelTTF*>(row->getChildByTag(kLabelTag));
        if (!label)
            continue;
        const Style& style = n == selectedRow ? m_selected : std::abs(n - selectedRow) == 1 ? m_near : m_far;
        label->setColor(style.colour);
        label->setFontSize(style.fontSize);
    }
}

void vqTimePicker::scrollViewDidScroll(CCScrollView* view) {
    if (view != m_pHours && view != m_pMinutes)
        return;
    // Offsets run from 0 for the largest value down into the negative. With rows of 60, -850 cuts
    // to c = -14 with 10 left over and stays there, giving hour 23 - 14 = 9; -875 leaves 35, more
    // than half a row, so c becomes -15 and the hour 8.
    const float offset = view->getContentOffset().y;
    int c = static_cast<int>(offset / m_fRowHeight);
    // Past half a row the wheel belongs to the next row down; exactly half stays with the smaller |c|.
    if (std::fabs(offset - c * m_fRowHeight) > m_fRowHeight / 2)
        c -= 1;
    const int k = std::abs(c);
    styleRows(view, k + kBlankRows);
    // While the wheel is still moving only the colours follow it. The time is written and the
    // wheel snapped once it has come to rest.
    if (view->isDragging() || CCScrollView::m_bTouchMovedAll)
        return;
    const float target =
        std::clamp(m_fRowHeight * c, view->minContainerOffset().y, view->maxContainerOffset().y);
    const bool hours = view == m_pHours;
    m_time[hours ? 0 : 1] = std::clamp((hours ? 23 : 59) - k, 0, hours ? 23 : 59);
    // Setting the offset can lead back into this method; the tolerance ends that, because the
    // second pass already finds the wheel on its target.
    if (std::fabs(offset - target) > 0.0005f)
        view->setContentOffset(CCPoint(view->getContentOffset().x, target), false);
}

void vqTimePicker::step(CCScrollView* view, int delta) {
    const bool hours = view == m_pHours;
    const int top = hours ? 23 : 59;
    int& value = m_time[hours ? 0 : 1];
    // There is no wrap-around: a step up from 23 or down from 0 does nothing.
    const int next = value + delta;
    if (next < 0 || next > top)
        return;
    value = next;
    // The inverse of the reading in scrollViewDidScroll: hour 9 gives 9 - 23 = -14 rows. The value
    // is stored first, so a scroll callback set off by the move arrives at the same number.
    view->setContentOffset(CCPoint(view->getContentOffset().x, m_fRowHeight * (value - top)), false);
}

bool vqTimePicker::onHourUpClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        step(m_pHours, 1);
    return true;
}

bool vqTimePicker::onHourDownClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        step(m_pHours, -1);
    return true;
}

bool vqTimePicker::onMinuteUpClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        step(m_pMinutes, 1);
    return true;
}

bool vqTimePicker::onMinuteDownClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        step(m_pMinutes, -1);
    return true;
}

bool vqTimePicker::onOkClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    const bool limited = minHour >= 1 || minMinute >= 1;
    // Compared as minutes of the day, not field by field. With a minimum of 14:30, which is 870,
    // the time 14:29 is 869 and refused, while 15:00 is 900 and passes although its minute is
    // lower. After a refusal the picker stays open for another try.
    if (limited && m_time[0] * 60 + m_time[1] < minHour * 60 + minMinute) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox("@msg_livevideo_timetoolow", {{"@btntxt_ok", vqAnswers::kOk}});
        return true;
    }
    finish(kOk);
    return true;
}

bool vqTimePicker::onCancelClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        finish(kCancel);
    return true;
}

// The picker may be released by its parent during removal: it stays alive until the end.
void vqTimePicker::finish(int event) {
    retain();
    // Fired before the removal, with a pointer into this object that a handler must read during
    // the call; cancel passes null. The handler may drop its own reference here.
    Fire(event, event == kOk ? static_cast<void*>(m_time) : nullptr, nullptr);
    removeFromParent();
    release();
}

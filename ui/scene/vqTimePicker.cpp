/*
 * Shows an hour and a minute column and keeps each column's value, scroll offset and highlighted
 * row in step. init sizes the picker from the arrow picture, fills both columns and then sets the
 * current time. A click goes through OnArrow to Step, which changes the value, redraws with
 * ShowValue and reports through the event member. The arrow's id and the reported values travel as
 * integers packed into pointers.
 */
#include "ui/scene/vqTimePicker.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScrollView.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

constexpr const char* kFont = "宋体";
constexpr const char* kUpNormal = "ui/widgets/datepicker/shang02.png";
constexpr const char* kUpPressed = "ui/widgets/datepicker/shang03.png";
constexpr const char* kDownNormal = "ui/widgets/datepicker/xia02.png";
constexpr const char* kDownPressed = "ui/widgets/datepicker/xia03.png";
constexpr float kRowFontSize = 40;
constexpr float kValueFontSize = 48;
constexpr float kUnitFontSize = 32;
constexpr ccColor3B kRowColor = {211, 211, 211};
constexpr ccColor3B kValueColor = {254, 101, 83};
constexpr int kVisibleRows = 3;
// The highest value of each column, inclusive; a column therefore wraps over one more than this,
// 24 hours or 60 minutes.
constexpr int kLastValues[2] = {23, 59};
constexpr const char* kUnitKeys[2] = {"@vqdate_hour_alt", "@vqdate_minute_alt"};

float DesignScale() {
    return GetScreenStateServices().GetDesignScale();
}

void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

vqDatePicker::vqTimePicker* vqDatePicker::vqTimePicker::create() {
    auto* picker = new vqTimePicker();
    if (!picker->init()) {
        picker->release();
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

bool vqDatePicker::vqTimePicker::init() {
    if (!CLCLayout::init())
        return false;
    setTag(1000);
    const float scale = DesignScale();
    CCSprite* arrow = CCSprite::create(kUpNormal);
    if (!arrow)
        return false;
    const CCSize picture = arrow->getContentSize();
    // The arrows are square, with the larger of the scaled width and height as their side.
    const float side =
        std::max(picture.width * GetScreenStateServices().GetLayoutScales().x, picture.height * scale);
    m_fRowHeight = (16 + kValueFontSize) * scale;
    // Across, each column takes one side for its arrows and rows and one for its unit text;
    // upwards come an arrow, three rows and an arrow. The size must be set before BuildColumn,
    // which centres the unit text on it.
    setContentSize(CCSize(4 * side, 2 * side + kVisibleRows * m_fRowHeight));
    setOpacity(0);
    // BuildColumn counts its rows from these, so they come first.
    m_columns[0].last = kLastValues[0];
    m_columns[1].last = kLastValues[1];
    if (!BuildColumn(0, 0, side) || !BuildColumn(1, 2 * side, side))
        return false;
    // Needs both columns built, since ShowValue uses their views and labels.
    setTime(nullptr);
    return true;
}

bool vqDatePicker::vqTimePicker::BuildColumn(int index, float x, float side) {
    const float scale = DesignScale();
    // The down arrow comes first because i == 0 is placed at the bottom; the minute column gets
    // ids 2 and 3.
    const int arrows[2] = {index == 0 ? kHourDown : kMinuteDown, index == 0 ? kHourUp : kMinuteUp};
    for (int i = 0; i < 2; ++i) {
        CLCButton* button = CLCButton::create();
        const bool down = i == 0;
        if (!button || !button->InitImageButton(down ? kDownNormal : kUpNormal, down ? kDownPressed : kUpPressed,
                                                nullptr, CCSize(side, side)))
            return false;
        button->setPosition(CCPoint(x, down ? 0 : side + kVisibleRows * m_fRowHeight));
        button->event.SetHandler(this, event_selector(vqTimePicker::OnArrow), AsData(arrows[i]));
        addChild(button);
    }

    Column& column = m_columns[index];
    // Hours give 23 + 3 = 26 rows: 24 values and two blanks, which let 0 and 23 reach the middle
    // as well.
    const int rowCount = column.last + 3;  // an empty row at each end
    CCNode* container = CCNode::create();
    container->setContentSize(CCSize(side, rowCount * m_fRowHeight));
    for (int row = 0; row < rowCount; ++row) {
        char text[16] = "";
        if (row > 0 && row < rowCount - 1)
            std::snprintf(text, sizeof text, "%02d", row - 1);
        CCLabelTTF* label = CCLabelTTF::create(text, kFont, kRowFontSize * scale);
        label->setColor(kRowColor);
        // Node y grows upwards while rows count downwards, so row 0 of 26 has its centre at 25.5
        // row heights.
        label->setPosition(CCPoint(side / 2, (rowCount - row - 0.5f) * m_fRowHeight));
        container->addChild(label);
        // Plain pointers; the container holds the labels.
        column.rows.push_back(label);
    }
    column.view = CCScrollView::create(CCSize(side, kVisibleRows * m_fRowHeight), container);
    column.view->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
    column.view->setBounceable(false);
    column.view->setTouchEnabled(false);  // moved by the arrows only
    column.view->setPosition(CCPoint(x, side));
    addChild(column.view);

    CCLabelTTF* unit = CCLabelTTF::create(GetRscString(kUnitKeys[index]), kFont, kUnitFontSize * scale);
    unit->setColor(kValueColor);
    unit->setAnchorPoint(CCPoint(0, 0.5f));
    unit->setPosition(CCPoint(x + side, getContentSize().height / 2));
    addChild(unit);
    return true;
}

void vqDatePicker::vqTimePicker::onEnter() {
    CLCLayout::onEnter();
    // Listeners attached after create still hear the starting values, because they are fired again
    // on each enter.
    FireValues();
}

// Redraws without firing an event. Clamping keeps the values within the rows that ShowValue and
// GetValueLabel index.
void vqDatePicker::vqTimePicker::setTime(const vqDateObject* date) {
    vqDateObject now;
    const vqDateObject& source = date ? *date : now;
    m_columns[0].value = std::clamp(source.hour, 0, kLastValues[0]);
    m_columns[1].value = std::clamp(source.minute, 0, kLastValues[1]);
    ShowValue(0);
    ShowValue(1);
}

// Offset 0 shows the bottom of the content, where the last value sits in the middle row; each
// value below that moves the content down by one row. Hour 10 gives 10 - 23 = -13 row heights.
void vqDatePicker::vqTimePicker::ShowValue(int index) {
    Column& column = m_columns[index];
    const float scale = DesignScale();
    // The value's row is the middle one of three; the rows start with an empty one.
    column.view->setContentOffset(CCPoint(0, (column.value - column.last) * m_fRowHeight), false);
    for (size_t row = 0; row < column.rows.size(); ++row) {
        // The blank row at the top shifts values by one: hour 10 is row 11.
        const bool value = static_cast<int>(row) == column.value + 1;
        column.rows[row]->setColor(value ? kValueColor : kRowColor);
        column.rows[row]->setFontSize((value ? kValueFontSize : kRowFontSize) * scale);
    }
}

// The column must be 0 or 1; it is not checked.
CCLabelTTF* vqDatePicker::vqTimePicker::GetValueLabel(int column) const {
    return m_columns[column].rows[m_columns[column].value + 1];
}

void vqDatePicker::vqTimePicker::Step(int arrow) {
    if (arrow < kHourDown || arrow > kMinuteUp)
        return;
    // Ids 0 and 1 belong to the hour, 2 and 3 to the minute, and the even ones step down the list,
    // to the next value.
    Column& column = m_columns[arrow / 2];
    const bool down = arrow % 2 == 0;
    const int span = column.last + 1;
    // Adding the span keeps the remainder from going negative: hour 0 stepped up gives (0 - 1 +
    // 24) % 24 = 23, and minute 59 stepped down gives 120 % 60 = 0.
    column.value = (column.value + (down ? 1 : -1) + span) % span;
    ShowValue(arrow / 2);
    // Hour and minute go out before the step event, so its listeners already have both new values.
    FireValues();
    event.Fire(kEventStepped, nullptr, nullptr);
}

void vqDatePicker::vqTimePicker::FireValues() {
    event.Fire(kEventHour, AsData(GetHour()), nullptr);
    event.Fire(kEventMinute, AsData(GetMinute()), nullptr);
}

bool vqDatePicker::vqTimePicker::OnArrow(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    Step(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

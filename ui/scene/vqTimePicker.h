#pragma once

#include "ui/scene/vqDatePicker.h"

#include <vector>

namespace cocos2d {
class CCLabelTTF;
namespace extension {
class CCScrollView;
}
}  // namespace cocos2d

// The hour and minute of the date picker's exact time: a column each, three rows showing with the middle
// one the value, stepped by an arrow below (+1) and above (-1), wrapping at the ends. It fires 1000 with
// the hour and 1001 with the minute (the value in the first parameter), then 1002 after each step.
class vqDatePicker::vqTimePicker : public CLCLayout {
public:
    static constexpr int kEventHour = 1000;
    static constexpr int kEventMinute = 1001;
    static constexpr int kEventStepped = 1002;
    // The arrows' ids: down and up of the hour, then of the minute.
    enum Arrow { kHourDown = 0, kHourUp = 1, kMinuteDown = 2, kMinuteUp = 3 };

    static vqTimePicker* create();
    bool init() override;
    void onEnter() override;

    // Null means now.
    void setTime(const vqDateObject* date);
    void Step(int arrow);
    int GetHour() const { return m_columns[0].value; }
    int GetMinute() const { return m_columns[1].value; }
    float GetRowHeight() const { return m_fRowHeight; }
    cocos2d::extension::CCScrollView* GetColumnView(int column) const { return m_columns[column].view; }
    // The label of the value's row.
    cocos2d::CCLabelTTF* GetValueLabel(int column) const;

    bool OnArrow(int id, void* p1, void* p2, void* userData);

private:
    struct Column {
        cocos2d::extension::CCScrollView* view = nullptr;
        std::vector<cocos2d::CCLabelTTF*> rows;  // top-down, an empty row at each end
        int value = 0;
        int last = 0;
    };

    vqTimePicker() = default;
    bool BuildColumn(int index, float x, float arrowSide);
    void ShowValue(int index);
    void FireValues();

    Column m_columns[2];
    float m_fRowHeight = 0;
};

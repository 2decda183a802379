#pragma once

#include "engine/core/extensions/CCScrollView.h"
#include "ui/widgets/base/CLCLayout.h"

#include <vector>

namespace cocos2d {
class CCScene;
}

// The answer of a date selector: the confirmed year, month (1 to 12) and day.
typedef void (cocos2d::CCObject::*SEL_vqDateSelected)(int year, int month, int day);
#define dateselected_selector(_SELECTOR) (SEL_vqDateSelected)(&_SELECTOR)

// A year-month-day selector filling its own scene: three wheels of numbers that snap to whole rows, the
// middle row of each being the selection, and cancel ("qux") and confirm ("quer") buttons. A confirmed
// date goes to the target and the scene pops; with refuseFuture a date after today is refused.
class vqDataSelector : public CLCLayout, public cocos2d::extension::CCScrollViewDelegate {
public:
    static constexpr const char* kLayout = "ui/controls/dataselector/time.json";
    static constexpr int kSceneZOrder = 200;
    static constexpr int kYearRows = 82;
    enum Wheel { kYearWheel, kMonthWheel, kDayWheel, kWheelCount };

    // year, month and day 0 stand for today's. Null when the layout cannot be loaded.
    static vqDataSelector* create(cocos2d::CCObject* target, SEL_vqDateSelected callback, int refuseFuture,
                                  int year, int month, int day);
    // A new scene holding a new selector; null when it cannot be made.
    static cocos2d::CCScene* scene(cocos2d::CCObject* target, SEL_vqDateSelected callback, int refuseFuture,
                                   int year, int month, int day);
    ~vqDataSelector() override;

    virtual bool initWithTarget(cocos2d::CCObject* target, SEL_vqDateSelected callback, int refuseFuture,
                                int year, int month, int day);
    void onEnter() override;
    // Leaves without a date, as the cancel button does.
    void keyBackClicked() override;
    void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;
    void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}

    int GetSelectedYear() const { return m_nYear; }
    int GetSelectedMonth() const { return m_nMonth; }
    int GetSelectedDay() const { return m_nDay; }
    // Null before the first entry.
    cocos2d::extension::CCScrollView* GetWheel(Wheel wheel) const { return m_wheels[wheel].view; }
    float GetRowHeight() const { return m_fRowHeight; }
    // The value of a wheel's middle row; the empty rows at its ends have values outside the range.
    int GetMiddleValue(Wheel wheel) const;

    bool OnCancel(int id, void* data1, void* data2, void* userData);
    bool OnConfirm(int id, void* data1, void* data2, void* userData);

private:
    struct RowStyle {
        float fontSize = 0;
        cocos2d::ccColor3B color = {0, 0, 0};
    };
    struct WheelState {
        cocos2d::extension::CCScrollView* view = nullptr;
        std::vector<CLCBase*> rows;  // from the bottom
        std::vector<int> values;
    };

    vqDataSelector() = default;
    bool TakeTemplates();
    bool MakeWheels();
    void FillYears();
    void FillMonths();
    void FillDays();
    // One row per value from the bottom, the emptyEnds rows at each end without a text; the selected value's
    // row goes to the middle.
    void FillWheel(Wheel wheel, const std::vector<int>& values, int emptyEnds, int selected);
    int MiddleRowOf(const WheelState& wheel, int* snappedRow) const;
    void StyleRows(WheelState& wheel, int middle);
    void Select(Wheel wheel, int value);
    bool IsAfterToday() const;

    cocos2d::CCObject* m_pTarget = nullptr;
    SEL_vqDateSelected m_pCallback = nullptr;
    int m_nRefuseFuture = 1;
    int m_nInitYear = 0, m_nInitMonth = 0, m_nInitDay = 0;
    int m_nYear = 0, m_nMonth = 0, m_nDay = 0;
    CLCBase* m_pRowTemplate = nullptr;  // retained, out of the tree
    float m_fRowHeight = 0;
    RowStyle m_middleStyle, m_farStyle;
    float m_fNearFontSize = 0;
    WheelState m_wheels[kWheelCount];
};

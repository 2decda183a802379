#pragma once

#include "engine/core/CCLayer.h"
#include "engine/core/extensions/CCScrollView.h"
#include "runtime/CVQEvent.h"

#include <string>

class CLCBase;

// The first design's picker of a time of day: an hours and a minutes wheel that snap to whole rows, step
// buttons, OK and cancel. It fires 0 with a pointer to {hour, minute} for OK (when the time is not below
// the minimum) or 1 for cancel through its own event, then removes itself. A minimum of 0:00 is none.
class vqTimePicker : public cocos2d::CCLayer,
                     public CVQEvent,
                     public cocos2d::extension::CCScrollViewDelegate {
public:
    static constexpr const char* kLayout = "ui/NewLive/time.json";
    static constexpr int kOk = 0;
    static constexpr int kCancel = 1;
    static constexpr int kLabelTag = 1001;

    // Out-of-range values are clamped; null when the layout cannot be read.
    static vqTimePicker* create(int hour, int minute);
    ~vqTimePicker() override;
    using cocos2d::CCLayer::init;
    virtual bool init(int hour, int minute);

    void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;
    void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}

    bool onOkClicked(int id, void* sender, void* data, void* userData);
    bool onCancelClicked(int id, void* sender, void* data, void* userData);
    bool onHourUpClicked(int id, void* sender, void* data, void* userData);
    bool onHourDownClicked(int id, void* sender, void* data, void* userData);
    bool onMinuteUpClicked(int id, void* sender, void* data, void* userData);
    bool onMinuteDownClicked(int id, void* sender, void* data, void* userData);

    int hour() const { return m_time[0]; }
    int minute() const { return m_time[1]; }
    cocos2d::extension::CCScrollView* hourColumn() const { return m_pHours; }
    cocos2d::extension::CCScrollView* minuteColumn() const { return m_pMinutes; }
    float rowHeight() const { return m_fRowHeight; }

    // The earliest time the picker accepts; 0 and 0 for none.
    int minHour = 0;
    int minMinute = 0;

private:
    struct Style {
        float fontSize = 30;
        cocos2d::ccColor3B colour = {0, 0, 0};
    };
    // One wheel: its rows, its largest value, and whether values below 10 show a leading 0.
    struct Wheel {
        int rows;
        int maxValue;
        bool twoDigits;
    };

    bool bindButton(const char* name, SEL_EventHandler handler);
    cocos2d::extension::CCScrollView* makeColumn(const char* name, const Wheel& wheel, int start);
    void styleRows(cocos2d::extension::CCScrollView* view, int selectedRow);
    void step(cocos2d::extension::CCScrollView* view, int delta);
    void finish(int event);

    CLCBase* m_pRoot = nullptr;
    cocos2d::CCNode* m_pRowTemplate = nullptr;
    float m_fRowHeight = 1;
    std::string m_fontName;
    Style m_selected;
    Style m_near;
    Style m_far;
    // Hour and minute, handed out together.
    int m_time[2] = {0, 0};
    cocos2d::extension::CCScrollView* m_pHours = nullptr;
    cocos2d::extension::CCScrollView* m_pMinutes = nullptr;
};

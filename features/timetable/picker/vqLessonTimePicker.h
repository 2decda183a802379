#pragma once

#include "engine/core/extensions/CCScrollView.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <array>
#include <string>
#include <vector>

class CLCBase;
class CLCText;

// A time range as four wheel choices: start hour, start minute, end hour, end minute. Handed in, the first
// text is the label of the section whose time is chosen; while the picker shows it, each text is its wheel's
// selected item.
struct vqTimeRangeValue {
    std::array<int, 4> indices = {0, 0, 0, 0};
    std::array<std::string, 4> texts;
};

// Four wheels over a dialog of the caller's layout for choosing a section's start and end. OK reports the
// range (event kEventOk with the value) when the end lies after the start; Cancel reports kEventCancel; a tap
// outside the dialog hides the picker without an event. The owner shows and hides it. UI thread only.
class vqLessonTimePicker : public CTouchLayerColor,
                           public CVQEvent,
                           public cocos2d::extension::CCScrollViewDelegate {
public:
    static constexpr int kEventOk = 0;
    static constexpr int kEventCancel = 1;
    static constexpr int kWheels = 4;
    static constexpr int kLabelTag = 1001;
    static constexpr int kLayerPriority = -150;
    static constexpr int kButtonPriority = -160;

    // Null when the layout lacks the dialog, a wheel or its row templates.
    static vqLessonTimePicker* create(CLCBase* layout, const std::vector<std::string>& hours,
                                      const std::vector<std::string>& minutes, const vqTimeRangeValue& value);
    ~vqLessonTimePicker() override;

    void Reset(const vqTimeRangeValue& value);
    const vqTimeRangeValue& Value() const { return value; }
    cocos2d::extension::CCScrollView* Wheel(int i) const { return wheels[static_cast<size_t>(i)]; }
    // The text label of a wheel's row, the bottom row 0.
    CLCText* RowLabel(int wheel, int row) const;

    void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;
    void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}

    bool OnOkButton(int id, void* p1, void* p2, void* userData);
    bool OnCancelButton(int id, void* p1, void* p2, void* userData);
    bool OnUpButton(int id, void* p1, void* p2, void* userData);
    bool OnDownButton(int id, void* p1, void* p2, void* userData);
    void OnBackgroundTouch(cocos2d::CCNode* node, int phase);

private:
    struct RowStyle {
        float fontSize = 0;
        cocos2d::ccColor3B colour = {0, 0, 0};
    };
    vqLessonTimePicker() = default;
    bool Init(CLCBase* layout, const std::vector<std::string>& hours, const std::vector<std::string>& minutes,
              const vqTimeRangeValue& value);
    bool TakeStyles();
    bool BuildWheel(int i, const char* name, const std::vector<std::string>& texts);
    void ShowTitle();
    void ShowIndex(int i);
    float OffsetOf(int i, int index) const;
    void StoreSelectedText(int i);
    void Restyle(int i, int centre);
    int WheelOf(cocos2d::extension::CCScrollView* view) const;
    void ShowMessage(const char* key);

    std::array<cocos2d::extension::CCScrollView*, kWheels> wheels = {};
    std::array<int, kWheels> itemCounts = {};
    CLCBase* rowTemplate = nullptr;
    int rowHeight = 0;
    RowStyle selectedStyle;
    RowStyle nearStyle;
    RowStyle otherStyle;
    vqTimeRangeValue value;
    CLCText* title = nullptr;
    CLCBase* dialog = nullptr;
    CLCBase* layout = nullptr;
    std::array<std::vector<CLCText*>, kWheels> rowLabels;
};

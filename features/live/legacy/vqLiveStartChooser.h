#pragma once

#include "engine/core/CCObject.h"
#include "ui/widgets/content/vqCalendarDate.h"

#include <cstdint>
#include <functional>

class CLCCalendarNode;
class vqLiveItemInfo;
class vqTimePicker;

namespace cocos2d {
class CCLayerColor;
class CCNode;
}  // namespace cocos2d

// The start of a first-design lesson, picked in two steps over its editor: a month calendar on a dimmed
// layer, then the time picker for the tapped day, limited to times from now on when that day is today.
// The start is written into the record at once, so leaving the editor keeps it. Host and record are not
// owned; the calendar and the picker are the host's children and go with it.
class vqLiveStartChooser : public cocos2d::CCObject {
public:
    static constexpr int kCalendarPriority = -500;

    // `changed` runs after a new start was written.
    vqLiveStartChooser(cocos2d::CCNode* host, vqLiveItemInfo* record, std::function<void()> changed);
    ~vqLiveStartChooser() override;

    // Shows the calendar `width` wide at the month of the start (else today); nothing while a calendar or
    // a time picker is open.
    void open(float width);
    bool onCalendarEvent(int id, void* data, void* unused, void* userData);
    bool onTimeChosen(int id, void* data, void* unused, void* userData);

    CLCCalendarNode* calendar() const { return m_pCalendar; }
    vqTimePicker* picker() const { return m_pPicker; }

private:
    void openPicker(const vqCalendarDate& day);
    void closeCalendar();

    cocos2d::CCNode* m_pHost;
    vqLiveItemInfo* m_pRecord;
    std::function<void()> m_changed;
    cocos2d::CCLayerColor* m_pCalendarLayer = nullptr;  // retained while shown
    CLCCalendarNode* m_pCalendar = nullptr;
    vqTimePicker* m_pPicker = nullptr;
    vqCalendarDate m_pickedDay;
};

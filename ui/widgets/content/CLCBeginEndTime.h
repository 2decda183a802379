#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCLabelTTF;
}
class CSetTimeNode;

// The begin and, optionally, end time of an editing screen: a caption and the chosen date and time per row.
// An editable control opens the day, hour and minute picker over a window of dates around the current
// value; the screen may change that window first. The two times never cross. Made in code by the features.
class CLCBeginEndTime : public CLCBase {
public:
    static constexpr int kTypeCode = 23;
    // The picker is about to open: (int64_t* first, int64_t* last) of its window, both writable.
    static constexpr int kEventBeginPicker = 1101;
    static constexpr int kEventEndPicker = 1102;
    static constexpr int kDefaultPickerSpan = 2678400;  // 31 days
    // Month, day, weekday, hour and minute.
    static constexpr int kValueParts = 62;

    CREATE_FUNC(CLCBeginEndTime);
    CLCBeginEndTime();

    // A non-zero width becomes the layout width; then SetRange.
    virtual bool Setup(int64_t begin, int64_t end, float width);
    // An end of -1 hides the end row; a chosen end (not 0) before the begin is raised to it. A running
    // control is rebuilt.
    bool SetRange(int64_t begin, int64_t end);
    // "@key" is looked up in "RscStrings"; null or an empty text empties the caption.
    void SetBeginCaption(const char* textOrKey);
    void SetEndCaption(const char* textOrKey);

    bool BuildContent() override;
    void OnBeginTouch(cocos2d::CCNode* node, int phase);
    void OnEndTouch(cocos2d::CCNode* node, int phase);
    // Act on the picker's OK (1000, picker).
    bool OnBeginPicked(int id, void* picker, void* p2, void* userData);
    bool OnEndPicked(int id, void* picker, void* p2, void* userData);

    bool hasEnd = true;
    int64_t begin = 0;  // 0: not chosen
    int64_t end = 0;
    float fontSize = 0;
    cocos2d::ccColor3B valueColor = {33, 33, 33};
    cocos2d::ccColor3B hintColor = {166, 166, 166};
    cocos2d::CCLabelTTF* beginCaptionLabel = nullptr;
    cocos2d::CCLabelTTF* beginValueLabel = nullptr;
    cocos2d::CCLabelTTF* endCaptionLabel = nullptr;
    cocos2d::CCLabelTTF* endValueLabel = nullptr;
    int pickerSpan = kDefaultPickerSpan;
    std::string beginCaption;
    std::string endCaption;
    float rowGap = 0;
    // Where the values begin, from the content's left edge; 0 (or less than the caption) puts them a gap
    // after their caption.
    float valueColumn = 0;

private:
    cocos2d::CCLabelTTF* MakeCaption(const std::string& text);
    // The value's date text, or the placeholder key's text in the hint colour; width wide.
    cocos2d::CCLabelTTF* MakeValue(int64_t time, const char* placeholderKey, float width, bool withArrow);
    // Opens the picker over the window around `centre` (now when 0) that the screen may change by eventId,
    // widened to contain `keep`; the value is clamped into the window.
    void OpenPicker(int64_t centre, int64_t value, int64_t keep, int eventId, SEL_EventHandler handler);
    void Rebuild();
};

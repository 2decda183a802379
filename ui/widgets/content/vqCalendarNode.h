#pragma once

#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/vqCalendarDate.h"

#include <array>

class CLCButton;
class CLCImage;
namespace cocos2d {
class CCDrawNode;
class CCLabelTTF;
class CCLayerColor;
}  // namespace cocos2d

// A pop-up month calendar: a title row with the year and month between the month and year arrows, the
// week-day names and the days of the month, one of them marked as selected. Days before an optional
// earliest date are grey and take no taps. The owner gets the picked day (2100), every month shown (2101)
// and a touch outside (2102) through the event object, each date a pointer valid during the call.
class vqCalendarNode : public CLCBase {
public:
    enum Event { kEventPicked = 2100, kEventMonthShown = 2101, kEventTouchOutside = 2102 };
    static constexpr int kDayZOrder = 200;
    static constexpr int kFirstRowTag = 10001;
    static constexpr cocos2d::ccColor3B kDisabledDayColor = {211, 211, 211};

    static vqCalendarNode* create(float width, const cocos2d::ccColor4B& background);
    ~vqCalendarNode() override;

    void UpdateLayout();
    void SetCompactMargins();
    // The image marks the selected day in place of the dot; before the first ShowMonth.
    void SetHeaderImage(CLCImage* image);
    // 0 for the year or month shows today's month, 0 for the day selects today.
    void ShowMonth(int year, int month, int day);
    void SelectDay(int day);
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    int shownYear() const { return m_shownYear; }
    int shownMonth() const { return m_shownMonth; }
    int selectedDay() const { return m_selectedDay; }
    int rows() const { return m_rows; }
    cocos2d::CCLabelTTF* dayLabel(int day) const;
    cocos2d::CCLabelTTF* weekLabel(int weekday) const;
    cocos2d::CCNode* selectionMark() const { return m_selectionMark; }
    CLCButton* prevMonthButton() const { return m_prevMonthButton; }
    CLCButton* nextMonthButton() const { return m_nextMonthButton; }
    CLCButton* prevYearButton() const { return m_prevYearButton; }
    CLCButton* nextYearButton() const { return m_nextYearButton; }
    cocos2d::CCLabelTTF* titleLabel() const { return m_titleLabel; }

    float rowGap = 0;
    float columnGap = 0;
    float topMargin = 0;
    float leftMargin = 0;
    float rightMargin = 0;
    float bottomMargin = 0;
    cocos2d::CCSize layoutSize;
    cocos2d::CCSize cellSize;
    std::string fontName = "宋体";
    float fontSize = 40;
    cocos2d::ccColor4B backgroundColor = {255, 255, 255, 255};
    cocos2d::ccColor3B headerColor = {0, 60, 100};
    cocos2d::ccColor3B titleColor = {255, 255, 255};
    cocos2d::ccColor3B dayColor = {0, 0, 0};
    cocos2d::ccColor3B weekLabelColor = {0, 0, 0};
    cocos2d::ccColor3B weekendLabelColor = {237, 46, 122};
    cocos2d::ccColor3B markColor = {0, 0, 255};
    cocos2d::ccColor3B selectedDayColor = {255, 255, 255};
    float headerHeight = 80;
    float titleFontSize = 50;
    // Unset: no earliest day.
    vqCalendarDate minDate;
    bool showHeader = true;
    bool showWeekRow = true;
    bool colorWeekend = true;

private:
    vqCalendarNode(float width, const cocos2d::ccColor4B& background);
    bool Init();
    void Rebuild();
    void BuildWeekLabels();
    void BuildDayLabels();
    void BuildMark();
    void BuildHeader();
    CLCButton* MakeArrow(const char* normal, const char* pressed, intptr_t data);
    void PlaceDays(float top);
    bool BeforeMinDate(int year, int month, int day) const;
    void OnDayTouched(cocos2d::CCNode* label, int phase);
    bool OnArrow(int id, void* p1, void* p2, void* userData);
    void Fire(int id);

    std::array<cocos2d::CCLabelTTF*, 31> m_dayLabels{};
    std::array<cocos2d::CCLabelTTF*, 7> m_weekLabels{};
    cocos2d::CCLayerColor* m_headerLayer = nullptr;
    cocos2d::CCLabelTTF* m_titleLabel = nullptr;
    CLCButton* m_prevMonthButton = nullptr;
    CLCButton* m_nextMonthButton = nullptr;
    CLCButton* m_prevYearButton = nullptr;
    CLCButton* m_nextYearButton = nullptr;
    cocos2d::CCNode* m_selectionMark = nullptr;
    bool m_customMark = false;
    int m_shownYear = 0;
    int m_shownMonth = 0;
    int m_selectedDay = 0;
    vqCalendarDate m_today;
    int m_rows = 0;
    // The date an event carries, valid while the owner handles it.
    vqCalendarDate m_eventDate;
};

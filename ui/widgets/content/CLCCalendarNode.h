#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <array>
#include <string>

class CLCButton;
class CLCLayout;

// A month calendar: a title bar with the month and previous and next buttons, the week-day names and the
// month's days. A tapped day is selected (a square mark, its number white) and fires 2100 (the day); a
// month shown fires 2101 (year, month); a tap ending on nothing fires 2102; a touch beginning outside
// the control fires 2103.
class CLCCalendarNode : public CLCBase {
public:
    enum Event { kEventDay = 2100, kEventMonth = 2101, kEventTapNothing = 2102, kEventTouchOutside = 2103 };
    static constexpr int kWeekRowTag = 10001;

    CREATE_FUNC(CLCCalendarNode);
    CLCCalendarNode();
    ~CLCCalendarNode() override;

    virtual bool Init(cocos2d::CCSize size, cocos2d::CCPoint position, cocos2d::ccColor3B background);
    // The control takes the priority; its month buttons are served just before it.
    virtual void SetTouchPriority(int priority);
    void ShowMonth(int year, int month);
    bool OnMonthButton(int id, void* p1, void* p2, void* userData);
    void OnDayTouch(cocos2d::CCNode* label, int phase);
    bool KeepUnhandledTouch(cocos2d::CCTouch* touch) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    cocos2d::CCLabelTTF* GetDayLabel(int day) const;
    cocos2d::CCLabelTTF* GetWeekdayLabel(int weekday) const;
    cocos2d::CCLabelTTF* GetTitleLabel() const { return titleLabel; }
    cocos2d::CCNode* GetSelectionMark() const { return selectionMark; }
    CLCButton* GetPrevButton() const { return prevButton; }
    CLCButton* GetNextButton() const { return nextButton; }
    CLCLayout* GetTitleBar() const { return titleBar; }

    float topMargin = 20;
    float leftMargin = 20;
    float rightMargin = 20;
    float bottomMargin = 20;
    std::string fontFace = "SimSun";
    float dayFontSize = 35;
    float titleBarHeight = 80;
    float titleFontSize = 45;
    int shownYear = 0;
    int shownMonth = 0;
    int selectedYear = -1;
    int selectedMonth = -1;
    int selectedDay = -1;
    cocos2d::ccColor3B titleBarColor = {0, 60, 100};
    cocos2d::ccColor3B titleTextColor = {255, 255, 255};
    cocos2d::ccColor3B dayColor = {0, 0, 0};
    cocos2d::ccColor3B weekdayColor = {255, 255, 0};
    cocos2d::ccColor3B markColor = {0, 0, 255};
    cocos2d::ccColor3B selectedDayColor = {255, 255, 255};

private:
    cocos2d::CCLabelTTF* MakeLabel(const char* text, float fontSize, const cocos2d::CCSize& box,
                                   const cocos2d::ccColor3B& colour);
    void MakeTitleBar(float width, float height);
    CLCButton* MakeMonthButton(const char* normal, const char* pressed, intptr_t direction);
    void UpdateSelection();
    bool IsOnMonthButton(cocos2d::CCTouch* touch) const;

    std::array<cocos2d::CCLabelTTF*, 7> weekdayLabels{};  // retained
    std::array<cocos2d::CCLabelTTF*, 31> dayLabels{};     // retained
    CLCLayout* titleBar = nullptr;
    cocos2d::CCLabelTTF* titleLabel = nullptr;
    CLCButton* prevButton = nullptr;
    CLCButton* nextButton = nullptr;
    cocos2d::CCNode* selectionMark = nullptr;
};

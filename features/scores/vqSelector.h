#pragma once

#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/vqCalendarDate.h"

#include <string>
#include <vector>

class CLCCheckButton;
class CLCListView;
class CLCText;
class CListView;
class LCSlideLayer;
class vqCalendar;
class vqScoreQueryTarget;

// Where a screen wants the filter bar's pop-ups.
class vqSelectorDelegate {
public:
    virtual ~vqSelectorDelegate() = default;
    virtual void getPopupSize(cocos2d::CCSize* size) = 0;
    virtual void getPopupOrigin(cocos2d::CCPoint* origin) = 0;
    virtual cocos2d::CCNode* getPopupParent() = 0;
};

// The filter bar of the score screens: the period, the exam kinds and the subject of a target's filter,
// each chosen in a pop-up under the bar. Closing a pop-up writes the choice into the filter and reports
// kFilterChanged when it changed; opening and closing report kPopupToggled (1 open, 0 closed).
class vqSelector : public CLCLayout {
public:
    static constexpr int kFilterChanged = 3000;
    static constexpr int kPopupToggled = 3001;
    enum Popup { kPeriodList = 0, kCustomDates = 1, kExamKinds = 2, kSubjects = 3, kNone = 4 };
    static constexpr float kPopupSlideSeconds = 0.4f;
    static constexpr int kMaxGridButtons = 6;

    // Null when the bar lacks its buttons or the list its row templates.
    static vqSelector* create(CLCBase* bar, CLCListView* list, bool withSubjects);
    ~vqSelector() override;

    void setTarget(vqScoreQueryTarget* target);
    void refreshCaptions();
    void onPeriodClicked();
    void onExamTypeClicked();
    void onSubjectClicked();
    void closePopup();

    int GetPopupKind() const { return m_nPopupKind; }
    bool IsWaiting() const { return m_bWaiting; }
    int GetPeriodKind() const { return m_nPeriodKind; }
    CListView* GetPopupList() const { return m_pPopupList; }
    vqCalendar* GetCalendar() const { return m_pCalendar; }
    const std::vector<CLCCheckButton*>& GetGridButtons() const { return m_gridButtons; }
    // The text of a choice of kinds (2) or subjects (3): the labels in list order, or the all-text.
    std::string describeChoice(const std::vector<int>& choice, int kind) const;

    bool enabled = true;
    vqSelectorDelegate* delegate = nullptr;

    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);
    bool onPopupItem(int id, void* p1, void* p2, void* userData);
    bool onCalendarEvent(int id, void* p1, void* p2, void* userData);
    void onSlideEvent(LCSlideLayer* layer, int outsideTouch, int slidOut, int value);

private:
    vqSelector() = default;
    bool initWidgets(CLCBase* bar, CLCListView* list, bool withSubjects);
    void applyPeriod(int kind);
    void openPopup(const std::vector<std::pair<int, std::string>>& items, int kind);
    // The list or grid of the items; the size it shows.
    cocos2d::CCSize fillList(const std::vector<std::pair<int, std::string>>& items, int kind);
    void placePopup(cocos2d::CCNode* content, const cocos2d::CCSize& size, int kind);
    void fillGrid(const std::vector<std::pair<int, std::string>>& items, const std::vector<int>& choice,
                  bool subjects);
    void onGridClick(CLCCheckButton* button);
    void onPeriodRow(cocos2d::CCNode* row);
    void removePopup();
    void commitFilter();
    void setButtonsUnchecked();
    std::vector<std::pair<int, std::string>> listItems(vqJson* list, const char* allKey) const;

    CLCBase* m_pBar = nullptr;
    CLCBase* m_pListRowTemplate = nullptr;  // retained
    CLCBase* m_pGridRowTemplate = nullptr;  // retained
    cocos2d::CCSize m_listSize;
    cocos2d::CCLayerColor* m_pMask = nullptr;  // retained
    LCSlideLayer* m_pPopup = nullptr;
    CListView* m_pPopupList = nullptr;
    vqCalendar* m_pCalendar = nullptr;
    int m_nPopupKind = kNone;
    CLCText* m_pPeriodCaption = nullptr;
    CLCBase* m_pRangePanel = nullptr;
    CLCText* m_pBeginText = nullptr;
    CLCText* m_pEndText = nullptr;
    CLCText* m_pSubjectCaption = nullptr;
    CLCText* m_pExamTypeCaption = nullptr;
    CLCCheckButton* m_pPeriodButton = nullptr;
    CLCCheckButton* m_pExamTypeButton = nullptr;
    CLCCheckButton* m_pSubjectButton = nullptr;
    std::vector<CLCCheckButton*> m_gridButtons;
    CLCCheckButton* m_pCheckedSubject = nullptr;
    vqScoreQueryTarget* m_pTarget = nullptr;
    bool m_bRereadDate = true;
    bool m_bRereadSubjects = true;
    bool m_bRereadExamTypes = true;
    int m_nPeriodKind = 2;
    vqCalendarDate m_begin;
    vqCalendarDate m_end;
    std::string m_savedBegin;
    std::string m_savedEnd;
    std::vector<int> m_chosenSubjects;
    std::vector<int> m_chosenExamTypes;
    bool m_bWithSubjects = false;
    bool m_bWaiting = true;
};

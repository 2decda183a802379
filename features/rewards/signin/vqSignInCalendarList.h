#pragma once

#include "features/rewards/signin/vqSignDate.h"
#include "features/rewards/signin/vqSignRecords.h"
#include "ui/scene/CEasyScene.h"

#include <array>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
class CCLayerColor;
class CCNode;
class CCScene;
class CCSprite;
}
class CLCBase;
class CLCButton;
class CListView;
class vqHttpResponse;

// One pupil's sign-in records of a week or a month, under a month grid whose signed days carry a mark; in
// week mode a tap on a grid row chooses the week.
class vqSignInCalendarList : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/RedFlower/sign_detail.json";
    static constexpr int kCells = 42;
    static constexpr int kRows = 6;

    CREATE_FUNC(vqSignInCalendarList);
    static cocos2d::CCScene* scene(int pupilId, bool weekMode, const vqSignDate& date);
    ~vqSignInCalendarList() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void Setup(int pupilId, bool weekMode, const vqSignDate& date);

    // The grid of a month, Sunday first: the cell of a date (-1 outside the six rows) and the date of a row's
    // first cell (the month's 1st for a row that starts in the month before).
    static int CellOfDate(const vqSignDate& date, const vqSignDate& shown);
    static vqSignDate DateOfRow(int row, const vqSignDate& shown);
    // The six weeks the grid shows: the Sunday before the 1st to 35 days after that week's Saturday.
    static void GridRange(const vqSignDate& shown, vqSignDate* first, vqSignDate* last);

    void OnMonthArrow(bool back);
    void SelectWeekRow(int row);
    const vqSignDate& selectedDate() const { return m_selected; }
    const vqSignDate& shownMonth() const { return m_shown; }
    bool rightShown() const;
    bool cellSigned(int cell) const;
    int highlightedRow() const;
    CListView* list() const { return m_pList; }

    void OnWeekRecords(int status, vqHttpResponse* response, void* userData);
    void OnMonthRecords(int status, vqHttpResponse* response, void* userData);

private:
    bool bindControls();
    void buildGrid();
    void ShowMonthTitle();
    void FillGrid();
    void MarkSignedDays(const std::vector<vqSignRecord>& records);
    void ShowWeekMode();
    void ShowMonthMode();
    void RequestWeeks();
    void RequestMonth();
    void ShowSelectedWeek();
    void showRecords(std::vector<vqSignRecord> records);
    CLCBase* MakeRecordRow(const vqSignRecord& record, int index) const;
    void* monthTag() const;
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void OnCalendarTouched(cocos2d::CCNode* node, int phase);

    int m_nPupil = 0;
    bool m_bWeek = true;
    bool m_bEntered = false;
    vqSignDate m_today;
    vqSignDate m_selected;
    vqSignDate m_shown;
    std::vector<vqSignRecord> m_records;
    std::array<cocos2d::CCLabelTTF*, kCells> m_numbers{};
    std::array<cocos2d::CCSprite*, kCells> m_marks{};
    std::array<cocos2d::CCLayerColor*, kRows> m_highlights{};
    CLCBase* m_pGrid = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    CListView* m_pList = nullptr;
    CLCButton* m_pRight = nullptr;
    CLCBase* m_pMonthBar = nullptr;
    float m_fCellWidth = 0;
    float m_fRowHeight = 0;
};

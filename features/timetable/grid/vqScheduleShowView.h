#pragma once

#include "features/timetable/grid/vqScheduleSectionChanges.h"
#include "features/timetable/grid/vqScheduleTimetableRead.h"
#include "ui/widgets/base/CLCLayout.h"

#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CLCButton;
class vqScheduleData;
class vqLessonTimePicker;
class vqScheduleLessonInfo;
class vqScrollStrips;
class vqSectionTimeGaps;

// One timetable as a week grid: a header of the seven days (today's checked), one row per section with
// its number and start time and seven day cells, and with editing a last row that adds a section. The
// header lies on the screen above the host list; the rows are this control, which the screen's list view
// scrolls. Without the add row in the layout (slot picking) empty cells carry check boxes. UI thread only.
class vqScheduleShowView : public CLCLayout, public vqScheduleReadListener, public vqScheduleSectionListener {
public:
    static constexpr int kDayCount = 7;
    static constexpr int kDayViewTag = 1000;
    static constexpr int kAddImageTag = 1;
    static constexpr int kCheckBoxTag = 2;
    static constexpr int kHeaderPlaceTag = 5;

    // hostList: the layout's list control holding the grid's templates; screen: the root control holding
    // "Panel_time"; listView: what the grid is placed in, whose size it takes. Null when the layout lacks
    // a template the grid cannot do without.
    static vqScheduleShowView* create(CLCBase* hostList, CLCBase* screen, cocos2d::CCNode* listView);
    ~vqScheduleShowView() override;

    // Loads a timetable of the document's kind (mode 1) or a teacher's own week (mode 2). flagA and
    // flagB are passed again on reloads; flagC has no effect.
    virtual void Load(int classId, int userId, int targetUserId, bool flagA, bool flagB, bool flagC);
    // Shows copies of the lessons, as the lesson editing screen hands them.
    void LoadFromArray(cocos2d::CCArray* lessons);
    // (week, section) of every selected lesson, in the document's order.
    void CollectSelectedSlots(std::vector<std::pair<int, int>>& slots) const;
    vqScheduleLessonInfo* FindLesson(int week, int section) const;
    void RemoveSectionLessons(int section);
    void BuildGrid(bool clearLessons, bool clearRowHeights);
    void Refresh();
    void onEnter() override;
    // A sideways drag inside the host list moves the day columns of the header and every row together and
    // glides on after the release; a tap still reaches the cells.
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void OnTimetableRead(int maxSection, bool guide) override;
    void OnReferenceCandidates() override;
    void OnSectionsChanged(int maxSection) override;
    void OnSectionTimesShown(int section) override;
    // The time picker's OK and clear for a row; true when the picker may close.
    bool OnTimesPicked(int section, const std::string& start, const std::string& end);
    bool OnTimesCleared(int section);
    // The screen's guide picture, taken out of its layout (retained); shown over an empty timetable until
    // it is tapped.
    void SetGuideImage(CLCBase* image);
    void HideGuide();
    bool IsGuideShown() const { return m_guideImage && m_guideImage->getParent(); }

    // The fill of a lesson cell of the column (1 Monday .. 7 Sunday; white for any other).
    static cocos2d::ccColor3B ColumnColour(int column);
    // Monday 0 .. Sunday 6 of today.
    static int TodayColumn();

    vqScheduleData* data = nullptr;
    vqSectionTimeGaps* sectionTimes = nullptr;
    int mode = vqScheduleTimetableRead::kClassMode;
    int classId = 0;
    int userId = 0;
    int maxSection = vqScheduleTimetableRead::kLeastSections;
    int dayCount = kDayCount;
    bool editable = false;
    float todayFontSize = 0;
    CLCBase* header = nullptr;  // on the screen while the grid shows

    // The shown rows, section 1 first; the add row is not among them.
    const std::vector<CLCBase*>& Rows() const { return m_rows; }
    CLCButton* CellAt(int week, int section) const;
    CLCBase* AddRow() const { return m_addRow; }
    CLCBase* ShownAddImage() const { return m_shownAddImage; }
    // The section times' picker once a row's time was tapped; null before.
    vqLessonTimePicker* TimePicker() const { return m_picker; }
    // Whether a section's change is on its way to the platform.
    bool IsChangingSection() const { return m_sections && m_sections->IsChanging(); }
    bool IsLoading() const { return m_read->IsReading(); }
    // The day columns' strips: the header's and every row's.
    vqScrollStrips* DayStrips() const { return m_strips; }

private:
    vqScheduleShowView(CLCBase* hostList, CLCBase* screen, cocos2d::CCNode* listView);
    bool TakeTemplates();
    void MakeHeader();
    float DayViewWidth() const;
    bool InHostList(const cocos2d::CCPoint& point) const;
    CLCBase* MakeRow(int section);
    void PlaceDeleteButton(CLCBase* row, int section);
    CLCButton* MakeCell(vqScheduleLessonInfo* lesson, int column);
    void ShowGuide();
    void ClearShownAddImage();
    void OpenLesson(vqScheduleLessonInfo* lesson, int operation);
    bool OnCellClicked(int id, void* p1, void* p2, void* userData);
    bool OnTimeClicked(int id, void* p1, void* p2, void* userData);
    bool OnDeleteClicked(int id, void* p1, void* p2, void* userData);
    void OpenTimePicker(int section);
    bool OnTimePicked(int id, void* p1, void* p2, void* userData);
    void OnAddSectionTouch(cocos2d::CCNode* node, int phase);
    void OnGuideTouch(cocos2d::CCNode* node, int phase);
    void OnReferenceAnswer(int eventId, int buttonId, void* box, void* sender);

    // Not retained: the grid lies inside the screen's tree, which holds both.
    CLCBase* m_hostList;
    CLCBase* m_screen;
    cocos2d::CCNode* m_listView;  // holds the grid
    vqScheduleTimetableRead* m_read = nullptr;
    vqScheduleSectionChanges* m_sections = nullptr;
    // Templates, retained and out of their layout.
    CLCBase* m_weekTemplate = nullptr;
    CLCBase* m_rowTemplate = nullptr;
    CLCBase* m_cellTemplate = nullptr;
    CLCBase* m_addTemplate = nullptr;
    CLCBase* m_cellLabel = nullptr;
    CLCBase* m_cellAddImage = nullptr;
    CLCBase* m_cellCheckBox = nullptr;
    CLCBase* m_guideImage = nullptr;
    std::vector<CLCBase*> m_rows;
    CLCBase* m_addRow = nullptr;
    CLCBase* m_shownAddImage = nullptr;      // a child of a shown cell
    vqLessonTimePicker* m_picker = nullptr;  // retained; on the screen while shown
    int m_pickerSection = 0;
    vqScrollStrips* m_strips = nullptr;  // retained
    bool m_baseTouch = false;
    bool m_dragTouch = false;
    float m_dayWidth = 0;
    bool m_flagA = false;
    bool m_flagB = false;
    int m_targetUserId = 0;
};

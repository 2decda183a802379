#pragma once

#include "app/public/SelectorRange.h"
#include "features/timetable/requests/vqScheduleMgrSubjectsInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class CLCText;
class CListView;
class vqScheduleData;
class vqScheduleLessonInfo;
class vqScheduleShowView;

// One lesson of a timetable shown, changed or deleted, or new lessons added to the cells marked in an
// embedded week grid. Works on a copy of the tapped cell; the cell takes the saved values only when the
// platform took them. UI thread only.
class vqLessonOperatorScene : public CEasyScene {
public:
    static constexpr const char* kViewLayout = "ui/NewScheduleScene/courses_related.json";
    static constexpr const char* kAddLayout = "ui/NewScheduleScene/courses_add.json";
    // Modes beyond the document's operations: changing a class or a teacher lesson.
    static constexpr int kEditLesson = 2;
    static constexpr int kEditTeacherLesson = 5;
    static constexpr int kTeacherKind = 16;
    static constexpr int kAudienceAppId = 1002;
    static constexpr int kAudienceValue = 256;

    // A new scene holding the screen for the cell of the document; null when it cannot be made.
    static cocos2d::CCScene* scene(vqScheduleData* data, vqScheduleLessonInfo* cell);
    ~vqLessonOperatorScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    int Mode() const { return mode; }
    vqScheduleLessonInfo* EditCopy() const { return editCopy; }
    vqScheduleShowView* EmbeddedGrid() const { return embeddedGrid; }
    bool IsSaving() const { return m_busy; }

    bool OnEditButton(int id, void* p1, void* p2, void* userData);
    bool OnDeleteButton(int id, void* p1, void* p2, void* userData);
    bool OnSaveButton(int id, void* p1, void* p2, void* userData);
    bool OnReturnButton(int id, void* p1, void* p2, void* userData);
    void OnRowTouch(cocos2d::CCNode* node, int phase);
    void OnDeleteConfirm(int eventId, int buttonId, void* box, void* sender);
    void OnResultClosed(int eventId, int buttonId, void* box, void* sender);
    void OnSaveReply(int status, void* userData);
    void OnDeleteReply(int status, void* userData);
    void OnClassesChosen(const SelectorRange& range);

private:
    vqLessonOperatorScene(vqScheduleData* data, vqScheduleLessonInfo* cell);
    static bool IsAddMode(int m) { return m == 1 || m == 3; }
    bool BindLayout();
    bool TakeRows(const std::vector<const char*>& names);
    void BindRow(CLCBase* row, int userData);
    void SetMode(int m);
    void ShowButtonsForMode(int m);
    bool PlaceEmbeddedGrid();
    void FillTexts();
    void SetValue(CLCBase* row, const char* text);
    void SetNameValue(CLCBase* row, int userId);
    std::string WeekText() const;
    std::string TimeText() const;
    void ChooseClasses();
    void ApplyChosenClasses();
    void Save();
    void PrepareTeacherLessonChange(vqScheduleLessonInfo* lesson);
    void ShowMessage(const char* key);
    void Close();
    CLCBase* Row(const char* name) const;

    vqScheduleData* data;
    vqScheduleLessonInfo* cell;  // retained: a reload of the document may drop it while this screen shows
    vqScheduleLessonInfo* editCopy = nullptr;
    vqScheduleLessonInfo* pending = nullptr;  // what a save on its way sends; the cell takes it on 200
    vqScheduleMgrSubjectsInfo* requests;
    int mode;
    CLCListView* mainList = nullptr;
    std::vector<std::pair<const char*, CLCBase*>> rows;  // retained, out of the layout
    CLCBase* deletePanel = nullptr;
    CLCBase* savePanel = nullptr;
    CLCBase* saveButton = nullptr;
    CLCText* title = nullptr;
    vqScheduleShowView* embeddedGrid = nullptr;
    CListView* gridList = nullptr;
    vqScheduleMgrSubjectsInfo::Slots chosenSlots;
    std::vector<int> chosenClassIds;
    SelectorRange selectorRange;
    bool m_busy = false;
};

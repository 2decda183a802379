#pragma once

#include "features/homework/wrongbook/vqWrongBookRequests.h"
#include "features/homework/wrongbook/vqWrongFilters.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CLCBase;
class CLCCheckButton;
class CLCListView;
class vqEditorNotifier;
class vqHttpResponse;
class vqJson;
class vqStudentObject;
class vqTopicObject;
class CGradeMenubar;

// The wrong-question book of the homework app. Mode 0: a class's book opened from the checking scene;
// mode 1: the same from the teacher's list, where ticked questions are published as a new homework; both
// list the class's wrongly answered questions (filtered by period, subject and correct-rate ceiling) and
// its students. Mode 2: one student's book, filtered by period, subject and mastery, where the student
// (not readOnly) reveals correct answers and marks mastery. The filters are the user's, kept in the user
// settings document from one book to the next.
//
// The opener makes it with create, sets classId, studentId and publishContext and pushes SceneHolding.
class vqHWWrongScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr int kAppId = 1146;
    static constexpr const char* kClassLayout = "ui/NewHomeWork/zy_ct_banji.json";
    static constexpr const char* kStudentsLayout = "ui/NewHomeWork/zy_xueshengcuoti.json";
    static constexpr const char* kStudentLayout = "ui/NewHomeWork/zy_ckxsct.json";
    static constexpr int kHolderTag = 8000;
    enum Mode { kCheckMode = 0, kListMode = 1, kStudentMode = 2 };
    enum Tab { kQuestionsTab = 1, kPublishTab = 2, kStudentsTab = 3, kByName = 4, kByRate = 5 };
    enum FilterItem { kDateItem = 0, kSubjectItem = 1, kThirdItem = 2 };
    struct vqSubject {
        int id;
        std::string name;
    };

    // Null for a mode outside 0..2 or a layout without its widgets.
    static vqHWWrongScene* create(int mode, bool readOnly);
    ~vqHWWrongScene() override;
    bool init() override;
    void onEnter() override;
    // Leaves as the close button does.
    void keyBackClicked() override;

    int GetMode() const { return mode; }
    bool IsReadOnly() const { return readOnly; }
    int GetCurrentTab() const { return currentTab; }
    int GetSelectedCount() const { return selectedCount; }
    const vqWrongFilters& GetFilters() const { return filters; }
    const std::vector<vqSubject>& GetSubjects() const { return subjects; }
    CGradeMenubar* GetFilterBar() const { return filterBar; }
    CLCListView* GetList() const { return list; }
    CLCBase* GetSelectionBar() const { return selectionBar; }
    CLCBase* GetStudentHeader() const { return studentHeader; }
    vqStudentObject* GetStudent() const { return student; }

    // The tabs as their panels' taps choose them (tags 1 to 5).
    void TouchTab(int tag);
    void SwitchTab(int tab);
    // The drop-down bar's handlers.
    bool OnDateFilterChanged(int index, int);
    bool OnSubjectFilterChanged(int index, int);
    bool OnCorrectFilterChanged(int index, int);
    bool OnWrongFilterChanged(int index, int);
    bool OnListEvent(int id, void* node, void* p2, void* userData);

    // Cells and actions.
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;
    // Ticks or unticks the question of the cell.
    void ToggleQuestion(cocos2d::CCNode* view);
    void OnPublishClicked();
    void OpenStudentBook(int userId);
    void ShowKeyAnswer(vqListViewCellNodeData* data);
    void UpdateMasterState(CLCCheckButton* box, bool mastered);

    int classId = 0;
    int studentId = 0;
    vqEditorNotifier* publishContext = nullptr;

private:
    vqHWWrongScene(int mode, bool readOnly);
    bool BuildClassLayout();
    bool BuildStudentsLayout();
    bool BuildStudentLayout();
    bool BindList();
    bool BuildFilterBar(CLCBase* strip);
    CLCBase* Keep(CLCBase* parent, const char* name);
    void AddTabTouch(CLCBase* panel, int tag);
    void MarkTab(int tag);

    // Requests and replies.
    vqWrongBookRequests::Query CurrentQuery() const;
    void RequestCourses();
    void RequestClassItems();
    void RequestClassStudents();
    void RequestStudentItems();
    void ReloadQuestions();
    void ClearList();
    void OnCoursesReply(int status, vqHttpResponse* response, void* userData);
    void OnClassItemsReply(int status, vqHttpResponse* response, void* userData);
    void OnClassStudentsReply(int status, vqHttpResponse* response, void* userData);
    void OnStudentItemsReply(int status, vqHttpResponse* response, void* userData);
    void OnMasterStateReply(int status, vqHttpResponse* response, void* userData);
    void AddCell(int kind, cocos2d::CCObject* object);
    // The students' rows after a spacer, in the chosen order.
    void ShowStudents();
    void ShowSelectedCount();
    void SetShowNext(bool on);

    // Cells (vqHWWrongSceneCells.cpp).
    cocos2d::CCNode* CreateQuestionCell(cocos2d::CCObject* object);
    cocos2d::CCNode* CreateStudentRow(vqStudentObject* row);
    cocos2d::CCNode* CreateSpacer();
    bool AddAnswerPanels(vqTopicObject* question, CLCBase* view);
    // Stacks the holder's panels top-down in layout order and fits the holder to them.
    static void LayOutHolder(CLCBase* holder);
    static std::vector<CLCBase*> PanelsOf(CLCBase* holder);
    void FillKeyAnswerPanel(vqTopicObject* question, CLCBase* panel);
    void OnQuestionCellTouched(cocos2d::CCNode* node, int phase);
    void OnStudentRowTouched(cocos2d::CCNode* node, int phase);
    void OnTabTouched(cocos2d::CCNode* node, int phase);
    bool OnButtonEvent(int id, void* sender, void* p2, void* userData);
    bool OnMasteryEvent(int id, void* sender, void* p2, void* userData);
    bool OnShowKeyAnswerEvent(int id, void* sender, void* p2, void* userData);
    void ShowMastery(CLCBase* panel, int state);

    const int mode;
    const bool readOnly;
    vqWrongFilters filters;
    vqWrongBookRequests::Query query;
    int page = 1;
    int questionNumber = 0;
    int selectedCount = 0;
    int currentTab = 0;
    int sortMode = 0;
    bool nameAscending = true;
    bool rateAscending = false;
    std::vector<vqSubject> subjects;
    cocos2d::CCArray* classRecords = nullptr;  // vqWrongObject, retained
    cocos2d::CCArray* students = nullptr;      // vqStudentObject, retained
    vqStudentObject* student = nullptr;        // mode 2, retained; its objects the questions shown
    CGradeMenubar* filterBar = nullptr;        // retained
    CLCListView* list = nullptr;
    CLCBase* tabBar = nullptr;
    CLCBase* selectionBar = nullptr;       // retained
    CLCBase* studentHeader = nullptr;      // retained
    CLCBase* emptyTemplate = nullptr;      // retained
    CLCBase* studentTemplate = nullptr;    // retained
    CLCBase* summaryTemplate = nullptr;    // retained
    CLCBase* keyAnswerTemplate = nullptr;  // retained
    CLCBase* ownAnswerTemplate = nullptr;  // retained
    CLCBase* masteryTemplate = nullptr;    // retained
    CLCBase* filterStrip = nullptr;
    float fullListHeight = 0;
};

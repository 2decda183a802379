#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"
#include "features/evaluation/first/common/stEvaluationItem.h"
#include "features/evaluation/first/statistics/vqEvaluationStatRecords.h"
#include "runtime/CVQHttpClient.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCListView;
class vqEvaluationDropDown;
class vqHttpResponse;

// The first design's statistics for teachers and school managers, one level of a drill-down per screen:
// 1 the classes of the teacher's school, 2 the pupils of a class, 3 the grades of a school, 4 the classes
// of a grade, 5 the pupils of a class as a summary. Rows show one bar per quality item and the total; the
// tabs sort them, pick the item shown and (for pupils) the period.
class vqEvaluationStatisticsScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/details.json";
    enum Level { kTeacherClasses = 1, kClassPupils = 2, kSchoolGrades = 3, kGradeClasses = 4, kPupilSummary = 5 };
    enum Sort { kReplyOrder = 0, kDescending = 1, kAscending = 2 };

    struct Params {
        bool loadItems = true;
        int level = 0;
        int p0 = 0;
        int p1 = 0;
        std::string name;
        int p2 = 0;
    };

    static vqEvaluationStatisticsScene* create();
    // Null when the screen cannot be made.
    static cocos2d::CCScene* scene(bool loadItems, int level, int p0, int p1, int p2, const std::string& name);
    ~vqEvaluationStatisticsScene() override;

    bool init() override;
    void onEnter() override;
    void SetParams(const Params& params);

    int GetLevel() const { return level; }
    int GetSchoolId() const { return schoolId; }
    int GetGrade() const { return grade; }
    int GetClassId() const { return classId; }
    int GetSortMode() const { return sortMode; }
    int GetItemFilter() const { return itemFilter; }
    const std::vector<stEvaluationItem>& GetItems() const { return items; }
    const std::vector<stEvaluationStudentStat>& GetStudentStats() const { return studentStats; }
    // The rows in the order the list shows them.
    std::vector<CLCBase*> GetRows() const;
    vqEvaluationDropDown* GetDropDown() const { return dropDown; }
    CLCListView* GetList() const { return list; }
    // The "no class" text; null until a class list without "data".
    CLCBase* GetNoClassText() const { return noClassText; }
    // Requests of this screen whose replies have not come yet.
    int GetPendingReplies() const { return pendingReplies; }

private:
    vqEvaluationStatisticsScene() = default;
    bool Get(const std::string& path, SEL_HttpResponse handler, void* userData = nullptr);
    void UpdateHeader();
    void SetupHeaderButton();
    void PlaceTabs();
    void LoadLevel();
    void RequestPupils(int periodGrade, int term, int year);
    void OnItemsLoaded(int status, vqHttpResponse* response, void* userData);
    void OnClassesReply(int status, vqHttpResponse* response, void* userData);
    void OnGradesReply(int status, vqHttpResponse* response, void* userData);
    void OnPupilsReply(int status, vqHttpResponse* response, void* userData);
    vqJson* CheckedReply(int status, vqHttpResponse* response);
    CLCBase* AddRow(CLCBase* templ, int id);
    void AddBarsRow(int id, const std::string& name, bool classRow, const std::vector<stEvaluationItemScore>& scores);
    void AddPupilRow(const stEvaluationStudentStat& student);
    void ShowPupilState(CLCBase* row, const stEvaluationStudentStat& student);
    void Finish();

    bool OnRowTapped(int id, void* p1, void* p2, void* userData);
    bool OnChildrenButton(int id, void* p1, void* p2, void* userData);
    bool OnAdminButton(int id, void* p1, void* p2, void* userData);
    bool OnTabTapped(int id, void* p1, void* p2, void* userData);
    bool OnPeriodTab(int id, void* p1, void* p2, void* userData);
    void OpenDropDown(int tab);
    void CloseDropDown();
    void UncheckTabs();
    void OnSortChosen(int choice, const std::string& text);
    void OnItemChosen(int choice, const std::string& text);
    bool OnPeriodChosen(int grade, int term, int year);
    void ApplyScores();
    void ApplyClassScores();
    void ApplyStudentScores();
    // Every row's score under the item filter into its labels and, when sorting by score, its sort key.
    void ApplyRowScores(const char* itemLabel, const char* scoreLabel);
    int RowScore(const CLCBase* row) const;
    stEvaluationStudentStat* StudentOf(int id);
    void RefreshPendingStudent();
    void OnStatusReply(int status, vqHttpResponse* response, void* userData);
    void RequestScore(int studentId);
    void OnScoreReply(int status, vqHttpResponse* response, void* userData);

    bool loadItems = true;
    std::vector<stEvaluationItem> items;
    int level = 0;
    int openTab = 0;
    int schoolId = 0;
    int grade = 0;
    std::string name;
    int classId = 0;
    std::vector<stEvaluationGradeStat> gradeStats;
    std::vector<stEvaluationClassStat> classStats;
    std::vector<stEvaluationStudentStat> studentStats;
    int sortMode = kReplyOrder;
    int itemFilter = 0;
    int pendingStudentId = 0;
    bool refreshOnReturn = true;
    CLCCheckButton* tabs[3] = {};
    CLCListView* list = nullptr;
    // Row templates, retained: class and grade rows, the item cell, level-5 and level-2 pupil rows, the
    // drop-down row.
    CLCBase* barsTemplate = nullptr;
    CLCBase* cellTemplate = nullptr;
    CLCBase* summaryPupilTemplate = nullptr;
    CLCBase* pupilTemplate = nullptr;
    CLCBase* dropDownTemplate = nullptr;
    vqEvaluationDropDown* dropDown = nullptr;
    CLCBase* noClassText = nullptr;
    int pendingReplies = 0;
};

#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "features/evaluation/second/data/stChildEvaInfo.h"
#include "features/evaluation/second/data/vqEvalutionStaticsMgrData.h"
#include "features/classmgr/public/vqClassMgrSchoolGrades.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"
#include "runtime/CVQHttpClient.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqClassMgrTeacherClasses;
class vqEvaTermInfo;
class vqHttpResponse;
class vqJson;

// One class's completion: pupils, parents and teachers who finished the month, of the class's pupils.
struct vqEvaStaticsData {
    int classId = 0;
    int pupilsFinished = 0;
    int pupils = 0;
    int parentsFinished = 0;
    int teachersFinished = 0;
};

// The one list screen of the second design between the homes and the detail screens; its mode chooses
// what it lists: a grade's classes (0), the school's grades for their templates (4) or for the report
// download (7), a grade's classes (8) and a teacher's classes (10) for it, a class's terms (9), a parent's
// children (11), a class's pupils (12), the completion of the school (14), of its classes grade by grade
// (15), of a teacher's classes (16) and of a class's pupils (17), and a pupil's terms (18). Modes 1, 2, 3,
// 5, 6 and 13 list nothing.
class vqNewEvaluationItemListScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/liebiao.json";
    static constexpr size_t kMaxRows = 10000;
    static constexpr int kFirstScreenLines = 3;

    static vqNewEvaluationItemListScene* create();
    // Null for a mode outside 0 to 18 or when the screen cannot be made.
    static cocos2d::CCScene* scene(int role, int mode, int schoolId, const vqNewEvaluationListValues& values = {});
    static bool IsListed(int mode);
    ~vqNewEvaluationItemListScene() override;

    bool init() override;
    void onEnter() override;
    int PanelIndexForMode() const;
    void OnRowTapped(cocos2d::CCNode* node, int phase);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    int GetMode() const { return mode; }
    int GetSetupRole() const { return setupRole; }
    const vqNewEvaluationListValues& GetValues() const { return values; }
    const std::vector<vqEvaStaticsData>& GetClassStatistics() const { return classStatistics; }
    const std::vector<vqEvaTermInfo*>& GetTerms() const { return terms; }
    // The grades (modes 4, 7) or classes (8, 10) listed, in row order.
    const std::vector<vqClassMgrGradeEntry>& GetGradeEntries() const { return gradeEntries; }
    const std::vector<vqClassMgrClassEntry>& GetClassEntries() const { return classEntries; }
    CLCListView* GetList() const { return list; }
    std::vector<CLCBase*> GetRows() const;
    bool IsFetching() const { return fetching; }

private:
    vqNewEvaluationItemListScene() = default;
    bool KeepPanel();
    void ShowTitle();
    void RequestData();
    bool Get(const std::string& path, SEL_HttpResponse handler, int value = 0);
    CLCBase* AddRow(CLCBase* templ, int value, bool tappable);
    void Relayout(bool toTop);

    void OnGradeClassJoinReply(int status, vqHttpResponse* response, void* userData);
    void OnChildrenReply(int status, vqHttpResponse* response, void* userData);
    CLCBase* CreateChildRow(const stChildEvaInfo& child);
    void OpenReport(int termIndex);

    void OnSchoolFinishReply(int status, vqHttpResponse* response, void* userData);
    CLCBase* AddCompletionRow(int value, bool tappable, int pupilsFinished, int parentsFinished,
                              int teachersFinished, int pupils);
    void FetchNextGrade();
    void FetchNextGradePage();
    void RequestGrade(SEL_HttpResponse handler);
    void OnClassFinishReply(int status, vqHttpResponse* response, void* userData);
    void OnClassFinishPageReply(int status, vqHttpResponse* response, void* userData);
    bool TakeClassLines(int status, vqHttpResponse* response, void* userData);
    void CreateClassStatRows();
    CLCBase* CreateClassStatRow(const vqEvaStaticsData& line);
    void OnTeacherClassFinishReply(int status, vqHttpResponse* response, void* userData);
    void OnStudentFinishReply(int status, vqHttpResponse* response, void* userData);
    void OnStudentTermsReply(int status, vqHttpResponse* response, void* userData);
    void OnClassTermsReply(int status, vqHttpResponse* response, void* userData);
    // The terms of a reply's "data"; false when the reply failed.
    bool TakeTerms(int status, vqHttpResponse* response);
    void OnCourseStepCountsReply(int status, vqHttpResponse* response, void* userData);
    void BuildTermRows();
    CLCBase* CreateTermRow(vqEvaTermInfo* term);
    // The class-management modes (4, 7 to 10).
    void RequestClassMgrRecords();
    void BuildClassMgrRows();
    CLCBase* CreateGradeRow(const vqClassMgrGradeEntry& grade, int index);
    CLCBase* CreateClassRow(const vqClassMgrClassEntry& entry, int index);
    void OnClassMgrRowTapped(int index);
    // The elements of "data"."list", with "data"."role" taken as the setup role; false when the reply failed.
    bool CompletionLines(int status, vqHttpResponse* response, std::vector<vqJson*>* lines);

    int role = 0;
    int mode = 0;
    int schoolId = 0;
    vqNewEvaluationListValues values;
    CLCListView* list = nullptr;
    CLCBase* templates[2] = {};
    std::vector<stEvaJoinStatic> classLines;
    std::vector<stChildEvaInfo> children;
    std::vector<vqEvaStaticsData> classStatistics;
    std::vector<vqEvaTermInfo*> terms;
    std::map<int, int> examCounts;
    vqClassMgrTeacherClasses* teacherClasses = nullptr;
    std::vector<vqClassMgrGradeEntry> gradeEntries;
    std::vector<vqClassMgrClassEntry> classEntries;
    int setupRole = 0;
    // The next grade of the school's grades whose classes are fetched (mode 15).
    size_t nextGrade = 0;
    bool fetching = false;
};

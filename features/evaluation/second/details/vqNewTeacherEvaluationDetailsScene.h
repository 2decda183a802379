#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "features/evaluation/second/data/stNewEvaluationParam.h"
#include "features/evaluation/second/data/vqNewEvaluationRecords.h"

#include <map>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CLCListView;
class NewEvalutionQuestionInfo;
class TOptionInfoEva;
class vqNewEvalutionMgrData;
class vqNewEvaluationChangedFlag;

// An evaluation of the second design title by title, in one of seven modes: 0 the administrator edits a
// title's questions, 1 the pupil answers, 2 a parent and 3 a teacher evaluate starting from the pupil's
// answers, 4 to 6 the pupil's, the parents' and the teacher's submitted evaluation, read-only.
class vqNewTeacherEvaluationDetailsScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/xq.json";
    static constexpr int kMaxQuestionsPerTitle = 50;
    // Row kinds, kept in a row's layoutOrder.
    enum RowKind { kHeader, kSeparator, kQuestion, kOption, kEditBar, kCompare };

    // Null when the mode is unknown or the layout cannot be set up.
    static vqNewTeacherEvaluationDetailsScene* create(int mode, const stNewEvaluationParam* param);
    ~vqNewTeacherEvaluationDetailsScene() override;

    void SetEditTitle(const stEvaEditTitle& title);
    // The opener's manager in place of the screen's own (retained): the grade template shares its titles.
    void SetManager(vqNewEvalutionMgrData* shared);
    // The opener's flag, retained; set on every later entry and on every template change.
    void SetChangedFlag(vqNewEvaluationChangedFlag* flag);
    void onEnter() override;

    void OnQuestionsLoaded(int status, int value);
    void OnAnswersReady(int status, int value);
    void OnQuestionDeleted(int status, int value);
    // The list's scroll events tick the tab of the title of the topmost row.
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    int GetMode() const { return mode; }
    const stNewEvaluationParam& GetParam() const { return param; }
    vqNewEvalutionMgrData* GetManager() const { return manager; }
    CLCListView* GetList() const { return list; }
    const std::vector<CLCBase*>& GetRows() const { return rows; }
    const std::vector<CLCBase*>& GetTabs() const { return tabs; }
    int GetCurrentTab() const { return currentTab; }
    // The row scrolled to last, null before.
    CLCBase* GetScrolledRow() const { return scrolledRow; }
    // Set when the answers of the mode have come and the list was built.
    bool IsLoaded() const { return loaded; }

private:
    vqNewTeacherEvaluationDetailsScene(int mode, const stNewEvaluationParam& param);
    bool SetUp();
    void SetUpTitle();
    void Load();
    void BuildList();
    void BuildTabs();
    CLCBase* AddRow(int kind, int titleId);
    void FillHeader(CLCBase* row, int titleId);
    void RefreshOption(CLCBase* row);
    // The pupil's answer beside the evaluator's: whether the evaluator kept it or chose another.
    void FillCompareRow(CLCBase* row);
    void RefreshQuestion(NewEvalutionQuestionInfo* question);
    void UpdateCounter(int titleId);
    int AnswerOf(const NewEvalutionQuestionInfo* question, bool pupil) const;
    void ScrollTo(CLCBase* row);
    void ShowMessage(const std::string& text);

    bool OnOptionTapped(int id, void* p1, void* p2, void* userData);
    void OnTitleTouch(cocos2d::CCNode* node, int phase);
    void OnTitleTab(int index);
    // Ticks the tab of the title at that place of the display order and brings it into view.
    void SelectTitleTab(int index);
    bool OnNextStep(int id, void* p1, void* p2, void* userData);
    bool OnAddQuestion(int id, void* p1, void* p2, void* userData);
    bool OnEditTitle(int id, void* p1, void* p2, void* userData);
    bool OnEditQuestion(int id, void* p1, void* p2, void* userData);
    bool OnDeleteQuestion(int id, void* p1, void* p2, void* userData);
    void OnDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);

    int mode = 1;
    stNewEvaluationParam param;
    vqNewEvalutionMgrData* manager = nullptr;
    vqNewEvaluationChangedFlag* changedFlag = nullptr;
    stEvaEditTitle editTitle;
    CLCListView* list = nullptr;
    CLCListView* tabList = nullptr;
    CLCBase* tabTemplate = nullptr;
    // Row templates by kind, retained.
    CLCBase* templates[6] = {};
    std::vector<CLCBase*> rows;
    std::vector<CLCBase*> tabs;
    // Title id to its header row.
    std::map<int, CLCBase*> headerRows;
    int currentTab = 0;
    // Title id to its place (0, 1, ...) among the tabs.
    std::map<int, int> tabOfTitle;
    bool scrollingByTab = false;
    CLCBase* scrolledRow = nullptr;
    NewEvalutionQuestionInfo* pendingDelete = nullptr;
    int pendingDeleteState = 0;
    bool loaded = false;
};

#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"
#include "features/evaluation/first/common/stEvaluationItem.h"
#include "features/evaluation/first/data/stEvaluationParam.h"

#include <map>
#include <vector>

class CLCBase;
class CLCListView;
class EvalutionQuestionInfo;
class TOptionInfo;
class vqEvalutionMgrData;

// A grade's template as a list of the six quality items, their questions and options, in one of seven modes:
// 0 the school's administrator edits the template, 1 the pupil answers, 2 a parent and 3 a teacher evaluate
// starting from the pupil's answers, 4 to 6 the pupil's, the parent's and the teacher's evaluation of a past
// period. Modes 1 to 3 go on to the remark and summary screens.
class vqTeacherEvaluationDetailsScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/xq.json";
    static constexpr int kTemplateValue = 6;

    // Null when the layout cannot be set up or the mode is unknown.
    static vqTeacherEvaluationDetailsScene* create(int mode, const stEvaluationParam* param);
    ~vqTeacherEvaluationDetailsScene() override;

    void onEnter() override;

    void OnTemplateLoaded(int status, int value);
    void OnAnswersReady(int status, int value);
    void OnTemplateSaved(int status, int value);
    void OnTemplateReset(int status, int value);

    int GetMode() const { return mode; }
    const stEvaluationParam& GetParam() const { return param; }
    vqEvalutionMgrData* GetManager() const { return manager; }
    CLCListView* GetList() const { return list; }
    // The list's rows in order.
    const std::vector<CLCBase*>& GetRows() const { return rows; }
    int GetCurrentTab() const { return currentTab; }
    // The list's scroll and paging events move the tab to the item of the topmost row.
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

private:
    vqTeacherEvaluationDetailsScene(int mode, const stEvaluationParam& param);
    bool SetUp();
    CLCBase* TakeTemplate(const char* name);
    void LoadTemplate();
    void RequestAnswers(int kind);
    void BuildList();
    // A clone of the kind's template appended as a row of the item.
    CLCBase* CreateCell(int kind, int item);
    // The option row drawn again from its option's state.
    void RefreshCell(CLCBase* row);
    void FillHeader(CLCBase* row, int item);
    void FillQuestion(CLCBase* row, EvalutionQuestionInfo* question);
    void FillCompareRow(CLCBase* row, EvalutionQuestionInfo* question);
    void RefreshOptions(EvalutionQuestionInfo* question);
    void UpdateItemCounter(int item);
    std::string CounterText(int item) const;
    int PupilAnswer(const EvalutionQuestionInfo* question) const;
    int OtherAnswer(const EvalutionQuestionInfo* question) const;
    void SelectItemTab(int index);
    void ShowSaveBar(bool shown);

    bool OnOptionTapped(int id, void* p1, void* p2, void* userData);
    bool OnItemTab(int id, void* p1, void* p2, void* userData);
    // Button ids: bottom 0 next step, 1 save, 2 close the item picker; header 0 reset, 1 add.
    bool OnBottomButton(int id, void* p1, void* p2, void* userData);
    bool OnHeaderButton(int id, void* p1, void* p2, void* userData);
    bool OnItemPicked(int id, void* p1, void* p2, void* userData);
    // An edit bar's buttons carry their question; the bar's two handlers are edit and delete.
    bool OnEditBarButton(int id, void* p1, void* p2, void* userData);
    bool OnDeleteBarButton(int id, void* p1, void* p2, void* userData);
    void OnNextStep();
    void OnSave();
    void OnReset();
    void OnDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnResetConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnSavedBoxClosed(int eventId, int buttonId, void* box, void* sender);

    int mode = 1;
    stEvaluationParam param;
    vqEvalutionMgrData* manager = nullptr;
    CLCListView* list = nullptr;
    // Row templates by kind (0 header, 1 separator, 2 question, 3 option, 4 comparison, 5 edit bar), retained.
    CLCBase* templates[6] = {};
    std::vector<CLCBase*> rows;
    std::map<int, CLCBase*> headers;
    std::vector<CLCBase*> tabs;
    std::vector<CLCBase*> counters;
    int currentTab = 0;
    bool scrollingByTab = false;
    std::vector<stEvaluationItem> itemNames;
    EvalutionQuestionInfo* pendingDelete = nullptr;
};

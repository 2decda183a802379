#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "features/evaluation/second/data/stNewEvaluationParam.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqNewEvalutionMgrData;

// The titles of a grade's template for one role (2 the parents', 3 the teachers'): a title opens its
// questions in the details screen; titles are added, deleted and the template reset to the standard set.
class vqNewEvaluationGradeTemplateScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/timubianji.json";
    static constexpr size_t kMaxTitles = 10;
    // The buttons' user values.
    enum Action { kEdit = 0, kDelete = 1, kAdd = 2, kReset = 3, kOffline = 4 };

    static vqNewEvaluationGradeTemplateScene* create(const stNewEvaluationParam& param);
    // An empty scene when the screen cannot be made.
    static cocos2d::CCScene* scene(const stNewEvaluationParam& param);
    ~vqNewEvaluationGradeTemplateScene() override;
    // "Parents' template, <grade>" for role 2, else the teachers' template of the grade.
    static std::string TemplateTitle(const stNewEvaluationParam& param);

    void onEnter() override;
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void OnTitlesLoaded(int status, int value);
    void OnDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnTitleDeleted(int status, int value);
    void OnResetConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnReset(int status, int value);

    vqNewEvalutionMgrData* GetManager() const { return manager; }
    const stNewEvaluationParam& GetParam() const { return param; }
    // The title rows in the order shown.
    const std::vector<CLCBase*>& GetTitleRows() const { return titleRows; }

private:
    explicit vqNewEvaluationGradeTemplateScene(const stNewEvaluationParam& param);
    bool SetUp();
    void Load();
    CLCBase* AddRow(CLCBase* templ);
    void BindButton(CLCBase* row, const char* name, int action, int index);
    void OpenTitle(int index);
    void AskDelete(int index);

    stNewEvaluationParam param;
    vqNewEvalutionMgrData* manager = nullptr;
    CLCListView* list = nullptr;
    // The row templates: title, add, offline and explanation, retained.
    CLCBase* templates[4] = {};
    std::vector<CLCBase*> titleRows;
    int pendingDelete = -1;
};

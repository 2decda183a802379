#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"
#include "features/evaluation/first/common/stEvaluationItem.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCEdit;
class EvalutionQuestionInfo;
class TOptionInfo;
class vqEvalutionMgrData;

// Edits one question of a grade's template (mode 0) or writes a new one of the manager's new-question item
// (mode 1), in the manager's memory only; the template editor sends the changes later.
class vqEvaluationEditQuestionScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/bj.json";
    static constexpr int kEditMode = 0;
    static constexpr int kNewMode = 1;
    static constexpr int kNewOptions = 4;

    static vqEvaluationEditQuestionScene* create(EvalutionQuestionInfo* question, int mode, const stEvaluationItem& item);
    // An empty scene when the editor cannot be made; the opener sets the manager before pushing it.
    static cocos2d::CCScene* scene(EvalutionQuestionInfo* question, int mode, const stEvaluationItem& item);
    ~vqEvaluationEditQuestionScene() override;

    void SetManager(vqEvalutionMgrData* data);
    // The content and score fields of each option row shown.
    const std::vector<CLCEdit*>& GetContentFields() const { return contentFields; }
    const std::vector<CLCEdit*>& GetScoreFields() const { return scoreFields; }

private:
    vqEvaluationEditQuestionScene() = default;
    bool SetUp();
    void AddOptionRow(TOptionInfo* option, int index);
    void FillOptionRow(CLCBase* row, TOptionInfo* option, int index);
    bool OnSave(int id, void* p1, void* p2, void* userData);
    // The first refusal of the typed texts, or "" when they can be saved.
    std::string FirstRefusal(const std::string& title) const;
    void SaveEdit(const std::string& title);
    void SaveNew(const std::string& title);

    EvalutionQuestionInfo* question = nullptr;
    EvalutionQuestionInfo* created = nullptr;
    CLCEdit* questionField = nullptr;
    std::vector<CLCEdit*> contentFields;
    std::vector<CLCEdit*> scoreFields;
    CLCBase* rowTemplate = nullptr;
    float nextRowY = 0;
    int mode = kEditMode;
    vqEvalutionMgrData* manager = nullptr;
    stEvaluationItem item;
};

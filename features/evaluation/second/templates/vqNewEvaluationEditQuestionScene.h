#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "features/evaluation/second/data/stNewEvaluationParam.h"
#include "features/evaluation/second/data/vqNewEvaluationRecords.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCEdit;
class CLCListView;
class NewEvalutionQuestionInfo;
class vqNewEvalutionMgrData;

// Edits one question of a title (mode 0) or adds one (mode 1) and saves it on the server. The screen works
// on a copy, which takes the place of the manager's question only once the server took the change, so
// leaving without saving keeps the question as it was.
class vqNewEvaluationEditQuestionScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/timubianji.json";
    static constexpr int kEditMode = 0;
    static constexpr int kNewMode = 1;
    static constexpr int kNewOptions = 4;
    static constexpr size_t kMinOptions = 2;
    static constexpr size_t kMaxOptions = 6;
    static constexpr int kTopScore = 5;
    // The option buttons' user values.
    enum OptionAction { kAddOption = 0, kRemoveOption = 1 };

    static vqNewEvaluationEditQuestionScene* create(NewEvalutionQuestionInfo* question, int mode,
                                                    const stEvaTitleName* title);
    // An empty scene when the editor cannot be made; the opener then calls SetManager and SetParams.
    static cocos2d::CCScene* scene(NewEvalutionQuestionInfo* question, int mode, const stEvaTitleName* title);
    ~vqNewEvaluationEditQuestionScene() override;

    // Lent by the details screen below, which outlives the editor.
    void SetManager(vqNewEvalutionMgrData* lent);
    void SetParams(const stNewEvaluationParam& given);

    void BuildList();
    bool OnTextChanged(int id, void* p1, void* p2, void* userData);
    bool OnOptionButton(int id, void* p1, void* p2, void* userData);
    bool OnSave(int id, void* p1, void* p2, void* userData);
    void OnQuestionSaved(int status, int value);

    // The question as edited so far.
    NewEvalutionQuestionInfo* GetEdited() const { return edited; }
    CLCEdit* GetStemField() const { return stemField; }
    const std::vector<CLCBase*>& GetOptionRows() const { return optionRows; }
    const stNewEvaluationParam& GetParam() const { return param; }

private:
    vqNewEvaluationEditQuestionScene() = default;
    bool SetUp();
    void AddOptionRow(size_t index);
    // What was typed into the rows, kept in the copy before the rows are built again.
    void ReadFields();
    // The first refusal of the typed texts, or "" when they can be saved.
    std::string FirstRefusal() const;
    void Send();

    NewEvalutionQuestionInfo* question = nullptr;
    NewEvalutionQuestionInfo* edited = nullptr;
    int mode = kEditMode;
    stEvaTitleName title;
    vqNewEvalutionMgrData* manager = nullptr;
    stNewEvaluationParam param;
    CLCListView* list = nullptr;
    // Stem, add-option and option row templates, retained.
    CLCBase* templates[3] = {};
    CLCEdit* stemField = nullptr;
    std::vector<CLCBase*> optionRows;
    std::vector<CLCEdit*> contentFields;
    std::vector<CLCEdit*> scoreFields;
    // Scores and letters follow the positions for a new question and once an option was added or removed.
    bool positional = true;
    bool saving = false;
};

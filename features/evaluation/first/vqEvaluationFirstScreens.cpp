/*
 * Connects the shared table of screen factories to the concrete scenes, so that code using the
 * table needs no include of those scenes. The constructor fills five slots and the destructor
 * resets the whole table, so an instance has to exist for as long as the screens are to be opened
 * through it.
 */
#include "features/evaluation/first/vqEvaluationFirstScreens.h"

#include "engine/core/CCScene.h"
#include "features/evaluation/first/children/vqEvaluationChildrenScene.h"
#include "features/evaluation/first/common/vqEvaluationItems.h"
#include "features/evaluation/first/data/vqEvalutionMgrData.h"
#include "features/evaluation/first/editor/vqEvaluationEditQuestionScene.h"
#include "features/evaluation/first/history/vqEvaluationHistoryTotalScene.h"
#include "features/evaluation/first/statistics/vqEvaluationStatisticsScene.h"
#include "features/evaluation/first/term/vqEvaluationSelectScene.h"
#include "features/evaluation/first/vqEvaluationScreens.h"

#include <utility>
#include <vector>

namespace {

// Opens the editor in edit mode for a given question and in new mode for null. The item comes from
// the manager's newQuestionItem in both modes, or is 0 without a manager.
cocos2d::CCScene* QuestionEditor(vqEvalutionMgrData* manager, const stEvaluationParam&,
                                 EvalutionQuestionInfo* question) {
    std::vector<stEvaluationItem> items;
    vqEvaluationItems::LoadEvaluationItems(&items);
    const int itemId = manager ? manager->newQuestionItem : 0;
    const stEvaluationItem item{itemId, vqEvaluationItems::ItemName(items, itemId)};
    const int mode = question ? vqEvaluationEditQuestionScene::kEditMode : vqEvaluationEditQuestionScene::kNewMode;
    cocos2d::CCScene* scene = vqEvaluationEditQuestionScene::scene(question, mode, item);
    // The scene carries its screen as user object; the cast reaches the editor so that it gets the
    // manager.
    if (auto* editor = dynamic_cast<vqEvaluationEditQuestionScene*>(scene->getUserObject()))
        editor->SetManager(manager);
    return scene;
}

}  // namespace

vqEvaluationFirstScreens::vqEvaluationFirstScreens() {
    vqEvaluationScreens& screens = vqEvaluationScreens::Get();
    screens.childrenList = [] { return vqEvaluationChildrenScene::scene(); };
    screens.questionEditor = QuestionEditor;
    screens.statistics = [](int loadItems, int level, int p0, int p1, int p2, const std::string& name) {
        // The slot passes a plain int, which becomes the scene's bool here: any value but 0 counts
        // as true.
        return vqEvaluationStatisticsScene::scene(loadItems != 0, level, p0, p1, p2, name);
    };
    screens.historyTotal = [](int role, int studentId, int classId) {
        return vqEvaluationHistoryTotalScene::scene(role, studentId, classId);
    };
    screens.termPicker = [](int classId, int studentId, vqEvaluationTermPicked picked) {
        return vqEvaluationSelectScene::scene(classId, studentId, std::move(picked));
    };
}

vqEvaluationFirstScreens::~vqEvaluationFirstScreens() {
    // Assigning a fresh table empties every slot at once, including any that other code had set.
    vqEvaluationScreens::Get() = vqEvaluationScreens{};
}

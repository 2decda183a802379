#include "features/evaluation/second/templates/vqNewEvaluationTemplateScreens.h"

#include "engine/core/CCScene.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "features/evaluation/second/templates/vqNewEvaluationAddEvaTypeScene.h"
#include "features/evaluation/second/templates/vqNewEvaluationEditQuestionScene.h"
#include "features/evaluation/second/templates/vqNewEvaluationGradeTemplateScene.h"
#include "features/evaluation/second/templates/vqNewEvalutionOffline.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"

#include <string>

namespace {

// The edited title's name: the template's list names every title, also one without questions yet.
std::string TitleName(vqNewEvalutionMgrData* manager, int titleId) {
    for (const stEvaEditTitle& title : manager->editTitles)
        if (title.titleId == titleId)
            return title.title;
    const auto named = manager->titleNames.find(titleId);
    return named == manager->titleNames.end() ? std::string() : named->second;
}

cocos2d::CCScene* QuestionEditor(vqNewEvalutionMgrData* manager, const stNewEvaluationParam& param,
                                 NewEvalutionQuestionInfo* question) {
    if (!manager)
        return nullptr;
    const stEvaTitleName title{param.titleId, TitleName(manager, param.titleId)};
    const int mode =
        question ? vqNewEvaluationEditQuestionScene::kEditMode : vqNewEvaluationEditQuestionScene::kNewMode;
    vqNewEvaluationEditQuestionScene* editor =
        vqNewEvaluationEditQuestionScene::create(question, mode, &title);
    if (!editor)
        return nullptr;
    editor->SetManager(manager);
    editor->SetParams(param);
    return CEasyScene::SceneHolding(editor);
}

}  // namespace

void FillNewEvaluationTemplateScreens(vqNewEvaluationScreens& screens) {
    screens.gradeTemplate = vqNewEvaluationGradeTemplateScene::scene;
    screens.questionEditor = QuestionEditor;
    screens.offlineUpload = [](const std::vector<int>& titleIds, vqNewEvalutionMgrData* manager,
                               const stNewEvaluationParam& param) {
        return vqNewEvalutionOffline::scene(titleIds, manager, &param);
    };
    screens.titleEditor = [](vqNewEvalutionMgrData* manager, const stNewEvaluationParam& param,
                             const stEvaEditTitle& title) {
        return vqNewEvaluationAddEvaTypeScene::scene(vqNewEvaluationAddEvaTypeScene::kChangeMode, title,
                                                     manager, param);
    };
}

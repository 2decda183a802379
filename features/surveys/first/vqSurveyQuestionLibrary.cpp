#include "features/surveys/first/vqSurveyQuestionLibrary.h"

#include "app/public/vqOlderResourceServices.h"
#include "engine/core/CCDirector.h"
#include "features/surveys/NewResearchEdit.h"
#include "features/surveys/NewResearchFromTemplate.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/first/CRSHBase.h"
#include "features/surveys/first/CResearchEdit.h"
#include "features/surveys/first/CRshQuestionList.h"
#include "runtime/vqGlobalParams.h"

vqSurveyQuestionList* vqSurveyQuestionLibrary::CreateQuestionList(CListView* list, int firstGroup) {
    return CRshQuestionList::create(list, firstGroup);
}

std::vector<std::pair<int, std::string>> vqSurveyQuestionLibrary::Kinds() const {
    return {{CRSHBase::kSelect, "@rsh_problem_select"}, {CRSHBase::kMultiSelect, "@rsh_problem_mselect"},
            {CRSHBase::kFill, "@rsh_problem_fill"},     {CRSHBase::kScore, "@rsh_problem_score"},
            {CRSHBase::kSex, "@rsh_problem_sex"},       {CRSHBase::kAge, "@rsh_problem_age"},
            {CRSHBase::kDuty, "@rsh_problem_duty"},     {CRSHBase::kXueLi, "@rsh_problem_xueli"}};
}

std::string vqSurveyQuestionLibrary::KindName(int questionType, int contentType) const {
    return GetQuestionKindName(questionType, contentType);
}

namespace {

// The current design's editor reads a survey of its own design, made here from the template.
cocos2d::CCScene* CurrentEditorFromTemplate() {
    vqSurveyTemplate shared;
    if (!GetOlderResourceServices().ReadSurveyTemplate(GetGlobalParam("RscInfo"), &shared))
        return nullptr;
    NewResearchInfo* survey = new NewResearchInfo();
    cocos2d::CCScene* scene = nullptr;
    if (NewResearchFromTemplate::Read(shared, survey)) {
        SetGlobalParam("NewResearchInfo", survey);
        scene = NewResearchEdit::scene();
        RemoveGlobalParam("NewResearchInfo");
    }
    survey->release();
    return scene;
}

}  // namespace

bool vqSurveyQuestionLibrary::OpenEditorFromTemplate(bool currentDesign, unsigned char* forceUpdate) {
    if (!forceUpdate)
        return false;
    SetGlobalParam("ForceUpdate", forceUpdate);
    cocos2d::CCScene* scene = currentDesign ? CurrentEditorFromTemplate() : CResearchEdit::scene();
    RemoveGlobalParam("ForceUpdate");
    if (!scene)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

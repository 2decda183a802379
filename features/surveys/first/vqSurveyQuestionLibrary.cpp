#include "features/surveys/first/vqSurveyQuestionLibrary.h"

#include "engine/core/CCDirector.h"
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

bool vqSurveyQuestionLibrary::OpenEditorFromTemplate(bool currentDesign, unsigned char* forceUpdate) {
    if (currentDesign || !forceUpdate)
        return false;
    SetGlobalParam("ForceUpdate", forceUpdate);
    cocos2d::CCScene* scene = CResearchEdit::scene();
    RemoveGlobalParam("ForceUpdate");
    if (!scene)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

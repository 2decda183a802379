#include "features/surveys/vqSurveysRegistration.h"

#include "features/surveys/NewResearchEdit.h"
#include "features/surveys/NewResearchEditProblem.h"
#include "features/surveys/NewResearchListScene.h"
#include "features/surveys/NewResearchScreens.h"
#include "features/surveys/NewResearchStatistics.h"
#include "features/surveys/NewResearchTemplateShow.h"
#include "features/surveys/NewResearchView.h"
#include "features/surveys/first/CResearchEdit.h"
#include "features/surveys/first/CResearchScreens.h"
#include "features/surveys/first/CRshOutboxShow.h"
#include "features/surveys/first/CRshShowUser.h"
#include "features/surveys/first/CRshShowUserList.h"
#include "features/surveys/first/CRshViewFill.h"
#include "features/surveys/first/CResearchShow.h"
#include "features/surveys/first/CResearchUserList.h"
#include "features/surveys/first/CResearchView.h"
#include "features/surveys/first/CResearchViewAll.h"
#include "features/surveys/first/CResearchViewStat.h"
#include "runtime/vqGlobalParams.h"

#include <functional>
#include <utility>

vqSurveysRegistration::vqSurveysRegistration()
    : vqFeatureRegistration("surveys"),
      m_surveys(NewResearchListScene::kAppId, NewResearchListScene::sceneForEntry) {
    NewResearchScreens::SurveyView() = [] { return NewResearchView::scene(); };
    NewResearchScreens::TemplateView() = [] { return NewResearchTemplateShow::scene(); };
    NewResearchScreens::Editor() = [] { return NewResearchEdit::scene(); };
    NewResearchScreens::Statistics() = [] { return NewResearchStatistics::scene(); };
    NewResearchScreens::QuestionEditor() = [] {
        auto* insertAt = static_cast<int*>(GetGlobalParam("NewResearchInsertAt"));
        return NewResearchEditProblem::scene(insertAt ? *insertAt : 0);
    };
    CResearchScreens::Editor() = [] { return CResearchEdit::scene(); };
    CResearchScreens::Detail() = [] { return CResearchShow::scene(); };
    CResearchScreens::Statistics() = [] { return CResearchViewStat::scene(); };
    CResearchScreens::Preview() = [] { return CResearchView::scene(); };
    CResearchScreens::UserAnswers() = [] { return CResearchViewAll::scene(); };
    CResearchScreens::Respondents() = [] { return CResearchUserList::scene(); };
    CResearchScreens::OutboxResult() = [] { return CRshOutboxShow::scene(); };
    CResearchScreens::ClassList() = [] { return CRshShowUserList::scene(); };
    CResearchScreens::Browser() = [] { return CRshShowUser::scene(); };
    CResearchScreens::FillAnswers() = [] { return CRshViewFill::scene(); };
    using Slot = std::function<cocos2d::CCScene*()>& (*)();
    const std::pair<const char*, Slot> slots[] = {
        {"survey view", &NewResearchScreens::SurveyView},
        {"template view", &NewResearchScreens::TemplateView},
        {"survey editor", &NewResearchScreens::Editor},
        {"question editor", &NewResearchScreens::QuestionEditor},
        {"statistics", &NewResearchScreens::Statistics},
        {"first-design editor", &CResearchScreens::Editor},
        {"first-design detail", &CResearchScreens::Detail},
        {"first-design statistics", &CResearchScreens::Statistics},
        {"first-design preview", &CResearchScreens::Preview},
        {"first-design answers", &CResearchScreens::UserAnswers},
        {"first-design respondents", &CResearchScreens::Respondents},
        {"first-design results", &CResearchScreens::OutboxResult},
        {"first-design class list", &CResearchScreens::ClassList},
        {"first-design respondent browser", &CResearchScreens::Browser},
        {"first-design fill-in answers", &CResearchScreens::FillAnswers},
    };
    for (auto [name, slot] : slots)
        AddScreenSlot(name, [slot = slot] { return static_cast<bool>(slot()); });
}

vqSurveysRegistration::~vqSurveysRegistration() {
    NewResearchScreens::SurveyView() = nullptr;
    NewResearchScreens::TemplateView() = nullptr;
    NewResearchScreens::Editor() = nullptr;
    NewResearchScreens::Statistics() = nullptr;
    NewResearchScreens::QuestionEditor() = nullptr;
    CResearchScreens::Editor() = nullptr;
    CResearchScreens::Detail() = nullptr;
    CResearchScreens::Statistics() = nullptr;
    CResearchScreens::Preview() = nullptr;
    CResearchScreens::UserAnswers() = nullptr;
    CResearchScreens::Respondents() = nullptr;
    CResearchScreens::OutboxResult() = nullptr;
    CResearchScreens::ClassList() = nullptr;
    CResearchScreens::Browser() = nullptr;
    CResearchScreens::FillAnswers() = nullptr;
}

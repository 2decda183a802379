/*
 * Shows a survey template read-only and lets the user start the editor from it. The first time the
 * screen is entered it takes sample rows out of the layout's list and requests the questions; the
 * reply is merged into the shared survey object, and the page is then built by cloning the
 * samples. That same object goes on to the editor through global parameters. The name panel,
 * description and questions draw their order numbers from one rising counter, so the order of the
 * calls in the build is the order on screen.
 */
#include "features/surveys/NewResearchTemplateShow.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchContentRows.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/NewResearchScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kQuestionsPath = "/questionnaire/base/getquestionlist";
// Indexed by question type minus one, so the entries must stay in the order of the type values,
// from single choice to fill-in.
constexpr const char* kKindKeys[] = {"@research_fill_type_single", "@research_fill_type_multi",
                                     "@research_fill_type_blank"};

}  // namespace

CCScene* NewResearchTemplateShow::scene() {
    return SceneHolding(create());
}

NewResearchTemplateShow::~NewResearchTemplateShow() {
    // A reply still under way would call a member of this destroyed screen, so its requests are
    // cancelled first.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    for (CLCBase* panel : {namePanel, kindTemplate, titleTemplate, optionTemplate, divider})
        if (panel)
            panel->release();
    if (viewer)
        viewer->release();
    if (survey)
        survey->release();
}

bool NewResearchTemplateShow::init() {
    survey = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
    // Retained before the remaining checks, because the destructor releases the survey even when
    // init fails after this point.
    if (survey)
        survey->retain();
    if (!survey || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    for (const char* name : {"left", "Button_51"}) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(NewResearchTemplateShow::OnCloseClicked), nullptr);
    }
    if (CLCBase* remove = CLCBase::AsControl(FindControl("Button_51")))
        remove->removeFromParent();
    return true;
}

void NewResearchTemplateShow::onEnter() {
    // The screen is entered again when one pushed above it is popped; the first-enter test keeps
    // the questions from being requested and appended a second time.
    if (IsFirstEnter() && LoadTemplates())
        RequestQuestions();
    CEasyScene::onEnter();
}

void NewResearchTemplateShow::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool NewResearchTemplateShow::OnCloseClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

// Each sample row leaves the list here and is kept as a member for later use. The request is sent
// only if this returns true, so the reply handler can use the list and the samples without
// checking them again.
bool NewResearchTemplateShow::LoadTemplates() {
    list = dynamic_cast<CLCListView*>(CLCBase::AsControl(FindControl("ListView_75")));
    if (!list || !list->listView)
        return false;
    namePanel = CLCBase::TakeOut(list->FindByName("Panel_10"));
    kindTemplate = CLCBase::TakeOut(list->FindByName("Panel_12"));
    titleTemplate = CLCBase::TakeOut(list->FindByName("Panel_13"));
    optionTemplate = CLCBase::TakeOut(list->FindByName("Panel_47"));
    divider = CLCBase::TakeOut(list->FindByName("xian"));
    if (!namePanel || !kindTemplate || !titleTemplate || !optionTemplate || !divider)
        return false;
    if (CLCBase* use = CLCBase::AsControl(FindControl("Button_66")))
        use->event.SetHandler(this, event_selector(NewResearchTemplateShow::OnUseTemplateClicked), nullptr);
    return true;
}

void NewResearchTemplateShow::RequestQuestions() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams params;
    params.add("questid", survey->questid.c_str());
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    client->PostForm(kQuestionsPath, this, httpresponse_selector(NewResearchTemplateShow::OnQuestionsReply),
                     nullptr, true, &params);
}

// Without a "data" object the list stays empty. Otherwise only the question part is read into the
// survey, whose name, description and id came with the object itself.
void NewResearchTemplateShow::OnQuestionsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    survey->FromJson(data, NewResearchInfo::kQuestionsOnly);
    BuildPage();
}

void NewResearchTemplateShow::AddRow(CLCBase* row) {
    if (!row)
        return;
    row->setVisible(true);
    row->setPosition(CCPointZero);
    // The counter is raised before use, so the first row gets 1 and each later row a higher
    // number.
    row->SetLayoutOrder(++nextOrder, 0, 0);
    row->Build();
    list->listView->AddNode(row);
}

void NewResearchTemplateShow::AddDescription() {
    auto* nameLabel = FindChildAs<CLCText>(namePanel, "Label_38");
    NewResearchContentRows rows;
    rows.list = list;
    rows.fontSize = nameLabel ? nameLabel->fontSize : 40;
    rows.left = nameLabel ? nameLabel->getPositionX() : 0;
    // Takes a number from the counter AddRow uses, so no row added there shares it. The font size
    // and left edge follow the name label, or fall back to 40 and 0 when the label is not found.
    rows.kind = ++nextOrder;
    rows.viewer = &viewer;
    rows.Add(survey->describe);
}

void NewResearchTemplateShow::AddQuestion(const NewResearchProblemInfo& question, int number) {
    CLCBase* kind = CLCBase::Clone(kindTemplate);
    // The range test guards the table lookup below; a type outside it leaves the label with the
    // text from the layout.
    if (question.type >= NewResearchProblemInfo::kSingleChoice &&
        question.type <= NewResearchProblemInfo::kFillIn)
        SetChildText(kind, "Label_48", GetRscString(kKindKeys[question.type - 1], ""));
    AddRow(kind);
    CLCBase* title = CLCBase::Clone(titleTemplate);
    // Question 3 with the text "Age" reads "3 . Age".
    SetChildText(title, "Label_52", std::to_string(number) + " . " + question.describe);
    AddRow(title);
    for (size_t k = 0; k < question.options.size(); ++k) {
        CLCBase* option = CLCBase::Clone(optionTemplate);
        // Options are lettered from A: k = 0 gives A and k = 25 gives Z, then k = 26 starts again
        // at A.
        SetChildText(option, "Label_50", std::string(1, static_cast<char>('A' + k % 26)));
        if (auto* box = FindChildAs<CLCCheckButton>(option, "CheckBox_48")) {
            box->manualCheck = true;
            box->SetChecked(false);
        }
        SetChildText(option, "Label_51", question.options[k]->text);
        AddRow(option);
    }
    AddRow(CLCBase::Clone(divider));
}

void NewResearchTemplateShow::BuildPage() {
    // The name panel itself goes into the list, not a clone, so this build is meant to run once
    // for a screen.
    SetChildText(namePanel, "Label_38", survey->name);
    AddRow(namePanel);
    AddDescription();
    int number = 0;
    for (const auto& question : survey->questions)
        AddQuestion(*question, ++number);
    list->Relayout(0);
    list->listView->ScrollToBeginning(false);
}

bool NewResearchTemplateShow::OnUseTemplateClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    int quote = 1;
    // The editor is created while both parameters are set and they are removed straight after.
    // "NewResearchQuote" holds the address of a local, so it must be gone before this function
    // returns.
    SetGlobalParam("NewResearchInfo", survey);
    SetGlobalParam("NewResearchQuote", &quote);
    CCScene* editor = NewResearchScreens::Editor() ? NewResearchScreens::Editor()() : nullptr;
    RemoveGlobalParam("NewResearchInfo");
    RemoveGlobalParam("NewResearchQuote");
    vqAppEntryFactories::PushOrTell(editor, GetRscString("@research_app_name", ""));
    return true;
}

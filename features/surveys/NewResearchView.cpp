/*
 * Shows one survey with its state and offers the step its viewer may take next. init reads the
 * global parameters and wires the header buttons, the first onEnter requests the questions, and
 * the reply leads to BuildPage, which sets the state text and the action. A click on the action
 * button then opens a scene according to the stored action. Deleting runs through a confirm box, a
 * request, its reply and a closing box, and raises the caller's reload flag on the way. The scenes
 * opened from here receive their arguments as global parameters that exist only while they are
 * being created.
 */
#include "features/surveys/NewResearchView.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "base/vqClock.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchAnswerExport.h"
#include "features/surveys/NewResearchCoverPage.h"
#include "features/surveys/NewResearchFill.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kQuestionsPath = "/questionnaire/base/getquestionlist";
constexpr const char* kDeletePath = "/questionnaire/base/deletequest?questid=%s";
constexpr const char* kExportImage = "ui/NewResearch/xz01.png";
constexpr ccColor3B kNotStartedColour{0, 168, 145};
// The same two ids serve the export box, whose confirm handler also compares with kDeleteOk.
enum DeleteButton { kDeleteOk = vqAnswers::kOk, kDeleteCancel = vqAnswers::kCancel };

CLCText* TextIn(CLCBase* panel, const char* name) {
    return FindChildAs<CLCText>(panel, name);
}

// A panel without that label is left as it is.
void SetTextIn(CLCBase* panel, const char* name, const std::string& text) {
    if (CLCText* label = TextIn(panel, name))
        label->SetText(text.c_str());
}

}  // namespace

CCScene* NewResearchView::scene() {
    return SceneHolding(create());
}

// Requests still under way name this view as their target, so they are cancelled before it goes; a
// late reply would otherwise call into a destroyed object. The null tests are needed because init
// can fail before either pointer is set.
NewResearchView::~NewResearchView() {
    if (answerExport)
        answerExport->release();
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    if (survey)
        survey->release();
}

bool NewResearchView::init() {
    // Retained before the checks below, so that a failed init leaves one reference for the
    // destructor to give back.
    survey = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
    if (survey)
        survey->retain();
    // Just the pointer is kept, and OnDeleteReply writes through it, so the flag must outlive this
    // view.
    forceUpdate = static_cast<unsigned char*>(GetGlobalParam("ForceUpdate"));
    if (!survey || !forceUpdate || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // The value is copied, so the caller's integer need not stay alive. Without the parameter the
    // view stays kAnswering.
    if (auto* type = static_cast<int*>(GetGlobalParam("NewResearchViewType")))
        viewType = *type;
    if (CLCBase* left = CLCBase::AsControl(FindControl("left")))
        left->event.SetHandler(this, event_selector(NewResearchView::OnLeftClicked), nullptr);
    CLCBase* remove = CLCBase::AsControl(FindControl("Button_51"));
    if (!remove)
        return false;
    // Viewers other than the publisher leave here: exportButton and answerExport stay null for
    // them, which OnExportClicked and OnExportConfirm allow for.
    if (viewType != kPublisher) {
        remove->setVisible(false);
        return true;
    }
    remove->event.SetHandler(this, event_selector(NewResearchView::OnDeleteClicked), nullptr);
    exportButton = CLCBase::Clone(remove);
    CLCBase* top = CLCBase::AsControl(FindControl("ding"));
    if (!exportButton || !top)
        return false;
    if (auto* button = dynamic_cast<CLCButton*>(exportButton)) {
        button->SetStateImage(0, kExportImage);
        button->SetStateImage(1, kExportImage);
    }
    // The copy sits left of the delete button by that button's width and 2 units: with the button
    // at x 600 and 80 wide it lands at 518.
    exportButton->setPositionX(remove->getPositionX() - remove->getContentSize().width - 2);
    exportButton->event.SetHandler(this, event_selector(NewResearchView::OnExportClicked), nullptr);
    // The reference from new belongs to the view, and the destructor releases it.
    answerExport = new NewResearchAnswerExport(survey);
    top->addChild(exportButton);
    return true;
}

void NewResearchView::onEnter() {
    // Coming back from a scene pushed on top enters again, but the questions are requested just
    // the first time, and not at all if the panels fail to load.
    if (IsFirstEnter() && LoadPanels())
        RequestQuestions();
    CEasyScene::onEnter();
}

void NewResearchView::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool NewResearchView::OnLeftClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool NewResearchView::LoadPanels() {
    // list stays null when the layout has no such control of that type, and BuildPage then does
    // nothing.
    list = dynamic_cast<CLCListView*>(CLCBase::AsControl(FindControl("ListView_50")));
    return cover.Load(list);
}

void NewResearchView::RequestQuestions() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams params;
    params.add("questid", survey->questid.c_str());
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    client->PostForm(kQuestionsPath, this, httpresponse_selector(NewResearchView::OnQuestionsReply), nullptr,
                     true, &params);
}

void NewResearchView::OnQuestionsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // A reply without data still leads to a page, built from what the survey already held.
    if (vqJson* data = reply->getObject("data", false))
        survey->FromJson(data, NewResearchInfo::kQuestionsOnly);
    BuildPage();
}

void NewResearchView::BuildPage() {
    if (!list)
        return;
    cover.Build(*survey, survey->prizeTotal - survey->prizeCount);
    CLCBase* count = CLCBase::AsControl(FindControl("tiliang"));
    SetTextIn(count, "shuzi", std::to_string(survey->questionCount));
    // One reading serves both calls, so the state text and the action cannot disagree when a limit
    // passes between them.
    const int64_t now = vq_now();
    ShowState(now);
    SetAction(now);
}

// With a start of 100 and an end of 200, 99 is not started, 100 and 200 are running and 201 is
// finished.
void NewResearchView::ShowState(int64_t now) {
    CLCText* state = TextIn(CLCBase::AsControl(FindControl("tiliang")), "zhuangtai");
    if (!state)
        return;
    // Both ends count as running.
    if (now < survey->startTime) {
        state->SetText(GetRscString("@labeltxt_research_notstarted", ""));
        if (viewType == kAnswering)
            state->SetTextColor(kNotStartedColour);
    } else if (now > survey->endTime) {
        state->SetText(GetRscString("@labeltxt_research_finished", ""));
    } else {
        state->SetText(GetRscString("@labeltxt_research_doing", ""));
    }
}

CLCButton* NewResearchView::GetActionButton() const {
    return FindChildAs<CLCButton>(
        CLCBase::AsControl(const_cast<NewResearchView*>(this)->FindControl("Panel_42")), "ok");
}

// Chooses what a user who has submitted may open. Type 1 leads to the statistics; type 0 leads the
// creator there and others, also when no login is known, to their own answers. Another value
// leaves action at kNone and the button's text unchanged, so a click does nothing.
void NewResearchView::ApplyVisibilityRule(CLCButton* button) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const bool own = user && user->m_nUserID == survey->creator;
    if (survey->visibleType == 1 || (survey->visibleType == 0 && own)) {
        action = kStatistics;
        button->SetText(GetRscString("@btntxt_research_viewstat", ""));
    } else if (survey->visibleType == 0) {
        action = kOwnAnswers;
        button->SetText(GetRscString("@btntxt_research_viewfill", ""));
    }
}

// The order of the tests matters: the publisher comes first and gets the statistics whatever the
// time. For others, with a window of 100 to 200 and no submission, 99 and 250 leave action at
// kNone, so OnActionClicked ignores the click, while 150 gives kAnswer. With a submission, 150 and
// 250 both go to ApplyVisibilityRule.
void NewResearchView::SetAction(int64_t now) {
    CLCButton* button = GetActionButton();
    if (!button)
        return;
    if (viewType == kPublisher) {
        action = kStatistics;
        button->SetText(GetRscString("@btntxt_research_viewstat", ""));
        if (now < survey->startTime)
            button->SetSelected(true);
    } else if (now < survey->startTime) {
        button->SetSelected(true);
        button->SetText(GetRscString("@btntxt_research_startfill", ""));
    } else if (now > survey->endTime && !survey->userSubmitted) {
        button->SetSelected(true);
        button->SetText(GetRscString("@btntxt_research_over", ""));
    } else if (survey->userSubmitted) {
        ApplyVisibilityRule(button);
    } else {
        action = kAnswer;
        button->SetText(GetRscString("@btntxt_research_startfill", ""));
    }
    button->event.SetHandler(this, event_selector(NewResearchView::OnActionClicked), nullptr);
}

bool NewResearchView::OnActionClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || action == kNone)
        return true;
    CCScene* next = nullptr;
    SetGlobalParam("NewResearchInfo", survey);
    if (viewType == kPublisher || action == kStatistics) {
        // The parameter is the address of a member, so it is removed once the scene is made and
        // cannot outlast this view.
        SetGlobalParam("NewResearchViewType", &viewType);
        if (NewResearchScreens::Statistics())
            next = NewResearchScreens::Statistics()();
        RemoveGlobalParam("NewResearchViewType");
    } else {
        // mode lives in this block: the fill scene has to read it during scene(), and the
        // parameter is removed before the block ends.
        int mode = action == kOwnAnswers ? NewResearchFill::kReview : NewResearchFill::kAnswering;
        SetGlobalParam("NewResearchStatus", &mode);
        next = NewResearchFill::scene();
        RemoveGlobalParam("NewResearchStatus");
    }
    RemoveGlobalParam("NewResearchInfo");
    // next is still null here when there is no statistics factory or the scene could not be made.
    vqAppEntryFactories::PushOrTell(next, GetRscString("@research_app_name", ""));
    return true;
}

bool NewResearchView::OnDeleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    GetDialogServices().ShowMessageBoxFor(GetRscString("@rsh_delete_confirm", ""),
                                          {{"@btntxt_ok", kDeleteOk}, {"@btntxt_cancel", kDeleteCancel}},
                                          this, msgbox_selector(NewResearchView::OnDeleteConfirm));
    return true;
}

void NewResearchView::OnDeleteConfirm(int, int buttonId, void*, void*) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (buttonId != kDeleteOk || !client)
        return;
    char url[512];
    // The id is encoded because it goes into the query string, where a character such as & would
    // end the value.
    std::snprintf(url, sizeof(url), kDeletePath, vq_url_encode(survey->questid, false).c_str());
    // The waiting box keeps the user on this view until the delete has its answer.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    // When the request cannot be started the box is closed here; otherwise OnDeleteReply closes it
    // before looking at the result.
    if (!client->Request(url, this, httpresponse_selector(NewResearchView::OnDeleteReply), nullptr))
        GetDialogServices().HideWaitingBox();
}

void NewResearchView::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // The list reloads even when the box is never answered.
    *forceUpdate = 1;
    GetDialogServices().ShowMessageBoxFor(GetRscString("@rsh_delete_successed", ""),
                                          {{"@btntxt_ok", kDeleteOk}}, this,
                                          msgbox_selector(NewResearchView::OnDeleteDone));
}

// Pops only while this view's own scene is the running one; with another scene on top, popScene
// would remove that one instead.
void NewResearchView::OnDeleteDone(int, int, void*, void*) {
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene() == getParent())
        director->popScene();
}

bool NewResearchView::OnExportClicked(int id, void*, void*, void*) {
    // While an export runs the click is swallowed without a box.
    if (id != vqEvents::kClicked || !answerExport || answerExport->IsRunning())
        return true;
    GetDialogServices().ShowMessageBoxFor(GetMsgString("@rsh_export_confirm", ""),
                                          {{"@btntxt_ok", kDeleteOk}, {"@btntxt_cancel", kDeleteCancel}}, this,
                                          msgbox_selector(NewResearchView::OnExportConfirm));
    return true;
}

void NewResearchView::OnExportConfirm(int, int buttonId, void*, void*) {
    if (buttonId == kDeleteOk && answerExport)
        answerExport->ChooseExportFolder();
}

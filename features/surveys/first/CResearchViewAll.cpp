/*
 * Pages through the respondents of a survey and shows one person's answers at a time. The first
 * onEnter picks the starting index, and Load either shows answers kept in that entry or posts a
 * request, with the index waiting in pending until OnAnswersReply. Both ways end in Show, which
 * updates the record, the labels and the list. While pending is set, the prev and next buttons do
 * nothing. The zone and selected user live in the record, which other survey screens share.
 */
#include "features/surveys/first/CResearchViewAll.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchViewCell.h"
#include "features/surveys/first/CRshStatistics.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"

#include <algorithm>
#include <cstdio>
#include <new>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kTeal = {3, 157, 149};

}  // namespace

CResearchViewAll* CResearchViewAll::create() {
    auto* screen = new (std::nothrow) CResearchViewAll();
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CResearchViewAll::scene() {
    return SceneHolding(create());
}

CResearchViewAll::~CResearchViewAll() {
    // The answers request names this screen as its target, so it must not outlive the screen.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(record);
}

bool CResearchViewAll::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    record = static_cast<CResearchBaseInfo*>(GetGlobalParam("ResearchInfo"));
    if (!record || !GetWidget(nullptr, "main") || !GetWidget("top", "back") || !GetWidget("bottom", "prev") ||
        !GetWidget("bottom", "next"))
        return false;
    record->retain();
    SetTouchHandler("top", "back", toucheventselector(CResearchViewAll::OnBackButton));
    SetTouchHandler("bottom", "prev", toucheventselector(CResearchViewAll::OnPrevButton));
    SetTouchHandler("bottom", "next", toucheventselector(CResearchViewAll::OnNextButton));
    return true;
}

void CResearchViewAll::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // A return to this screen keeps the respondent already shown. Load indexes the submitters
    // directly, so an empty list must stop here.
    if (!first || record->submitters.empty())
        return;
    const auto& entries = record->submitters;
    // A selected user of 0 matches nobody. With no match the first respondent is loaded, at index
    // 0.
    auto found = std::find_if(entries.begin(), entries.end(), [&](const CResearchUserSubmitInfo* entry) {
        return entry->userId == record->selectedUser && record->selectedUser != 0;
    });
    Load(found == entries.end() ? 0 : static_cast<int>(found - entries.begin()));
}

// The index must lie inside the submitters list; onEnter and Step check that before they call.
void CResearchViewAll::Load(int index) {
    CResearchUserSubmitInfo* entry = record->submitters[static_cast<size_t>(index)];
    const bool own = entry->userId == CResearchBaseInfo::LoginUserId();
    // The viewer's own marks are already in the record's detail, so no request is needed for them.
    // The entry gets a clone because it owns its answers, and OnAnswersReply deletes them when it
    // replaces them.
    if (!entry->answers && own && record->detail)
        entry->answers = record->detail->clone();
    if (entry->answers) {
        Show(index);
        return;
    }
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    // The detail is required as well, since OnAnswersReply builds the answers on a clone of it.
    if (!client || !record->detail)
        return;
    vqHttpParams form;
    form.add("survey_id", record->surveyId.c_str());
    form.addInt("zone_id", entry->zone);
    form.addInt("user_id", entry->userId);
    // The reply does not say which index it belongs to, so the index is noted before the post.
    pending = index;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    if (!client->PostForm(kAnswersPath, this, httpresponse_selector(CResearchViewAll::OnAnswersReply),
                          nullptr, true, &form)) {
        GetDialogServices().HideWaitingBox();
        pending = -1;
    }
}

void CResearchViewAll::OnAnswersReply(int status, vqHttpResponse* response, void*) {
    const int index = pending;
    // Cleared before any return below, since a value left here would keep Step blocked.
    pending = -1;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    if (index < 0 || index >= static_cast<int>(record->submitters.size()))
        return;
    if (!reply) {
        // The respondent on screen stays the current one.
        if (shown >= 0)
            MakeCurrent(record->submitters[static_cast<size_t>(shown)]);
        return;
    }
    CResearchUserSubmitInfo* entry = record->submitters[static_cast<size_t>(index)];
    delete entry->answers;
    entry->answers = record->detail->clone();
    // The cloned detail carries the viewer's own marks. They have to go before the merge, or they
    // would mix with the respondent's.
    CResearchBaseInfo::ClearAnswers(entry->answers);
    CResearchBaseInfo::MergeAnswers(entry->answers, reply);
    Show(index);
}

void CResearchViewAll::MakeCurrent(const CResearchUserSubmitInfo* entry) {
    record->zone = entry->zone;
    record->selectedUser = entry->userId;
}

void CResearchViewAll::Show(int index) {
    // Set before BuildList, which reads the respondent through this index.
    shown = index;
    const CResearchUserSubmitInfo* entry = record->submitters[static_cast<size_t>(index)];
    MakeCurrent(entry);
    if (auto* number = dynamic_cast<ui::Label*>(GetWidget("top", "number"))) {
        char text[32];
        // The index counts from 0 and the label from 1, so index 2 of 10 respondents reads "3/10".
        std::snprintf(text, sizeof text, "%d/%d", index + 1, static_cast<int>(record->submitters.size()));
        number->setText(text);
    }
    if (auto* title = dynamic_cast<ui::Label*>(GetWidget("top", "title"))) {
        title->setText(("#(U" + std::to_string(entry->userId) + ")").c_str());
        if (CDynaTextMng* texts = CDynaTextMng::Registered())
            texts->BindGuiLabel(title);
    }
    BuildList();
}

bool CResearchViewAll::BuildList() {
    // Removing the list ends its cells too. The pointers in cells are stale from here until
    // ShowQuestions clears the vector as its first step.
    if (list)
        list->removeFromParentAndCleanup(true);
    const CResearchUserSubmitInfo* entry = record->submitters[static_cast<size_t>(shown)];
    // Anonymous questions lose their marks for other people's answers, while viewers still see
    // their own.
    const bool someoneElse = entry->userId != CResearchBaseInfo::LoginUserId();
    list = CResearchViewCell::ShowQuestions(
        this, entry->answers,
        [&](vqJson* question) { return someoneElse && CRshStatistics::IsAnonymous(question); }, &cells);
    return list != nullptr;
}

void CResearchViewAll::Step(int by, const char* boundaryMessage) {
    const int next = shown + by;
    // Nothing happens before the first respondent is shown or while a reply is awaited, so two
    // quick taps cannot start two requests.
    if (shown < 0 || pending >= 0)
        return;
    // With three respondents, next at index 2 gives 3 and shows the message; prev at index 0 gives
    // -1 and does the same.
    if (next < 0 || next >= static_cast<int>(record->submitters.size())) {
        ShowTouchClearMsgBox(GetMsgString(boundaryMessage), CTouchClearMsg::kOk, nullptr, nullptr, kWhite,
                             kTeal);
        return;
    }
    MakeCurrent(record->submitters[static_cast<size_t>(next)]);
    Load(next);
}

void CResearchViewAll::OnBackButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        CCDirector::sharedDirector()->popScene();
}

void CResearchViewAll::OnPrevButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        Step(-1, "@msg_research_view_noprev");
}

void CResearchViewAll::OnNextButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        Step(+1, "@msg_research_view_nonext");
}

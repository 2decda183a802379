/*
 * Lists the written answers to one survey question and exports them as a text file. Both jobs
 * alternate between two requests: a page of user ids, then the answers of those users. For the
 * screen, LoadMore picks the next request from the queue and the `exhausted` flag, started by the
 * first entry, by the list's "ShowNext" event and by replies with user ids. The export runs the
 * same two requests in its own loop with its own page counter and set of users. The `busy` flag is
 * shared, so screen loading and export do not overlap.
 */
#include "features/surveys/first/CRshViewFill.h"

#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CRshCond.h"
#include "features/surveys/first/CRshStatistics.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <cstdint>
#include <new>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kGrey = {128, 128, 128};
constexpr ccColor3B kBand = {211, 211, 211};
constexpr ccColor3B kMenuFill = {60, 60, 60};

// The texts of every blank of one answer, joined without a separator.
std::string AnswerText(vqJson* entry) {
    // Blanks "ab" and "cd" give "abcd". An entry without any text gives an empty string, which the
    // callers take as "nothing to show".
    std::string text;
    for (vqJson* blank : CRshStatistics::Objects(entry, "user_answer"))
        text += blank->getString("option_text", "");
    return text;
}

std::string NameOf(int user) {
    return GetNameServices().GetDisplayName(user, false, true, nullptr);
}

}  // namespace

CRshViewFill* CRshViewFill::create() {
    auto* screen = new (std::nothrow) CRshViewFill();
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CRshViewFill::scene() {
    return SceneHolding(create());
}

bool CRshViewFill::init() {
    // The parameters come first because the later steps and requests read `condition` and
    // `record`.
    if (!TakeParams())
        return false;
    buttonOrder = {kMore};
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@rsh_view_fill_title", ""));
    if (!InitList(false))
        return false;
    // After the first load this event is what asks for more rows, until EndLoading switches it
    // off.
    list->SetHandler(this, event_selector(CRshViewFill::OnListEvent), nullptr);
    list->EnableShowNext(true);
    return true;
}

void CRshViewFill::OnFirstEnter() {
    exhausted = false;
    LoadMore();
}

// Reads the tag of the condition, not of a question object, so the answer is the same for all rows
// and for the export.
bool CRshViewFill::Anonymous() const {
    return (condition->tag & CRshStatistics::kAnonymousTag) != 0;
}

bool CRshViewFill::OnListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    LoadMore();
    return true;
}

void CRshViewFill::LoadMore() {
    // Every reply handler clears `busy` before it goes on; a call made while a request is running
    // is simply dropped.
    if (busy)
        return;
    // Answers are requested once a full batch is waiting, or for a smaller rest when no more pages
    // will come. If kBatch were 10 and each page brought 4 new users, three pages would be fetched
    // before the first answers. With the pages used up and the queue empty, loading ends.
    if (queue.size() >= static_cast<size_t>(kBatch) || (exhausted && !queue.empty()))
        RequestAnswers();
    else if (!exhausted)
        RequestUsers();
    else
        EndLoading();
}

void CRshViewFill::EndLoading() {
    list->EnableShowNext(false);
    FinishList(false);
}

void CRshViewFill::AddPageFields(vqHttpParams* form, int page, bool alwaysCond) const {
    // Works on a copy because the class is cleared for these requests, while the screen's own
    // condition has to keep it.
    CRshCond* fields = CRshCond::create();
    fields->CopyFrom(condition);
    fields->classId = 0;
    form->add("survey_id", record->surveyId.c_str());
    fields->AddRequestFields(form, "select_cond", alwaysCond);
    form->addInt("question_id", condition->questionId);
    form->addInt("page", page);
    form->addInt("page_size", kUsersPerPage);
}

void CRshViewFill::RequestUsers() {
    CVQHttpClient* client = Client();
    if (!client)
        return;
    vqHttpParams form;
    // Pages count from 1. The counter moves on only after a good reply, so a page that failed is
    // asked for again next time.
    AddPageFields(&form, pagesFetched + 1, false);
    busy = true;
    ShowWaiting();
    if (!client->PostForm(kUsersPath, this, httpresponse_selector(CRshViewFill::OnUsersReply), nullptr, true,
                          &form)) {
        // No reply will come to clear the flag after a refused post, and a flag left set would
        // block loading and export for good.
        busy = false;
        GetDialogServices().HideWaitingBox();
    }
}

// Returns the page's usable ids in order and, when a set is given, only those not yet in it,
// adding them as it goes. Ids outside 1 to INT32_MAX are dropped. The page [5, 0, 5, 9] with 9
// already known gives [5].
std::vector<int> CRshViewFill::PageUsers(vqJson* reply, std::set<int>* known) {
    std::vector<int> users;
    std::vector<vqJsonNode*>* ids = reply ? reply->getArray("submit_user") : nullptr;
    for (size_t i = 0; ids && i < ids->size(); ++i) {
        vqJsonNode* id = (*ids)[i];
        const int64_t value = id ? id->getNumberAsInt64() : 0;
        const int user = value > 0 && value <= INT32_MAX ? static_cast<int>(value) : 0;
        if (user != 0 && (!known || known->insert(user).second))
            users.push_back(user);
    }
    return users;
}

void CRshViewFill::OnUsersReply(int status, vqHttpResponse* response, void*) {
    // Has to be cleared before LoadMore is called below, which would otherwise return at once.
    busy = false;
    if (IsNoData(status, response)) {
        GetDialogServices().HideWaitingBox();
        if (pagesFetched == 0)
            ShowMessage("@msg_research_view_nodata");
        // "No data" marks the end of the pages. LoadMore then still sends the users left in the
        // queue, or ends the loading.
        exhausted = true;
        LoadMore();
        return;
    }
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    // After a failed request the page counter and `exhausted` stay as they are, so the next
    // "ShowNext" repeats the page.
    if (!reply)
        return;
    ++pagesFetched;
    // A page of users already listed would bring them again for ever.
    const std::vector<int> users = PageUsers(reply, &listed);
    queue.insert(queue.end(), users.begin(), users.end());
    if (users.empty())
        exhausted = true;
    LoadMore();
}

// Serves both the screen and the export; the callback decides where the reply goes. False means
// that no request is under way and the caller has to deal with its users itself.
bool CRshViewFill::PostAnswers(const std::vector<int>& users, SEL_HttpResponse callback) {
    CVQHttpClient* client = Client();
    if (!client)
        return false;
    // The ids are sent as text in the form of a JSON array, such as "[3,8,15]".
    std::string ids = "[";
    for (size_t i = 0; i < users.size(); ++i)
        ids += (i ? "," : "") + std::to_string(users[i]);
    vqHttpParams form;
    form.add("survey_id", record->surveyId.c_str());
    if (condition->zoneId != 0)
        form.addInt("zone_id", condition->zoneId);
    form.add("users", (ids + "]").c_str());
    form.addInt("question_id", condition->questionId);
    busy = true;
    ShowWaiting();
    if (client->PostForm(kAnswersPath, this, callback, nullptr, true, &form))
        return true;
    busy = false;
    GetDialogServices().HideWaitingBox();
    return false;
}

void CRshViewFill::RequestAnswers() {
    // The batch is kept as a member until the reply, so that its users can be put back if the
    // request fails.
    batch.clear();
    while (!queue.empty() && batch.size() < static_cast<size_t>(kBatch)) {
        batch.push_back(queue.front());
        queue.pop_front();
    }
    // Put back at the front, the users keep their order. They must return to the queue because
    // `listed` already holds them and PageUsers would filter them out of any later page.
    if (!batch.empty() && !PostAnswers(batch, httpresponse_selector(CRshViewFill::OnAnswersReply)))
        queue.insert(queue.begin(), batch.begin(), batch.end());
}

void CRshViewFill::OnAnswersReply(int status, vqHttpResponse* response, void*) {
    busy = false;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    if (!reply) {
        // Asked for again at the next "ShowNext".
        queue.insert(queue.begin(), batch.begin(), batch.end());
        return;
    }
    // Read before rows are appended, since afterwards it could no longer tell whether these are
    // the first ones.
    const bool wasEmpty = list->GetCellCount() == 0;
    bool added = false;
    for (vqJson* entry : CRshStatistics::Objects(reply, "detail")) {
        const std::string answer = AnswerText(entry);
        if (answer.empty())
            continue;
        AddAnswer(entry->getInt("user_id", 0), answer);
        added = true;
    }
    if (added)
        FinishList(wasEmpty);
    // Checked here as well, so that the last batch closes the list without waiting for another
    // "ShowNext".
    if (exhausted && queue.empty())
        EndLoading();
}

void CRshViewFill::AddAnswer(int user, const std::string& answer) {
    CLCText* text = CLCText::create();
    text->InitText("", TextSize(), 0, kText, list->getViewSize().width);
    text->SetText(answer.c_str());
    text->multiLine = true;
    // For an anonymous survey the name is not even looked up, and the answer stands without a
    // caption.
    if (!Anonymous())
        text->SetCaption((NameOf(user) + ":").c_str(), true, TextSize(), kGrey);
    Append(text);
    AppendSpacer(kBand);
}

void CRshViewFill::OnMoreButton(CCObject* sender, int event) {
    // Reacts to the release of the button, and not while a request is running.
    if (event != ui::TOUCH_EVENT_ENDED || busy)
        return;
    CLabelSelect* menu = CLabelSelect::create();
    menu->AddLabel("@hw_show_saveas_txt", 0);
    menu->SetHandlerRetained(this, event_selector(CRshViewFill::OnExportPicked), nullptr);
    menu->Show(static_cast<CCNode*>(sender), kMenuFill, 255);
}

bool CRshViewFill::OnExportPicked(int id, void*, void*, void*) {
    // `busy` is tested again because loading may have started while the menu was open.
    if (id != CNodeSelect::kChosen || busy)
        return true;
    // Each export starts from nothing: text, page counter and set of users are its own, so rows
    // already on screen are exported too.
    exportText.clear();
    exportPages = 0;
    exported.clear();
    RequestExportUsers();
    return true;
}

void CRshViewFill::RequestExportUsers() {
    CVQHttpClient* client = Client();
    if (!client)
        return;
    vqHttpParams form;
    AddPageFields(&form, exportPages + 1, true);
    busy = true;
    ShowWaiting();
    if (!client->PostForm(kUsersPath, this, httpresponse_selector(CRshViewFill::OnExportUsersReply), nullptr,
                          true, &form)) {
        busy = false;
        GetDialogServices().HideWaitingBox();
    }
}

void CRshViewFill::OnExportUsersReply(int status, vqHttpResponse* response, void*) {
    busy = false;
    if (IsNoData(status, response)) {
        GetDialogServices().HideWaitingBox();
        if (exportPages == 0)
            ShowMessage("@msg_research_view_nodata");
        SaveExportText();
        return;
    }
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    // A failed page ends the export without a file.
    if (!reply)
        return;
    ++exportPages;
    // Only users not exported yet: a server that sends the same page again ends the export.
    const std::vector<int> users = PageUsers(reply, &exported);
    if (users.empty() || !PostAnswers(users, httpresponse_selector(CRshViewFill::OnExportAnswersReply)))
        SaveExportText();
}

void CRshViewFill::OnExportAnswersReply(int status, vqHttpResponse* response, void*) {
    busy = false;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    // Without the answers the file would silently lack them: the export ends without one.
    if (!reply || !reply->getArray("detail"))
        return;
    // Each entry becomes a name line and an answer line, with an empty line between entries: "A:",
    // "yes", "", "B:", "no". Anonymous surveys leave out the name line.
    for (vqJson* entry : CRshStatistics::Objects(reply, "detail")) {
        const std::string answer = AnswerText(entry);
        if (answer.empty())
            continue;
        if (!exportText.empty())
            exportText += "\r\n";
        if (!Anonymous())
            exportText += NameOf(entry->getInt("user_id", 0)) + ":\r\n";
        exportText += answer + "\r\n";
    }
    // Closes the loop: the next page of users is requested, until one brings no data or nobody new
    // and the text is saved.
    RequestExportUsers();
}

void CRshViewFill::SaveExportText() {
    // Question 17 is saved as "rsh_fill17.txt".
    SaveDocument(("rsh_fill" + std::to_string(condition->questionId) + ".txt").c_str(), exportText);
}

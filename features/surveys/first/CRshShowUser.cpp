/*
 * Shows the answers of one survey respondent at a time and steps through the respondents that
 * match a condition. The condition object holds the position, the respondents loaded so far and
 * the server's page marker, and LoadCurrent decides from it whether a further page is needed
 * before the answers can be requested. A page reply leads on to RequestAnswers, and an answers
 * reply to ShowAnswers, which rebuilds the list. The buttons move the index before anything is
 * loaded, so each failure path goes through UndoStep to return to the respondent on screen.
 */
#include "features/surveys/first/CRshShowUser.h"

#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CRshCond.h"
#include "features/surveys/first/CRshStatistics.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <new>
#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kDateParts = 54;
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kRed = {255, 0, 0};

// A zero time stays zero instead of being shifted into a time that looks real.
int64_t FromServerTime(int64_t time) {
    return time == 0 ? 0 : vq_sub_local_offset(time);
}

}  // namespace

// What the profile questions and the score questions say about the respondent.
struct CRshShowUser::Profile {
    std::vector<std::pair<std::string, std::string>> items;  // kind name, chosen option
    // Each scored answer adds twice its option number, and TitleText divides the sum by the count
    // in "scored".
    int points = 0;
    int scored = 0;
};

CSubmitUserInfo* CSubmitUserInfo::create() {
    auto* info = new (std::nothrow) CSubmitUserInfo();
    if (info)
        info->autorelease();
    return info;
}

CRshShowUser* CRshShowUser::create() {
    auto* screen = new (std::nothrow) CRshShowUser();
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CRshShowUser::scene() {
    return SceneHolding(create());
}

CRshShowUser::~CRshShowUser() {
    CC_SAFE_RELEASE(shown);
}

bool CRshShowUser::init() {
    // The parameters come first, as the loading code uses the record and the condition without
    // checking them. On failure create deletes the screen and returns null.
    if (!TakeParams())
        return false;
    buttonOrder = {kNext, kPrev};
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@labeltxt_research_title", ""));
    return InitList(true);
}

void CRshShowUser::OnFirstEnter() {
    LoadCurrent();
}

int CRshShowUser::Count() const {
    return condition->users ? static_cast<int>(condition->users->count()) : 0;
}

// Null means that the position is not loaded or not valid; LoadCurrent and OnPageReply take it as
// the sign to fetch a page or to end the list.
CSubmitUserInfo* CRshShowUser::UserAt(int position) const {
    if (position < 0 || position >= Count())
        return nullptr;
    return dynamic_cast<CSubmitUserInfo*>(condition->users->objectAtIndex(static_cast<unsigned>(position)));
}

void CRshShowUser::LoadCurrent() {
    // While a certain respondent is being sought the index does not point at him yet, so a page is
    // requested even if the current position is loaded.
    if (condition->seekUser == 0 && UserAt(condition->index))
        RequestAnswers();
    else
        RequestPage();
}

void CRshShowUser::RequestPage() {
    CVQHttpClient* client = Client();
    if (!client || !condition->users)
        return;
    vqHttpParams form;
    form.add("survey_id", record->surveyId.c_str());
    condition->AddRequestFields(&form, "select_cond");
    form.addInt("page_size", kPageSize);
    // The marker of the last accepted page tells the server where to go on; OnPageReply moves it
    // forward.
    form.addInt("sn_no", condition->snNo);
    form.addInt("submit_tag", 1);
    ShowWaiting();
    if (!client->PostForm(kListPath, this, httpresponse_selector(CRshShowUser::OnPageReply), nullptr, true,
                          &form))
        GetDialogServices().HideWaitingBox();
}

void CRshShowUser::OnPageReply(int status, vqHttpResponse* response, void*) {
    // No data after a step or during a search just means the end of the list. On a first load,
    // with index 0 and nobody sought, it goes on to the general reply check instead.
    if (IsNoData(status, response) && (condition->index != 0 || condition->seekUser != 0)) {
        EndOfList();
        return;
    }
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (!reply) {
        UndoStep();
        return;
    }
    const std::vector<vqJson*> entries = CRshStatistics::Objects(reply, "users");
    const int next = reply->getInt("sn_no_max", 0);
    // A page that does not move on would bring the same respondents for ever.
    if (entries.empty() || next <= condition->snNo) {
        EndOfList();
        return;
    }
    // The marker moves only after the page has been accepted, so a failed request can be repeated
    // from the same place. A marker of 40 accepts a reply with 60 and ends the list on a reply
    // with 40.
    condition->snNo = next;
    for (vqJson* entry : entries) {
        CSubmitUserInfo* user = CSubmitUserInfo::create();
        user->userId = entry->getInt("user_id", 0);
        user->zoneId = entry->getInt("zone_id", 0);
        user->submitTime = FromServerTime(entry->getInt64("submit_time", 0));
        condition->users->addObject(user);
        if (condition->seekUser != 0 && user->userId == condition->seekUser) {
            // The entry was just added, so it is the last one. The loop still takes in the rest of
            // the page, since the marker has already moved past it.
            condition->index = Count() - 1;
            condition->seekUser = 0;
        }
    }
    // The search goes on page by page up to a limit. When that is reached the sought respondent is
    // given up, and the one at the current index is shown if he is loaded.
    if (condition->seekUser != 0 && ++seekPages < kMaxSeekPages) {
        RequestPage();
        return;
    }
    condition->seekUser = 0;
    if (UserAt(condition->index))
        RequestAnswers();
    else
        EndOfList();
}

void CRshShowUser::EndOfList() {
    GetDialogServices().HideWaitingBox();
    condition->seekUser = 0;
    // An empty list gives -1 here, which UndoStep raises to 0 again.
    if (condition->index >= Count())
        condition->index = Count() - 1;
    UndoStep();
    ShowMessage("@msg_research_view_nonext");
}

void CRshShowUser::UndoStep() {
    // Goes back to the respondent whose answers are on screen. Before any were shown there is no
    // such position, and the index is only kept from being negative.
    if (shown)
        condition->index = shownIndex;
    if (condition->index < 0)
        condition->index = 0;
}

void CRshShowUser::RequestAnswers() {
    CVQHttpClient* client = Client();
    CSubmitUserInfo* user = UserAt(condition->index);
    if (!client || !user)
        return;
    vqHttpParams form;
    form.add("survey_id", record->surveyId.c_str());
    form.addInt("user_id", user->userId);
    form.addInt("zone_id", user->zoneId);
    ShowWaiting();
    // The respondent travels with the request, so the reply can be matched to the one it was made
    // for.
    if (!client->PostForm(kAnswersPath, this, httpresponse_selector(CRshShowUser::OnAnswersReply), user, true,
                          &form))
        GetDialogServices().HideWaitingBox();
}

void CRshShowUser::OnAnswersReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    CSubmitUserInfo* user = UserAt(condition->index);
    // Answers are shown only if they belong to the respondent at the current index; otherwise the
    // screen stays as it is and the index returns to the one shown.
    if (!reply || user != userData) {
        UndoStep();
        return;
    }
    // The screen keeps its own copy, because AnswerTo reads the answers from this member and not
    // from the reply.
    answers.reset(reply->clone());
    // Retained before the old one is released, since both can be the same object.
    user->retain();
    CC_SAFE_RELEASE(shown);
    shown = user;
    shownIndex = condition->index;
    ShowAnswers();
}

void CRshShowUser::OnPrevButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    if (condition->index <= 0) {
        ShowMessage("@msg_research_view_noprev");
        return;
    }
    --condition->index;
    LoadCurrent();
}

void CRshShowUser::OnNextButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    // The index may now be one past the last loaded respondent. With 20 loaded and index 19 shown
    // it becomes 20, LoadCurrent finds nobody there and requests a page, whose first entry then
    // takes position 20.
    ++condition->index;
    LoadCurrent();
}

vqJson* CRshShowUser::AnswerTo(vqJson* question) const {
    const int id = question->getInt("question_id", 0);
    for (vqJson* answer : CRshStatistics::Objects(answers.get(), "detail"))
        if (answer->getInt("question_id", 0) == id)
            return answer;
    return nullptr;
}

// Anonymous questions say nothing about the respondent: no profile item and no part of his score.
CRshShowUser::Profile CRshShowUser::ReadProfile() const {
    Profile profile;
    for (vqJson* question : CRshStatistics::Objects(condition->detail, "detail")) {
        vqJson* answer = AnswerTo(question);
        const std::vector<vqJson*> picked = CRshStatistics::Objects(answer, "options_body");
        // Only the first picked option counts here. No answer gives 0, which the next check skips
        // together with anonymous questions.
        const int choice = picked.empty() ? 0 : picked.front()->getInt("option_id", 0);
        if (choice < 1 || CRshStatistics::IsAnonymous(question))
            continue;
        const int kind = question->getInt("content_type", 0);
        if (kind == CRshStatistics::kScore) {
            // Picking options 4 and 5 in two score questions gives 8 + 10 = 18 points from 2
            // questions, shown in the title as 9.00.
            profile.points += choice * 2;
            ++profile.scored;
        }
        const char* key = CRshStatistics::ProfileKey(kind);
        if (!key)
            continue;
        for (vqJson* option : CRshStatistics::Objects(question, "options_body"))
            if (option->getInt("option_id", 0) == choice)
                profile.items.emplace_back(std::string(GetRscString(key, "")) + ":",
                                           option->getString("option_text", ""));
    }
    return profile;
}

std::string CRshShowUser::TitleText(const Profile& profile) const {
    std::string text = "#(U" + std::to_string(shown->userId) + ")";
    const int submitter = answers->getInt("submit_user", 0);
    // The submitter is added only when it is someone else: user 7 with submitter 9 gives
    // "#(U7)(#(U9))".
    if (submitter != 0 && submitter != shown->userId)
        text += "(#(U" + std::to_string(submitter) + "))";
    // The average needs at least two scored questions; with one, the title carries no score.
    if (profile.scored > 1)
        text += std::string(",") + GetRscString("@rsh_problem_sumscore", "") + ":" +
                CRshStatistics::Format("%.2f", static_cast<double>(profile.points) / profile.scored);
    return text;
}

// Needs both the answers and the shown respondent, which OnAnswersReply sets just before the call.
void CRshShowUser::ShowAnswers() {
    ClearList();
    const Profile profile = ReadProfile();
    const float width = list->getViewSize().width;
    CLCTitle* title = CLCTitle::create();
    title->SetTitle("", width);
    title->SetNameCodedText(TitleText(profile).c_str());
    Append(title);
    char time[64] = {};
    vq_format_date(time, shown->submitTime, kDateParts);
    CLCText* submitted = CLCText::create();
    submitted->InitText("", TextSize(), 0, kText, width);
    submitted->SetText(time);
    Append(submitted);
    if (!profile.items.empty()) {
        CLCClickList* items = CLCClickList::create();
        items->Init(TextSize(), width);
        for (const auto& [kind, chosen] : profile.items)
            items->AddItem(kind.c_str(), chosen.c_str(), 0, nullptr);
        Append(items);
    }
    for (vqJson* question : CRshStatistics::Objects(condition->detail, "detail")) {
        const int type = question->getInt("question_type", 0);
        const bool known = type >= CRshStatistics::kSingle && type <= CRshStatistics::kFillIn;
        // Questions with a profile key belong to the item list above and get no block of their
        // own, so one that is unanswered or anonymous does not appear at all.
        if (known && !CRshStatistics::ProfileKey(question->getInt("content_type", 0)))
            AddQuestionBlock(question, AnswerTo(question));
    }
    FinishList(true);
}

// The question's text and options come from the condition's survey document; the answer adds only
// what was picked or written, and may be null.
void CRshShowUser::AddQuestionBlock(vqJson* question, vqJson* answer) {
    const std::string flag = CRshStatistics::IsAnonymous(question)
                                 ? "(" + std::string(GetRscString("@labeltxt_research_cryptonym", "")) + ")"
                                 : std::string();
    AppendKindTitle(question, flag);
    Append(ReadOnlyEdit(question->getString("content", ""), TextSize()));
    if (question->getArray("options_body")) {
        if (question->getInt("question_type", 0) == CRshStatistics::kFillIn)
            AddFillIns(question, answer);
        else
            AddChoices(question, answer);
    }
    AppendSpacer(kWhite);
}

void CRshShowUser::AddChoices(vqJson* question, vqJson* answer) {
    const bool hidden = CRshStatistics::IsAnonymous(question);
    const std::vector<vqJson*> picked = CRshStatistics::Objects(answer, "options_body");
    CLCSwitchs* switches = CLCSwitchs::create();
    switches->InitSwitchs(question->getInt("question_type", 0) == CRshStatistics::kSingle,
                          list->getViewSize().width);
    switches->fontSize = TextSize();
    switches->interactive = false;
    int position = 0;
    for (vqJson* option : CRshStatistics::Objects(question, "options_body")) {
        const int id = option->getInt("option_id", 0);
        bool checked = false;
        for (vqJson* chosen : picked)
            checked = checked || chosen->getInt("option_id", 0) == id;
        // An anonymous question lists its options with none checked, even if the answer holds a
        // choice.
        switches->AddItem(CRshStatistics::OptionLabel(position, option).c_str(), checked && !hidden,
                          position);
        ++position;
    }
    Append(switches);
}

void CRshShowUser::AddFillIns(vqJson* question, vqJson* answer) {
    const bool hidden = CRshStatistics::IsAnonymous(question);
    std::string text;
    for (vqJson* blank : CRshStatistics::Objects(answer, "options_body")) {
        const std::string written = blank->getString("option_text", "");
        if (written.empty())
            continue;
        // Each filled blank takes a line of its own, and empty ones leave no gap. For an anonymous
        // question the line holds a fixed text in place of what was written.
        text += (text.empty() ? "" : "\n") +
                (hidden ? std::string(GetRscString("@rsh_problem_hide", "")) : written);
    }
    // With nothing filled in, no control is added, so the block has no empty red text.
    if (text.empty())
        return;
    CLCText* fills = CLCText::create();
    fills->InitText("", TextSize(), 0, kRed, list->getViewSize().width);
    fills->SetText(text.c_str());
    Append(fills);
}

/*
 * Fetches one respondent's answers and lays them out as rows copied from templates in the layout.
 * The first entry takes the templates out of the list and sends the request; the reply is cloned
 * into `answers`, and BuildPage turns it into a head and a block for each answered question.
 * Previous and next change `userId` and send a new request, so `userId` links the buttons, the
 * request and the reply. `nextOrder` numbers the rows in the order they are added, and starts
 * again with each build.
 */
#include "features/surveys/NewResearchShowUserResult.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchBlankView.h"
#include "features/surveys/NewResearchContentRows.h"
#include "features/surveys/NewResearchGrowingText.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/NewResearchRows.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

// Carried in the buttons' user data in place of a pointer, to tell the shared handler which way to
// go.
constexpr intptr_t kPrevious = 1;
constexpr intptr_t kNext = 2;
// Indexed by question type minus one, so the order must follow the type constants, with
// kSingleChoice as 1.
constexpr const char* kKindKeys[] = {"@research_fill_type_single", "@research_fill_type_multi",
                                     "@research_fill_type_blank"};

// Null for a missing parent, a missing child or a child of another class, so the result of a
// failed Append can be passed straight in.
CLCText* TextIn(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
}

// "B. Pears" for position 1; empty for a position the question does not have.
std::string OptionText(const NewResearchProblemInfo& question, int position) {
    if (position < 0 || static_cast<size_t>(position) >= question.options.size())
        return std::string();
    // Letters start again after 26 options: position 25 is "Z" and position 26 is "A" once more.
    return std::string(1, static_cast<char>('A' + position % 26)) + ". " +
           question.options[static_cast<size_t>(position)]->text;
}

}  // namespace

CCScene* NewResearchShowUserResult::scene() {
    return SceneHolding(create());
}

NewResearchShowUserResult::~NewResearchShowUserResult() {
    // Cancelled first, so that no reply reaches OnAnswersReply on a deleted page.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    // A template that was never loaded or not found is still null here.
    for (CLCBase* panel : {headTemplate, titleTemplate, kindTemplate, answerTemplate, divider})
        if (panel)
            panel->release();
    delete answers;
    if (viewer)
        viewer->release();
    if (info)
        info->release();
}

bool NewResearchShowUserResult::init() {
    info = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
    const auto* user = static_cast<const int*>(GetGlobalParam("NewResearchSubmitUser"));
    // Only the pointer is kept, so the caller's vector must outlive this page; the user's id is
    // copied below.
    respondents = static_cast<const std::vector<int>*>(GetGlobalParam("NewResearchUserList"));
    if (!info || !user || !respondents || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    info->retain();
    userId = *user;
    if (CLCBase* left = CLCBase::AsControl(FindControl("left")))
        left->event.SetHandler(this, event_selector(NewResearchShowUserResult::OnCloseClicked), nullptr);
    if (CCNode* download = FindControl("xiazai"))
        download->setVisible(false);
    return true;
}

void NewResearchShowUserResult::onEnter() {
    // The templates leave the list when they are loaded, so a second load would no longer find
    // them. Coming back from a screen above therefore keeps the page as it is and sends no
    // request.
    if (IsFirstEnter() && LoadTemplates())
        RequestAnswers();
    CEasyScene::onEnter();
}

void NewResearchShowUserResult::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool NewResearchShowUserResult::OnCloseClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool NewResearchShowUserResult::LoadTemplates() {
    list = dynamic_cast<CLCListView*>(CLCBase::AsControl(FindControl("ListView_24")));
    if (!list || !list->listView)
        return false;
    // Out of the list, the sample rows serve as patterns for Append and are not lost when
    // BuildPage removes all cells.
    headTemplate = CLCBase::TakeOut(list->FindByName("Panel_52"));
    titleTemplate = CLCBase::TakeOut(list->FindByName("Panel_2"));
    kindTemplate = CLCBase::TakeOut(list->FindByName("Panel_3"));
    answerTemplate = CLCBase::TakeOut(list->FindByName("Panel_4"));
    divider = CLCBase::TakeOut(list->FindByName("xian"));
    // An id that is not in the vector counts as position 0.
    const auto at = std::find(respondents->begin(), respondents->end(), userId);
    position = at == respondents->end() ? 0 : static_cast<int>(at - respondents->begin());
    const std::pair<const char*, intptr_t> buttons[] = {{"shangyige", kPrevious}, {"xiayige", kNext}};
    for (const auto& [name, direction] : buttons)
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(NewResearchShowUserResult::OnPrevNextClicked),
                                     reinterpret_cast<void*>(direction));
    return headTemplate && titleTemplate && kindTemplate && answerTemplate && divider;
}

// The respondent's id travels with the request: a late reply for someone no longer shown is dropped.
void NewResearchShowUserResult::RequestAnswers() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams params;
    params.add("questid", info->questid.c_str());
    params.add("userid", std::to_string(userId).c_str());
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    client->PostForm(kAnswersPath, this, httpresponse_selector(NewResearchShowUserResult::OnAnswersReply),
                     reinterpret_cast<void*>(static_cast<intptr_t>(userId)), true, &params);
}

void NewResearchShowUserResult::OnAnswersReply(int status, vqHttpResponse* response, void* userData) {
    // Only a match goes further, which is why AddHead can put the avatar and name of `userId` over
    // these answers.
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) != userId)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* given = data ? data->getObject("answers", false) : nullptr;
    // Leaves before the old copy is deleted, so a failed reply does not touch the rows on show.
    if (!given)
        return;
    delete answers;
    // The page owns this copy until the next good reply or the destructor deletes it.
    answers = given->clone();
    submitTime = answers->getInt64("submittime", 0);
    BuildPage();
}

// The text goes in before Build, so that the row is laid out at its grown size. The order number
// puts the row after all those added before it. If the clone fails, the result is null and no
// number is used up.
CLCBase* NewResearchShowUserResult::Append(CLCBase* templ, const char* growing, const std::string& text) {
    CLCBase* row = CLCBase::Clone(templ);
    if (!row)
        return nullptr;
    row->setVisible(true);
    if (growing)
        SetGrowingText(row, TextIn(row, growing), text);
    row->setPosition(CCPointZero);
    row->SetLayoutOrder(++nextOrder, 0, 0);
    row->Build();
    list->listView->AddNode(row);
    return row;
}

void NewResearchShowUserResult::AddHead() {
    CLCBase* head = Append(headTemplate);
    if (!head)
        return;
    NewResearchBlankView::ShowUserLogo(FindChildAs<CLCImage>(head, "_userImage"), userId);
    if (CLCText* name = TextIn(head, "_UserNickName"))
        name->SetNickName(userId, false, "%s");
    if (CLCText* time = TextIn(head, "time"))
        time->SetText(submitTime > 0 ? NewResearchRows::FormatDate(submitTime).c_str() : "");
}

void NewResearchShowUserResult::AddAnswerRow(const std::string& text) {
    Append(answerTemplate, "daan", text);
}

// Adds title, kind, attachment, answers and divider in that order, all numbered from `nextOrder`.
// With the head at 1, the first question takes 2 for its title, 3 for its kind, 4 for the
// attachment, 5 for a single answer and 6 for the divider.
void NewResearchShowUserResult::AddQuestion(const NewResearchProblemInfo& question, size_t d, vqJson* answer) {
    if (CLCBase* title = Append(titleTemplate, "timu", std::to_string(d + 1) + ". " + question.describe)) {
        CLCText* label = TextIn(title, "timu");
        // The bounds guard the index into kKindKeys. A type outside them still gets its row, with
        // the template's own text.
        if (CLCText* kind = TextIn(Append(kindTemplate), "biaoshi");
            kind && question.type >= NewResearchProblemInfo::kSingleChoice &&
            question.type <= NewResearchProblemInfo::kFillIn)
            kind->SetText(GetRscString(kKindKeys[question.type - 1], ""));
        NewResearchContentRows content;
        content.list = list;
        content.fontSize = label ? label->fontSize : 40;
        content.left = label ? label->getPositionX() : 0;
        content.kind = ++nextOrder;
        // The address is passed so that one viewer can serve the attachments of all questions; the
        // destructor releases it.
        content.viewer = &viewer;
        content.Add(question.attachment);
    }
    std::vector<int> choices;
    answer->getIntVector("choice", &choices);
    // An empty fill-in gets a fixed text. A single choice shows the last entry of its list, and an
    // empty row when there is none. Other types get a row for each choice that exists and none for
    // the rest: choices 0 and 2 of Pears, Plums and Figs give "A. Pears" and "C. Figs".
    if (question.type == NewResearchProblemInfo::kFillIn) {
        const std::string blank = answer->getString("blank", "");
        AddAnswerRow(blank.empty() ? GetRscString("@labeltxt_research_answer_empty", "") : blank);
    } else if (question.type == NewResearchProblemInfo::kSingleChoice) {
        AddAnswerRow(choices.empty() ? std::string() : OptionText(question, choices.back()));
    } else {
        for (int position : choices)
            if (const std::string text = OptionText(question, position); !text.empty())
                AddAnswerRow(text);
    }
    Append(divider);
}

// Needs `answers` to be set, as OnAnswersReply does just before the call. Old rows go first, or a
// new respondent's answers would be added below the last one's.
void NewResearchShowUserResult::BuildPage() {
    list->listView->RemoveAllCells();
    nextOrder = 0;
    AddHead();
    std::vector<vqJsonNode*>* given = answers->getArray("answer");
    // Questions and answers are paired by index, up to the end of the shorter list. A null answer
    // skips its question but keeps the numbering: with the second of three missing, the page shows
    // 1 and 3.
    for (size_t d = 0; given && d < info->questions.size() && d < given->size(); ++d)
        if (vqJson* answer = (*given)[d] ? (*given)[d]->getObject() : nullptr)
            AddQuestion(*info->questions[d], d, answer);
    list->Relayout(0);
    list->listView->ScrollToBeginning(false);
}

// With three respondents, previous at position 0 goes to 2, and next at position 2 goes to 0. An
// empty vector is turned away first, as there would be no id to read.
bool NewResearchShowUserResult::OnPrevNextClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || respondents->empty())
        return true;
    const int last = static_cast<int>(respondents->size()) - 1;
    if (reinterpret_cast<intptr_t>(userData) == kPrevious)
        position = position == 0 ? last : position - 1;
    else
        position = position >= last ? 0 : position + 1;
    // Set before the request, since RequestAnswers sends this id and OnAnswersReply compares with
    // it.
    userId = (*respondents)[static_cast<size_t>(position)];
    RequestAnswers();
    return true;
}

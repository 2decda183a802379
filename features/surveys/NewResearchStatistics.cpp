/*
 * Shows a survey's statistics as a list of rows cloned from layout templates, and lets its creator
 * filter by conditions, page through scopes and drill into one. The page is built from statistics
 * handed over at opening or from a reply, and BuildPage makes the whole list anew after each
 * change. The flag drilling decides both which scope RequestStatistics asks for and whether the
 * reply replaces statData or opens a further screen. Taps are told apart by the row pointers that
 * BuildPage collects, so those lists must match the rows in the list view.
 */
#include "features/surveys/NewResearchStatistics.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchBlankView.h"
#include "features/surveys/NewResearchContentRows.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchOptionSelect.h"
#include "features/surveys/NewResearchUserList.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/NewResearchStatExport.h"
#include "features/surveys/NewResearchStatLevels.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/common/vqPopupScene.h"
#include "ui/common/vqSmallPopMenu.h"
#include "ui/common/vqTextFit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqChart.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr const char* kStatisticsPath = "/questionnaire/stat/getqueststatjson";

// The values index both kTemplateNames and templates, which LoadTemplates fills in the order of
// the names. A new entry therefore needs its name at the same position: kPageBar is 4 and finds
// "Panel_86", the fifth name.
enum Template {
    kConditionHead,
    kConditionRow,
    kScopeHead,
    kScopeRow,
    kPageBar,
    kDivider,
    kTitleRow,
    kKindRow,
    kTotalRow,
    kOptionsHead,
    kOptionsFoot,
    kSingleRow,
    kSingleShare,
    kMultipleRow,
    kBarRow,
    kAnswersRow,
    kTemplateCount
};
constexpr const char* kTemplateNames[kTemplateCount] = {
    "Panel_81", "Panel_82", "Panel_84",  "Panel_85", "Panel_86",   "xian2",     "Panel_87",  "Panel_88",
    "Panel_89", "Panel_96", "Panel_200", "Panel_97", "Panel_97_0", "Panel_101", "Panel_102", "Panel_142"};

constexpr ccColor3B kOptionColours[] = {
    {128, 183, 224}, {43, 122, 161},  {248, 221, 114}, {167, 136, 82},  {138, 80, 164},  {160, 139, 182},
    {183, 197, 232}, {173, 212, 87},  {123, 246, 247}, {226, 159, 115}, {141, 248, 204}, {98, 145, 252},
    {148, 174, 210}, {195, 190, 133}, {201, 90, 143},  {210, 187, 179}, {235, 123, 247}, {115, 226, 148},
    {193, 141, 248}, {252, 98, 160},  {210, 148, 180}, {133, 195, 184}, {154, 201, 90}};
constexpr ccColor3B kPageSelected{0, 167, 144};
constexpr ccColor3B kPageOther{141, 141, 146};

std::string Printed(const char* format, auto... values) {
    std::string text;
    FormatRscString(&text, format, values...);
    return text;
}

// Letters start again after 26 options: i = 25 gives "Z. " and i = 26 gives "A. " once more.
std::string OptionLine(size_t i, const std::string& text) {
    const std::string letter(1, static_cast<char>('A' + i % 26));
    return letter + ". " + text;
}

// Null for any other kind, which makes AddQuestion leave the label's template text as it is.
const char* KindKey(int kind) {
    switch (kind) {
        case NewResearchProblemInfo::kSingleChoice:
            return "@research_fill_type_single";
        case NewResearchProblemInfo::kMultipleChoice:
            return "@research_fill_type_multi";
        case NewResearchProblemInfo::kFillIn:
            return "@research_fill_type_blank";
        default:
            return nullptr;
    }
}

// Compares addresses without following them, so any node from a list event can be tested against
// any of the row lists.
template <typename T>
bool Holds(const std::vector<T>& rows, const void* node) {
    return std::find(rows.begin(), rows.end(), node) != rows.end();
}

}  // namespace

CCScene* NewResearchStatistics::scene() {
    return SceneHolding(create());
}

// The palette has 23 colours and repeats, so option 23 looks like option 0. The pie slice and the
// colour mark of an option agree because both ask here with the same index.
ccColor3B NewResearchStatistics::OptionColour(size_t i) {
    return kOptionColours[i % (sizeof(kOptionColours) / sizeof(kOptionColours[0]))];
}

// The result has exactly one entry per option whatever the reply holds, which lets AddChoiceRows
// index the question's options by it. Missing counts stay 0, surplus ones are ignored and negative
// ones become 0: with 3 options, [5, -2] gives 5, 0, 0.
std::vector<int> NewResearchStatistics::CountsOf(vqJson* statData, size_t question, size_t options) {
    std::vector<int> counts(options, 0);
    std::vector<vqJsonNode*>* all = statData ? statData->getArray("questionstat") : nullptr;
    if (!all || question >= all->size() || !(*all)[question] || (*all)[question]->kind != vqJsonNode::kArray)
        return counts;
    std::vector<vqJsonNode*>* given = (*all)[question]->getArray();
    for (size_t i = 0; i < options && i < given->size(); ++i)
        counts[i] = std::max(0, vqJson::IntOf((*given)[i], 0));
    return counts;
}

NewResearchStatistics::~NewResearchStatistics() {
    if (statExport)
        statExport->release();
    // Requests name this screen as the target of their reply, so they have to be cancelled before
    // it is gone.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    // An entry may be null: LoadTemplates stores each template before testing it, so that those
    // taken before a failure are still released here.
    for (CLCBase* templ : templates)
        if (templ)
            templ->release();
    if (viewer)
        viewer->release();
    if (survey)
        survey->release();
    delete statData;
}

bool NewResearchStatistics::init() {
    survey = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
    if (!survey)
        return false;
    // Retained before any later step can fail, because the destructor releases every survey that
    // is not null, even after a failed init.
    survey->retain();
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (auto* type = static_cast<int*>(GetGlobalParam("NewResearchViewType")))
        viewType = *type;
    // Cloned because this screen deletes its statData itself, while the object passed in stays
    // with the sender.
    if (auto* data = static_cast<vqJson*>(GetGlobalParam("NewResearchStatistData")))
        statData = data->clone();
    // A copy too: conditions added or removed on a drilled screen leave those of the screen below
    // unchanged.
    if (auto* chosen = static_cast<NewResearchConditions*>(GetGlobalParam("NewResearchSelectOption")))
        conditions = *chosen;
    if (auto* type = static_cast<int*>(GetGlobalParam("NewResearchScopetype")))
        scopeType = *type;
    if (auto* id = static_cast<int*>(GetGlobalParam("NewResearchScopeID")))
        scopeId = *id;
    if (CLCBase* left = CLCBase::AsControl(FindControl("left")))
        left->event.SetHandler(this, event_selector(NewResearchStatistics::OnLeftClicked), nullptr);
    if (CLCBase* exportButton = CLCBase::AsControl(FindControl("xiazai"))) {
        exportButton->setVisible(IsCreator());
        exportButton->event.SetHandler(this, event_selector(NewResearchStatistics::OnExportClicked), nullptr);
        // The export gets the address of the conditions and so sees later changes to them. For
        // anyone but the creator statExport stays null, which the export handlers test.
        if (IsCreator())
            statExport = new NewResearchStatExport(survey, &conditions);
    }
    return LoadTemplates();
}

// Takes the row templates out of the list so that only clones of them are ever shown. A missing
// template makes init fail, which is why later code indexes templates without a check.
bool NewResearchStatistics::LoadTemplates() {
    list = dynamic_cast<CLCListView*>(CLCBase::AsControl(FindControl("ListView_58")));
    if (!list || !list->listView)
        return false;
    for (const char* name : kTemplateNames) {
        templates.push_back(CLCBase::TakeTemplate(list, name));
        if (!templates.back())
            return false;
    }
    // No row is cloned from this panel; it is taken out so that it does not show among the rows,
    // and its reference is given up at once.
    if (CLCBase* table = CLCBase::TakeOut(list->FindByName("Panel_83")))
        table->release();
    list->event.SetHandler(this, event_selector(NewResearchStatistics::OnListEvent), nullptr);
    return true;
}

// Decides what is shown and what is asked for: without a matching user id there are no condition
// rows, scope rows or export, and RequestStatistics sends scope 0 and no conditions.
bool NewResearchStatistics::IsCreator() const {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && survey && user->m_nUserID == survey->creator;
}

void NewResearchStatistics::onEnter() {
    // Returning from a drilled screen ends the drill. Were the flag kept, OnScopeClicked would
    // ignore further taps and the next request would ask for the drilled scope instead of this
    // screen's own.
    drilling = false;
    if (IsFirstEnter()) {
        if (statData)
            BuildPage();
        else
            RequestStatistics();
    } else if (forceUpdate) {
        // Cleared first so that one change causes one reload. The page is then built at once to
        // show the new condition rows over the old counts, and built again when the reply arrives.
        forceUpdate = false;
        if (statData)
            BuildPage();
        RequestStatistics();
    }
    CEasyScene::onEnter();
}

void NewResearchStatistics::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool NewResearchStatistics::OnLeftClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

// Asks for the scope of this screen, or for the tapped one while drilling is set, so callers must
// set that flag and the drill scope beforehand. Each way out without a request under way clears
// the flag, as no reply would come to do it.
void NewResearchStatistics::RequestStatistics() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client) {
        drilling = false;
        return;
    }
    const bool creator = IsCreator();
    vqJson request;
    request.setStdString("questid", survey->questid);
    if (creator && !conditions.empty()) {
        request.setEmptyArray("condition");
        for (const NewResearchSelectedOption& chosen : conditions) {
            auto* condition = new vqJson();
            // Questions are numbered from 1 in the conditions and from 0 in the request: question
            // 3 is sent as 2. The option goes out unchanged.
            condition->setInt("question", chosen.question - 1);
            condition->setInt("option", chosen.option);
            request.appendObjectToArray("condition", condition, true);
        }
    }
    request.setInt("scopetype", !creator ? 0 : drilling ? drillScopeType : scopeType);
    request.setInt("scopeid", !creator ? 0 : drilling ? drillScopeId : scopeId);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    if (!client->Request(kStatisticsPath, this,
                         httpresponse_selector(NewResearchStatistics::OnStatisticsReply), nullptr,
                         &request)) {
        // The box was shown before the request was tried, so a refused request has to take it away
        // here; OnStatisticsReply does so otherwise.
        GetDialogServices().HideWaitingBox();
        drilling = false;
    }
}

void NewResearchStatistics::OnStatisticsReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data) {
        // A drilling request that failed leaves this screen showing its own scope.
        drilling = false;
        return;
    }
    if (drilling) {
        OpenDrilled(data);
        return;
    }
    // The old statistics are given up only once the new ones are known to exist, so a failed reply
    // leaves the page usable. The copy is needed because data is part of the reply.
    delete statData;
    statData = data->clone();
    // A page number from the old scope list means nothing in the new one.
    page = 0;
    BuildPage();
}

// The content of the reply picks the next screen: a respondents level leads to the user list,
// anything else to another instance of this screen, which can be drilled again in turn.
void NewResearchStatistics::OpenDrilled(vqJson* data) {
    vqJson* scopestat = data->getObject("scopestat", false);
    if (scopestat && scopestat->findNode(std::to_string(kRespondents).c_str(), false)) {
        OpenRespondents(data);
        return;
    }
    // The parameters are bare addresses, mostly of members of this screen. They are set just
    // before the scene is made, read by its init, and removed right after so that no later screen
    // picks them up.
    SetGlobalParam("NewResearchInfo", survey);
    SetGlobalParam("NewResearchViewType", &viewType);
    SetGlobalParam("NewResearchStatistData", data);
    SetGlobalParam("NewResearchSelectOption", &conditions);
    SetGlobalParam("NewResearchScopetype", &drillScopeType);
    SetGlobalParam("NewResearchScopeID", &drillScopeId);
    CCScene* next = scene();
    for (const char* name : {"NewResearchInfo", "NewResearchViewType", "NewResearchStatistData",
                             "NewResearchSelectOption", "NewResearchScopetype", "NewResearchScopeID"})
        RemoveGlobalParam(name);
    // The flag stays set while the drilled screen lies on top and is cleared by onEnter on the way
    // back. If no scene was made there is no such return, so it is cleared here.
    drilling = next != nullptr;
    vqAppEntryFactories::PushOrTell(next, GetRscString("@research_app_name", ""));
}

// The respondents of the tapped scope; this screen stays on its own scope below them.
void NewResearchStatistics::OpenRespondents(vqJson* data) {
    drilling = false;
    SetGlobalParam("NewResearchInfo", survey);
    SetGlobalParam("NewResearchViewType", &viewType);
    SetGlobalParam("NewResearchStatistData", data);
    // The parameter is left out for an empty name rather than passed as an empty text. Otherwise
    // it points into drillScopeName, which must not change until the scene is made.
    if (!drillScopeName.empty())
        SetGlobalParam("NewResearchAreaName", const_cast<char*>(drillScopeName.c_str()));
    CCScene* next = NewResearchUserList::scene();
    for (const char* name : {"NewResearchInfo", "NewResearchViewType", "NewResearchStatistData", "NewResearchAreaName"})
        RemoveGlobalParam(name);
    if (next)
        CCDirector::sharedDirector()->pushScene(next);
}

// Each row is a visible clone with the next order number, so the order of the calls is the order
// on the screen. Null when cloning fails, which callers that go on to use the row must test.
CLCBase* NewResearchStatistics::Append(CLCBase* templ) {
    CLCBase* row = CLCBase::Clone(templ);
    if (!row)
        return nullptr;
    row->setVisible(true);
    row->setPosition(CCPointZero);
    row->SetLayoutOrder(nextOrder++, 0, 0);
    list->listView->AddNode(row);
    return row;
}

void NewResearchStatistics::BuildPage() {
    list->listView->RemoveAllCells();
    // These lists hold bare pointers to the rows just removed. Left in place, they could match a
    // new row at a reused address and send its tap to the wrong handler.
    conditionRows.clear();
    scopeRows.clear();
    answerRows.clear();
    nextOrder = 1;
    if (IsCreator()) {
        AddConditionRows();
        AddScopeRows();
    }
    // Without question statistics no question is listed at all, rather than each one with counts
    // of 0. Condition and scope rows do not depend on this.
    if (statData && statData->getArray("questionstat")) {
        for (size_t g = 0; g < survey->questions.size(); ++g)
            AddQuestion(g, *survey->questions[g]);
    }
    // Sorting uses the order numbers given out while building, which all come from nextOrder,
    // including those of the pie frame and the attachments. Relayout has to follow, since it
    // places the rows in their final order.
    list->listView->SortCells(CompareControlOrder);
    list->Relayout(0);
}

void NewResearchStatistics::AddConditionRows() {
    // A condition names an option of a question, so a survey of nothing but fill-in questions gets
    // no condition block.
    const bool choices = std::any_of(survey->questions.begin(), survey->questions.end(),
                                     [](const auto& q) { return !q->IsFillIn(); });
    if (!choices)
        return;
    if (CLCBase* head = Append(templates[kConditionHead])) {
        if (CLCBase* add = head->FindByName("Button_62"))
            add->event.SetHandler(this, event_selector(NewResearchStatistics::OnAddConditionClicked),
                                  nullptr);
        if (CLCBase* none = head->FindByName("txt_xx"))
            none->setVisible(conditions.empty());
    }
    for (const NewResearchSelectedOption& chosen : conditions) {
        CLCBase* row = Append(templates[kConditionRow]);
        if (!row)
            continue;
        if (auto* label = FindChildAs<CLCText>(row, "txt_tj")) {
            label->SetOverflowEllipsis(true, "..");
            label->SetText(
                Printed("@research_statist_select_option", chosen.question, chosen.text.c_str()).c_str());
        }
        conditionRows.push_back(row);
    }
}

// The loop runs on after a match, so the last type in kScopeTypes that has scopes wins, and 0
// means none has. ExportedType differs: it stops at the first level present, even one without
// usable members.
int NewResearchStatistics::ShownScopeType() const {
    int shown = 0;
    for (int type : kScopeTypes)
        if (!NewResearchStatLevels::ScopesOf(statData, type).empty())
            shown = type;
    return shown;
}

void NewResearchStatistics::AddScopeRows() {
    // Reset before the early return, so that a page without scopes does not leave the arrows an
    // old page count to move in.
    pageCount = 0;
    const int type = ShownScopeType();
    const std::vector<std::pair<int, int>> scopes = NewResearchStatLevels::ScopesOf(statData, type);
    if (scopes.empty())
        return;
    Append(templates[kScopeHead]);
    const int count = static_cast<int>(scopes.size());
    // Rounds up, and 0 stands for a list that needs no page bar. If a page held 10 rows, 25 scopes
    // would give (25 + 9) / 10 = 3 pages, and page 2 would show the scopes 20 to 24.
    pageCount = count > kRowsPerPage ? (count + kRowsPerPage - 1) / kRowsPerPage : 0;
    // The list may have shrunk since the page was chosen; without the clamp the loop below could
    // start past its end and show nothing.
    page = std::clamp(page, 0, std::max(0, pageCount - 1));
    for (int i = page * kRowsPerPage; i < std::min(count, (page + 1) * kRowsPerPage); ++i) {
        CLCBase* row = Append(templates[kScopeRow]);
        if (!row)
            continue;
        const auto [id, submitted] = scopes[i];
        if (auto* name = FindChildAs<CLCText>(row, "txt_bm")) {
            name->SetOverflowEllipsis(true, "..");
            // ScopeName returns an empty text for these types, so the label is given the id to
            // name instead.
            if (type >= 16)
                name->SetNickName(id, true, "%s");
            else
                name->SetText(NewResearchStatLevels::ScopeName(type, id).c_str());
        }
        SetChildText(row, "txt_bm_0", std::to_string(submitted));
        // The index counts within the whole level and not within the page, because OnScopeClicked
        // looks it up in the full list from ScopesOf.
        row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        scopeRows.push_back(row);
    }
    if (pageCount > 0)
        BuildPageBar();
}

// Lays out a centred run of page numbers between the two arrows. How many fit comes from the
// template's arrow positions, which is why room is measured before the arrows are moved at the
// end.
void NewResearchStatistics::BuildPageBar() {
    CLCBase* bar = Append(templates[kPageBar]);
    CLCBase* previous = bar ? bar->FindByName("Button_24_0") : nullptr;
    CLCBase* next = bar ? bar->FindByName("Button_24") : nullptr;
    CLCBase* item = bar ? bar->FindByName("Panel_32") : nullptr;
    if (!previous || !next || !item)
        return;
    // The 1 here and the 2 below are what OnPageArrowClicked reads to tell back from forward.
    previous->event.SetHandler(this, event_selector(NewResearchStatistics::OnPageArrowClicked),
                               reinterpret_cast<void*>(intptr_t{1}));
    next->event.SetHandler(this, event_selector(NewResearchStatistics::OnPageArrowClicked),
                           reinterpret_cast<void*>(intptr_t{2}));
    const float w = std::max(1.0f, item->getContentSize().width);
    const float room = next->getPositionX() - next->getContentSize().width / 2 -
                       (previous->getPositionX() + previous->getContentSize().width / 2);
    // At least one number is shown however narrow the bar is. The width of an item is held at 1 or
    // more above, so this never divides by 0.
    const int visible = std::max(1, static_cast<int>(room / w));
    // Capped by pageCount so that the upper bound of the clamp below cannot go negative. With 10
    // pages and 5 shown, page 7 gives 7 - 2 = 5, so the numbers read 6 to 10; page 1 gives -1,
    // clamped to 0, so they read 1 to 5.
    const int shown = std::min(visible, pageCount);
    // The numbers shown keep the current page inside the window.
    const int first = std::clamp(page - shown / 2, 0, pageCount - shown);
    const float start = bar->getContentSize().width / 2 - shown * w / 2;
    item->removeFromParent();
    for (int k = 0; k < shown; ++k) {
        CLCBase* number = CLCBase::Clone(item);
        if (!number)
            continue;
        number->setPositionX(start + k * w);
        const int pageOf = first + k;
        if (auto* label = FindChildAs<CLCText>(number, "Label_42")) {
            label->SetText(std::to_string(pageOf + 1).c_str());
            label->SetTextColor(pageOf == page ? kPageSelected : kPageOther);
        }
        if (CLCBase* button = number->FindByName("Button_1"))
            button->event.SetHandler(this, event_selector(NewResearchStatistics::OnPageNumberClicked),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(pageOf)));
        bar->addChild(number);
    }
    // The arrows move in to touch the ends of the run, half their own width beyond it because
    // their positions are their centres.
    previous->setPositionX(start - previous->getContentSize().width / 2);
    next->setPositionX(start + shown * w + next->getContentSize().width / 2);
}

// Builds the rows of one question from title to divider. The index g ties the survey to the
// statistics: question g of the survey is read from entry g of "questionstat".
void NewResearchStatistics::AddQuestion(size_t g, const NewResearchProblemInfo& question) {
    if (CLCBase* title = Append(templates[kTitleRow]))
        SetChildText(title, "txt_tm", Printed("%d. %s", static_cast<int>(g + 1), question.describe.c_str()));
    if (CLCBase* kind = Append(templates[kKindRow])) {
        if (const char* key = KindKey(question.type))
            SetChildText(kind, "txt_tx", GetRscString(key, ""));
        if (CLCBase* mark = kind->FindByName("txt_bj"))
            mark->setVisible(question.required);
    }
    if (!question.attachment.empty()) {
        NewResearchContentRows rows;
        rows.list = list;
        // Attachments line up with the title text, whose position is read from the template so
        // that it is known even if the title row could not be cloned.
        rows.left = templates[kTitleRow]->FindByName("txt_tm")
                        ? templates[kTitleRow]->FindByName("txt_tm")->getPositionX()
                        : 0;
        rows.kind = nextOrder++;
        rows.viewer = &viewer;
        rows.Add(question.attachment);
    }
    if (question.IsFillIn()) {
        if (CLCBase* answers = Append(templates[kAnswersRow])) {
            // OnListEvent reads this index back and hands it to OnViewAnswersClicked, counted from
            // 0.
            answers->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(g)));
            answerRows.push_back(answers);
        }
    } else {
        AddChoiceRows(question, CountsOf(statData, g, question.options.size()));
    }
    Append(templates[kDivider]);
}

void NewResearchStatistics::AddChoiceRows(const NewResearchProblemInfo& question,
                                          const std::vector<int>& counts) {
    // Summed in a wider type and then capped, so that large counts cannot overflow the int that is
    // printed and divided by.
    long long sum = 0;
    for (int count : counts)
        sum += count;
    const int total = static_cast<int>(std::min<long long>(sum, INT32_MAX));
    const bool single = question.type == NewResearchProblemInfo::kSingleChoice;
    if (CLCBase* totalRow = Append(templates[kTotalRow]))
        SetChildText(totalRow, "txt_zj",
                  Printed(single ? "@research_submit_count1" : "@research_submit_count2", total));
    vqChart* pie = nullptr;
    // The pie is for single choice only and needs at least one answer, since every slice would
    // otherwise be 0.
    if (single && total > 0) {
        const float width = list->GetViewSize().width;
        const CCSize size(width, std::min(width, list->GetViewSize().height / 2));
        pie = vqChart::create(size, vqChart::kPie);
        CLCLayout* frame = pie ? CLCLayout::CreateClear(size) : nullptr;
        if (vqChartPieContext* context = frame ? pie->pieContext() : nullptr) {
            context->centre = CCPoint(size.width / 2, size.height / 2);
            context->radius = size.height * 0.35f;
            context->outlineColor = ccc3(255, 255, 255);
            context->showLabels = 1;
            const float scale = GetScreenStateServices().GetDesignScale();
            context->outlineWidth = 2 * scale;
            pie->fontSize = 35 * scale;
            pie->textColor = ccc3(255, 255, 255);
            // The frame has no template and so bypasses Append; it must take its order number here
            // to stay between the total and the options.
            frame->SetLayoutOrder(nextOrder++, 0, 0);
            pie->setPosition(CCPointZero);
            frame->addChild(pie);
            list->listView->AddNode(frame);
        }
    }
    Append(templates[kOptionsHead]);
    for (size_t i = 0; i < counts.size(); ++i) {
        // The share is of the sum of all option counts, for multiple choice too, where one
        // respondent may count several times: counts 3 and 1 give 0.75 and 0.25. A total of 0
        // gives 0 and avoids the division.
        const float ratio = total > 0 ? static_cast<float>(counts[i]) / static_cast<float>(total) : 0.0f;
        const std::string text = OptionLine(i, question.options[i]->text);
        if (single) {
            if (pie)
                pie->addPieSlice(ratio, OptionColour(i));
            AddSingleRow(text, i, counts[i], ratio * 100);
        } else {
            AddMultipleRows(text, i, counts[i], ratio);
        }
    }
    Append(templates[kOptionsFoot]);
}

// Takes the share as 0 to 100, whereas AddMultipleRows takes it as 0 to 1 because it also scales
// the bar by it.
void NewResearchStatistics::AddSingleRow(const std::string& text, size_t i, int count, float percent) {
    if (CLCBase* row = Append(templates[kSingleRow])) {
        if (CLCBase* mark = row->FindByName("yanse"))
            mark->setColor(OptionColour(i));
        SetChildText(row, "txt_a", text);
    }
    if (CLCBase* share = Append(templates[kSingleShare]))
        SetChildText(share, "txt_bfb", Printed("@research_submit_title", static_cast<double>(percent), count));
}

void NewResearchStatistics::AddMultipleRows(const std::string& text, size_t i, int count, float ratio) {
    if (CLCBase* row = Append(templates[kMultipleRow])) {
        SetChildText(row, "txt_a", text);
        SetChildText(row, "txt_bfb", Printed("@research_option_submit_count2", count));
    }
    CLCBase* bar = Append(templates[kBarRow]);
    CLCBase* fill = bar ? bar->FindByName("yanse") : nullptr;
    CLCBase* label = bar ? bar->FindByName("txt_bfb") : nullptr;
    if (!fill || !label)
        return;
    // Full width and gap are measured before the fill is resized. A fill at 10 with width 200 and
    // a label at 220 has a gap of 10; a ratio of 0.25 makes the fill 50 wide and puts the label at
    // 10 + 50 + 10 = 70.
    const float full = fill->getContentSize().width;
    const float gap = label->getPositionX() - (fill->getPositionX() + full);
    fill->setColor(OptionColour(i));
    fill->setContentSize(CCSize(full * ratio, fill->getContentSize().height));
    label->setPositionX(fill->getPositionX() + full * ratio + gap);
    SetChildText(bar, "txt_bfb", Printed("( %.2f%% )", static_cast<double>(ratio * 100)));
}

// The list reports taps for all its rows, so the row lists decide what a tap means. Titles,
// options and dividers are in none of them and fall through to false.
bool NewResearchStatistics::OnListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kRowTapped || !p1)
        return false;
    auto* row = static_cast<CCNode*>(p1);
    const auto index = static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData()));
    if (Holds(scopeRows, row))
        return OnScopeClicked(vqEvents::kClicked, row, nullptr, nullptr);
    if (Holds(conditionRows, row))
        return OnConditionClicked(vqEvents::kClicked, row, nullptr, nullptr);
    if (Holds(answerRows, row))
        return OnViewAnswersClicked(vqEvents::kClicked, nullptr, nullptr,
                                    reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    return false;
}

bool NewResearchStatistics::OnScopeClicked(int id, void* p1, void*, void*) {
    auto* row = static_cast<CLCBase*>(p1);
    // One drill at a time: a second tap while a request is out would change the drill scope under
    // the reply still to come.
    if (id != vqEvents::kClicked || !row || drilling)
        return true;
    // Type and list are worked out again from statData, the same source AddScopeRows used, so the
    // index stored in the row still points at the same scope.
    const int type = ShownScopeType();
    const auto scopes = NewResearchStatLevels::ScopesOf(statData, type);
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(row->getUserData()));
    if (index >= scopes.size())
        return true;
    // Kept apart from scopeType and scopeId, so this screen still asks for its own scope after the
    // drill. All of it, and the flag, must be set before RequestStatistics reads them.
    drillScopeType = type;
    drillScopeId = scopes[index].first;
    auto* name = FindChildAs<CLCText>(row, "txt_bm");
    // Taken from the label and not from ScopeName, which has no name for zone types.
    drillScopeName = name ? name->GetDisplayText() : "";
    drilling = true;
    RequestStatistics();
    return true;
}

bool NewResearchStatistics::OnConditionClicked(int id, void* p1, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    const auto at = std::find(conditionRows.begin(), conditionRows.end(), p1);
    const auto index = static_cast<size_t>(at - conditionRows.begin());
    // A row not found gives the end position, and the second test keeps the index inside the
    // conditions before one is erased.
    if (at == conditionRows.end() || index >= conditions.size())
        return true;
    // The rows are rebuilt from the list at once, so no row outlives its condition.
    conditions.erase(conditions.begin() + static_cast<long>(index));
    // The removed condition disappears at once; the counts remain those of the old conditions
    // until the reply rebuilds the page.
    BuildPage();
    RequestStatistics();
    return true;
}

// The picker rewrites the conditions and sets the reload flag, which the next entry reads.
bool NewResearchStatistics::OnAddConditionClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    SetGlobalParam("NewResearchInfo", survey);
    // The picker gets the addresses of members, not copies, since its choice has to land here.
    // They stay valid because this scene remains below it on the stack.
    SetGlobalParam("NewResearchSelectOption", &conditions);
    SetGlobalParam("ForceUpdate", &forceUpdate);
    CCScene* picker = NewResearchOptionSelect::scene();
    for (const char* name : {"NewResearchInfo", "NewResearchSelectOption", "ForceUpdate"})
        RemoveGlobalParam(name);
    if (picker)
        CCDirector::sharedDirector()->pushScene(picker);
    return true;
}

bool NewResearchStatistics::OnViewAnswersClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    // A local variable is enough for the parameter because it is removed again before this method
    // returns.
    int question = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    NewResearchBlankView::Conditions chosen;
    // The answers screen takes plain index pairs, with the question counted from 0 as in
    // RequestStatistics.
    for (const NewResearchSelectedOption& condition : conditions)
        chosen.emplace_back(condition.question - 1, condition.option);
    SetGlobalParam("NewResearchInfo", survey);
    SetGlobalParam("NewResearchQuestionIndex", &question);
    SetGlobalParam("NewResearchSelectOption", &chosen);
    // The screen's own scope is passed, not the drill scope, so the answers match the counts shown
    // here.
    SetGlobalParam("NewResearchScopetype", &scopeType);
    SetGlobalParam("NewResearchScopeID", &scopeId);
    CCScene* next = NewResearchBlankView::scene();
    for (const char* name : {"NewResearchInfo", "NewResearchQuestionIndex", "NewResearchSelectOption",
                             "NewResearchScopetype", "NewResearchScopeID"})
        RemoveGlobalParam(name);
    vqAppEntryFactories::PushOrTell(next, GetRscString("@research_blank_title", ""));
    return true;
}

bool NewResearchStatistics::OnPageNumberClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    // Stored unchecked, since AddScopeRows clamps the page while rebuilding.
    page = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    RefreshPageBar();
    return true;
}

bool NewResearchStatistics::OnPageArrowClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const bool next = reinterpret_cast<intptr_t>(userData) == 2;
    const int wanted = next ? page + 1 : page - 1;
    // Steps past either end are ignored: with 3 pages, forward from page 2 would be 3 and is
    // refused. With no page bar pageCount is 0 and nothing passes.
    if (wanted < 0 || wanted >= pageCount)
        return true;
    page = wanted;
    RefreshPageBar();
    return true;
}

// The page bar and the scope rows are made anew for the page: no row or number of the old page is kept.
void NewResearchStatistics::RefreshPageBar() {
    BuildPage();
}

// A menu of the two kinds beside the button, as wide as its longer text.
bool NewResearchStatistics::OnExportClicked(int id, void*, void*, void*) {
    CLCBase* button = CLCBase::AsControl(FindControl("xiazai"));
    // A running export keeps the menu closed, because Start would do nothing with the choice.
    if (id != vqEvents::kClicked || !button || !statExport || statExport->IsRunning())
        return true;
    auto* title = dynamic_cast<CLCText*>(CLCBase::AsControl(FindControl("text")));
    const float size = title ? title->fontSize : 40;
    // The order matters: OnExportKindChosen takes index 0 as HTML and any later one as CSV.
    const std::vector<std::string> items = {GetRscString("@hw_show_saveas_html", ""),
                                            GetRscString("@hw_show_export_csv", "")};
    float width = 0;
    for (const std::string& item : items) {
        CCSize measured;
        MeasureText(item.c_str(), "SimSun", size, &measured);
        width = std::max(width, measured.width);
    }
    // One font size is added to the widest text as a margin.
    vqSTxtPopMenu* menu = vqSTxtPopMenu::create(width + size);
    menu->texts = items;
    menu->fontSize = size;
    menu->itemHeight = 2 * size;
    menu->SetResult(this, menuchosen_selector(NewResearchStatistics::OnExportKindChosen), nullptr);
    // The rectangle given to the menu holds the button's centre in world coordinates and half its
    // size, not a corner and the full size.
    const CCSize extent = button->getContentSize();
    const CCPoint centre = button->convertToWorldSpace(CCPoint(extent.width / 2, extent.height / 2));
    menu->showVertical(CCRect(centre.x, centre.y, extent.width / 2, extent.height / 2));
    vqPushPopup(menu);
    return true;
}

void NewResearchStatistics::OnExportKindChosen(int index, void*) {
    // A negative index starts nothing. The export works on its own copy of statData, so a reply
    // that replaces the statistics meanwhile does not disturb it.
    if (statExport && index >= 0)
        statExport->Start(index == 0 ? NewResearchStatExport::kHtml : NewResearchStatExport::kCsv, statData);
}

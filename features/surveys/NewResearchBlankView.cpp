/*
 * Shows the fill-in answers to one survey question in a list that loads page by page, and exports
 * them as a text file. Both uses share SendPage, which builds the query from the question, scope
 * and filter that init took over. The list goes through RequestPage, OnPageReply and BuildRow,
 * with rowsShown as its offset. The export has its own offset, exportPosition: it fetches a page,
 * looks up the user names, appends the text and repeats until SaveExport. The flags loading and
 * exporting keep either round from being started twice.
 */
#include "features/surveys/NewResearchBlankView.h"

#include "app/public/vqAppClients.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchInfo.h"
#include "runtime/CPlatformInterface.h"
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
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cctype>

using namespace cocos2d;

namespace {

constexpr const char* kAnswersPath = "/questionnaire/stat/getquestscopeuserlistjson";
constexpr const char* kNamesPath = "/rest/userinfo/simple/1";
// Bounds the part of the file name that comes from the survey id.
constexpr size_t kMaxExportName = 64;
constexpr int kDateParts = 0x437;

// The pointers returned point into data and are good no longer than it is. Entries that are not
// objects are skipped and do not count towards the limit.
std::vector<vqJson*> AnswersOf(vqJson* data, size_t most) {
    std::vector<vqJson*> answers;
    std::vector<vqJsonNode*>* blanks = data ? data->getArray("userblanks") : nullptr;
    for (size_t i = 0; blanks && i < blanks->size() && answers.size() < most; ++i) {
        if (vqJson* answer = (*blanks)[i] ? (*blanks)[i]->getObject() : nullptr)
            answers.push_back(answer);
    }
    return answers;
}

}  // namespace

CCScene* NewResearchBlankView::scene() {
    return SceneHolding(create());
}

void NewResearchBlankView::ShowUserLogo(CLCImage* image, int userId) {
    if (!image)
        return;
    if (CLCBase* parent = CLCBase::AsControl(image->getParent())) {
        // The frames are looked up beside the image, in its parent; one that the layout lacks is
        // passed over.
        for (const char* name : {"heiy", "baiquan"}) {
            if (CLCBase* frame = parent->FindByName(name))
                frame->setVisible(false);
        }
    }
    image->SetUserLogo(userId, false);
}

std::string NewResearchBlankView::ExportName(const std::string& questid, int questionId) {
    std::string safe;
    // Letters, digits, hyphen and underscore stay, and other characters become an underscore, so
    // the id cannot bring a path separator into the name: "a/b 1" with question 3 gives
    // rsh_fill_a_b_1_3.txt.
    for (char c : questid.substr(0, kMaxExportName)) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        const bool kept = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        safe += kept ? c : '_';
    }
    return "rsh_fill_" + safe + "_" + std::to_string(questionId) + ".txt";
}

NewResearchBlankView::~NewResearchBlankView() {
    // Called off first, since these requests have this object as their callback target.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    // Both prototypes are still null when init gave up before taking them out of the list.
    if (rowPrototype)
        rowPrototype->release();
    if (gapPrototype)
        gapPrototype->release();
    if (survey)
        survey->release();
    delete exportPage;
}

bool NewResearchBlankView::init() {
    // The global parameters are untyped, so whoever opens this scene must have set all five with
    // exactly these types; a missing one makes init fail.
    survey = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
    auto* question = static_cast<int*>(GetGlobalParam("NewResearchQuestionIndex"));
    auto* type = static_cast<int*>(GetGlobalParam("NewResearchScopetype"));
    auto* scope = static_cast<int*>(GetGlobalParam("NewResearchScopeID"));
    auto* chosen = static_cast<Conditions*>(GetGlobalParam("NewResearchSelectOption"));
    if (!survey || !question || !type || !scope || !chosen)
        return false;
    survey->retain();
    // Copied by value, so later changes to the globals do not reach this scene.
    questionId = *question;
    scopeType = *type;
    scopeId = *scope;
    conditions = *chosen;
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    for (const char* name : {"left", "xiazai"}) {
        // The name goes along as user data and tells OnButton which button was clicked. It is a
        // string literal, so the pointer stays good after the loop.
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(NewResearchBlankView::OnButton),
                                     const_cast<char*>(name));
    }
    list = dynamic_cast<CLCListView*>(CLCBase::AsControl(FindControl("ListView_24")));
    // A missing button is tolerated above, but without the list there is nothing to show, so init
    // fails.
    if (!list || !list->listView)
        return false;
    // The sample row and gap are taken out of the list, so that they do not appear as content;
    // each answer shown gets clones of them.
    rowPrototype = CLCBase::TakeOut(list->FindByName("Panel_70"));
    gapPrototype = CLCBase::TakeOut(list->FindByName("beijing1"));
    if (!rowPrototype || !gapPrototype)
        return false;
    list->event.SetHandler(this, event_selector(NewResearchBlankView::OnListEvent), nullptr);
    return true;
}

void NewResearchBlankView::onEnter() {
    // Just the first entry loads a page; coming back to the scene keeps the rows it has.
    if (IsFirstEnter())
        RequestPage();
    CEasyScene::onEnter();
}

// Serves both the back key and the "left" button.
void NewResearchBlankView::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool NewResearchBlankView::SendPage(int begin, int count, SEL_HttpResponse callback) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    vqJson request;
    request.setStdString("questid", survey->questid);
    request.setInt("questionid", questionId);
    request.setInt("begin", begin);
    request.setInt("count", count);
    // Without a filter the "condition" key is left out altogether.
    if (!conditions.empty()) {
        request.setEmptyArray("condition");
        for (const auto& [question, option] : conditions) {
            auto* condition = new vqJson();
            condition->setInt("question", question);
            condition->setInt("option", option);
            request.appendObjectToArray("condition", condition, true);
        }
    }
    request.setInt("scopetype", scopeType);
    request.setInt("scopeid", scopeId);
    // On success the box stays up, and it is the callback that has to hide it; here it is hidden
    // just when sending fails.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    if (client->Request(kAnswersPath, this, callback, nullptr, &request))
        return true;
    GetDialogServices().HideWaitingBox();
    return false;
}

void NewResearchBlankView::RequestPage() {
    // The offset moves on when a reply arrives, so a second request before that would fetch the
    // same rows again.
    if (!loading)
        loading = SendPage(rowsShown, kPageSize, httpresponse_selector(NewResearchBlankView::OnPageReply));
}

void NewResearchBlankView::OnPageReply(int status, vqHttpResponse* response, void*) {
    loading = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A failed page leaves rows and offset as they were, so the next request asks for the same
    // page.
    if (!data || !data->getArray("userblanks"))
        return;
    int built = 0;
    for (vqJson* answer : AnswersOf(data, kPageSize)) {
        CLCBase* row = BuildRow(answer);
        CLCBase* gap = row ? CLCBase::Clone(gapPrototype) : nullptr;
        if (!gap)
            continue;
        for (CLCBase* node : {row, gap}) {
            // Rising numbers keep a row before its gap, and a new page after the older ones, when
            // the cells are sorted below.
            node->SetLayoutOrder(nextOrder++, 0, 0);
            node->setPosition(CCPoint(node->getPositionX(), 0));
            list->listView->AddNode(node);
        }
        ++built;
    }
    // Noted before the count grows: the first page scrolls to the beginning, while later pages
    // leave the reader's place alone.
    const bool first = rowsShown == 0;
    // With a total of 45, paging stays on at 40 rows and ends at 45.
    rowsShown += built;
    // A page that brings nothing ends the paging, whatever the total says.
    list->listView->EnableShowNext(built > 0 && rowsShown < data->getInt("total", 0));
    list->listView->SortCells(CompareControlOrder);
    list->Relayout(0);
    if (first)
        list->listView->ScrollToBeginning(false);
}

CLCBase* NewResearchBlankView::BuildRow(vqJson* answer) {
    CLCBase* row = CLCBase::Clone(rowPrototype);
    if (!row)
        return nullptr;
    const int userId = answer->getInt("userid", 0);
    CLCBase* user = row->FindByName("Panel_52");
    ShowUserLogo(FindChildAs<CLCImage>(user, "_userImage"), userId);
    if (auto* name = FindChildAs<CLCText>(user, "_UserNickName")) {
        name->SetOverflowEllipsis(true, "..");
        name->SetNickName(userId, false, "%s");
    }
    if (auto* time = FindChildAs<CLCText>(user, "time")) {
        // Starts as an empty string, so the label has valid text even if the formatting writes
        // nothing.
        char text[64] = "";
        vq_format_date(text, answer->getInt64("submittime", 0), kDateParts);
        time->SetText(text);
    }
    CLCBase* holder = row->FindByName("Panel_68");
    auto* label = FindChildAs<CLCText>(holder, "Label_25");
    // A layout without the label still gives a row, with just the user part filled in.
    if (!label)
        return row;
    const std::string blank = answer->getString("blank", "");
    // The placeholder is for display alone; the export writes an empty answer as empty.
    const std::string shown = blank.empty() ? GetRscString("@labeltxt_research_answer_empty", "") : blank;
    // The layout's height is read before the text changes, as the growth is measured against it.
    const float before = label->getContentSize().height;
    label->multiLine = true;
    label->SetText(shown.c_str());
    const float grown = label->MeasureHeight(shown.c_str()) - before;
    // Rows grow but do not shrink. A label of 40 whose text measures 100 makes row, holder and
    // label 60 taller; a shorter text leaves the layout's sizes.
    if (grown > 0) {
        for (CCNode* node :
             {static_cast<CCNode*>(row), static_cast<CCNode*>(holder), static_cast<CCNode*>(label)})
            node->setContentSize(CCSize(node->getContentSize().width, node->getContentSize().height + grown));
        // Positions count upwards from the parent's bottom edge, so the user panel has to rise by
        // the same amount to keep its distance from the top.
        if (user)
            user->setPositionY(user->getPositionY() + grown);
    }
    return row;
}

void NewResearchBlankView::StartExport() {
    if (exporting)
        return;
    exporting = true;
    // Each export starts over from the first answer, whatever the list has loaded so far.
    exportText.clear();
    exportPosition = 0;
    exportTotal = 0;
    RequestExportPage();
}

void NewResearchBlankView::RequestExportPage() {
    if (!SendPage(exportPosition, kExportPageSize, httpresponse_selector(NewResearchBlankView::OnExportPage)))
        exporting = false;
}

void NewResearchBlankView::OnExportPage(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A failed page ends the export without saving; the text gathered so far is cleared by the
    // next StartExport.
    if (!data || !data->getArray("userblanks")) {
        exporting = false;
        return;
    }
    delete exportPage;
    // A copy is kept because the page is needed again when the names arrive, after this callback
    // has returned.
    exportPage = data->clone();
    exportTotal = data->getInt("total", 0);
    const std::vector<vqJson*> answers = AnswersOf(exportPage, kExportPageSize);
    // An empty page ends the export even if the total promises more. The offset would no longer
    // move, and the same page would be asked for without end.
    if (answers.empty()) {
        SaveExport();
        return;
    }
    exportPosition += static_cast<int>(answers.size());
    // The one retry is granted anew for each page.
    namesRetried = false;
    RequestNames();
}

void NewResearchBlankView::RequestNames() {
    // Joins the page's user ids with underscores, as in 12_7_30.
    std::string ids;
    for (vqJson* answer : AnswersOf(exportPage, kExportPageSize))
        ids += (ids.empty() ? "" : "_") + std::to_string(answer->getInt("userid", 0));
    vqHttpParams params;
    params.add("uid_post", ids.c_str());
    CVQHttpClient* client = vqApp::GetApiClient();
    // A request that cannot be sent takes the path of a failed reply. This ends after two
    // attempts, because OnExportNames asks again just once.
    if (!client ||
        !client->PostForm(kNamesPath, this, httpresponse_selector(NewResearchBlankView::OnExportNames),
                          nullptr, true, &params))
        OnExportNames(-1, nullptr, nullptr);
}

void NewResearchBlankView::OnExportNames(int status, vqHttpResponse* response, void*) {
    // A null response, as in the direct call from RequestNames, counts as a failed look-up.
    vqJson* reply = response ? ParseHttpJson(status, response, 0, 0, 0, false) : nullptr;
    const bool good = reply && NormalizeReplyResult(reply) == 0;
    // A failed look-up is asked once more; then the answers go out under their ids.
    if (!good && !namesRetried) {
        namesRetried = true;
        RequestNames();
        return;
    }
    AppendExportPage(good ? reply : nullptr);
    // The total is the one from the latest page, so answers that come in during the export can
    // still be fetched.
    if (exportPosition < exportTotal)
        RequestExportPage();
    else
        SaveExport();
}

void NewResearchBlankView::AppendExportPage(vqJson* names) {
    std::vector<vqJsonNode*>* known = names ? names->getArray("uig") : nullptr;
    for (vqJson* answer : AnswersOf(exportPage, kExportPageSize)) {
        const int userId = answer->getInt("userid", 0);
        // The id stands in for the name unless the look-up has an entry for this user.
        std::string name = std::to_string(userId);
        for (size_t i = 0; known && i < known->size(); ++i) {
            vqJson* entry = (*known)[i] ? (*known)[i]->getObject() : nullptr;
            if (entry && entry->getInt("uid", 0) == userId) {
                name = entry->getString("uname", "");
                break;
            }
        }
        // Puts an empty line between two answers, also across pages, but none at the top. An
        // answer is the name with a colon, a line break, the text and another line break.
        if (!exportText.empty())
            exportText += "\r\n";
        exportText += name + ":\r\n" + answer->getString("blank", "") + "\r\n";
    }
}

void NewResearchBlankView::SaveExport() {
    // Cleared before saving, so a new export can be started whatever becomes of this one.
    exporting = false;
    std::string error;
    std::string path;
    GetPlatformInterface().SaveDocumentAs(ExportName(survey->questid, questionId), exportText.data(),
                                          static_cast<int>(exportText.size()), &error, &path);
}

bool NewResearchBlankView::OnListEvent(int id, void*, void*, void*) {
    // Other list events are reported as not handled.
    if (id != CListView::kShowNext)
        return false;
    RequestPage();
    return true;
}

bool NewResearchBlankView::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // Two buttons are registered in init, so a name other than "left" means the export.
    if (std::string(static_cast<const char*>(userData)) == "left")
        keyBackClicked();
    else
        StartExport();
    return true;
}

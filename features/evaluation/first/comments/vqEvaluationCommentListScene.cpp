/*
 * Fills one list with what evaluators of one role wrote about a pupil. scene() stores the mode and
 * ids, and SetUp takes six row templates out of the layout's list. The first onEnter builds the
 * title and header and sends at most one request, for remarks or for comments. The reply handlers
 * clone templates into rows through AddRow and AddTextRow, and Finish then reloads the list and
 * scrolls to its start. A role counts from 1 and picks its title and request path at index role -
 * 1.
 */
#include "features/evaluation/first/comments/vqEvaluationCommentListScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

vqJson* ObjectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

// A null row or a row without the label is passed over, so callers can hand in the result of
// AddRow unchecked.
void SetLabel(CLCBase* row, const char* name, const std::string& text) {
    if (auto* label = row ? FindChildAs<CLCText>(row, name) : nullptr)
        label->SetText(text.c_str());
}

void ShowPerson(CLCBase* row, const char* image, const char* label, int userId) {
    if (auto* logo = row ? FindChildAs<CLCImage>(row, image) : nullptr)
        logo->SetUserLogo(userId, false);
    if (auto* name = row ? FindChildAs<CLCText>(row, label) : nullptr)
        name->SetNickName(userId, false, "%s");
}

}  // namespace

CCScene* vqEvaluationCommentListScene::scene(bool commentsMode, int role, int studentId, int valuatorId) {
    if (studentId == 0)
        return nullptr;
    // The fields are set before the screen is entered, because onEnter chooses the header and the
    // request by them. The new screen starts with one reference: release() destroys it when setup
    // fails, autorelease() gives that reference to the pool otherwise.
    auto* screen = new vqEvaluationCommentListScene();
    screen->commentsMode = commentsMode;
    screen->role = role;
    screen->studentId = studentId;
    screen->valuatorId = valuatorId;
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return CEasyScene::SceneHolding(screen);
}

vqEvaluationCommentListScene::~vqEvaluationCommentListScene() {
    // After a failed SetUp some of these are still null, which CC_SAFE_RELEASE skips.
    for (CLCBase* templ : {pupilTemplate, personsTemplate, countTemplate, timeTemplate, separatorTemplate, textTemplate})
        CC_SAFE_RELEASE(templ);
}

bool vqEvaluationCommentListScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_186");
    if (!list)
        return false;
    list->listView->spacing = 0;
    // slots and names are parallel: entry i of one belongs to entry i of the other. A further
    // template goes into both at the same place, into the destructor's list and into the loop's
    // count. One missing panel fails the whole setup, because AddRow and AddTextRow clone the
    // templates without testing them.
    CLCBase** slots[] = {&pupilTemplate, &personsTemplate, &countTemplate, &timeTemplate, &separatorTemplate,
                         &textTemplate};
    const char* names[] = {"Panel_evaluate", "Panel_remark", "Panel_share", "Panel_time", "Panel_fengge",
                           "Panel_content"};
    for (size_t i = 0; i < 6; ++i) {
        CLCBase* found = list->FindByName(names[i]);
        *slots[i] = found ? CLCBase::TakeOut(found) : nullptr;
        if (!*slots[i])
            return false;
    }
    for (const char* unused : {"Panel_m1", "Panel_m2", "Panel_56", "Panel_mark"}) {
        if (CLCBase* panel = list->FindByName(unused))
            panel->removeFromParent();
    }
    BindPopSceneOnClick(root->FindByName("Button_3"));
    return true;
}

CLCBase* vqEvaluationCommentListScene::AddRow(CLCBase* templ) {
    CLCBase* row = CLCBase::Clone(templ);
    if (!row)
        return nullptr;
    row->setVisible(true);
    list->AddItem(row, -1);
    return row;
}

void vqEvaluationCommentListScene::AddTextRow(const std::string& text) {
    CLCBase* row = CLCBase::Clone(textTemplate);
    if (!row)
        return;
    row->setVisible(true);
    // The row is grown before AddItem, so it joins the list at its final height.
    GrowRowForText(row, "Label_192", text, row->FindByName("Panel_191"));
    list->AddItem(row, -1);
}

void vqEvaluationCommentListScene::BuildHeader() {
    const char* const titles[] = {"@evaluation_self_evaluate", "@evaluation_parent_evaluate",
                                  "@evaluation_teacher_evaluate"};
    if (role >= 1 && role <= 3)
        SetLabel(Root(), "Label_6", GetRscString(titles[role - 1], ""));
    // Comments by a parent or teacher get no pupil header here: OnCommentsReply adds a row with
    // both persons once it has found the evaluator.
    if (role == 1 || !commentsMode) {
        CLCBase* header = AddRow(pupilTemplate);
        ShowPerson(header, "Image_user", "Label_username", studentId);
        SetLabel(header, "Label_username_address", "");
    }
    Finish();
}

void vqEvaluationCommentListScene::Finish() {
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
}

void vqEvaluationCommentListScene::onEnter() {
    // A scene is entered again when one pushed above it is popped. Only the first entry builds the
    // header and sends the request; otherwise the rows would be added twice.
    const bool first = IsFirstEnter();
    CEvaluationBaseScene::onEnter();
    if (!first)
        return;
    BuildHeader();
    if (commentsMode)
        RequestComments();
    else
        RequestRemarks();
}

void vqEvaluationCommentListScene::RequestRemarks() {
    Request("/evaluation/evaluate/remark?studentid=" + std::to_string(studentId) + "&role=" + std::to_string(role),
            httpresponse_selector(vqEvaluationCommentListScene::OnRemarksReply));
}

void vqEvaluationCommentListScene::RequestComments() {
    const char* const paths[] = {"evaluate-self", "evaluate-parents", "evaluate-teachers"};
    if (role < 1 || role > 3)
        return;
    Request(std::string("/evaluation/student/") + paths[role - 1] + "?userid=" + std::to_string(studentId),
            httpresponse_selector(vqEvaluationCommentListScene::OnCommentsReply));
}

void vqEvaluationCommentListScene::Request(const std::string& path, SEL_HttpResponse handler) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    // The box appears only once the client has taken the request; for a refused one it would wait
    // for a reply that never comes.
    if (client && client->Request(path.c_str(), this, handler, nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqEvaluationCommentListScene::OnRemarksReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    vqJsonNode* data = reply->findNode("data", false);
    // Only a "data" that is missing or no array brings the notice; an empty array just adds no
    // rows below the header.
    if (!data || data->kind != vqJsonNode::kArray) {
        AddRow(separatorTemplate);
        AddTextRow(GetRscString("@evaluation_parent_havnt_comment", ""));
        Finish();
        return;
    }
    size_t shown = 0;
    // shown counts the remarks listed, not the elements visited, so elements that are no objects
    // do not use up kMaxEntries.
    for (size_t i = 0; data->elements && i < data->elements->size() && shown < kMaxEntries; ++i) {
        vqJson* remark = ObjectOf((*data->elements)[i]);
        if (!remark)
            continue;
        ++shown;
        AddRow(separatorTemplate);
        const int valuator = remark->getInt("valuatorid", 0);
        if (valuator != studentId) {
            if (auto* name = FindChildAs<CLCText>(AddRow(timeTemplate), "Label_188"))
                name->SetNickName(valuator, false, "%s");
        }
        AddTextRow(remark->getString("remark", ""));
    }
    Finish();
}

void vqEvaluationCommentListScene::OnCommentsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // For role 1 "data" is one object holding the pupil's own "comments". For the other roles it
    // is an array of evaluators, searched for the "id" equal to valuatorId: with valuatorId 7 and
    // ids 5, 7, 9 the second one adds the rows and the break skips the third. Without a match no
    // rows are added.
    if (role == 1) {
        AddComments(reply->getObject("data", false));
        Finish();
        return;
    }
    vqJsonNode* data = reply->findNode("data", false);
    for (size_t i = 0; data && data->kind == vqJsonNode::kArray && data->elements && i < data->elements->size(); ++i) {
        vqJson* owner = ObjectOf((*data->elements)[i]);
        if (!owner || owner->getInt("id", 0) != valuatorId)
            continue;
        CLCBase* persons = AddRow(personsTemplate);
        ShowPerson(persons, "Image_user_1", "Label_username_1", valuatorId);
        ShowPerson(persons, "Image_user_2", "Label_username_2", studentId);
        AddComments(owner);
        break;
    }
    Finish();
}

void vqEvaluationCommentListScene::AddComments(vqJson* owner) {
    std::vector<vqJsonNode*>* comments = owner ? owner->getArray("comments") : nullptr;
    if (!comments)
        return;
    CLCBase* count = AddRow(countTemplate);
    // The label shows the full size of the reply's array, while the loop below stops at index
    // kMaxEntries: 250 comments show as 250 with at most 200 listed.
    SetLabel(count, "Label_58", std::to_string(comments->size()));
    if (CLCBase* button = count ? count->FindByName("Button_193") : nullptr)
        button->setVisible(false);
    for (size_t i = 0; i < comments->size() && i < kMaxEntries; ++i) {
        vqJson* comment = ObjectOf((*comments)[i]);
        if (!comment)
            continue;
        AddRow(separatorTemplate);
        std::string date;
        FormatRscString(&date, "@mysetup_year_month", comment->getInt("year", 0), comment->getInt("month", 0));
        SetLabel(AddRow(timeTemplate), "Label_188", date);
        AddTextRow(comment->getString("content", ""));
    }
}

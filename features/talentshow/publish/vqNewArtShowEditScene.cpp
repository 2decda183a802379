/*
 * Builds the form for a new work from the result of the common editor, uploads its files and posts
 * it. init takes the panels out of the layout and reads the opener's parameters, and the first
 * onEnter puts the rows, panels and content editor into the list in order. Sending runs through
 * checks, a confirmation, the upload batch and PostWork, each started by the callback or result of
 * the step before. A successful post sets a global parameter that makes the home reload, and the
 * scene is popped once the message is answered.
 */
#include "features/talentshow/publish/vqNewArtShowEditScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUploadFiles.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqUploadBatchRun.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "features/talentshow/public/vqNewArtShowContentEdit.h"
#include "features/talentshow/publish/vqNewArtSelectFor.h"
#include "features/talentshow/records/CNewArtShowInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr ccColor3B kCaptionColor{128, 128, 128};
constexpr int kChildRelation = 201;
constexpr int kPupilType = 1;
constexpr int kParentType = 2;
constexpr int kButtonWidth = 300;
constexpr size_t kShownNameCharacters = 6;
constexpr int kContentFlags = 14;

// Takes a control out of its parent and hands the caller one reference, which the destructor gives
// back. The retain has to come first, since the parent may hold the only other one.
CLCBase* Retained(CCNode* node) {
    CLCBase* control = CLCBase::AsControl(node);
    if (control) {
        control->retain();
        control->removeFromParent();
    }
    return control;
}

std::string ShortName(const std::string& name) {
    // At most six characters of the name are copied, which can never need more bytes than the
    // whole name and its end mark.
    std::vector<char> shown(name.size() + 1);
    vq_utf8_copy_chars(shown.data(), name.c_str(), static_cast<int>(kShownNameCharacters));
    return shown.data();
}

// The text of the edit without spaces and tabs at its ends.
std::string Trimmed(CLCEdit* edit) {
    std::string text = edit && edit->GetText() ? edit->GetText() : "";
    vq_trim(&text, true, true);
    return text;
}

bool IsTeachingClass(CGroupInfo* zone) {
    return zone && (zone->m_nModeForm == 201 || zone->m_nModeForm == 202) &&
           zone->IsTeacherMember(GetSessionDataServices().HasGlobalLobbyPower());
}

}  // namespace

vqNewArtShowEditScene::~vqNewArtShowEditScene() {
    GetApiServerServices().CancelRequestsOf(this);
    CC_SAFE_RELEASE(titlePanel);
    CC_SAFE_RELEASE(notePanel);
    CC_SAFE_RELEASE(middlePanel);
    CC_SAFE_RELEASE(contentEdit);
    CC_SAFE_RELEASE(editParam);
    if (uploads) {
        // The batch reports to this scene, so it is cancelled before the reference to it is
        // dropped.
        uploads->CancelAll();
        uploads->release();
    }
}

bool vqNewArtShowEditScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("Return")))
        back->event.SetHandler(this, event_selector(vqNewArtShowEditScene::OnBack), nullptr);
    if (auto* send = dynamic_cast<CLCButton*>(FindControl("Button_52")))
        send->event.SetHandler(this, event_selector(vqNewArtShowEditScene::OnSendClicked), nullptr);
    for (const char* unused : {"Panel_37_0_1", "Panel_37_0_1_0"}) {
        if (CCNode* panel = FindControl(unused))
            panel->removeFromParent();
    }
    // If a panel is missing, those already retained are still released by the destructor.
    if (!TakePanels())
        return false;
    // The parameters must be read here in init, because the opener removes them as soon as create
    // returns.
    workType = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(kTypeParam)));
    editParam = static_cast<CCommonEditParamInfo*>(GetGlobalParam(CCommonEditParamInfo::kParamName));
    if (!editParam || !editParam->resultJson)
        return false;
    // The opener gives up its own reference after opening this scene, so the run is retained here.
    editParam->retain();
    contentCopy.reset(editParam->resultJson->clone());
    return true;
}

bool vqNewArtShowEditScene::TakePanels() {
    formList = dynamic_cast<CLCListView*>(FindControl("ListView_48"));
    if (!formList || !formList->listView)
        return false;
    titlePanel = Retained(formList->FindByName("Panel_37_0_1_0_1"));
    notePanel = Retained(formList->FindByName("Panel_37_0_1_0_1_2"));
    middlePanel = Retained(formList->FindByName("Panel_37_0_1_0_1_0"));
    if (!titlePanel || !notePanel || !middlePanel)
        return false;
    // The panels have to be out of the list before it is emptied; BuildForm puts them back in its
    // own order.
    formList->RemoveAll();
    titleEdit = dynamic_cast<CLCEdit*>(titlePanel->FindByName("TextField_64"));
    noteEdit = dynamic_cast<CLCEdit*>(notePanel->FindByName("TextField_64"));
    return titleEdit && noteEdit;
}

void vqNewArtShowEditScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Built once only, so what the user has typed survives a return from a scene opened on top.
    if (first)
        BuildForm();
}

void vqNewArtShowEditScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool vqNewArtShowEditScene::OnBack(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    keyBackClicked();
    return true;
}

vqNewArtSelectFor* vqNewArtShowEditScene::MakeRow(const char* caption, float fontSize, float width) {
    vqNewArtSelectFor* row = vqNewArtSelectFor::create();
    row->Init(kButtonWidth, 4, 4, 5, 5, false, width);
    row->SetCaption(caption, false, fontSize, kCaptionColor);
    row->event.SetHandler(this, event_selector(vqNewArtShowEditScene::OnPickerChanged), nullptr);
    return row;
}

void vqNewArtShowEditScene::AppendPiece(CLCBase* piece, int group) {
    // The group number decides the place of the piece when BuildForm sorts the cells at its end.
    piece->SetLayoutOrder(group, 0, 0);
    formList->listView->AddNode(piece);
}

void vqNewArtShowEditScene::BuildForm() {
    auto* caption = dynamic_cast<CLCText*>(titlePanel->FindByName("Label_36"));
    const float fontSize = caption ? caption->fontSize : 35;
    const float left = caption ? caption->getPositionX() : 0;
    // The rows get the width from the caption's left edge to the panel's right edge: a panel 700
    // wide with the caption at x 40 gives 660.
    const float width = titlePanel->getContentSize().width - left;
    int group = 0;
    vqSessionDataServices& data = GetSessionDataServices();
    vqNewArtSelectFor* children = MakeRow("@blog_edit_to", fontSize, width);
    for (CFriendUserInfo* child : data.GetFriendList()) {
        if (child && child->m_nRelMode == kChildRelation)
            children->AddButton(ShortName(child->m_strUserName).c_str(), 3, CStdButtonNode::kUnselected,
                                reinterpret_cast<void*>(static_cast<intptr_t>(child->m_nUserId)));
    }
    // A row without buttons is not shown and its member stays null, which the later code takes as
    // no such choice.
    if (children->GetButtonCount() > 0) {
        forChildRow = children;
        forChildRow->SetSelected(0, CStdButtonNode::kSelected);
        forChildRow->Build();
        AppendPiece(forChildRow, group++);
    }
    const int userType = CNewArtShowInfo::LoginUserType();
    // Pupils and parents get no class row; the other user types get one if they have a teaching
    // class.
    if (userType != kPupilType && userType != kParentType) {
        vqNewArtSelectFor* classes = MakeRow("@labeltxt_artshow_edit_to", fontSize, width);
        for (CGroupInfo* zone : data.GetZoneList()) {
            if (IsTeachingClass(zone))
                classes->AddButton(ShortName(zone->m_strZoneName).c_str(), 3, CStdButtonNode::kUnselected,
                                   reinterpret_cast<void*>(static_cast<intptr_t>(zone->m_nZoneId)));
        }
        if (classes->GetButtonCount() > 0) {
            forClassRow = classes;
            // The first class is preselected only when there is no child row, as that row already
            // has its first child selected and just one of the two may hold a choice.
            if (!forChildRow)
                forClassRow->SetSelected(0, CStdButtonNode::kSelected);
            else
                forClassRow->ClearSelection();
            forClassRow->Build();
            AppendPiece(forClassRow, group++);
        }
    }
    // With both rows shown they are groups 0 and 1, the title 2, the middle panel 3, the content 4
    // and the note 5. Without rows the title starts at 0.
    AppendPiece(titlePanel, group);
    AppendPiece(middlePanel, group + 1);
    contentEdit = vqNewArtShowContentEdit::create();
    contentEdit->retain();
    contentEdit->loadContent(formList->listView, group + 2, contentCopy.get(), kContentFlags);
    // loadContent works on a clone, so this copy is no longer needed.
    contentCopy.reset();
    AppendPiece(notePanel, group + 3);
    formList->listView->SortCells(CompareControlOrder);
    formList->Relayout(0);
}

bool vqNewArtShowEditScene::OnPickerChanged(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // At most one of the two rows has a choice.
    if (sender == forChildRow && forClassRow) {
        // ClearSelection changes only the other row, so the button just picked stays selected.
        forClassRow->ClearSelection();
        forClassRow->Build();
    } else if (sender == forClassRow && forChildRow) {
        forChildRow->ClearSelection();
        forChildRow->Build();
    }
    return true;
}

bool vqNewArtShowEditScene::OnSendClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    const std::string title = Trimmed(titleEdit);
    // Title and content are required, the note is not. Trimmed makes a title of spaces alone count
    // as empty.
    if (title.empty() || !contentEdit || contentEdit->IsEmpty()) {
        GetDialogServices().ShowMsgBox("@artshow_empty", nullptr, kMsgBoxOk, nullptr, nullptr);
        return true;
    }
    GetDialogServices().ShowMsgBox("@artshow_sendconfirm", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqNewArtShowEditScene::OnSendConfirmed));
    return true;
}

void vqNewArtShowEditScene::OnSendConfirmed(int eventId, int buttonId, void*, void*) {
    if (eventId == vqEvents::kClicked && buttonId == vqAnswers::kOk)
        UploadAndPublish();
}

void vqNewArtShowEditScene::UploadAndPublish() {
    // RenewBatch takes the batch of an earlier try and returns the one to use now; without one
    // nothing is sent.
    uploads = vqUploadBatchRun::RenewBatch(uploads);
    if (!uploads)
        return;
    const bool collected = contentEdit->CollectUploadFiles(uploads);
    const vqUploadBatchRun::Start start = vqUploadBatchRun::StartBatch(
        uploads, collected, this, uploadbox_selector(vqNewArtShowEditScene::OnUploadEvent));
    // With nothing to upload no event will come, so the work is posted at once. Otherwise
    // OnUploadEvent posts it when the batch is done.
    if (start == vqUploadBatchRun::Start::Nothing)
        PostWork();
}

void vqNewArtShowEditScene::OnUploadEvent(int code, void*) {
    if (vqUploadBatchRun::UploadsDone(uploads, code))
        PostWork();
}

void vqNewArtShowEditScene::PostWork() {
    vqJson content;
    // An item that cannot save itself posts nothing; the uploaded files stay for the next try.
    if (!contentEdit->SaveWorkContent(&content)) {
        GetDialogServices().ShowMsgBox("@artshow_content_unsaved", nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    // The name and note are added beside the item's own saved members, and the whole object goes
    // out as the single form field "content".
    content.setStdString("name", Trimmed(titleEdit));
    const std::string note = noteEdit->GetText() ? noteEdit->GetText() : "";
    if (!note.empty())
        content.setStdString("note", note);
    std::string text;
    content.toString(&text);
    vqHttpParams params;
    params.add("content", text.c_str());
    const int uid = CNewArtShowInfo::LoginUid();
    const int child = forChildRow ? forChildRow->GetSelectedId() : 0;
    // A work for a child is filed under the child, with the signed-in user as proxy: user 500 with
    // child 72 selected sends user_id 72 and proxy_user_id 500. With no child selected only
    // user_id 500 is sent.
    params.addInt("user_id", child > 0 ? child : uid);
    if (child > 0)
        params.addInt("proxy_user_id", uid);
    const int classId = forClassRow ? forClassRow->GetSelectedId() : 0;
    // The zone is looked up again, since the session's zones may have changed after the form was
    // built.
    if (classId > 0 && GetSessionDataServices().FindZone(classId))
        params.addInt("cls", classId);
    params.addInt("type", workType);
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client ||
        !client->PostForm(kAddPath, this, httpresponse_selector(vqNewArtShowEditScene::OnPostReply), nullptr,
                          true, &params))
        return;
    // Shown only once the request is accepted, because the reply handler is what hides the box.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

void vqNewArtShowEditScene::OnPostReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    // The home reads this in onEnter, so it has to be set before OnPublished pops back to it.
    SetGlobalParam("UpdateNewArtShow", GlobalParamInt(1));
    GetDialogServices().ShowMsgBox("@artshow_new_successed", nullptr, kMsgBoxOk, this,
                                   msgbox_selector(vqNewArtShowEditScene::OnPublished));
}

// Leaves the scene whatever the event or button, as the work is already published by then.
void vqNewArtShowEditScene::OnPublished(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

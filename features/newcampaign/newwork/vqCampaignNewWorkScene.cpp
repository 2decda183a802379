/*
 * Lets a user compose a campaign work and post it. The scene loads its layout in initScreen and,
 * on first entry, builds the rows from the layout's templates; later builders copy rows of earlier
 * ones, so their order matters. Submit runs the checks, uploads the files and then, directly or
 * through OnUploadEvent, reaches SendWork. An accepted reply notifies the caller and shows a
 * message whose closing pops the scene. The participant chosen in the row of check boxes decides
 * in whose name the work is posted.
 */
#include "features/newcampaign/newwork/vqCampaignNewWorkScene.h"

#include "app/public/CUploadFiles.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqUploadBatchRun.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/FlashNodeFrame.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCGridDocList.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <set>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kUnselected{200, 200, 200};
constexpr int kJoinStudentsOnly = 1;
// A bit in join_role: where it is set, the signed-in user is not added to the participants.
constexpr int kJoinRoleKeepsSet = 4;
constexpr int kParentRole = 2;
constexpr int kContentGroup = 10;
constexpr int kOkButton = 1000;
// The row templates: initScreen requires every one of them, and onEnter clears out those still in
// the list.
const char* const kRows[] = {"Panel_109",         "Panel_knowledge", "Panel_name", "Panel_attention",
                             "Panel_nstructions", "Panel_wenzi",     "Panel_141"};

int SignedInUser() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// A missing edit and a null text both read as empty, so callers need not test the control first.
std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

void ShowCheck(const char* text) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", kOkButton}});
}

// The label sits inside the item's check box, so a missing box gives null as well.
CLCText* LabelOf(CLCBase* item) {
    CLCBase* box = item ? item->FindByName("CheckBox_36") : nullptr;
    return box ? FindChildAs<CLCText>(box, "Label_37") : nullptr;
}

}  // namespace

// Text and any type not listed give 1. The result is fixed when the editor is built, from the type
// the screen was opened with.
int vqCampaignNewWorkScene::WorkTypeOf(int contentType) {
    switch (contentType) {
        case CCommonEditParamInfo::kImageList:
            return 2;
        case CCommonEditParamInfo::kAudio:
            return 4;
        case CCommonEditParamInfo::kVideo:
            return 8;
        case CCommonEditParamInfo::kDocuments:
            return 16;
        default:
            return 1;
    }
}

vqCampaignNewWorkScene::vqCampaignNewWorkScene(CampaignData* campaign, CCommonEditParamInfo* item,
                                               Submitted submitted)
    : m_pCampaign(campaign), m_submitted(std::move(submitted)) {
    // Held until the destructor, since the rows, the checks and the post all read it. A null
    // campaign is refused in scene.
    m_pCampaign->retain();
    m_nFirstType = item ? item->contentType : CCommonEditParamInfo::kText;
    // The item's content is kept as text, so the item itself is not needed when the editor is
    // built on first entry.
    if (item && item->resultJson)
        item->resultJson->toString(&m_firstContent);
}

vqCampaignNewWorkScene::~vqCampaignNewWorkScene() {
    // The batch was started with this screen as its target, so it is cancelled before the
    // reference is given up.
    if (m_pUploads) {
        m_pUploads->CancelAll();
        m_pUploads->release();
    }
    // There is no editor yet when the screen goes before its first entry.
    if (m_pContent)
        m_pContent->release();
    m_pCampaign->release();
}

CCScene* vqCampaignNewWorkScene::scene(CampaignData* campaign, CCommonEditParamInfo* item,
                                       Submitted submitted) {
    if (!campaign)
        return nullptr;
    auto* screen = new vqCampaignNewWorkScene(campaign, item, std::move(submitted));
    if (!screen->initScreen()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return SceneHolding(screen);
}

bool vqCampaignNewWorkScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_71"));
    auto* submit = dynamic_cast<CLCBase*>(FindControl("Button_submit"));
    if (!m_pList || !submit)
        return false;
    // Checked in advance, so an incomplete layout fails here and not halfway through building the
    // rows.
    for (const char* row : kRows) {
        if (!m_pList->FindByName(row))
            return false;
    }
    BindPopSceneOnClick(dynamic_cast<CLCBase*>(FindControl("return")));
    submit->event.SetHandler(this, event_selector(vqCampaignNewWorkScene::OnSubmitClicked), nullptr);
    // The layout's own label colour marks the chosen participant. It is read before any item is
    // recoloured.
    if (CLCText* label = LabelOf(m_pList->FindByName("Panel_123")))
        m_selectedColour = label->textColor;
    if (CLCBase* unused = m_pList->FindByName("Panel_144"))
        unused->removeFromParent();
    m_pList->listView->spacing = 0;
    return true;
}

void vqCampaignNewWorkScene::onEnter() {
    // Later entries, for example after a scene above was popped, must not add the rows a second
    // time or discard what the user typed.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    // The first three builders number their rows with the running m_nOrder. The description and
    // the attachments use fixed orders from 20 and 30, which keeps them below.
    BuildJoinUserRow();
    BuildTitleRows();
    BuildInstructorRows();
    BuildContentEditor();
    BuildDescriptionRow();
    BuildAttachmentRows();
    // Templates still in the list would show as rows, for example Panel_109 when there is no
    // participant to choose.
    for (const char* row : kRows) {
        if (CLCBase* prototype = m_pList->FindByName(row))
            CLCBase::TakeOut(prototype)->release();
    }
    // Rows were partly appended at the end, so their layout orders decide the final sequence.
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

CLCBase* vqCampaignNewWorkScene::AddRow(const char* name, int order) {
    CLCBase* row = m_pList->AddRowFromTemplate(name, order);
    if (row)
        row->SetLayoutOrder(order, 0, 0);
    return row;
}

// A row that shows a second time is a copy of the first, whose template has left the list.
CLCBase* vqCampaignNewWorkScene::AddCopyOf(CLCBase* row, int order) {
    CLCBase* copy = row ? CLCBase::Clone(row) : nullptr;
    if (!copy)
        return nullptr;
    copy->SetLayoutOrder(order, 0, 0);
    m_pList->AddItem(copy, -1);
    return copy;
}

// Works out whose work this is. Without any join user it is the signed-in user, and with a single
// one it is that user; the row of check boxes appears for two or more.
void vqCampaignNewWorkScene::BuildJoinUserRow() {
    const int me = SignedInUser();
    m_nParticipant = me;
    std::set<int> ids;
    m_pCampaign->CollectJoinUsers(&ids);
    if (ids.empty())
        return;
    if (ids.size() == 1) {
        m_nParticipant = *ids.begin();
        return;
    }
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int role = m_pCampaign->join_role;
    // Role 1 adds the signed-in user, and so does any role without bit 4 for a user whose own role
    // is parent. Role 5 has the bit set, so the set stays as it is.
    if ((role & kJoinRoleKeepsSet) == 0 &&
        (role == kJoinStudentsOnly || (user && user->m_nUserRole == kParentRole)))
        ids.insert(me);
    // The signed-in user is preselected when in the set, otherwise the lowest id, as the set is
    // ordered.
    if (ids.count(m_nParticipant) == 0)
        m_nParticipant = *ids.begin();
    CLCBase* row = AddRow("Panel_109", m_nOrder++);
    CLCBase* first = row ? row->FindByName("Panel_123") : nullptr;
    if (!first)
        return;
    const CCSize item = first->getContentSize();
    const float start = first->getPositionX();
    // A row 700 wide with a start of 100 and items of 180 holds 3. Five participants then need (5
    // + 2) / 3 = 2 lines. The minimum of 1 keeps the divisions by perRow valid when an item is
    // wider than the space.
    const int perRow = std::max(1, static_cast<int>((row->getContentSize().width - start) / item.width));
    const int rows = (static_cast<int>(ids.size()) + perRow - 1) / perRow;
    const float rowHeight = row->getContentSize().height;
    if (rows > 1) {
        // Positions count from the bottom edge, so the first item and the caption are lifted to
        // stay on the top line: two lines of 80 give a panel of 160 and a lift of 80.
        const float lift = (rows - 1) * rowHeight;
        row->setContentSize(CCSize(row->getContentSize().width, rows * rowHeight));
        for (CLCBase* part : {first, row->FindByName("Label_101")}) {
            if (part)
                part->setPositionY(part->getPositionY() + lift);
        }
    }
    // The preselected user takes the first place, so the loop below must not show that id again.
    ids.erase(m_nParticipant);
    SetupJoinUserItem(first, m_nParticipant, true);
    // Place 0 is taken by the first item. With 3 to a line, place 4 lands in the second column,
    // one line down.
    int k = 1;
    for (int id : ids) {
        CLCBase* copy = CLCBase::Clone(first);
        copy->setPosition(
            CCPoint(start + (k % perRow) * item.width, first->getPositionY() - (k / perRow) * rowHeight));
        row->addChild(copy);
        SetupJoinUserItem(copy, id, false);
        ++k;
    }
}

void vqCampaignNewWorkScene::SetupJoinUserItem(CLCBase* item, int userId, bool checked) {
    auto* box = FindChildAs<CLCCheckButton>(item, "CheckBox_36");
    if (!box)
        return;
    // The tag carries the user id, which OnJoinUserClicked reads back as the participant.
    box->setTag(userId);
    box->manualCheck = true;
    box->SetChecked(checked);
    box->UpdateState();
    box->event.SetHandler(this, event_selector(vqCampaignNewWorkScene::OnJoinUserClicked), nullptr);
    if (CLCText* label = LabelOf(item)) {
        label->SetNickName(userId, false, "%s");
        label->SetTextColor(checked ? m_selectedColour : kUnselected);
    }
    m_items.push_back(box);
}

bool vqCampaignNewWorkScene::OnJoinUserClicked(int event, void* sender, void*, void*) {
    if (event != CLCCheckButton::kEventClicked)
        return false;
    // The boxes act as one choice: the clicked one is checked and all others are cleared, so a
    // click on the chosen box leaves it chosen.
    for (CLCCheckButton* box : m_items) {
        const bool chosen = box == sender;
        box->SetChecked(chosen);
        box->UpdateState();
        if (auto* label = FindChildAs<CLCText>(box, "Label_37"))
            label->SetTextColor(chosen ? m_selectedColour : kUnselected);
        if (chosen)
            m_nParticipant = box->getTag();
    }
    return true;
}

void vqCampaignNewWorkScene::BuildTitleRows() {
    m_pTitleRow = AddRow("Panel_name", m_nOrder++);
    m_pTitle = m_pTitleRow ? FindChildAs<CLCEdit>(m_pTitleRow, "TextField_13") : nullptr;
    // With an instructor the notice has to follow the instructor's row, so BuildInstructorRows
    // adds it in that case.
    if (!m_pCampaign->Isinstructor)
        m_pNotice = AddRow("Panel_attention", m_nOrder++);
}

void vqCampaignNewWorkScene::BuildInstructorRows() {
    if (!m_pCampaign->Isinstructor)
        return;
    // Copied from the title row, which must already exist, and given its own caption and edit.
    CLCBase* instructor = AddCopyOf(m_pTitleRow, m_nOrder++);
    if (instructor) {
        SetChildText(instructor, "Label_11", GetRscString("@campaign_needteacher_title"));
        m_pInstructor = FindChildAs<CLCEdit>(instructor, "TextField_13");
    }
    m_pNotice = AddRow("Panel_attention", m_nOrder++);
}

void vqCampaignNewWorkScene::BuildContentEditor() {
    m_nWorkType = WorkTypeOf(m_nFirstType);
    vqJson document;
    document.setEmptyArray("list");
    vqJson first;
    // Content that is empty or does not parse is left out, and the editor opens on an empty list.
    if (!m_firstContent.empty() && first.parse(m_firstContent.c_str()))
        document.appendObjectToArray("list", first.clone(), true);
    m_pContent = CMultiContentEdit::create();
    // Keeps the editor for the checks and the post; the destructor gives this reference back.
    m_pContent->retain();
    // The work is its first item: nothing more is inserted.
    m_pContent->Init(CampaignData::kAppId, m_pList->listView, kContentGroup, &document, 0);
    m_firstContent.clear();
}

void vqCampaignNewWorkScene::BuildDescriptionRow() {
    m_pCaptionRow = AddRow("Panel_nstructions", 20);
    CLCBase* row = AddRow("Panel_wenzi", 21);
    m_pDescription = row ? FindChildAs<CLCEdit>(row, "TextField_13") : nullptr;
    if (!m_pDescription)
        return;
    m_pDescription->SetMaxTextCount(kDescriptionLimit);
    // The edit grows between 2 and 15 times its font size: a size of 30 allows 60 to 450.
    m_pDescription->minHeight = 2 * m_pDescription->fontSize;
    m_pDescription->maxHeight = 15 * m_pDescription->fontSize;
    // The starting point from which OnDescriptionChanged measures growth.
    m_fDescriptionHeight = m_pDescription->getContentSize().height;
    m_pDescription->event.SetHandler(this, event_selector(vqCampaignNewWorkScene::OnDescriptionChanged), row);
}

bool vqCampaignNewWorkScene::OnDescriptionChanged(int event, void*, void*, void* row) {
    if (event != CLCEdit::kEventChanged || !m_pDescription)
        return false;
    const float height = m_pDescription->getContentSize().height;
    // Most changes leave the height as it is, and the layout is then spared.
    if (height == m_fDescriptionHeight)
        return true;
    // The row grows with its edit and the rows below move down.
    auto* panel = static_cast<CLCBase*>(row);
    const CCSize size = panel->getContentSize();
    // Only the difference is added: an edit going from 60 to 96 takes a row of 100 to 136. A
    // shrinking edit gives a negative difference and lowers the row again.
    panel->setContentSize(CCSize(size.width, size.height + height - m_fDescriptionHeight));
    // Must follow each resize, or the next change would add the same difference once more.
    m_fDescriptionHeight = height;
    m_pList->Relayout(0);
    return true;
}

void vqCampaignNewWorkScene::BuildAttachmentRows() {
    // Needs the caption row from BuildDescriptionRow; without it there is no caption, but the
    // attachments are still added.
    CLCBase* caption = AddCopyOf(m_pCaptionRow, 30);
    if (caption)
        SetChildText(caption, "Label_11", GetRscString("@campaign_works_attachment_title"));
    m_pAttachments = CLCGridDocList::create();
    if (!m_pAttachments)
        return;
    m_pAttachments->editable = true;
    m_pAttachments->maxCount = kMaxAttachments;
    // The grid starts from a valid document with an empty list, at the width of the list view.
    vqJson empty;
    empty.setInt("type", CLCGridDocList::kTypeCode);
    empty.setEmptyArray("doclist");
    m_pAttachments->InitFromJson(&empty, m_pList->getContentSize().width);
    m_pAttachments->SetLayoutOrder(31, 0, 0);
    m_pList->AddItem(m_pAttachments, -1);
}

bool vqCampaignNewWorkScene::OnSubmitClicked(int event, void*, void*, void*) {
    if (event != vqEvents::kClicked)
        return false;
    Submit();
    return true;
}

// The instructor is checked before the content, and the first failure ends the checks with one
// message. An empty title or description is no reason to refuse.
bool vqCampaignNewWorkScene::RefusedByChecks() {
    if (m_pCampaign->Isinstructor && TextOf(m_pInstructor).empty()) {
        ShowCheck("@works_edit_emptyteacher");
        return true;
    }
    if (m_pContent->IsEmpty()) {
        ShowCheck("@works_edit_emptymain");
        ScrollToRow(m_pNotice);
        return true;
    }
    return false;
}

void vqCampaignNewWorkScene::ScrollToRow(CLCBase* row) {
    // The list scrolls by cell, so the cell that holds the row is looked up first. A null row, or
    // one not in the list, does nothing.
    for (int i = 0; row && i < m_pList->GetCellCount(); ++i) {
        vqListViewCellNodeData* cell = m_pList->GetCellAt(i);
        if (cell && cell->GetNode() == row) {
            m_pList->ScrollToCell(cell);
            m_pList->Relayout(0);
            FlashNodeFrame(row);
            return;
        }
    }
}

void vqCampaignNewWorkScene::Submit() {
    if (RefusedByChecks())
        return;
    // A renewed batch replaces the one of an earlier attempt, so the returned pointer has to be
    // stored.
    m_pUploads = vqUploadBatchRun::RenewBatch(m_pUploads);
    // Every file is looked at, and one that cannot go up stops the whole post.
    bool collected = m_pContent->CollectUploadFiles(m_pUploads);
    // The call stands to the left of the final test so that it runs even when the content has
    // already failed.
    collected = (!m_pAttachments || m_pAttachments->AddUploadFiles(m_pUploads)) && collected;
    const vqUploadBatchRun::Start start = vqUploadBatchRun::StartBatch(
        m_pUploads, collected, this, uploadbox_selector(vqCampaignNewWorkScene::OnUploadEvent));
    // With nothing to upload no event will come, so the work is sent at once. After a started
    // batch OnUploadEvent sends it.
    if (start == vqUploadBatchRun::Start::Nothing)
        SendWork();
}

void vqCampaignNewWorkScene::OnUploadEvent(int code, void*) {
    if (vqUploadBatchRun::UploadsDone(m_pUploads, code))
        SendWork();
}

// Writes the name and the note when they are not empty, the work itself under main, and the
// attachments. False means that the post must not go out, as some part could not be saved.
bool vqCampaignNewWorkScene::FillContentJson(vqJson* content) {
    if (const std::string name = TextOf(m_pTitle); !name.empty())
        content->setStdString("name", name);
    if (const std::string note = TextOf(m_pDescription); !note.empty())
        content->setStdString("note", note);
    vqJson items;
    if (!m_pContent->SaveToJson(&items, false))
        return false;
    std::vector<vqJsonNode*>* list = items.getArray("list");
    // Only the first item of the editor is posted; a list without an object in first place fails.
    vqJsonNode* first = list && !list->empty() ? (*list)[0] : nullptr;
    if (!first || first->kind != vqJsonNode::kObject)
        return false;
    // Cloned because the object belongs to items, which ends with this method.
    content->setObject("main", first->getObject()->clone(), true);
    // No documents counts as success with nothing written; SendWork then adds the empty entry.
    return !m_pAttachments || m_pAttachments->GetDocumentCount() == 0 ||
           m_pAttachments->SaveToJson(content, "attachment");
}

void vqCampaignNewWorkScene::SendWork() {
    vqJson content;
    if (!FillContentJson(&content)) {
        ShowCheck("@campaign_works_content_unsaved");
        return;
    }
    // The serialised text is completed by hand below, before the closing brace. The leading comma
    // is valid because FillContentJson has written main whenever it returns true.
    std::string text;
    content.toString(&text);
    // The JSON writer leaves empty objects out; the service wants the attachments' one all the same.
    if ((!m_pAttachments || m_pAttachments->GetDocumentCount() == 0) && !text.empty() && text.back() == '}')
        text.insert(text.size() - 1, ",\"attachment\":{}");
    const int me = SignedInUser();
    vqHttpParams params;
    params.addInt("type", m_nWorkType);
    params.addInt("active", m_pCampaign->active_id);
    // For user 5 posting for participant 9, user_id is 9 and proxy_user_id is 5. A user posting
    // their own work sends neither.
    if (m_nParticipant != me) {
        params.addInt("user_id", m_nParticipant);
        params.addInt("proxy_user_id", me);
    }
    if (m_pCampaign->Isinstructor)
        params.add("instructor", TextOf(m_pInstructor).c_str());
    params.add("content", text.c_str());
    CVQHttpClient* client = vqApp::GetApiClient();
    // The waiting box is shown only when the request was taken on, since otherwise no reply would
    // follow.
    if (client &&
        client->PostForm("/rest/activity/works.ashx", this,
                         httpresponse_selector(vqCampaignNewWorkScene::OnSendReply), nullptr, true, &params))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqCampaignNewWorkScene::OnSendReply(int status, vqHttpResponse* response, void*) {
    // On failure the screen stays open with everything entered, so the user can submit again.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // The caller hears of the new work before the message is shown, while this screen is still
    // open.
    if (m_submitted)
        m_submitted();
    GetDialogServices().ShowMessageBoxFor("@campaign_works_new_successed", {{"@btntxt_ok", kOkButton}}, this,
                                          msgbox_selector(vqCampaignNewWorkScene::OnSuccessClosed));
}

// Runs whichever way the message was closed, as the arguments are not looked at.
void vqCampaignNewWorkScene::OnSuccessClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

/*
 * Runs a form whose submit is a chain of four requests: create the department, add its members,
 * set its administrator, make its chat group. nextStep holds the step to send. A good reply moves
 * it on and sends the next request at once; a failed one leaves it, so another submit resumes
 * there through runStep. The choice screens are given the addresses of adminId and memberIds, and
 * onEnter redraws the rows from these fields when the form shows again. newDepartmentId, read from
 * the first reply, names the department in all later steps.
 */
#include "features/organization/create/vqNewOrganizationNewDepartmentScene.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/vqNewOrganizationMngData.h"
#include "features/organization/vqOrgScreens.h"
#include "features/organization/vqOrgWidgets.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kSmsCheckNeeded = 414000;
constexpr int kSmsCheckPassed = 1001;
// Compared with the status given to OnGroupCreated, not with a reply's "result".
constexpr int kGroupMade = 200;

void ShowWaitingBox() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

std::string SchoolQuery() {
    return std::to_string(vqOrgPlatform::CurrentSchoolId());
}

// A department id the chain may go on with: ids 0 and 1 name the school's root.
bool IsCreatedDepartment(int departId) {
    return departId > 1;
}

}  // namespace

vqNewOrganizationNewDepartmentScene* vqNewOrganizationNewDepartmentScene::create() {
    auto* screen = new vqNewOrganizationNewDepartmentScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqNewOrganizationNewDepartmentScene::~vqNewOrganizationNewDepartmentScene() {
    // The clones in avatarNodes are missing here on purpose: the member row owns them, and they go
    // with it.
    for (CLCBase* row : {headRow, nameRow, adminRow, parentRow, memberRow, avatarTemplate, addTemplate})
        CC_SAFE_RELEASE(row);
    CC_SAFE_RELEASE(groupService);
}

bool vqNewOrganizationNewDepartmentScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    rowList = FindChildAs<CLCListView>(root, "ListView_59");
    if (!rowList || !bindRows()) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    vqOrgWidgets::BindClick(root, "back", this, event_selector(vqNewOrganizationNewDepartmentScene::onBack),
                            nullptr);
    vqOrgWidgets::BindClick(root, "Button_112", this,
                            event_selector(vqNewOrganizationNewDepartmentScene::onSubmit), nullptr);
    vqOrgWidgets::BindClick(adminRow, "Button_33", this,
                            event_selector(vqNewOrganizationNewDepartmentScene::onChooseAdmin), nullptr);
    vqOrgWidgets::BindClick(memberRow, "Button_35", this,
                            event_selector(vqNewOrganizationNewDepartmentScene::onChooseMembers), nullptr);
    return true;
}

bool vqNewOrganizationNewDepartmentScene::bindRows() {
    headRow = CLCBase::TakeOut(rowList->FindRow("Panel_46_0"));
    nameRow = CLCBase::TakeOut(rowList->FindRow("Panel_7"));
    adminRow = CLCBase::TakeOut(rowList->FindRow("Panel_10"));
    parentRow = CLCBase::TakeOut(rowList->FindRow("Panel_15"));
    memberRow = CLCBase::TakeOut(rowList->FindRow("Panel_34_0"));
    if (!headRow || !nameRow || !adminRow || !parentRow || !memberRow)
        return false;
    // The two templates come out of the member row only after the check above, since memberRow is
    // dereferenced here. From then on they are just sources for clones and are not shown
    // themselves.
    avatarTemplate = CLCBase::TakeOut(memberRow->FindByName("Image_31"));
    addTemplate = CLCBase::TakeOut(memberRow->FindByName("Button_42_4"));
    // The refresh methods and checkForm use these labels and the edit field without a null check,
    // so a layout that lacks one has to fail here.
    if (!avatarTemplate || !addTemplate || !FindChildAs<CLCEdit>(nameRow, "TextField_9") ||
        !FindChildAs<CLCText>(adminRow, "Label_11_0") || !FindChildAs<CLCText>(parentRow, "Label_16_0") ||
        !FindChildAs<CLCText>(memberRow, "Label_35_0"))
        return false;
    // A third of an avatar's width: avatars 60 wide stand 20 apart.
    avatarGap = avatarTemplate->getContentSize().width / 3;
    return true;
}

void vqNewOrganizationNewDepartmentScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first) {
        // Only the head and name rows are added here. refreshRows below appends the administrator,
        // parent and member rows behind them, which gives the list its order.
        rowList->listView->RemoveAllCells();
        appendRow(headRow);
        appendRow(nameRow);
        vqOrgWidgets::SetVisible(parentRow, "Image_19", false);
    } else if (adminId > 0 && std::find(memberIds.begin(), memberIds.end(), adminId) == memberIds.end()) {
        // The administrator is one of the department's members.
        memberIds.push_back(adminId);
    }
    refreshRows();
}

// A closed screen lets go of the replies that would call it.
void vqNewOrganizationNewDepartmentScene::cleanup() {
    // The chat group goes through the service and is cancelled there; the other requests were sent
    // with this screen as their target and are cancelled on the client.
    if (groupService)
        groupService->cancelRequests();
    if (CVQHttpClient* client = vqOrgPlatform::ApiClient())
        client->CancelRequestsOf(this);
    CEasyScene::cleanup();
}

void vqNewOrganizationNewDepartmentScene::appendRow(CLCBase* row) {
    // A row that has a parent is already in the list. This lets each refresh call appendRow again
    // without adding the row twice.
    if (row->getParent())
        return;
    row->setVisible(true);
    rowList->AddItem(row, -1);
}

void vqNewOrganizationNewDepartmentScene::refreshRows() {
    // The order of these calls matters on the first showing, when each one appends its row at the
    // end of the list. The layout pass comes last, once the rows have their content.
    refreshAdminRow();
    refreshParentRow();
    refreshMemberRow();
    rowList->Relayout(0);
}

void vqNewOrganizationNewDepartmentScene::refreshAdminRow() {
    auto* label = FindChildAs<CLCText>(adminRow, "Label_11_0");
    if (adminId > 0)
        label->SetNickName(adminId, false, "%s");
    else
        label->SetText(GetRscString("@personinfo_bone_no", ""));
    appendRow(adminRow);
}

void vqNewOrganizationNewDepartmentScene::refreshParentRow() {
    vqSessionDepartment parent;
    // No parent chosen and a parent that the session doesn't know show the same "none" text.
    const bool known = parentId != 0 && GetSessionInfoServices().FindDepartment(parentId, &parent);
    vqOrgWidgets::SetText(parentRow, "Label_16_0", known ? parent.name : GetRscString("@personinfo_bone_no", ""));
    appendRow(parentRow);
}

void vqNewOrganizationNewDepartmentScene::refreshMemberRow() {
    // Removes the clones of the last refresh, or they would pile up under the new ones. The vector
    // holds plain pointers without a reference, so it is cleared right after the nodes lose their
    // parent.
    for (CCNode* node : avatarNodes)
        node->removeFromParent();
    avatarNodes.clear();
    char count[128] = {};
    // The resource text serves as the format and takes an int, hence the cast from size_t. A text
    // too long for the buffer is cut, not overrun.
    std::snprintf(count, sizeof count, GetRscString("@class_tool_shake_student_count", "%d"),
                  static_cast<int>(memberIds.size()));
    vqOrgWidgets::SetText(memberRow, "Label_35_0", count);
    const float width = avatarTemplate->getContentSize().width;
    float x = avatarTemplate->getPositionX();
    // `room` is the width left in the row. With a row 400 wide, avatars of 60 and a gap of 20,
    // each avatar takes 80; after the fifth nothing is left and the loop ends. The test follows
    // the placing, so the first avatar is drawn however narrow the row is. The label above still
    // counts all members.
    float room = memberRow->getContentSize().width;
    for (int userId : memberIds) {
        CLCBase* avatar = CLCBase::Clone(avatarTemplate);
        if (!avatar)
            break;
        avatar->setVisible(true);
        if (auto* image = dynamic_cast<CLCImage*>(avatar))
            image->SetUserLogo(userId, false);
        avatar->setPositionX(x);
        memberRow->addChild(avatar);
        avatarNodes.push_back(avatar);
        x += width + avatarGap;
        room -= width + avatarGap;
        if (width > room)
            break;
    }
    // Without members the add button takes the place of the first avatar. It joins avatarNodes
    // too, so the next refresh removes it like any avatar.
    if (memberIds.empty()) {
        if (CLCBase* add = CLCBase::Clone(addTemplate)) {
            add->setVisible(true);
            if (auto* button = dynamic_cast<CLCButton*>(add))
                button->event.SetHandler(this, event_selector(vqNewOrganizationNewDepartmentScene::onChooseMembers),
                                         nullptr);
            add->setPositionX(x);
            memberRow->addChild(add);
            avatarNodes.push_back(add);
        }
    }
    appendRow(memberRow);
}

bool vqNewOrganizationNewDepartmentScene::onChooseAdmin(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqOrgScreens::OpenAdministratorChoice(&adminId);
    return true;
}

bool vqNewOrganizationNewDepartmentScene::onChooseMembers(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqOrgScreens::OpenMembersChoice(&memberIds);
    return true;
}

bool vqNewOrganizationNewDepartmentScene::checkForm() {
    auto* field = FindChildAs<CLCEdit>(nameRow, "TextField_9");
    // The name is stored trimmed, so one made only of spaces counts as empty.
    departmentName = vqOrgWidgets::Trimmed(field->GetText() ? field->GetText() : "");
    // The first missing entry decides the text, in the order name, members, administrator, parent;
    // one box is shown even if several are missing.
    const char* refusal = departmentName.empty()  ? "@organization_group_name_empty"
                          : memberIds.empty()     ? "@organization_group_user_empty"
                          : adminId == 0          ? "@organization_group_mgr_empty"
                          : parentId == 0         ? "@organization_group_parent_empty"
                                                  : nullptr;
    if (refusal)
        vqOrgWidgets::ShowOkBox(refusal);
    return refusal == nullptr;
}

bool vqNewOrganizationNewDepartmentScene::onSubmit(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && checkForm())
        runStep();
    return true;
}

// Sends a single step. The reply handlers chain the following ones, so a resumed submit runs on to
// the end from here.
void vqNewOrganizationNewDepartmentScene::runStep() {
    switch (nextStep) {
    case kCreate:
        sendCreate();
        break;
    case kMembers:
        sendMembers();
        break;
    case kAdministrator:
        sendAdministrator();
        break;
    case kChatGroup:
        sendGroup();
        break;
    }
}

void vqNewOrganizationNewDepartmentScene::sendCreate() {
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    vqHttpParams params;
    params.addInt("school_id", vqOrgPlatform::CurrentSchoolId());
    params.addInt("parent_id", parentId);
    params.add("depart_name", departmentName.c_str());
    // The waiting box goes up only when the request was accepted, because it is the reply handler
    // that takes it down. The other send methods keep the same rule.
    if (client && client->PostForm("/platform/school/adddepart", this,
                                   httpresponse_selector(vqNewOrganizationNewDepartmentScene::OnCreateReply),
                                   nullptr, true, &params))
        ShowWaitingBox();
}

void vqNewOrganizationNewDepartmentScene::OnCreateReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqOrgPlatform::ParsedReply(status, response);
    // A reply without "result" reads as -1 and so counts as a failure, never as success. The
    // device check is tested first, as it would otherwise be shown as an error. nextStep stays at
    // kCreate, and onSmsVerified sends the create again.
    if (reply && reply->getInt("result", -1) == kSmsCheckNeeded) {
        GetLoginServices().PushSmsDeviceCheck(
            this, smscheck_selector(vqNewOrganizationNewDepartmentScene::onSmsVerified), 0);
        return;
    }
    vqJson* data = reply && reply->getInt("result", -1) == 0 ? reply->getObject("data", false) : nullptr;
    if (!data) {
        vqOrgPlatform::ShowFailure(status, response);
        return;
    }
    const int created = data->getInt("departid", 0);
    // A reply without "departid" reads as 0 and is refused here, just like 1. The later steps
    // would otherwise change the school's root.
    if (!IsCreatedDepartment(created)) {
        vqOrgWidgets::ShowOkBox("@error_unknown");
        return;
    }
    newDepartmentId = created;
    // Marked already at this point: the department exists from now on, even if a later step fails
    // and the user goes back.
    MarkChanged(changedFlag);
    vqOrgPlatform::ReloadTreeFrom(reply);
    // Moved on before sending, so a failure of the member request resumes with the members and
    // does not create a second department.
    nextStep = kMembers;
    sendMembers();
}

void vqNewOrganizationNewDepartmentScene::onSmsVerified(int code, int) {
    // The form is read and checked again before the step is repeated. Any other code leaves the
    // form as it is, and the user may submit once more.
    if (code == kSmsCheckPassed && checkForm())
        runStep();
}

void vqNewOrganizationNewDepartmentScene::sendMembers() {
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    vqHttpParams params;
    params.addInt("school_id", vqOrgPlatform::CurrentSchoolId());
    params.addInt("depart_id", newDepartmentId);
    params.addIntList("user_ids", memberIds);
    if (client && client->PostForm("/platform/school/adddepartmember", this,
                                   httpresponse_selector(vqNewOrganizationNewDepartmentScene::OnMembersReply),
                                   nullptr, true, &params))
        ShowWaitingBox();
}

void vqNewOrganizationNewDepartmentScene::OnMembersReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // On failure nextStep stays at kMembers; the next submit sends the member list as it is then,
    // including changes made since.
    if (!vqOrgPlatform::GoodReply(status, response)) {
        vqOrgPlatform::ShowFailure(status, response);
        return;
    }
    nextStep = kAdministrator;
    sendAdministrator();
}

void vqNewOrganizationNewDepartmentScene::sendAdministrator() {
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    // The query is made of numbers alone, so nothing in it needs escaping.
    const std::string url = "/platform/school/setdepartadmin?school_id=" + SchoolQuery() +
                            "&depart_id=" + std::to_string(newDepartmentId) +
                            "&adminid=" + std::to_string(adminId);
    if (client &&
        client->Request(url.c_str(), this,
                        httpresponse_selector(vqNewOrganizationNewDepartmentScene::OnAdministratorReply), nullptr))
        ShowWaitingBox();
}

void vqNewOrganizationNewDepartmentScene::OnAdministratorReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqOrgPlatform::GoodReply(status, response);
    // An accepted reply must also carry a data object. One without it gets the general error text,
    // while ShowFailure handles the replies that GoodReply refused.
    if (!reply || !reply->getObject("data", false)) {
        if (reply)
            vqOrgWidgets::ShowOkBox("@error_unknown");
        else
            vqOrgPlatform::ShowFailure(status, response);
        return;
    }
    MarkChanged(changedFlag);
    vqOrgPlatform::ReloadTreeFrom(reply);
    nextStep = kChatGroup;
    sendGroup();
}

void vqNewOrganizationNewDepartmentScene::sendGroup() {
    // Made on first use and then kept, so that a repeated step uses the same service and cleanup
    // can cancel its requests.
    if (!groupService) {
        groupService = vqNewOrganizationMngData::create();
        groupService->retain();
    }
    // The cast keeps the compiler from checking the parameters, so OnGroupCreated must go on
    // taking an int and a pointer.
    groupService->createDepartmentGroup(newDepartmentId, memberIds, this,
                                        (SEL_CallbackInfo)(&vqNewOrganizationNewDepartmentScene::OnGroupCreated));
}

// The department exists whatever became of its group: the box says which, and closes the screen.
void vqNewOrganizationNewDepartmentScene::OnGroupCreated(int status, void*) {
    const char* text = status == kGroupMade ? "@organization_group_ok" : "@organization_group_ok_nochat";
    GetDialogServices().ShowMsgBox(GetMsgString(text, ""), nullptr, kMsgBoxOk, this,
                                   msgbox_selector(vqNewOrganizationNewDepartmentScene::onClosingAnswer));
}

void vqNewOrganizationNewDepartmentScene::onClosingAnswer(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    MarkChanged(changedFlag);
    CCDirector::sharedDirector()->popScene();
}

bool vqNewOrganizationNewDepartmentScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

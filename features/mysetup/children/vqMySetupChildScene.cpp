#include "features/mysetup/children/vqMySetupChildScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mysetup/children/vqBindChildScene.h"
#include "features/mysetup/children/vqMdfPwdScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr int kListed = 1;
constexpr int kNoChildren = 0;
constexpr int kOkButton = 1000;
constexpr int kCancelButton = 1001;
// A list longer than a parent may link is read no further.
constexpr size_t kMostRead = 100;
constexpr int kMaleGender = 1;
// The join-class page pushed from here leaves no other screen behind.
constexpr int kJoinMode = 0;
enum Action { kUnbind = 1, kJoinClass = 2, kResetPassword = 3 };
constexpr const char* kActionButtons[] = {nullptr, "Button_19", "Button_19_0", "Button_19_1"};

void* rowData(size_t index, int action) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(index * 4 + action));
}

int numberOf(vqJson* item, const char* key) {
    vqJsonNode* node = item->findNode(key, false);
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64)
               ? static_cast<int>(node->getNumberAsInt64())
               : 0;
}

std::string textOf(vqJson* item, const char* key) {
    vqJsonNode* node = item->findNode(key, false);
    return node && node->kind == vqJsonNode::kString && node->text ? node->text : "";
}

}  // namespace

vqChildRecord vqChildRecord::FromJson(vqJson* item) {
    vqChildRecord record;
    record.schoolZoneId = numberOf(item, "schzone_id");
    record.schoolName = textOf(item, "schzone_name");
    record.classZoneId = numberOf(item, "clszone_id");
    record.className = textOf(item, "clszone_name");
    record.parentZoneId = numberOf(item, "parzone_id");
    record.userId = numberOf(item, "user_id");
    record.name = textOf(item, "user_uname");
    record.loginName = textOf(item, "user_loginname");
    record.gender = numberOf(item, "user_gender");
    return record;
}

vqMySetupChildScene* vqMySetupChildScene::create() {
    auto* page = new vqMySetupChildScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMySetupChildScene::scene() {
    vqMySetupChildScene* page = create();
    return page ? SceneHolding(page) : nullptr;
}

vqMySetupChildScene::~vqMySetupChildScene() {
    if (m_pTemplate)
        m_pTemplate->release();
}

bool vqMySetupChildScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !BindBack("Button_5"))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_31"));
    CLCBase* bind = CLCBase::AsControl(FindControl("Button_8"));
    if (!m_pList || !bind)
        return false;
    m_pTemplate = CLCBase::TakeTemplate(m_pList, "Panel_90");
    if (!m_pTemplate)
        return false;
    bind->event.SetHandler(this, event_selector(vqMySetupChildScene::onBindClicked), nullptr);
    return true;
}

void vqMySetupChildScene::onEnter() {
    CEasyScene::onEnter();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user)
        return;
    if (user->m_nUserRole == kPupilRole) {
        GetDialogServices().ShowMessageBoxFor("@msg_mysetup_wrong_identity", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                              msgbox_selector(vqMySetupChildScene::onWrongIdentityClosed));
        return;
    }
    requestChildList();
}

void vqMySetupChildScene::onWrongIdentityClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

// The shared API client carries the session's token already.
void vqMySetupChildScene::requestChildList() {
    CVQHttpClient* api = vqApp::GetApiClient();
    vqHttpParams params;
    params.add("action", "getchildbypid");
    m_bListed = false;
    if (api && api->PostForm("/rest/clsinvitation/getChildInfByParId.ashx", this,
                             httpresponse_selector(vqMySetupChildScene::onChildList), nullptr, true, &params))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqMySetupChildScene::onChildList(int status, vqHttpResponse* response, void*) {
    m_bListed = true;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0);
    GetDialogServices().HideWaitingBox();
    if (!reply)
        return;
    const int result = reply->getInt("result", -1);
    if (result == kNoChildren) {
        showChildren({});
        return;
    }
    if (result != kListed) {
        const std::string message = reply->getString("msg", "");
        GetDialogServices().ShowMsgBox(message.empty() ? "@error_unknown" : message.c_str(),
                                       "@msg_confirm_message_Title", 0, nullptr, nullptr);
        return;
    }
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    if (!data)
        return;
    std::vector<vqChildRecord> children;
    for (size_t i = 0; i < data->size() && i < kMostRead; ++i) {
        vqJsonNode* element = (*data)[i];
        if (element && element->kind == vqJsonNode::kObject && element->getObject())
            children.push_back(vqChildRecord::FromJson(element->getObject()));
    }
    showChildren(std::move(children));
}

void vqMySetupChildScene::showChildren(std::vector<vqChildRecord> children) {
    m_pList->RemoveAll();
    m_children = std::move(children);
    for (size_t i = 0; i < m_children.size(); ++i)
        addRow(i);
    m_pList->SetContentOffset(CCPoint(0, 0), false);
    m_pList->listView->Reload();
}

void vqMySetupChildScene::addRow(size_t index) {
    const vqChildRecord& child = m_children[index];
    CLCBase* row = CLCBase::Clone(m_pTemplate);
    if (!row)
        return;
    SetChildText(row, "_UserNickName", child.name);
    SetChildText(row, "Label_11", child.loginName);
    SetChildText(row, "Label_12", child.schoolName.empty() ? child.className : child.schoolName + " " + child.className);
    if (auto* avatar = dynamic_cast<CLCImage*>(row->FindByName("_userImage")))
        avatar->SetUserLogo(child.userId, false);
    if (auto* gender = dynamic_cast<CLCCheckButton*>(row->FindByName("CheckBox_13"))) {
        gender->SetChecked(child.gender != kMaleGender);
        gender->UpdateState();
        gender->setTouchEnabled(false);
    }
    for (int action : {kUnbind, kJoinClass, kResetPassword})
        if (CLCBase* button = row->FindByName(kActionButtons[action]))
            button->event.SetHandler(this, event_selector(vqMySetupChildScene::onRowButton), rowData(index, action));
    row->setVisible(true);
    m_pList->AddItem(row, -1);
}

const vqChildRecord* vqMySetupChildScene::recordOf(void* userData) const {
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData) / 4);
    return index < m_children.size() ? &m_children[index] : nullptr;
}

bool vqMySetupChildScene::onBindClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (m_children.size() >= static_cast<size_t>(kMostChildren)) {
        GetDialogServices().ShowMessageBox("@msg_mysetup_over_max_bind_count", {{"@btntxt_ok", vqAnswers::kOk}});
        return true;
    }
    if (CCScene* bind = vqBindChildScene::scene())
        CCDirector::sharedDirector()->pushScene(bind);
    return true;
}

bool vqMySetupChildScene::onRowButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const vqChildRecord* child = recordOf(userData);
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!child || !user)
        return true;
    const int action = static_cast<int>(reinterpret_cast<intptr_t>(userData) % 4);
    if (action == kUnbind) {
        m_nUnbinding = child->userId;
        std::string question;
        FormatMsgString(&question, "@msg_mysetup_is_unbind", child->name.c_str());
        GetDialogServices().ShowMessageBoxFor(question.c_str(), {{"@btntxt_cancel", kCancelButton}, {"@btntxt_ok", kOkButton}},
                                              this, msgbox_selector(vqMySetupChildScene::onUnbindAnswered));
    } else if (action == kJoinClass) {
        if (CCScene* join = GetLoginServices().CreateJoinClassScene(user->m_nUserID, child->userId, user->m_strLoginName,
                                                                     kJoinMode))
            CCDirector::sharedDirector()->pushScene(join);
    } else if (vqMdfPwdScene* reset = vqMdfPwdScene::create(child->userId, child->name)) {
        addChild(reset, 100);
    }
    return true;
}

void vqMySetupChildScene::onUnbindAnswered(int, int buttonId, void*, void*) {
    CVQHttpClient* api = vqApp::GetApiClient();
    if (buttonId != kOkButton || !api || m_nUnbinding == 0)
        return;
    vqHttpParams params;
    params.addInt("uid", m_nUnbinding);
    if (api->PostForm("/rest/relation/unbind.ashx", this, httpresponse_selector(vqMySetupChildScene::onUnbound), nullptr,
                      true, &params))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// The friend entry of the child goes with the friend list read again.
void vqMySetupChildScene::onUnbound(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    GetDialogServices().HideWaitingBox();
    GetSessionDataServices().ReadZoneList();
    GetSessionDataServices().ReadFriendList();
    GetDialogServices().ShowMessageBoxFor("@msg_unjoinstudentsuccessed", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqMySetupChildScene::onUnboundClosed));
}

void vqMySetupChildScene::onUnboundClosed(int, int, void*, void*) {
    requestChildList();
}

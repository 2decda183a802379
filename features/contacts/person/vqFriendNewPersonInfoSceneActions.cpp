// What the user does on the person page: chat, ask for friendship or accept it, end it, star a friend,
// open the remark editor or a works screen, copy the account, and leave.

#include "features/contacts/person/vqFriendNewPersonInfoScene.h"

#include "app/public/CAppInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqText.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "features/contacts/person/vqPersonWorksScreens.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqFriendListScene.h"
#include "features/contacts/vqFriendRequestPopup.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEngineHelpers.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
constexpr int kQuestionBox = 0x2003;
constexpr int kCampaignAppId = 1036;
// The installed version must be greater than this: version 100 opens the campaign app, while 99 or
// a missing app record falls through to the first-design screens in OpenWorks.
constexpr int kSecondCampaignDesign = 99;
enum Button { kBack = 1, kChat, kAddFriend, kRemove };

// Reverses AsData. The integer itself travels in the pointer's bits, so the pointer must never be
// dereferenced, and there is nothing to free when a callback does not come.
int DataOf(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

// Does nothing when no contact list scene exists; otherwise the list is only flagged here.
void MarkContactListForReload() {
    if (vqFriendListScene* list = vqFriendListScene::Current())
        list->SetReloadOnEnter();
}

// An open request of the user to the signed-in user: the only kind an add tap accepts at once.
bool IsOpenRequestFrom(const vqFriendRequest& request, int userId) {
    return request.oppUserId == userId && request.askType == 2 && request.askState == 0 && request.tag != 4;
}

// Special parameters of the first-design works screens, set around the scene's creation.
void SetSpecialUser(int userId) {
    // The narrower ids are cleared on every call, so a value left by another caller cannot mix
    // with the user id. Passing 0 clears the user id as well, which is how OpenWorks cleans up.
    for (const char* name : {"special_area_id", "special_school_id", "special_class_id", "special_item_id"})
        SetGlobalParam(name, nullptr);
    SetGlobalParam("special_user_id", userId != 0 ? GlobalParamInt(userId) : nullptr);
}

}  // namespace

// Single entry for the page's buttons; userData carries a Button value as an integer. While
// m_bBusy is set, a request is under way and clicks are swallowed, so no second action can overlap
// with it.
bool vqFriendNewPersonInfoScene::OnButtonEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || m_bBusy)
        return true;
    switch (DataOf(userData)) {
        case kBack:
            OnBackClicked(nullptr, 0);
            break;
        case kChat:
            OnChatClicked();
            break;
        case kAddFriend:
            OnAddFriendClicked();
            break;
        case kRemove:
            OnRemoveClicked();
            break;
    }
    return true;
}

// Every action reply has to pass through here first. The box is hidden and m_bBusy cleared before
// the status is looked at, so the page becomes usable again after a failed request too.
vqJson* vqFriendNewPersonInfoScene::CheckReply(int status, vqHttpResponse* response) {
    GetDialogServices().HideWaitingBox();
    m_bBusy = false;
    return CheckHttpResult(status, response, 0, nullptr, nullptr);
}

void vqFriendNewPersonInfoScene::OnChatClicked() {
    if (m_nUserId > 0)
        GetChatServices().OpenChatWithUser(m_nUserId);
}

void vqFriendNewPersonInfoScene::OnAddFriendClicked() {
    if (m_nUserId <= 0)
        return;
    // The first record from this user decides. If it is an open request, it is accepted straight
    // away; if it has another type or state, the loop stops and the request popup opens instead.
    for (const vqFriendRequest& request : GetSessionDataServices().GetFriendRequests()) {
        if (request.oppUserId != m_nUserId)
            continue;
        if (IsOpenRequestFrom(request, m_nUserId)) {
            // Bit 2 is cleared and bit 1 set, other bits stay: tag 2 or 3 becomes 1, and 6 becomes
            // 5. OnAcceptReply repeats the same formula for the notification, so the two must
            // change together.
            AcceptRequest(request.askId, (request.tag & ~2) | 1);
            return;
        }
        break;
    }
    m_pRequestPopup->Open(m_nUserId);
}

void vqFriendNewPersonInfoScene::AcceptRequest(int askId, int tag) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return;
    ShowWaiting();
    // Request tells whether the call was started, and that result becomes the busy flag. If it is
    // false no reply is expected to hide the waiting box, so it is hidden right below. The ask id
    // travels as userData instead of a pointer to the list's record, which may be gone by the time
    // of the reply.
    m_bBusy = client->Request(
        ("/rest/relation/act.ashx?uid=" + std::to_string(m_nUserId) + "&tag=" + std::to_string(tag)).c_str(),
        this, httpresponse_selector(vqFriendNewPersonInfoScene::OnAcceptReply), AsData(askId));
    if (!m_bBusy)
        GetDialogServices().HideWaitingBox();
}

void vqFriendNewPersonInfoScene::OnAcceptReply(int status, vqHttpResponse* response, void* userData) {
    if (!CheckReply(status, response))
        return;
    const int askId = DataOf(userData);
    // The record is looked up again by its ask id. If it has left the list in the meantime, the
    // marking and the notification are skipped, but the friend list is still read again.
    for (const vqFriendRequest& request : GetSessionDataServices().GetFriendRequests()) {
        if (request.askId != askId)
            continue;
        GetSessionDataServices().MarkFriendRequestAccepted(askId);
        GetShellServices().SendFriendNotify(request.oppUserId, askId, request.userId, (request.tag & ~2) | 1,
                                            "");
        break;
    }
    // CheckReply has just cleared m_bBusy; this sets it again for the second step. The page closes
    // in OnFriendListReply, not here.
    RequestFriendList();
    MarkContactListForReload();
}

void vqFriendNewPersonInfoScene::OnRemoveClicked() {
    if (m_nUserId > 0)
        GetDialogServices().ShowMsgBox(GetMsgString("@groupinfo_delfriend_yes_or_no", ""), nullptr,
                                       kQuestionBox, this,
                                       msgbox_selector(vqFriendNewPersonInfoScene::OnRemoveConfirmed));
}

// Runs for any answer to the question box, so only a click on OK goes on. m_bBusy is tested again
// because another request may have started since the box was opened.
void vqFriendNewPersonInfoScene::OnRemoveConfirmed(int eventId, int buttonId, void*, void*) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk || !client || m_bBusy)
        return;
    ShowWaiting();
    m_bBusy = client->Request(("/rest/relation/remove.ashx?uid=" + std::to_string(m_nUserId)).c_str(), this,
                              httpresponse_selector(vqFriendNewPersonInfoScene::OnRemoveReply), nullptr);
    if (!m_bBusy)
        GetDialogServices().HideWaitingBox();
}

void vqFriendNewPersonInfoScene::OnRemoveReply(int status, vqHttpResponse* response, void*) {
    if (!CheckReply(status, response))
        return;
    // Done only after the server has confirmed the removal; a refused one leaves the labels as
    // they were.
    RemoveFromLabels();
    RequestFriendList();
    MarkContactListForReload();
}

void vqFriendNewPersonInfoScene::RemoveFromLabels() {
    GetSessionDataServices().RemoveFromFriendLabels(m_nUserId);
}

// Shared last step of accepting, removing and leaving after a star change. Callers can read
// m_bBusy afterwards to learn whether the read was started.
void vqFriendNewPersonInfoScene::RequestFriendList() {
    // Nothing acts on the page until the list arrives and the page goes.
    ShowWaiting();
    m_bBusy = GetSessionDataServices().ReadFriendListFor(
        this, static_cast<SEL_vqCallBack>(&vqFriendNewPersonInfoScene::OnFriendListReply));
    if (!m_bBusy)
        GetDialogServices().HideWaitingBox();
}

void vqFriendNewPersonInfoScene::OnFriendListReply(int result, int) {
    GetDialogServices().HideWaitingBox();
    m_bBusy = false;
    // On any other result the page stays open and takes input again, since the busy flag is
    // already cleared.
    if (result == 0)
        PopIfRunning();
}

// Pops only while this page's own scene is the running one. A late reply could otherwise close a
// different scene that has come on top.
void vqFriendNewPersonInfoScene::PopIfRunning() {
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene() == getParent())
        director->popScene();
}

bool vqFriendNewPersonInfoScene::OnStarClicked(int id, void*, void*, void*) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (id != vqEvents::kClicked || m_bBusy || !client || !m_pStarBox)
        return true;
    // The box still shows the state before the change, so a ticked box asks for star=0 and an
    // unticked one for star=1. The tick itself is left alone until OnStarReply.
    const bool ticked = m_pStarBox->checked;
    ShowWaiting();
    m_bBusy = client->Request(("/rest/userinfo/modifyfriendstar.ashx?uid=" + std::to_string(m_nUserId) +
                               "&star=" + (ticked ? "0" : "1"))
                                  .c_str(),
                              this, httpresponse_selector(vqFriendNewPersonInfoScene::OnStarReply), nullptr);
    if (!m_bBusy)
        GetDialogServices().HideWaitingBox();
    return true;
}

void vqFriendNewPersonInfoScene::OnStarReply(int status, vqHttpResponse* response, void*) {
    // CheckReply stands first in the condition so that the waiting box and busy flag are reset
    // even when there is no star box.
    if (!CheckReply(status, response) || !m_pStarBox)
        return;
    // Flips the state only on success, so a failed request leaves box and m_bStar unchanged.
    m_bStar = !m_pStarBox->checked;
    m_pStarBox->SetChecked(m_bStar);
    // Remembered for OnBackClicked, which reads the friend list once on leaving, however many
    // times the star was switched.
    m_bStarChanged = true;
}

void vqFriendNewPersonInfoScene::OnRemarkClicked(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || m_bBusy)
        return;
    vqContactScreens& screens = vqContactScreens::Get();
    // The editor factory may be unset; a null scene is then handed on together with the title key.
    vqContactScreens::PushOrTell(screens.remarkEditor ? screens.remarkEditor(m_nUserId) : nullptr,
                                 "@personinfo_remark");
}

void vqFriendNewPersonInfoScene::OnWorksClicked(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node && !m_bBusy)
        OpenWorks(node->getTag());
}

// The tag of the tapped node picks the screen. Parameters go through global values that are set
// just before the factory runs and cleared right after, so a factory must read them while it
// creates the scene. An unknown tag or an unset factory leaves the scene null.
void vqFriendNewPersonInfoScene::OpenWorks(int tag) {
    vqPersonWorksScreens& works = vqPersonWorksScreens::Get();
    auto make = [](const auto& factory, auto... args) { return factory ? factory(args...) : nullptr; };
    CCScene* scene = nullptr;
    if (tag == 1) {
        // On the signed-in user's own page the global is left unset, and the user id reaches the
        // factory as an argument only.
        if (!IsSelf())
            SetGlobalParam("_UserNickName_Widget_UserID", GlobalParamInt(m_nUserId));
        scene = make(works.momentsPage, m_nUserId);
        SetGlobalParam("_UserNickName_Widget_UserID", nullptr);
    } else if (tag == 2) {
        scene = make(works.schoolNewsPage, m_nUserId);
    } else if (tag == 4 && GetShellServices().FindAppInfo(kCampaignAppId) &&
               GetShellServices().FindAppInfo(kCampaignAppId)->m_nVersion > kSecondCampaignDesign) {
        SetGlobalParam("uid", GlobalParamInt(m_nUserId));
        SetGlobalParam("worksid", GlobalParamInt(-1));
        scene = make(works.campaignApp);
        SetGlobalParam("uid", nullptr);
        SetGlobalParam("worksid", nullptr);
    } else if (tag >= 3 && tag <= 6) {
        SetSpecialUser(m_nUserId);
        if (tag == 4)
            SetGlobalParam("campaignworksid", GlobalParamInt(-1));
        scene = tag == 3   ? make(works.blogList)
                : tag == 4 ? make(works.campaigns)
                : tag == 5 ? make(works.talentShow)
                           : make(works.teachingResources);
        // Cleared for all four tags although only tag 4 sets it; for the others this changes
        // nothing of their own.
        SetGlobalParam("campaignworksid", nullptr);
        SetSpecialUser(0);
    }
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@personinfo_works", ""));
}

void vqFriendNewPersonInfoScene::OnAccountLongPress(CCNode* node, int phase) {
    // Without a login name there is nothing to copy, so no menu is opened.
    if (phase != kTouchNodeLongPress || !node || m_userInfo.m_strLoginName.empty())
        return;
    CNodeSelect* menu = CNodeSelect::create();
    ui::Button* copy =
        CreateUIButton("images/button1.png", this, nullptr, "images/button2.png", "@btntxt_copy", 1);
    if (!menu || !copy || !menu->AddNode(copy))
        return;
    // The button was created without a handler of its own; the choice arrives through the menu in
    // OnCopyChosen.
    menu->SetHandlerRetained(this, event_selector(vqFriendNewPersonInfoScene::OnCopyChosen), nullptr);
    menu->Show(node, ccc3(255, 255, 255), 255);
}

bool vqFriendNewPersonInfoScene::OnCopyChosen(int id, void*, void*, void*) {
    if (id == CNodeSelect::kChosen)
        OnCopyClicked(nullptr, 0);
    return true;
}

void vqFriendNewPersonInfoScene::OnCopyClicked(CCObject*, int) {
    // The clipboard of this system keeps "\n" line ends.
    if (!m_userInfo.m_strLoginName.empty())
        GetPlatformInterface().CopyTextToClipboard(m_userInfo.m_strLoginName);
}

void vqFriendNewPersonInfoScene::OnBackClicked(CCObject*, int) {
    // The system back key comes here without passing OnButtonEvent, so the busy test is needed
    // here too.
    if (m_bBusy)
        return;
    if (m_bStarChanged) {
        // Cleared before the read, so if the read fails, the next back press leaves at once
        // instead of trying again.
        m_bStarChanged = false;
        MarkContactListForReload();
        RequestFriendList();
        // When the read was started, OnFriendListReply closes the page. When it could not start,
        // the page closes right here.
        if (m_bBusy)
            return;
    }
    PopIfRunning();
}

void vqFriendNewPersonInfoScene::keyBackClicked() {
    OnBackClicked(nullptr, 0);
}

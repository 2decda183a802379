/*
 * Shows one of two panels, the user's own counts or a channel's audit counts, and routes the taps
 * on them through one handler. init wires both panels before the mode is known; the first onEnter
 * then removes the panel that does not apply. Every entry with a registered news home requests the
 * counts afresh, and the replies fill the labels and the members that later decide whether a list
 * opens or a message appears. On the way back the audit page leaves its pending state in a global
 * parameter.
 */
#include "features/news_channels/vqNewsMyScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news/public/vqNewsCommentMethods.h"
#include "features/news_channels/vqNewsChannelEditScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsEditScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;
using Scene = vqNewsMyScene;

namespace {

constexpr const char* kOwnPanel = "ScrollView_10";
constexpr const char* kAuditPanel = "ScrollView_10_0";
constexpr const char* kCommentCountMethod = "GetUserCommentCnt";
constexpr int kWritePriority = -20;

// Travels as a control's user data. The values start at 1, so null user data matches no case in
// OnButton.
enum Action : intptr_t {
    kBack = 1,
    kWrite,
    kMyArticles,
    kCollections,
    kComments,
    kChannel,
    kPendingList,
    kPassedList,
    kFailedList,
};

struct Binding {
    const char* panel;
    const char* button;
    Action action;
};

constexpr Binding kButtons[] = {
    {kOwnPanel, "Button_62", kMyArticles},     {kOwnPanel, "Button_65", kCollections},
    {kOwnPanel, "Button_66", kComments},       {kAuditPanel, "Button_61", kPendingList},
    {kAuditPanel, "Button_61_0", kPassedList}, {kAuditPanel, "Button_61_0_1", kFailedList},
    {kAuditPanel, "Button_63_0", kChannel},
};

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Also makes the label visible, which brings back the pending count that init hides.
void ShowCount(CLCText* label, int count) {
    if (!label)
        return;
    label->SetText(std::to_string(count).c_str());
    label->setVisible(true);
}

void TellExclamation(const char* text) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
}

int LoginUserId() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// False when there is no client or it refuses the form. On success the handler must hide the
// waiting box shown here. The form may be null for a request without fields.
bool Post(const char* path, vqHttpParams* form, CCObject* target, SEL_HttpResponse handler) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client || !client->PostForm(path, target, handler, nullptr, true, form))
        return false;
    // Shown only after the request is accepted: with no request under way, no reply would come to
    // hide it.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

}  // namespace

vqNewsMyScene* Scene::create() {
    auto* screen = new vqNewsMyScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* Scene::scene(bool auditMode) {
    vqNewsMyScene* screen = create();
    if (!screen)
        return nullptr;
    // The mode has to be in place before the scene is entered, since the first onEnter picks the
    // panel by it and removes the other.
    screen->setAuditMode(auditMode);
    return SceneHolding(screen);
}

Scene::~vqNewsMyScene() {
    // Requests carry this screen as their target, so a reply arriving after its destruction would
    // call into a dead object.
    vqApp::CancelRequestsOf(this);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    CCNode* own = FindControl(kOwnPanel);
    CCNode* audit = FindControl(kAuditPanel);
    // Just these three are required; the other controls are checked where they are used and may be
    // absent.
    if (!back || !own || !audit)
        return false;
    back->event.SetHandler(this, event_selector(Scene::OnButton), AsData(kBack));
    if (CCNode* write = FindControl("Button_22"))
        write->setVisible(false);
    // Both stay hidden because create runs before setAuditMode; ShowPanels reveals the right one.
    own->setVisible(false);
    audit->setVisible(false);
    for (const Binding& binding : kButtons)
        if (CLCBase* button = PanelButton(binding.panel, binding.button))
            button->event.SetHandler(this, event_selector(Scene::OnButton), AsData(binding.action));
    // Blank rather than 0 until the first reply, so an unread count does not look like an empty
    // list.
    for (CLCText* count :
         {CountLabel(kOwnPanel, "Button_62", "Label_26"), CountLabel(kOwnPanel, "Button_65", "Label_35"),
          CountLabel(kOwnPanel, "Button_66", "Label_38")})
        if (count)
            count->SetText("");
    for (const char* button : {"Button_61_0", "Button_61_0_1"})
        ShowCount(CountLabel(kAuditPanel, button, "Label_38"), 0);
    if (CCNode* unused = PanelButton(kOwnPanel, "Button_63"))
        unused->setVisible(false);
    // The dot and the number wait for a reply with manager role 1; the dot also needs a pending
    // count above 0.
    if (CLCBase* pending = PanelButton(kAuditPanel, "Button_61"))
        for (const char* name : {"Image_92", "Label_38"})
            if (CCNode* node = pending->FindByName(name))
                node->setVisible(false);
    return true;
}

CLCBase* Scene::PanelButton(const char* panel, const char* button) {
    return FindChildAs<CLCBase>(CLCBase::AsControl(FindControl(panel)), button);
}

CLCText* Scene::CountLabel(const char* panel, const char* button, const char* label) {
    return FindChildAs<CLCText>(PanelButton(panel, button), label);
}

void Scene::onEnter() {
    // Sampled before AddWriteButton, which raises m_bWriteMade and would make the test false.
    const bool first = IsFirstEnter() && !m_bWriteMade;
    if (first)
        AddWriteButton();
    CEasyScene::onEnter();
    // RequestCounts uses the home without a null check in audit mode and relies on this return.
    if (!vqNewsHomeScene::Registered())
        return;
    if (first)
        ShowPanels();
    RequestCounts();
}

void Scene::AddWriteButton() {
    m_bWriteMade = true;
    if (!vqNewsHomeScene::Registered())
        return;
    if (CLCBase* write = vqNewsChannelScreens::FloatCopy(this, "Button_22", kWritePriority))
        write->event.SetHandler(this, event_selector(Scene::OnButton), AsData(kWrite));
}

// The mode is the page's for life; the other panel's rows lie under this one's and would take its taps.
void Scene::ShowPanels() {
    // Runs just once per page: the removed panel can no longer be found by a second call.
    FindControl(m_bAuditMode ? kOwnPanel : kAuditPanel)->removeFromParent();
    FindControl(m_bAuditMode ? kAuditPanel : kOwnPanel)->setVisible(true);
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_2")); title && m_bAuditMode)
        title->SetText(GetRscString("@news_title_audit", ""));
}

void Scene::RequestCounts() {
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    if (m_bAuditMode) {
        vqHttpParams form;
        form.addInt("mchaid", home->GetManagedChannelId());
        Post("/edunews/getAuditNewsStatistics.ashx", &form, this,
             httpresponse_selector(Scene::onAuditStatisticsReply));
        return;
    }
    Post("/edunews/getMyNewStatistics.ashx", nullptr, this,
         httpresponse_selector(Scene::onMyStatisticsReply));
    requestCommentCount();
}

std::string Scene::getCommentCountUrl() {
    return vqNewsCommentMethodUrl(vqNewsHomeScene::kAppId, kCommentCountMethod);
}

void Scene::requestCommentCount() {
    vqHttpParams form;
    // The form names the method in lower case with underscores, while the address uses
    // kCommentCountMethod.
    form.add("m", "get_user_comment_cnt");
    form.addInt("app_id", vqNewsHomeScene::kAppId);
    form.addInt("user_id", LoginUserId());
    vqNewsPostToComments(vqNewsHomeScene::kAppId, kCommentCountMethod, &form, this,
                         httpresponse_selector(Scene::onCommentCountReply), nullptr);
}

void Scene::onAuditStatisticsReply(int status, vqHttpResponse* response, void*) {
    // Hidden before any check, so that a failed reply does not leave the box up.
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    // Stored before the role check because openAuditList goes by them for any role; a field absent
    // from the reply counts as 0.
    m_nPending = data->getInt("pending_approval_cnt", 0);
    m_nPassed = data->getInt("pass_cnt", 0);
    m_nFailed = data->getInt("fail_cnt", 0);
    // Another role keeps the counts for the entries but shows none of them.
    if (data->getInt("manager_role", 0) != 1)
        return;
    if (CLCBase* pending = PanelButton(kAuditPanel, "Button_61"))
        if (CCNode* dot = pending->FindByName("Image_92"))
            dot->setVisible(m_nPending > 0);
    ShowCount(CountLabel(kAuditPanel, "Button_61", "Label_38"), m_nPending);
    ShowCount(CountLabel(kAuditPanel, "Button_61_0", "Label_38"), m_nPassed);
    ShowCount(CountLabel(kAuditPanel, "Button_61_0_1", "Label_38"), m_nFailed);
}

void Scene::onMyStatisticsReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    // These counts are not kept: the two entries open their lists whatever the number, even 0.
    ShowCount(CountLabel(kOwnPanel, "Button_62", "Label_26"), data->getInt("create_cnt", 0));
    ShowCount(CountLabel(kOwnPanel, "Button_65", "Label_35"), data->getInt("collect_cnt", 0));
}

// A reply without "result" counts as failed.
void Scene::onCommentCountReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    if (reply->getInt("result", -1) != 0) {
        // A failure with a "msg" shows that text; an empty or absent one falls back to the general
        // error.
        const std::string message = reply->getString("msg", "");
        const std::string text = message.empty() ? GetRscString("@common_error_unknown", "") : message;
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        return;
    }
    vqJson* ret = reply->getObject("ret", false);
    if (!ret)
        return;
    // Kept because onCommentsClicked opens the list only when it is not 0. A failed reply leaves
    // the previous value and label.
    m_nComments = ret->getInt("cnt", 0);
    ShowCount(CountLabel(kOwnPanel, "Button_66", "Label_38"), m_nComments);
}

bool Scene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            onBackClicked();
            break;
        case kWrite:
            onWriteClicked();
            break;
        case kMyArticles:
            vqNewsChannelScreens::Open(vqNewsChannelScreens::myArticles);
            break;
        case kCollections:
            vqNewsChannelScreens::Open(vqNewsChannelScreens::collections);
            break;
        case kComments:
            onCommentsClicked();
            break;
        case kChannel:
            onChannelClicked();
            break;
        case kPendingList:
            openAuditList(m_nPending, kPending, "@msg_news_no_auditing_news");
            break;
        case kPassedList:
            openAuditList(m_nPassed, kPassed, "@msg_news_no_pass_news");
            break;
        case kFailedList:
            openAuditList(m_nFailed, kFailed, "@msg_news_no_unpass_news");
            break;
        default:
            return false;
    }
    return true;
}

void Scene::onWriteClicked() {
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    // Writing needs a channel to send to, so an absent home and an empty channel list get the same
    // message.
    if (home && !home->Channels().empty())
        vqNewsChannelScreens::PushOrTell(vqNewsEditScene::scene());
    else
        TellExclamation(GetRscString("@news_no_channel_tosend", ""));
}

void Scene::onCommentsClicked() {
    if (m_nComments != 0)
        vqNewsChannelScreens::Open(vqNewsChannelScreens::myComments);
    else
        TellExclamation("@msg_news_no_comment");
}

void Scene::onChannelClicked() {
    vqNewsHomeScene* home = vqNewsHomeScene::Registered();
    const int channel = home ? home->GetManagedChannelId() : 0;
    // An id of 0 means no channel is managed, so the tap leads to creating one instead.
    if (channel == 0) {
        vqNewsChannelScreens::Open(vqNewsChannelScreens::channelCreate);
        return;
    }
    // The settings show the channel's record, which the home's channel list brings after the sign-in.
    if (!vqNewsChannelEditScene::Record(channel)) {
        TellExclamation("@msg_news_channel_loading");
        return;
    }
    // An opener that is not set yields a null scene, which is passed on to PushOrTell;
    // openAuditList does the same.
    vqNewsChannelScreens::PushOrTell(
        vqNewsChannelScreens::channelEdit ? vqNewsChannelScreens::channelEdit(channel) : nullptr);
}

// Goes by the last count read, not by a new request. With m_nPassed at 0, a tap on the passed
// entry shows "@msg_news_no_pass_news"; with 2 it opens the list filtered by kPassed.
void Scene::openAuditList(int count, AuditFilter filter, const char* emptyKey) {
    if (count > 0)
        vqNewsChannelScreens::PushOrTell(
            vqNewsChannelScreens::auditList ? vqNewsChannelScreens::auditList(filter) : nullptr);
    else
        TellExclamation(emptyKey);
}

// The back key takes the same way as the button, so the audit parameter is written in both cases.
void Scene::keyBackClicked() {
    onBackClicked();
}

// Only the audit page knows whether audits still wait: the ordinary page leaves the home's dot alone.
void Scene::onBackClicked() {
    // With 3 articles waiting the parameter becomes 1, with none it becomes -1. The count is from
    // the last good reply, so it is still 0 if none ever came.
    if (m_bAuditMode)
        SetGlobalParam(vqNewsHomeScene::kAuditPointParam, GlobalParamInt(m_nPending > 0 ? 1 : -1));
    vqNewsChannelScreens::Pop(this);
}

/*
 * Shows either the user's own counts or the auditor's, and opens the list behind each count. The
 * mode is fixed before init, which prepares both panels and then removes the one not wanted. Each
 * onEnter asks for the counts again, and the reply handlers write them to the labels and, where a
 * button depends on one, to a member. All buttons share OnButton, which gets an Action as its user
 * data and leaves the choice to OnButtonClicked. The audit queues and the comments open only if
 * their stored count is above zero.
 */
#include "features/news/vqNewsVqzoMyScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/vqAuditingScene.h"
#include "features/news/vqNewsListScene.h"
#include "features/news/public/vqNewsCommentMethods.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsVqzoMyNewsScene.h"
#include "features/news/vqNewsVqzoAuditLabelScene.h"
#include "features/news/vqNewsVqzoCommentScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "features/news/vqNewsVqzoScrollImageScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <iterator>

using namespace cocos2d;
using Scene = vqNewsVqzoMyScene;

namespace {

constexpr const char* kPersonal = "ScrollView_10";
constexpr const char* kAudit = "ScrollView_10_0";
// In cocos2d a lower touch priority is served first, so the floating button gets a tap before
// controls with a higher value.
constexpr int kWritePriority = -20;

// Based on intptr_t because the value travels as a handler's user data pointer. It starts at 1, so
// null user data matches no action.
enum Action : intptr_t {
    kBack = 1,
    kWrite,
    kCollections,
    kRecommended,
    kMyUnderAudit,
    kMyPassed,
    kMyRejected,
    kMyDrafts,
    kMyComments,
    kQueuePending,
    kQueuePassed,
    kQueueRejected,
    kCarousels,
    kAuditLabels,
};

// A button is named together with its panel because the names recur: "Button_61" means
// kMyUnderAudit in the personal panel and kQueuePending in the audit one.
struct Binding {
    const char* panel;
    const char* button;
    Action action;
};

constexpr Binding kButtons[] = {
    {kPersonal, "Button_65", kCollections},    {kPersonal, "Button_61_0_0", kRecommended},
    {kPersonal, "Button_61", kMyUnderAudit},   {kPersonal, "Button_61_0", kMyPassed},
    {kPersonal, "Button_61_0_1", kMyRejected}, {kPersonal, "Button_61_0_1_0", kMyDrafts},
    {kPersonal, "Button_66", kMyComments},     {kAudit, "Button_61", kQueuePending},
    {kAudit, "Button_61_0", kQueuePassed},     {kAudit, "Button_61_0_1", kQueueRejected},
    {kAudit, "Button_63_0_0", kCarousels},     {kAudit, "Button_63_0_1", kAuditLabels},
};

// The personal counts of GetStatPersonal and the labels that show them.
struct PersonalCount {
    const char* field;
    const char* button;
    const char* label;
};

// Collections keep their count in "Label_35", the others in "Label_38". The comment count is
// missing here because it comes with a separate request.
constexpr PersonalCount kPersonalCounts[] = {
    {"collect", "Button_65", "Label_35"},    {"recommend", "Button_61_0_0", "Label_38"},
    {"audit", "Button_61", "Label_38"},      {"pass", "Button_61_0", "Label_38"},
    {"unpass", "Button_61_0_1", "Label_38"}, {"drafts", "Button_61_0_1_0", "Label_38"},
};

// The pointer only carries a number and is never dereferenced; OnButton casts it back.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

void TellEmpty(const char* emptyKey) {
    GetDialogServices().CloseCurrentPopup();
    vqNewsScreens::ShowNotice(emptyKey);
}

// An empty queue tells the user so instead of opening.
void OpenOrTell(int count, int kind, const char* emptyKey) {
    // The stored counts start at 0, so a tap before the first reply also gets the empty notice.
    if (count <= 0)
        TellEmpty(emptyKey);
    else
        vqNewsScreens::PushOrTell(vqNewsVqzoMyScene::vqAuditingScene::scene(kind));
}

}  // namespace

CCScene* Scene::scene(int mode) {
    auto* screen = new vqNewsVqzoMyScene();
    // Set before init, which uses the mode to decide which panel to remove.
    screen->m_nMode = mode;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqNewsScreens::InScene(screen);
}

Scene::~vqNewsVqzoMyScene() {
    // Requests call back into this object, so those still under way are cancelled before it is
    // destroyed.
    vqApp::CancelRequestsOf(this);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    CCNode* personal = FindControl(kPersonal);
    CCNode* audit = FindControl(kAudit);
    // Only these three controls are required. AskAuditCounts and AskPersonalCounts later use their
    // panel without a null check and rely on this one.
    if (!back || !personal || !audit)
        return false;
    back->event.SetHandler(this, event_selector(Scene::OnButton), AsData(kBack));
    // Hidden and deaf to touches, it serves only as the template AddWriteButton copies.
    if (auto* write = CLCBase::AsControl(FindControl("Button_9"))) {
        write->setVisible(false);
        write->setTouchEnabled(false);
    }
    if (CCNode* unused = FindControl("ListView_72"))
        unused->removeFromParent();
    // Both panels stay hidden until onEnter shows the one of this mode.
    personal->setVisible(false);
    audit->setVisible(false);
    // Both panels are still in place here, so the whole table can be bound whatever the mode.
    BindButtons();
    CentreTitle();
    // The comment count stays blank until its reply arrives, while the passed and rejected audit
    // counts below start at 0.
    if (CLCBase* comments = CountLabel(kPersonal, "Button_66"))
        if (auto* text = dynamic_cast<CLCText*>(comments))
            text->SetText("");
    for (const char* button : {"Button_61_0", "Button_61_0_1"})
        ShowCount(CountLabel(kAudit, button), 0);
    vqNewsVqzoHomeScene* home = vqNewsVqzoHomeScene::Registered();
    // The right is known only through the portal's home; without a registered one the user counts
    // as having none, and the two buttons below are hidden.
    m_bAuditRight = home && home->HoldsAuditRight();
    for (const char* button : {"Button_63_0_0", "Button_63_0_1"})
        if (CCNode* node = FindChildAs<CLCBase>(CLCBase::AsControl(audit), button))
            node->setVisible(m_bAuditRight);
    if (CLCBase* pending = FindChildAs<CLCBase>(CLCBase::AsControl(audit), "Button_61")) {
        // The pending count and its dot stay hidden until onStatAuditReply knows them, so no 0 is
        // shown before the answer.
        for (const char* name : {"Image_92", "Label_38"})
            if (CCNode* node = pending->FindByName(name))
                node->setVisible(false);
    }
    // The mode is the page's for life; the other panel's buttons lie under this one's and would take its
    // taps even hidden.
    (m_nMode != 0 ? personal : audit)->removeFromParent();
    return true;
}

// Called again whenever the title's text changes, as its width does too: a title 120 wide on a
// page of 720 goes to x = 300.
void Scene::CentreTitle() {
    if (CCNode* title = FindControl("Label_2"))
        title->setPositionX((getContentSize().width - title->getContentSize().width) / 2);
}

void Scene::BindButtons() {
    for (const Binding& binding : kButtons)
        if (CLCBase* button =
                FindChildAs<CLCBase>(CLCBase::AsControl(FindControl(binding.panel)), binding.button))
            button->event.SetHandler(this, event_selector(Scene::OnButton), AsData(binding.action));
}

// Searches the panel, then the button, then the label, because the same label name occurs under
// many buttons and a search of the whole page could find the wrong one.
CLCBase* Scene::CountLabel(const char* panel, const char* button, const char* label) {
    return FindChildAs<CLCBase>(FindChildAs<CLCBase>(CLCBase::AsControl(FindControl(panel)), button), label);
}

// Ignores a missing label or one that is not a text. It also makes the label visible, which is how
// the pending count hidden in init appears.
void Scene::ShowCount(CLCBase* label, int count) {
    auto* text = dynamic_cast<CLCText*>(label);
    if (!text)
        return;
    text->SetText(std::to_string(count).c_str());
    text->setVisible(true);
}

void Scene::onEnter() {
    // Both conditions keep the page to a single floating copy; later entries reuse m_pWrite.
    if (IsFirstEnter() && !m_pWrite)
        AddWriteButton();
    CEasyScene::onEnter();
    if (m_nMode != 0)
        AskAuditCounts();
    else
        AskPersonalCounts();
}

// The layout's write button stays a hidden template; the page floats a copy of it above its panels.
void Scene::AddWriteButton() {
    auto* original = CLCBase::AsControl(FindControl("Button_9"));
    CCNode* parent = original ? original->getParent() : nullptr;
    // The parent is noted and the copy made while the original is still in the tree. If either
    // fails the hidden original stays and the page has no write button.
    m_pWrite = parent ? CLCBase::Clone(original) : nullptr;
    if (!m_pWrite)
        return;
    original->removeFromParent();
    // The original was hidden in init, so its copy has to be shown.
    m_pWrite->setVisible(true);
    m_pWrite->EnsureTouchPriority(kWritePriority);
    m_pWrite->event.SetHandler(this, event_selector(Scene::OnButton), AsData(kWrite));
    parent->addChild(m_pWrite);
}

void Scene::AskAuditCounts() {
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_2")))
        title->SetText(GetRscString("@news_title_audit", ""));
    CentreTitle();
    FindControl(kAudit)->setVisible(true);
    if (CCNode* header = FindControl("Panel_81"))
        header->setVisible(false);
    if (m_pWrite) {
        // Centres the scaled button whatever its anchor: 100 wide on a page of 640, its left edge
        // goes to 270, so x is 320 for an anchor of 0.5 and 270 for an anchor of 0.
        const float width = m_pWrite->getContentSize().width * m_pWrite->getScaleX();
        m_pWrite->setPositionX((getContentSize().width - width) / 2 + width * m_pWrite->getAnchorPoint().x);
    }
    // The waiting display appears only if the request went out, since otherwise no reply would
    // follow.
    if (vqNewsRequest(vqNewsPaths::kDetail, "GetStatAudit")
            .UserId()
            .Send(this, httpresponse_selector(Scene::onStatAuditReply), nullptr))
        vqNewsScreens::ShowWaiting();
}

void Scene::AskPersonalCounts() {
    FindControl(kPersonal)->setVisible(true);
    if (CCNode* header = FindControl("Panel_81")) {
        header->setVisible(true);
        const int uid = vqNewsLoginUserId();
        if (auto* logo = FindChildAs<CLCImage>(CLCBase::AsControl(header), "Image_40"))
            logo->SetUserLogo(uid, false);
        if (auto* name = FindChildAs<CLCText>(CLCBase::AsControl(header), "Label_41"))
            name->SetNickName(uid, false, "%s");
    }
    // The login cookie names the user: the request carries no user field of its own.
    if (vqNewsRequest::PathOnly("/information/Detail.ashx?m=GetStatPersonal")
            .Send(this, httpresponse_selector(Scene::onStatPersonalReply), nullptr))
        vqNewsScreens::ShowWaiting();
    // Asked separately and even if the request above was not sent; its reply fills in only the
    // comment count.
    AskCommentCount();
}

void Scene::AskCommentCount() {
    vqHttpParams form;
    form.add("m", "get_user_comment_cnt");
    form.addInt("app_id", kNewsAppId);
    form.addInt("user_id", vqNewsLoginUserId());
    vqNewsPostToComments(kNewsAppId, "GetUserCommentCnt", &form, this,
                         httpresponse_selector(Scene::onCommentCountReply), nullptr);
}

void Scene::onStatAuditReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A failed reply or one without data leaves the counts of the last good one in place, both on
    // screen and for the buttons.
    if (!data)
        return;
    m_nPending = data->getInt("auditcount", 0);
    m_nPassed = data->getInt("passcount", 0);
    m_nRejected = data->getInt("unpasscount", 0);
    // The dot shows only while something waits, so it goes again when a later reply brings a count
    // of 0.
    if (CLCBase* pending = FindChildAs<CLCBase>(CLCBase::AsControl(FindControl(kAudit)), "Button_61"))
        if (CCNode* dot = pending->FindByName("Image_92"))
            dot->setVisible(m_nPending > 0);
    ShowCount(CountLabel(kAudit, "Button_61"), m_nPending);
    ShowCount(CountLabel(kAudit, "Button_61_0"), m_nPassed);
    ShowCount(CountLabel(kAudit, "Button_61_0_1"), m_nRejected);
}

void Scene::onStatPersonalReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Outcome, status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    // A field missing from the reply is shown as 0. These counts are not stored, as the personal
    // lists other than the comments open whatever their count.
    for (const PersonalCount& count : kPersonalCounts)
        ShowCount(CountLabel(kPersonal, count.button, count.label), data->getInt(count.field, 0));
}

void Scene::onCommentCountReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    // Only a result of 0 is a success; a reply without the field reads as -1 and is reported as a
    // failure.
    if (reply->getInt("result", -1) != 0) {
        vqNewsShowFailure(reply->getString("msg", ""));
        return;
    }
    vqJson* ret = reply->getObject("ret", false);
    if (!ret)
        return;
    // Stored as well as shown, because the comments button opens its list only when this is above
    // zero.
    m_nComments = ret->getInt("cnt", 0);
    ShowCount(CountLabel(kPersonal, "Button_66"), m_nComments);
}

void Scene::keyBackClicked() {
    onBackClicked();
}

void Scene::onBackClicked() {
    // Written before the page is popped: 3 pending articles give 1, none gives -1. The count is
    // that of the last good audit reply, or 0 if there was none.
    SetGlobalParam(kAuditPointName, GlobalParamInt(m_nPending > 0 ? 1 : -1));
    vqNewsScreens::Pop(this);
}

bool Scene::OnButton(int id, void*, void*, void* userData) {
    // Events other than a click are reported as not handled.
    if (id != vqEvents::kClicked)
        return false;
    OnButtonClicked(reinterpret_cast<intptr_t>(userData));
    return true;
}

void Scene::OnButtonClicked(intptr_t which) {
    switch (which) {
        case kBack:
            onBackClicked();
            return;
        case kWrite:
            // Without an article to edit, the null stands in its place.
            vqNewsScreens::PushOrTell(GetNewsScreenServices().CreateEditor(nullptr, 0));
            return;
        case kCarousels:
            vqNewsScreens::PushOrTell(vqNewsVqzoScrollImageScene::scene());
            return;
        case kCollections:
            vqNewsScreens::PushOrTell(vqNewsListScene::scene(vqNewsListScene::kCollections));
            return;
        case kRecommended:
            vqNewsScreens::PushOrTell(vqNewsListScene::scene(vqNewsListScene::kRecommended));
            return;
        case kMyUnderAudit:
            vqNewsScreens::PushOrTell(vqNewsVqzoMyNewsScene::scene(vqNewsVqzoMyNewsScene::kUnderAudit));
            return;
        case kMyPassed:
            vqNewsScreens::PushOrTell(vqNewsVqzoMyNewsScene::scene(vqNewsVqzoMyNewsScene::kPassed));
            return;
        case kMyRejected:
            vqNewsScreens::PushOrTell(vqNewsVqzoMyNewsScene::scene(vqNewsVqzoMyNewsScene::kRejected));
            return;
        case kMyDrafts:
            vqNewsScreens::PushOrTell(vqNewsVqzoMyNewsScene::scene(vqNewsVqzoMyNewsScene::kDraft));
            return;
        case kMyComments:
            // Same rule as OpenOrTell: nothing to list gives a notice and no screen.
            if (m_nComments <= 0)
                TellEmpty("@msg_news_no_comment");
            else
                vqNewsScreens::PushOrTell(vqNewsVqzoCommentScene::scene());
            return;
        case kQueuePending:
            OpenOrTell(m_nPending, vqAuditingScene::kPending, "@msg_news_no_auditing_news");
            return;
        case kQueuePassed:
            OpenOrTell(m_nPassed, vqAuditingScene::kPassed, "@msg_news_no_pass_news");
            return;
        case kQueueRejected:
            OpenOrTell(m_nRejected, vqAuditingScene::kRejected, "@msg_news_no_unpass_news");
            return;
        case kAuditLabels:
            vqNewsScreens::PushOrTell(
                vqNewsVqzoAuditLabelScene::scene(vqNewsVqzoAuditLabelScene::kManage, nullptr));
            return;
        default:
            return;
    }
}

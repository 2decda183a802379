/*
 * Drives the partner sign-in's account screen: init() binds the layout's fields and buttons, and
 * SignIn() sends the typed account on a login client the screen owns. OnLoginReply() passes an
 * accepted session to OnSignedIn(), which returns it to the opener or replaces this screen with an
 * authorisation screen. The wait ticket travels along in the second case, so whichever screen ends
 * the flow answers the same wait. Requests name this screen as their target, so they are cancelled
 * before the screen or its client goes away.
 */
#include "features/mall/partner/vq3tpLoginScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppDispatch.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "features/mall/partner/vq3tpAuthorizeScene.h"
#include "features/mall/partner/vq3tpRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/vqTextEntry.h"

using namespace cocos2d;

namespace {

// The title is cut with ".." past this many characters.
constexpr int kTitleChars = 24;

// No target or callback is given, so closing the box leaves the user on the form to try again.
void ShowLoginMessage(const char* key, int flags) {
    GetDialogServices().ShowMsgBox(GetMsgString(key, ""), nullptr, flags, nullptr, nullptr);
}

}  // namespace

// The ticket is read once and kept, so a late outcome still goes to this wait even if another has
// become the current one by then.
vq3tpLoginScene::vq3tpLoginScene() : waitTicket(vqApp::CurrentWaitTicket()) {}

// A reply arriving after destruction would call into a dead object, hence the cancel first. The
// release macros accept null, which the entries are when init() stopped early.
vq3tpLoginScene::~vq3tpLoginScene() {
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(account);
    CC_SAFE_RELEASE(password);
}

// Missing text fields fail the whole screen, while a missing button is merely left unconnected.
bool vq3tpLoginScene::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    account = KeepEntry("Panel_account", "TextField_22");
    password = KeepEntry("Panel_password", "TextField_23");
    if (!account || !password)
        return false;
    // The two entries form a ring: account leads to password and password back to account.
    account->SetNext(password);
    password->SetNext(account);
    if (auto* field = dynamic_cast<ui::TextField*>(GetWidget("Panel_password", "TextField_23")))
        field->setPasswordEnabled(true);
    const std::pair<const char*, ui::SEL_TouchEvent> buttons[] = {
        {"Button_back", toucheventselector(vq3tpLoginScene::onBackButton)},
        {"Button_40_0", toucheventselector(vq3tpLoginScene::onSignInButton)}};
    for (const auto& [name, handler] : buttons)
        if (auto* button = dynamic_cast<ui::Button*>(GetWidget(nullptr, name)))
            button->addTouchEventListener(this, handler);
    return true;
}

// Null when the widget is absent or is not a text field. The entry is retained here and released
// in the destructor; the return key in either field does the same as the sign-in button.
vqTextEntry* vq3tpLoginScene::KeepEntry(const char* panel, const char* name) {
    auto* field = dynamic_cast<ui::TextField*>(GetWidget(panel, name));
    vqTextEntry* entry = field ? vqTextEntry::create(field) : nullptr;
    if (!entry)
        return nullptr;
    entry->retain();
    entry->SetEventHandler([this](vqTextEntry*, int event) {
        if (event == vqTextEntry::kReturnKey)
            SignIn();
    });
    return entry;
}

void vq3tpLoginScene::setApp(int appId, const std::string& appName) {
    partnerAppId = appId;
    partnerAppName = appName;
}

void vq3tpLoginScene::setOpener(vq3tpAuthorizeScene* screen) {
    opener.reset(screen);
}

// A scene's onEnter() runs again when a scene pushed over it is popped, so the flag keeps the
// title work and the app-info request to the first time. The request is needed only when setApp()
// brought no name.
void vq3tpLoginScene::onEnter() {
    CEasyScene::onEnter();
    if (entered)
        return;
    entered = true;
    if (!partnerAppName.empty())
        ShowTitle();
    else
        vq3tpRequests::SendAppInfo(partnerAppId, this, httpresponse_selector(vq3tpLoginScene::OnAppInfoReply));
}

// Lengths are counted in UTF-8 characters, but substr() cuts by bytes, so the prefix length is
// converted first and no character is split. A title of 30 characters becomes its first 24 and
// "..", one of exactly 24 stays whole.
void vq3tpLoginScene::ShowTitle() {
    std::string text;
    FormatRscString(&text, "@3tp_authorize_title", partnerAppName.c_str());
    if (vq_utf8_char_count(text.c_str()) > kTitleChars)
        text = text.substr(0, vq_utf8_prefix_bytes(text.c_str(), kTitleChars)) + "..";
    title = text;
    if (auto* label = dynamic_cast<ui::Label*>(GetWidget(nullptr, "Label_6")))
        label->setText(title);
}

void vq3tpLoginScene::OnAppInfoReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    // No "app" in the reply means there is no partner to sign in for: closing the box then leaves
    // the screen through Back().
    const std::optional<std::string> name = vq3tpRequests::AppNameOf(reply);
    if (!name) {
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_3tpauthorize_no_data", ""), nullptr, kMsgBoxOk, this,
                                       msgbox_selector(vq3tpLoginScene::OnNoDataClosed));
        return;
    }
    partnerAppName = *name;
    ShowTitle();
}

void vq3tpLoginScene::OnNoDataClosed(int, int, void*, void*) {
    Back();
}

// Signs in on the screen's own client, never ending the client's own session: the user signed in before
// stays signed in whatever the partner's sign-in does.
bool vq3tpLoginScene::SignIn() {
    const std::string name = account->GetText();
    const std::string secret = password->GetText();
    if (name.empty()) {
        ShowLoginMessage("@inputusername", 0);
        return false;
    }
    if (secret.empty()) {
        ShowLoginMessage("@inputpassword", 0);
        return false;
    }
    account->Blur();
    password->Blur();
    GetDialogServices().ShowWaitingBoxOnRunningScene(GetMsgString("@logining", ""), ccWHITE, ccBLACK);
    // Drops what an earlier attempt still has in flight, so its reply cannot be taken for this
    // one's.
    vqApp::CancelRequestsOf(this);
    // Without a replacement client the sign-in is not attempted, and both failures end in the same
    // tidying below.
    if (loginClient.Replace() &&
        loginClient.SignIn(name, secret, this, httpresponse_selector(vq3tpLoginScene::OnLoginReply)))
        return true;
    // Nothing went out: the waiting box must not stay over the screen.
    GetDialogServices().HideWaitingBox();
    return false;
}

void vq3tpLoginScene::OnLoginReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Only a transfer that failed counts as no answer: whatever the server says, it was reached.
    if (!response || response->result != 0) {
        ShowLoginMessage("@error_connectfail", kMsgBoxOk | kMsgBoxExclamationIcon);
        return;
    }
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    // The session token comes from the "sc1" cookie, not from the JSON body. A "result" of 0
    // without that cookie is still a failed sign-in, and a missing "result" reads as -1.
    const char* session = response->cookies.get("sc1");
    if (!reply || reply->getInt("result", -1) != 0 || !session || !*session) {
        ShowLoginMessage("@loginfail", kMsgBoxOk | kMsgBoxExclamationIcon);
        return;
    }
    OnSignedIn(reply->getInt("uid", 0), session);
}

// The opener must get the account before the pop uncovers it. With no opener, replaceScene() keeps
// this screen off the scene stack; when no scene could be made, the user stays here.
void vq3tpLoginScene::OnSignedIn(int userId, const std::string& sessionToken) {
    password->SetText("");
    if (opener) {
        opener->setAccount(userId, sessionToken);
        CCDirector::sharedDirector()->popScene();
        return;
    }
    if (CCScene* next = vq3tpAuthorizeScene::sceneFor(partnerAppId, userId, sessionToken, waitTicket))
        CCDirector::sharedDirector()->replaceScene(next);
}

// Only a screen opened directly for a request reports the cancel. With an opener the wait is still
// that screen's to answer, so nothing is handed back.
void vq3tpLoginScene::Back() {
    if (!opener)
        vq3tpRequests::HandBack(waitTicket, vq3tpRequests::kCancelled, "");
    CCDirector::sharedDirector()->popScene();
}

void vq3tpLoginScene::keyBackClicked() {
    Back();
}

// The listener hears other touch phases too; acting on the end alone gives one action per tap.
void vq3tpLoginScene::onBackButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        Back();
}

void vq3tpLoginScene::onSignInButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        SignIn();
}

// The login client goes with the screen, and what it still has in flight with it.
void vq3tpLoginScene::cleanup() {
    // Cancelled before the client is released, so no reply from it can reach the screen
    // afterwards.
    vqApp::CancelRequestsOf(this);
    loginClient.Release();
    opener.reset(nullptr);
    CEasyScene::cleanup();
}

/*
 * Sends a scanned login code to the platform when the user confirms, and closes without sending
 * when the user cancels. The code is stored by scene(), checked and queued by Confirm, and
 * OnAuthReply sorts the answer: success and a final failure show a box whose answer closes the
 * scene, while other results leave it open for another try.
 */
#include "features/login/signin/vqQRLoginScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqReplyResult.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqOrientedLayout.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCScene.h"
#include "runtime/CURI.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr char kLayout[] = "ui/JoinClass/shuaoma.json";
constexpr char kAuthPath[] = "/platform/login/qrcodeauth?qr_code=";
constexpr char kLoginOk[] = "@msg_mysetup_qrcode_login_ok";
constexpr char kLoginFailed[] = "@msg_mysetup_qrcode_login_fail";
constexpr int kResultUsedUp = 101;
constexpr int kClosingBoxFlags = 0x20001;
enum Button { kConfirm = 1, kCancel = 2 };

}  // namespace

CCScene* vqQRLoginScene::scene(CURI* uri) {
    vqQRLoginScene* screen = create();
    // Without a URI the code stays empty; the screen still opens, but Confirm then refuses to
    // send.
    if (screen && uri)
        screen->SetCode(uri->GetParam("qr_code", ""));
    return vqWrapLayer(screen);
}

bool vqQRLoginScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(vqOrientedLayout(kLayout).c_str()))
        return false;
    const std::pair<const char*, Button> buttons[] = {{"bu1", kConfirm}, {"bu2", kCancel}};
    for (const auto& [name, id] : buttons) {
        // Both buttons share OnButton, so the id travels as pointer-sized user data and is cast
        // back there.
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(vqQRLoginScene::OnButton),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    }
    return true;
}

void vqQRLoginScene::onEnter() {
    // Taken before the base class handles the entry, so that its work cannot change the answer.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!first || !user)
        return;
    if (auto* name = dynamic_cast<CLCText*>(FindControl("name")))
        name->SetText(user->m_strUserName.c_str());
}

bool vqQRLoginScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) == kConfirm)
        Confirm();
    else
        Close();
    return true;
}

bool vqQRLoginScene::Confirm() {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client)
        return false;
    // The limit applies to the raw code, before encoding can lengthen it: 1024 bytes pass, 1025 do
    // not.
    if (m_strCode.empty() || m_strCode.size() > kMaxCodeLength) {
        ShowAndClose(kLoginFailed);
        return false;
    }
    std::string path = kAuthPath;
    // Encoding keeps a character such as & inside the qr_code value, where it would otherwise
    // start a new parameter.
    path += vq_url_encode(m_strCode, true);
    vqHttpRequest* request = client->NewRequest(path.c_str());
    if (!request)
        return false;
    // The path itself contains the credential, so the request is marked before it is queued.
    request->hideData = true;
    return client->Enqueue(request, this, httpresponse_selector(vqQRLoginScene::OnAuthReply), nullptr,
                           CVQHttpClient::kQueueNormal, false);
}

void vqQRLoginScene::OnAuthReply(int status, vqHttpResponse* response, void*) {
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.HideWaitingBox();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (!reply) {
        ShowAndClose(kLoginFailed);
        return;
    }
    // Starting at -1 keeps a reply that yields no value from counting as 0, which is success; it
    // ends in the retry box instead.
    int64_t value = -1;
    GetReplyResult(reply, &value);
    if (value == 0) {
        ShowAndClose(kLoginOk);
        return;
    }
    if (value == kResultUsedUp) {
        ShowAndClose(kLoginFailed);
        return;
    }
    // The scene stays: the user may confirm again.
    dialogs.CloseCurrentPopup();
    dialogs.ShowMessageBox(GetMsgString(kLoginFailed, ""), {{"@btntxt_ok", vqAnswers::kOk}});
}

void vqQRLoginScene::ShowAndClose(const char* text) {
    // Closing is left to the box's callback, so the scene stays until the user has answered the
    // message.
    GetDialogServices().ShowMsgBox(text, nullptr, kClosingBoxFlags, this,
                                   msgbox_selector(vqQRLoginScene::OnClosingBox));
}

void vqQRLoginScene::OnClosingBox(int, int, void*, void*) {
    Close();
}

void vqQRLoginScene::Close() {
    vqPopLayer(this);
}

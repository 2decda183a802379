// The user's picture and nickname on the home page's card: the avatar chooser with its picture, and the
// nickname's hidden tool.

#include "features/home/vqHomePageScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqLoginRoad.h"
#include "app/public/vqShellApp.h"
#include "app/public/vqAvatarChooser.h"
#include "app/public/vqAvatarReduction.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqClientIdentityServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqWebViewServices.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CInsertObjectDelegate.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/popups/CPopEdit.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

constexpr int kChooserZOrder = 200;
constexpr vqAvatarChooser::Priorities kChooserPriorities = {-110, -120};
constexpr int kConfirmedCrop = 1;
constexpr float kClipShare = 0.7f;
constexpr float kToastSeconds = 4;
// Taps count towards the identity while each follows the last within this time; a press this long is
// no tap.
constexpr int64_t kTapGapMs = 3000;
constexpr int64_t kLongPressMs = 11000;
constexpr int kTapsForIdentity = 5;
constexpr int kDomainBoxWidthPercent = 80;
constexpr int kMaxDomainChars = 80;

// A host, with a port or a path if need be, that follows "http://": no scheme of its own, no spaces.
bool IsWebAppHost(const std::string& host) {
    if (host.size() > static_cast<size_t>(kMaxDomainChars) || host.find("://") != std::string::npos)
        return false;
    return std::all_of(host.begin(), host.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

void ReportClick(const char* text) {
    if (vqShellApp* app = vqApp::GetShellApp())
        app->ReportAppClick("userclick", 0, GetMsgString(text, ""));
}

}  // namespace

// The nickname lies inside the user info: registered after it, it is tried first.
void vqHomePageScene::WireUserInfo(CLCBase* info) {
    if (!info)
        return;
    info->AddTouchNode(info, this, touchnode_selector(vqHomePageScene::OnUserInfoTouch), false);
    if (CLCBase* nickname = info->FindByName("_UserNickName"))
        info->AddTouchNode(nickname, this, touchnode_selector(vqHomePageScene::OnNicknameTouch), false);
}

void vqHomePageScene::OnUserInfoTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    ReportClick("@msg_homepage_userlogo");
    ShowAvatarChooser();
}

void vqHomePageScene::ShowAvatarChooser() {
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (avatarChooser || !running)
        return;
    avatarChooser = vqAvatarChooser::Open(running, kChooserZOrder, kChooserPriorities,
                                          [this](vqAvatarChooser::Choice choice) { OnAvatarChoice(choice); });
    if (avatarChooser)
        avatarChooser->retain();
}

void vqHomePageScene::CloseAvatarChooser() {
    if (!avatarChooser)
        return;
    avatarChooser->Close();
    CC_SAFE_RELEASE_NULL(avatarChooser);
}

// The photo or picture is cropped square before it comes back (SaveReturnedImage).
void vqHomePageScene::OnAvatarChoice(int choice) {
    CloseAvatarChooser();
    if (choice == vqAvatarChooser::kTakePhoto)
        OnTakePhotoAltClicked(nullptr, ui::TOUCH_EVENT_ENDED);
    else if (choice == vqAvatarChooser::kPickPicture)
        OnPickFileStorageClicked(nullptr, ui::TOUCH_EVENT_ENDED);
}

void vqHomePageScene::GetClipSize(CCSize* out) {
    const CCSize& size = getContentSize();
    const float side = kClipShare * std::min(size.width, size.height);
    *out = CCSize(side, side);
}

float vqHomePageScene::GetClipAspectRatio() {
    const CInsertObjectDelegate* delegate = GetInsertDelegate();
    return delegate && delegate->Has(CInsertObjectDelegate::kCapClipRatio) ? CEasyScene::GetClipAspectRatio() : 1.0f;
}

// The crop is written as JPEG scaled by one factor so that its longer side is at most 516 pixels: limiting
// each side by itself would distort it. The upload has read the file once it returns.
bool vqHomePageScene::SaveReturnedImage(int result, void* picture, void*, void*) {
    auto* image = static_cast<CCImage*>(picture);
    if (result != kConfirmedCrop || !image)
        return true;
    return vqAvatarReduction::WithTempFile(image->pixels(),
                                           [this](const char* file) { DeliverReturnFile(file, 0, 0); });
}

void vqHomePageScene::OnReturnFile(const char* path, int width, int height) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user || !vqApp::UploadAvatar(user->m_nUserID, false, path, width, height, this,
                                      (SEL_vqCallBack)(&vqHomePageScene::OnAvatarUploaded)))
        OnAvatarUploaded(-1, 0);
}

// The upload says itself that the picture was saved.
void vqHomePageScene::OnAvatarUploaded(int result, int) {
    if (result != 0)
        GetDialogServices().ShowAutoClearToast("@msg_savelogofailed", 0, kToastSeconds, ccc3(255, 255, 255),
                                               ccc3(0, 0, 0));
}

// A release without its press (the press went to something else) counts for nothing.
void vqHomePageScene::OnNicknameTouch(CCNode*, int phase) {
    const int64_t now = UiNowMs();
    if (phase == kTouchNodeBegan) {
        nicknamePressTime = now;
        return;
    }
    if (phase != kTouchNodeTapped && phase != kTouchNodeReleased)
        return;
    const int64_t pressed = std::exchange(nicknamePressTime, 0);
    if (pressed == 0)
        return;
    if (now - pressed >= kLongPressMs) {
        nicknameLastTap = 0;
        nicknameTapCount = 0;
        ShowWebAppDomainBox();
        return;
    }
    if (phase != kTouchNodeTapped)
        return;
    ReportClick("@msg_homepage_nickname");
    if (nicknameLastTap != 0 && now - nicknameLastTap >= kTapGapMs) {
        nicknameLastTap = 0;
        nicknameTapCount = 0;
        return;
    }
    nicknameLastTap = now;
    if (++nicknameTapCount < kTapsForIdentity)
        return;
    nicknameLastTap = 0;
    nicknameTapCount = 0;
    ShowDeviceIdentity();
}

// Neither value signs anybody in: the device id and the push token only help support find the device.
void vqHomePageScene::ShowDeviceIdentity() {
    CPlatformInterface& platform = GetPlatformInterface();
    const std::string text = "DeviceID=" + platform.GetDeviceId() +
                             " \r\n DeviceToken=" + GetClientIdentityServices().GetDeviceToken();
    platform.CopyTextToClipboard(text);
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxSuccessIcon, nullptr, nullptr);
}

// The host takes every web app, with the bridge, to any plain-http address: only for diagnosis, so only
// while the diagnostic log is on.
void vqHomePageScene::ShowWebAppDomainBox() {
    if (!vqApp::IsFileLogOn())
        return;
    CPopEdit* box = CPopEdit::create();
    box->InitInputBox("@input_webapp_domain_tips", "", nullptr, kDomainBoxWidthPercent, 1);
    box->event.SetHandler(this, event_selector(vqHomePageScene::OnWebAppDomainEntered), nullptr);
    if (box->Show())
        box->edit->SetMaxTextCount(kMaxDomainChars);
}

// An empty text gives the web apps their own addresses again.
bool vqHomePageScene::OnWebAppDomainEntered(int id, void* button, void* p2, void*) {
    auto* box = dynamic_cast<CPopEdit*>(static_cast<CCObject*>(p2));
    if (id != CPopNode::kButtonEvent || reinterpret_cast<intptr_t>(button) != CPopNode::kButtonOk || !box)
        return true;
    std::string host = box->edit ? box->edit->GetText() : box->text;
    vq_normalize_text(&host);
    if (!IsWebAppHost(host)) {
        GetDialogServices().ShowAutoClearToast("@msg_webapp_domain_invalid", 0, kToastSeconds, ccc3(255, 255, 255),
                                               ccc3(0, 0, 0));
        return true;
    }
    GetWebViewServices().SetWebAppDomain(host.c_str());
    return true;
}

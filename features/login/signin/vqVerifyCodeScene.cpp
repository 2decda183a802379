#include "features/login/signin/vqVerifyCodeScene.h"

#include "app/public/vqAppFolders.h"
#include "base/vqBase64.h"
#include "base/vqDigest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/ImageView.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "ui/scene/vqCodeDialogLayout.h"
#include "features/login/vqSideScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/vqTextEntry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace cocos2d;

namespace {

constexpr const char* kCaptchaPath = "/api/GetCaptcha.ashx";

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

vqVerifyCodeScene* vqVerifyCodeScene::create(CVQHttpClient* client, CCObject* target,
                                             SEL_vqVerifyCodeResult callback) {
    auto* screen = new vqVerifyCodeScene();
    // Held from here on, so that the destructor lets them go whatever happens next.
    screen->m_pClient = client;
    if (client)
        client->retain();
    screen->m_pTarget = target;
    if (target)
        target->retain();
    screen->m_pCallback = callback;
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqVerifyCodeScene::scene(CVQHttpClient* client, CCObject* target, SEL_vqVerifyCodeResult callback) {
    vqVerifyCodeScene* screen = create(client, target, callback);
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

vqVerifyCodeScene::~vqVerifyCodeScene() {
    if (m_pClient)
        m_pClient->release();
    if (m_pTarget)
        m_pTarget->release();
    if (m_pAnswer)
        m_pAnswer->release();
}

bool vqVerifyCodeScene::initScreen() {
    vqCodeDialogLayout widgets;
    if (!CEasyScene::init() || !LoadLayout(kLayout) || !widgets.Find(this)) {
        CCLog("captcha: cannot load %s", kLayout);
        return false;
    }
    m_pPanel = widgets.panel;
    m_pFrame = widgets.picture;
    m_pAnswer = vqTextEntry::create(widgets.code);
    m_pAnswer->retain();
    widgets.phone->removeFromParent();
    widgets.caption->removeFromParent();
    widgets.send->setTitleText(GetRscString("@login_verify_change", "Another picture"));
    widgets.tips->setText(GetMsgString("@login_verify_tips", "Type the characters of the picture."));
    widgets.send->addTouchEventListener(this, toucheventselector(vqVerifyCodeScene::OnChangeClicked));
    widgets.confirm->addTouchEventListener(this, toucheventselector(vqVerifyCodeScene::OnConfirmClicked));
    widgets.cancel->addTouchEventListener(this, toucheventselector(vqVerifyCodeScene::OnCancelClicked));
    return true;
}

void vqVerifyCodeScene::onEnter() {
    CEasyScene::onEnter();
    m_pAnswer->Focus();
    if (m_bFetchOnEnter) {
        m_bFetchOnEnter = false;
        Fetch();
    }
}

// The waiting request holds this screen and the screen holds the client: leaving drops the request, so that
// neither keeps the other alive.
void vqVerifyCodeScene::onExit() {
    m_pAnswer->Blur();
    if (m_bFetching) {
        m_pClient->CancelRequestsOf(this);
        m_bFetching = false;
        m_bFetchOnEnter = true;
    }
    CEasyScene::onExit();
}

void vqVerifyCodeScene::OnBackClicked(CCObject*, int) {
    Close();
}

void vqVerifyCodeScene::Fetch() {
    if (!m_pClient || m_bFetching)
        return;
    m_bFetching = m_pClient->Request(kCaptchaPath, this,
                                     httpresponse_selector(vqVerifyCodeScene::OnCaptchaReply), nullptr);
}

void vqVerifyCodeScene::OnCaptchaReply(int status, vqHttpResponse* response, void*) {
    m_bFetching = false;
    // Closing the failure with OK asks again, as for a wrong answer.
    vqJson* reply =
        CheckHttpResult(status, response, 0, this, msgbox_selector(vqVerifyCodeScene::OnErrorClosed));
    if (!reply)
        return;
    m_strKey = reply->getString("captcha_key", "");
    // A reply without a usable picture still brings the key in force: the old picture stays.
    if (!ShowPicture(reply->getString("captcha", "")))
        CCLog("captcha: the reply holds no picture");
}

bool vqVerifyCodeScene::ShowPicture(const char* base64) {
    int size = static_cast<int>(std::strlen(base64));
    std::unique_ptr<char, decltype(&std::free)> bytes(size ? vq_base64_decode(base64, &size) : nullptr,
                                                      &std::free);
    const std::string folder = vqApp::GetUserTmpDir();
    if (!bytes || size <= 0 || folder.empty())
        return false;
    CCImage image;
    if (!image.initWithImageData(bytes.get(), size))
        return false;
    char digest[33];
    vq_md5_hex(bytes.get(), size, digest);
    const std::string file = folder + "/" + digest + ".jpg_";
    if (!image.saveToFile(file.c_str()))
        return false;
    auto* picture = ui::ImageView::create();
    picture->ignoreContentAdaptWithSize(false);
    picture->loadTexture(file.c_str());
    picture->setSize(m_pFrame->getSize());
    picture->setAnchorPoint(m_pFrame->getAnchorPoint());
    picture->setPosition(m_pFrame->getPosition());
    if (m_pPicture)
        m_pPicture->removeFromParent();
    m_pPicture = picture;
    m_pPanel->addChild(picture);
    return true;
}

void vqVerifyCodeScene::OnChangeClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Fetch();
}

void vqVerifyCodeScene::OnConfirmClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    const std::string typed = m_pAnswer->GetText();
    if (typed.empty()) {
        ShowError("@class_mgr_input_verify");
        return;
    }
    if (m_strKey.empty()) {
        ShowError("@msg_invalidconfirmcode");
        return;
    }
    m_strTyped = typed;
    // The caller is answered only while someone besides this screen still holds it.
    if (m_pTarget && m_pCallback && m_pTarget->retainCount() > 1) {
        vqJson result;
        result.setString("code", Lowered(typed).c_str());
        result.setString("key", m_strKey.c_str());
        (m_pTarget->*m_pCallback)(kResultEvent, &result);
    }
    Close();
}

void vqVerifyCodeScene::OnCancelClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Close();
}

void vqVerifyCodeScene::ShowError(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, this,
                                   msgbox_selector(vqVerifyCodeScene::OnErrorClosed));
}

void vqVerifyCodeScene::OnErrorClosed(int eventId, int buttonId, void*, void*) {
    if (eventId == vqEvents::kClicked && buttonId == vqAnswers::kOk)
        Fetch();
}

void vqVerifyCodeScene::Close() {
    vqSideScene::Pop(this);
}

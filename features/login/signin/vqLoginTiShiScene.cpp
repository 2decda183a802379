/*
 * Loads the consent layout, wires its two answer buttons and its page buttons, and turns a tap
 * into an outcome that depends on the mode. Creation succeeds only when all these widgets exist,
 * so no screen with a missing button is shown. An agreement is recorded first, then the screen is
 * popped, and in first-run mode the launch goes on last.
 */
#include "features/login/signin/vqLoginTiShiScene.h"

#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqLoginRoad.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/login/vqAgreementPages.h"
#include "features/login/vqSideScene.h"

#include <cstring>

using namespace cocos2d;

namespace {

struct AgreementPage {
    const char* button;
    const char* document;
    const char* path;
    const char* title;
};

// One row per page button: initScreen wires the buttons from this table and OnPageClicked looks up
// the tapped one in it, so a new page needs a row here and a widget of that name in the layout.
const AgreementPage kPages[] = {
    {"xiey", "userservice", "userservice_x.html", "用户服务协议"},
    {"xiey_0", "userprivacy", "userprivacy_x.html", "用户隐私保护政策"},
    {"xiey_0_0", "children", "children.html", "学生隐私保护协议"},
    {"xiey_0_0_1", "schooluser", "schooluser.html", "学校服务及隐私保护协议"},
};

}  // namespace

vqLoginTiShiScene* vqLoginTiShiScene::create(bool firstRunMode, int* consentFlag) {
    auto* screen = new vqLoginTiShiScene(firstRunMode, consentFlag);
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqLoginTiShiScene::scene(bool firstRunMode, int* consentFlag) {
    vqLoginTiShiScene* screen = create(firstRunMode, consentFlag);
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

bool vqLoginTiShiScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayout(kLayout)) {
        CCLog("consent: cannot load %s", kLayout);
        return false;
    }
    for (const char* name : {"jujue", "tongy"}) {
        if (!GetWidget(nullptr, name)) {
            CCLog("consent: %s lacks %s", kLayout, name);
            return false;
        }
    }
    SetTouchHandler(nullptr, "jujue", toucheventselector(vqLoginTiShiScene::OnRefuseClicked));
    SetTouchHandler(nullptr, "tongy", toucheventselector(vqLoginTiShiScene::OnAgreeClicked));
    for (const AgreementPage& page : kPages) {
        if (!GetWidget(nullptr, page.button)) {
            CCLog("consent: %s lacks %s", kLayout, page.button);
            return false;
        }
        SetTouchHandler(nullptr, page.button, toucheventselector(vqLoginTiShiScene::OnPageClicked));
    }
    return true;
}

void vqLoginTiShiScene::OnRefuseClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    if (!m_bFirstRunMode) {
        vqSideScene::Pop(this);
        return;
    }
    // Where quitting is not allowed the tap has no effect and the screen goes on waiting.
    if (vqApp::AllowsSelfQuit())
        vqApp::QuitApp();
}

void vqLoginTiShiScene::OnAgreeClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    if (m_bFirstRunMode) {
        // Only this tap is consent: the version is stored now, so a refusal or a closed window asks again.
        vqApp::SetFirstRunInSystem(false);
    } else if (m_pConsentFlag) {
        // Missing settings only skip the stored entry; the caller's flag is set either way.
        vqJson* settings = vqApp::GetShareSettings();
        if (settings) {
            settings->setInt("Register_Show_LoginTiShi", 0);
            vqApp::SaveShareSettings();
        }
        *m_pConsentFlag = 1;
    }
    // Pop can drop the last reference to this screen, yet m_bFirstRunMode is read after it; the
    // extra reference, given back at the end, keeps the object alive until then.
    retain();
    vqSideScene::Pop(this);
    if (m_bFirstRunMode)
        vqApp::ContinueLaunch();
    release();
}

void vqLoginTiShiScene::OnPageClicked(CCObject* sender, int type) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (type != ui::TOUCH_EVENT_ENDED || !button)
        return;
    // The page buttons share this handler, so the widget's name tells which page to open:
    // "xiey_0_0" leads to the third row.
    for (const AgreementPage& page : kPages) {
        if (std::strcmp(button->getName(), page.button) == 0) {
            vqAgreementPages::Open(page.document, page.path, page.title);
            return;
        }
    }
}

void vqLoginTiShiScene::OnBackClicked(CCObject*, int) {
    if (!m_bFirstRunMode)
        vqSideScene::Pop(this);
}

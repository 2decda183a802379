#include "features/mysetup/binding/WeixinUnBindScene.h"

#include "app/public/vqChatServices.h"
#include "engine/core/CCDirector.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

using WeixinUnBindScene = vqMySetupHomeScene::WeixinUnBindScene;

WeixinUnBindScene::WeixinUnBindScene(CCObject* owner, SEL_EventHandler callback)
    : m_pOwner(owner), m_pCallback(callback) {
    CC_SAFE_RETAIN(m_pOwner);
}

WeixinUnBindScene::~WeixinUnBindScene() {
    CC_SAFE_RELEASE(m_pOwner);
}

CCScene* WeixinUnBindScene::scene(vqMySetupHomeScene* owner) {
    return SceneHolding(create(owner, event_selector(vqMySetupHomeScene::onWeixinUnbound)));
}

WeixinUnBindScene* WeixinUnBindScene::create(CCObject* owner, SEL_EventHandler callback) {
    auto* page = new WeixinUnBindScene(owner, callback);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool WeixinUnBindScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    BindBack("back");
    if (CLCBase* confirm = CLCBase::AsControl(FindControl("quex")))
        confirm->event.SetHandler(this, event_selector(WeixinUnBindScene::onConfirmClicked), nullptr);
    return true;
}

// The result is awaited only when the request went out; the page leaves either way.
bool WeixinUnBindScene::onConfirmClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    vqChatServices& chat = GetChatServices();
    CVQEvent* results = chat.GetWeChatBindingEvent();
    if (chat.RequestWeChatUnbind() && results && m_pOwner && m_pCallback)
        results->SetHandler(m_pOwner, m_pCallback, nullptr);
    CCDirector::sharedDirector()->popScene();
    return true;
}

#include "features/mysetup/binding/WeixinBindScene.h"

#include "app/public/vqChatServices.h"
#include "engine/core/CCDirector.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

using WeixinBindScene = vqMySetupHomeScene::WeixinBindScene;

namespace {

constexpr const char* kPicture = "tu";
constexpr const char* kFrontPanel = "qian";
constexpr const char* kBackPanel = "hou";

}  // namespace

WeixinBindScene::WeixinBindScene(CCObject* owner, SEL_EventHandler callback) : m_pOwner(owner), m_pCallback(callback) {
    CC_SAFE_RETAIN(m_pOwner);
}

WeixinBindScene::~WeixinBindScene() {
    CC_SAFE_RELEASE(m_pOwner);
}

CCScene* WeixinBindScene::scene(CCObject* owner, SEL_EventHandler callback) {
    return SceneHolding(create(owner, callback));
}

WeixinBindScene* WeixinBindScene::create(CCObject* owner, SEL_EventHandler callback) {
    auto* page = new WeixinBindScene(owner, callback);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool WeixinBindScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    BindBack("back");
    for (const char* name : {kFrontPanel, kBackPanel}) {
        if (CLCBase* panel = CLCBase::AsControl(FindControl(name)))
            panel->AddTouchNode(panel, this, touchnode_selector(WeixinBindScene::onPanelTouched), false);
    }
    hidePicture(kBackPanel);
    hidePicture(kFrontPanel);
    return true;
}

// The last panel hidden keeps its picture as the front picture.
void WeixinBindScene::hidePicture(const char* panel) {
    CLCBase* holder = CLCBase::AsControl(FindControl(panel));
    CLCBase* picture = holder ? CLCBase::AsControl(holder->FindByName(kPicture)) : nullptr;
    if (!picture)
        return;
    picture->setVisible(false);
    m_pFront = picture;
}

void WeixinBindScene::onEnter() {
    CEasyScene::onEnter();
    if (m_bEntered)
        return;
    m_bEntered = true;
    addActivePicture();
}

// A copy above the panels, in the root layout at the front picture's place on screen.
void WeixinBindScene::addActivePicture() {
    CCNode* root = FindControl(nullptr);
    CCNode* holder = m_pFront ? m_pFront->getParent() : nullptr;
    CLCBase* active = holder && root ? CLCBase::Clone(m_pFront) : nullptr;
    if (!active)
        return;
    active->setPosition(root->convertToNodeSpace(holder->convertToWorldSpace(m_pFront->getPosition())));
    active->setVisible(true);
    active->AddTouchNode(active, this, touchnode_selector(WeixinBindScene::onActiveTouched), false);
    active->EnsureTouchPriority(kActivePriority);
    root->addChild(active);
    m_pActive = active;
}

void WeixinBindScene::onPanelTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        CCDirector::sharedDirector()->popScene();
}

void WeixinBindScene::onActiveTouched(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    vqChatServices& chat = GetChatServices();
    chat.RequestWeChatSubscribePage();
    CVQEvent* results = chat.GetWeChatBindingEvent();
    if (results && m_pOwner && m_pCallback)
        results->SetHandler(m_pOwner, m_pCallback, nullptr);
    CCDirector::sharedDirector()->popScene();
}

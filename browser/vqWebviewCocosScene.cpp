/*
 * Keeps a web view's active and shown state in step with this screen's place on the scene stack.
 * Entering and leaving raise a page event through the context's manager, then switch the context
 * on or off; destroying the screen closes it. The app services hear that a web view is in front
 * once the screen is both entered and painted, whichever happens last.
 */
#include "browser/vqWebviewCocosScene.h"

#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "platform/vqWebPageAppServices.h"

using namespace cocos2d;

vqWebviewCocosScene::~vqWebviewCocosScene() {
    // The member is cleared before the calls below, so code they reach finds this scene without a
    // context.
    vqWebViewContext* context = m_pContext;
    m_pContext = nullptr;
    if (!context)
        return;
    context->ForgetPlaceholderScene();
    context->Close(nullptr);
}

// No layout: the screen is empty and only listens for the back key.
bool vqWebviewCocosScene::init() {
    if (!CEasyScene::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

void vqWebviewCocosScene::onEnter() {
    CEasyScene::onEnter();
    if (m_pContext) {
        m_pContext->GetManager().RaisePageEvent(m_pContext->GetBrowserId(), "__onEnter__", nullptr, nullptr);
        // A handler of the event could detach the context, so the pointer is tested again. A
        // context that is already active is left as it is.
        if (m_pContext && !m_pContext->IsActive()) {
            m_pContext->SetActive(true);
            m_pContext->SetShown(true);
            if (m_pContext->GetBrowserId() > 0)
                m_pContext->ApplyVisibility();
        }
    }
    m_bEntered = true;
    if (m_bPainted)
        GetWebPageAppServices().SetInWebView(true);
}

void vqWebviewCocosScene::onExit() {
    CEasyScene::onExit();
    if (m_pContext) {
        m_pContext->GetManager().RaisePageEvent(m_pContext->GetBrowserId(), "__onExit__", nullptr, nullptr);
        if (m_pContext && m_pContext->IsActive()) {
            m_pContext->SetActive(false);
            m_pContext->SetShown(false);
            if (m_pContext->GetBrowserId() > 0)
                m_pContext->ApplyVisibility();
        }
    }
    // m_bPainted stays set, so entering again reports the web view at once, without waiting for
    // another paint.
    m_bEntered = false;
    GetWebPageAppServices().SetInWebView(false);
}

// Back without a page handler leaves the web view: popping this screen closes it when the screen goes.
void vqWebviewCocosScene::OnBackClicked(CCObject*, int) {
    CCDirector* director = CCDirector::sharedDirector();
    if (getParent() && director->getSceneStackTopScene() == getParent())
        director->popScene();
}

void vqWebviewCocosScene::OnPagePainted() {
    m_bPainted = true;
    if (m_bEntered)
        GetWebPageAppServices().SetInWebView(true);
}

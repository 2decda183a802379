#pragma once

#include "ui/scene/CEasyScene.h"

class vqWebViewContext;

// The empty screen that stands on the scene stack for an active web view: a native screen pushed over it
// hides the web view ("__onExit__"), popping that screen shows it again ("__onEnter__"), and popping this
// screen closes the web view. While it is entered and the page has painted, the engine stops drawing.
class vqWebviewCocosScene : public CEasyScene {
public:
    vqWebviewCocosScene() = default;
    ~vqWebviewCocosScene() override;
    CREATE_FUNC(vqWebviewCocosScene);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    virtual void OnPagePainted();

    void SetContext(vqWebViewContext* context) { m_pContext = context; }
    vqWebViewContext* GetContext() const { return m_pContext; }
    bool IsEntered() const { return m_bEntered; }

private:
    vqWebViewContext* m_pContext = nullptr;  // not owned; null once detached
    bool m_bEntered = false;
    bool m_bPainted = false;
};

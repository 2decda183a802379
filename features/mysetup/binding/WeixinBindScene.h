#pragma once

#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "features/mysetup/vqPoppingPage.h"
#include "runtime/CVQEvent.h"

// Explains the binding of the account to the outside messenger and starts it: a touch on the picture
// starts the binding, a touch elsewhere on the card or the shade leaves the page. The binding itself
// belongs to the chat feature and outlives the page.
class vqMySetupHomeScene::WeixinBindScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/WeixinBind/weixin.json";
    static constexpr int kAppId = 1147;
    // Above the panels, which leave the page when touched.
    static constexpr int kActivePriority = -20;

    // A new scene holding a new page; the binding's results go to owner and callback when both are set.
    // Null when the page cannot be made.
    static cocos2d::CCScene* scene(cocos2d::CCObject* owner, SEL_EventHandler callback);
    static WeixinBindScene* create(cocos2d::CCObject* owner, SEL_EventHandler callback);
    ~WeixinBindScene() override;
    bool init() override;
    void onEnter() override;
    // The copy of the front picture that starts the binding; null before the first entry.
    CLCBase* GetActivePicture() const { return m_pActive; }

private:
    WeixinBindScene(cocos2d::CCObject* owner, SEL_EventHandler callback);
    void hidePicture(const char* panel);
    void addActivePicture();
    void onPanelTouched(cocos2d::CCNode* node, int phase);
    void onActiveTouched(cocos2d::CCNode* node, int phase);

    cocos2d::CCObject* m_pOwner;  // retained while the page lives
    SEL_EventHandler m_pCallback;
    CLCBase* m_pFront = nullptr;
    CLCBase* m_pActive = nullptr;
    bool m_bEntered = false;
};

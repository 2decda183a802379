#pragma once

#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "features/mysetup/vqPoppingPage.h"
#include "runtime/CVQEvent.h"

// Confirms the end of the messenger binding; the chat feature's binding sends it and reports the result.
class vqMySetupHomeScene::WeixinUnBindScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/WeixinBind/quxiaobd.json";

    // A new scene whose page reports the result to the settings home's onWeixinUnbound.
    static cocos2d::CCScene* scene(vqMySetupHomeScene* owner);
    static WeixinUnBindScene* create(cocos2d::CCObject* owner, SEL_EventHandler callback);
    ~WeixinUnBindScene() override;
    bool init() override;

private:
    WeixinUnBindScene(cocos2d::CCObject* owner, SEL_EventHandler callback);
    bool onConfirmClicked(int id, void* p1, void* p2, void* userData);

    cocos2d::CCObject* m_pOwner;  // retained while the page lives
    SEL_EventHandler m_pCallback;
};

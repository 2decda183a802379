#include "features/mall/payment/vqVorinWeChatQRScene.h"

#include "app/public/vqOrientedLayout.h"
#include "app/public/vqVorinDingdanInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "features/mall/payment/vqVorinJiaoyiInfo.h"
#include "features/mall/payment/vqVorinScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kAlipayBit = 2;

void setLabel(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(parent, name))
        label->SetText(text.c_str());
}

std::string replaced(std::string path, const std::string& from, const std::string& to) {
    for (size_t at = path.find(from); at != std::string::npos; at = path.find(from, at + to.size()))
        path.replace(at, from.size(), to);
    return path;
}

}  // namespace

vqVorinWeChatQRScene* vqVorinWeChatQRScene::create() {
    auto* scene = new vqVorinWeChatQRScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

vqVorinWeChatQRScene::~vqVorinWeChatQRScene() {
    CC_SAFE_RELEASE(m_pPayScene);
}

bool vqVorinWeChatQRScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(vqOrientedLayout(kLayout).c_str()))
        return false;
    auto* back = FindChildAs<CLCButton>(CLCBase::AsControl(FindControl("Image_29")), "Button_32");
    auto* paid = FindChildAs<CLCButton>(CLCBase::AsControl(FindControl("Panel_ok")), "Button_58_0");
    if (!back || !paid)
        return false;
    back->event.SetHandler(this, event_selector(vqVorinWeChatQRScene::onBackClicked), nullptr);
    paid->event.SetHandler(this, event_selector(vqVorinWeChatQRScene::onPaidClicked), nullptr);
    return true;
}

void vqVorinWeChatQRScene::SetPayScene(vqVorinScene* payScene) {
    CC_SAFE_RETAIN(payScene);
    CC_SAFE_RELEASE(m_pPayScene);
    m_pPayScene = payScene;
    setUserData(payScene);
}

void vqVorinWeChatQRScene::onEnter() {
    CEasyScene::onEnter();
    if (!m_bFilled && m_pPayScene) {
        m_bFilled = true;
        fill();
    }
}

void vqVorinWeChatQRScene::fill() {
    vqVorinDingdanInfo* order = m_pPayScene->GetOrder();
    vqVorinJiaoyiInfo* trade = m_pPayScene->GetTrade();
    CLCBase* ok = CLCBase::AsControl(FindControl("Panel_ok"));
    CLCBase* code = CLCBase::AsControl(FindControl("Panel_63"));
    std::string text;
    FormatRscString(&text, "@vorin_yuan_symbol", trade->m_nMoneyToPay / 100.0);
    setLabel(ok, "Label_dingdanjiner", text);
    setLabel(ok, "Label_dingdanmingcheng", order->m_strDescription);
    setLabel(ok, "Label_shoukuanfang", order->m_strPayee);
    CLCBase* holder = code ? code->FindByName("Image_2weima") : nullptr;
    if (holder && m_pPayScene->GetQRImage()) {
        auto* texture = new CCTexture2D();
        texture->initWithImage(m_pPayScene->GetQRImage());
        texture->setAliasTexParameters();
        CCSprite* picture = CCSprite::createWithTexture(texture);
        texture->release();
        const CCSize box = holder->getContentSize();
        const float side = std::max(1.0f, std::max(picture->getContentSize().width, picture->getContentSize().height));
        picture->setScale(std::min(box.width, box.height) / side);
        picture->setPosition(ccp(box.width / 2, box.height / 2));
        picture->setTag(kPictureTag);
        holder->addChild(picture);
    }
    if (trade->m_nType & kAlipayBit) {
        if (auto* paid = FindChildAs<CLCButton>(ok, "Button_58_0"))
            paid->SetText(GetRscString("@vorin_zhifubao_paybtn", ""));
        setLabel(code, "Label_31_0", GetRscString("@vorin_zhifubao_queryscantips", ""));
        setLabel(code, "Label_weixin", GetRscString("@vorin_zhifubao_queryscantitle", ""));
        if (auto* icon = FindChildAs<CLCImage>(code, "Image_weixin_icon"))
            icon->SetImageFile(replaced(icon->GetTypeText(), "weixin2.png", "zhifubao2.png").c_str());
    }
}

void vqVorinWeChatQRScene::Leave(bool paid) {
    if (m_bLeft)
        return;
    m_bLeft = true;
    if (m_pPayScene)
        m_pPayScene->SetQRResult(paid);
    CCDirector::sharedDirector()->popScene();
}

bool vqVorinWeChatQRScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Leave(false);
    return true;
}

bool vqVorinWeChatQRScene::onPaidClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Leave(true);
    return true;
}

void vqVorinWeChatQRScene::keyBackClicked() {
    Leave(false);
}

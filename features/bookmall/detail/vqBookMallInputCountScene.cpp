/*
 * A small screen that asks for a number of copies and hands it back to whoever opened it. scene
 * copies the product and keeps the owner with its callback, init wires the buttons, and the first
 * onEnter fills in the picture, name and starting state. From then on OnStep changes m_nCount and
 * show redraws the count and total price. OnTouch closes the screen and reports the count on
 * confirm; cancel and the back key close it without a call.
 */
#include "features/bookmall/detail/vqBookMallInputCountScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/records/vqBookMallCartItem.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kCancelTag = 1;
constexpr int kConfirmTag = 2;

}  // namespace

CCScene* vqBookMallInputCountScene::scene(const vqBookMallProductInfo* product, CCObject* owner,
                                          SEL_BookMallCount callback) {
    if (product == nullptr)
        return nullptr;
    vqBookMallInputCountScene* input = create();
    if (input == nullptr)
        return nullptr;
    // A copy, so the caller's product needs to live no longer than this call.
    input->m_product = *product;
    // The owner waits under the input and hears the count when it is confirmed.
    input->m_pOwner = owner;
    // Paired with the release in the destructor, so the owner outlives this screen and the
    // callback has a live target.
    CC_SAFE_RETAIN(owner);
    input->m_pCallback = callback;
    CCScene* scene = CCScene::create(true);
    scene->addChild(input);
    scene->setUserData(input);
    scene->setUserObject(input);
    return scene;
}

vqBookMallInputCountScene::~vqBookMallInputCountScene() {
    CC_SAFE_RELEASE(m_pOwner);
}

bool vqBookMallInputCountScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pMinus = FindChildAs<CLCCheckButton>(root, "CheckBox_53");
    m_pPlus = FindChildAs<CLCCheckButton>(root, "CheckBox_54");
    CLCBase* cancel = root->FindByName("Panel_45");
    CLCBase* confirm = root->FindByName("Panel_156");
    // Without a step button, an answer or the count label, creation fails and scene returns null.
    // The picture is looked up later and may be missing.
    if (!m_pMinus || !m_pPlus || !cancel || !confirm || !root->FindByName("Label_65"))
        return false;
    const std::pair<CLCCheckButton*, int> steps[] = {{m_pMinus, -1}, {m_pPlus, 1}};
    // The step travels as the handler's user data: -1 goes through intptr_t into a pointer, and
    // OnStep turns it back into -1.
    for (const auto& [button, step] : steps) {
        button->manualCheck = true;
        button->event.SetHandler(this, event_selector(vqBookMallInputCountScene::OnStep),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(step)));
    }
    cancel->setTag(kCancelTag);
    confirm->setTag(kConfirmTag);
    for (CLCBase* node : {cancel, confirm})
        root->AddTouchNode(node, this, touchnode_selector(vqBookMallInputCountScene::OnTouch), false);
    return true;
}

void vqBookMallInputCountScene::onEnter() {
    const bool first = !m_bEntered;
    m_bEntered = true;
    CEasyScene::onEnter();
    // A later entry must not run the setup below, which sets the buttons for one copy while
    // m_nCount may already be higher.
    if (!first)
        return;
    auto* root = static_cast<CLCBase*>(rootControl);
    if (auto* picture = FindChildAs<CLCImage>(root, "Image_31"))
        picture->SetImageURL(m_product.ShownPicUrl().c_str());
    SetChildText(root, "Label_34_0", m_product.ProductName);
    const vqBookMallCart::Stepper steps = vqBookMallCart::AfterStep(1, m_product.LimitBuyNumber, 0);
    m_pMinus->SetChecked(steps.minus);
    m_pPlus->SetChecked(steps.plus);
    show();
}

void vqBookMallInputCountScene::show() {
    auto* root = static_cast<CLCBase*>(rootControl);
    SetChildText(root, "Label_65", std::to_string(m_nCount));
    // The price is widened before multiplying: 3000000 times 1000 is 3000000000, too much for a
    // 32-bit int.
    SetChildText(root, "Label_34_0_0_1", vqBookMallPriceText(static_cast<int64_t>(m_product.RealPrice) * m_nCount));
    m_pMinus->UpdateState();
    m_pPlus->UpdateState();
}

bool vqBookMallInputCountScene::OnStep(int id, void*, void*, void* userData) {
    const int step = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    CLCCheckButton* pressed = step > 0 ? m_pPlus : m_pMinus;
    // An unchecked button is a disabled one.
    if (id != CLCCheckButton::kEventClicked || !pressed->checked)
        return true;
    m_nCount += step;
    const vqBookMallCart::Stepper steps = vqBookMallCart::AfterStep(m_nCount, m_product.LimitBuyNumber, step);
    m_pMinus->SetChecked(steps.minus);
    m_pPlus->SetChecked(steps.plus);
    show();
    return true;
}

void vqBookMallInputCountScene::OnTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || node == nullptr)
        return;
    // Popped before the callback, because a scene pushed by the owner in its callback would
    // otherwise be the one taken off.
    CCDirector::sharedDirector()->popScene();
    if (node->getTag() == kConfirmTag && m_pOwner && m_pCallback)
        (m_pOwner->*m_pCallback)(0, m_nCount);
}

void vqBookMallInputCountScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

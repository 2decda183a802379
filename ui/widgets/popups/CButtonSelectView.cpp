/*
 * Builds a popup from a vertical stack of picture buttons and routes its touches by hand.
 * AddButton resizes the panel and shifts the earlier buttons, so the buttons belong in before
 * ShowOnScene, which centres the panel by its size at that moment. A press is kept in touched from
 * ccTouchBegan until ccTouchEnded or ccTouchCancelled, and the move and end handlers act on that
 * button alone. Close detaches panel and companion from their parents, which may drop the last
 * reference, so the touch handlers keep the panel alive around it.
 */
#include "ui/widgets/popups/CButtonSelectView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqEngineHelpers.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"

#include <algorithm>

using namespace cocos2d;

CButtonSelectView* CButtonSelectView::create() {
    auto* view = new CButtonSelectView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

CButtonSelectView::~CButtonSelectView() {
    CC_SAFE_RELEASE(companion);
    CC_SAFE_RELEASE(touched);
}

bool CButtonSelectView::init() {
    if (!CCLayerRound::init())
        return false;
    scale = GetScreenStateServices().GetDesignScale();
    // From here on margin is in scaled units, so a value assigned after create must already be
    // scaled.
    margin *= scale;
    m_bFilled = true;
    return true;
}

// Space is kept below each button, the last included. With scale 1, margin 80, gap 20 and buttons
// 100 high, the first gives a panel 280 high and sits at y 100. The second raises the panel to
// 400, lifts the first to 220 and takes y 100 itself, leaving 20 between them and 80 at the top.
bool CButtonSelectView::AddButton(const char* text, CCObject* target, ui::SEL_TouchEvent selector, float gap,
                                  CLCBase* owner) {
    ui::Button* button = CreateUIButton(kNormalImage, target, selector, kPressedImage, nullptr, 1);
    if (!button)
        return false;
    button->setUserData(owner);
    button->setTitleText(GetRscString(text));
    button->setTitleFontSize(static_cast<float>(titleFontSize));
    button->setTitleColor(titleColor);
    button->setScale(scale);
    const float g = gap * scale;
    // setScale leaves the content size unscaled, so the space taken on the panel is worked out
    // here.
    const CCSize size(button->getContentSize().width * scale, button->getContentSize().height * scale);
    CCSize panel = getContentSize();
    if (buttons.empty()) {
        panel = CCSize(size.width + 2 * margin, size.height + 2 * margin + g);
    } else {
        panel.width = std::max(panel.width, size.width + 2 * margin);
        panel.height += size.height + g;
    }
    setContentSize(panel);
    // The panel grows downwards: earlier buttons move up.
    for (ui::Button* earlier : buttons)
        earlier->setPositionY(earlier->getPositionY() + size.height + g);
    button->setPosition(ccp(margin, margin + g));
    addChild(button);
    buttons.push_back(button);
    return true;
}

bool CButtonSelectView::ShowOnScene() {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return false;
    const CCSize screen = scene->getContentSize();
    setPosition(ccp((screen.width - getContentSize().width) / 2, (screen.height - getContentSize().height) / 2));
    scene->addChild(this, kZOrder);
    EnsureTouchPriority(kTouchPriority);
    return true;
}

void CButtonSelectView::SetCompanionNode(CCNode* node) {
    // Retaining before releasing keeps a node alive when it is set a second time.
    CC_SAFE_RETAIN(node);
    CC_SAFE_RELEASE(companion);
    companion = node;
}

void CButtonSelectView::Close() {
    if (companion)
        companion->removeFromParent();
    removeFromParent();
}

bool CButtonSelectView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    // A press that never got its end or cancel is let go here, so its reference does not leak.
    CC_SAFE_RELEASE_NULL(touched);
    for (ui::Button* button : buttons) {
        if (button->onTouchBegan(touch, event)) {
            touched = button;
            touched->retain();
            return true;
        }
    }
    // The touch stays ours even though it closes the panel.
    retain();
    autorelease();
    Close();
    return true;
}

void CButtonSelectView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (touched)
        touched->onTouchMoved(touch, event);
}

void CButtonSelectView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    ui::Button* button = touched;
    if (!button)
        return;
    // The reference moves to the local pointer, so a new touch or the destructor cannot release it
    // a second time.
    touched = nullptr;
    // The listener runs after the panel has gone; both stay alive until it returns.
    retain();
    // The highlight is read before onTouchEnded can change it. A button that is no longer
    // highlighted leaves the panel open.
    if (button->isHighlighted())
        Close();
    button->onTouchEnded(touch, event);
    button->release();
    autorelease();
}

// A cancelled press gives up the button but leaves the panel open for another try.
void CButtonSelectView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    ui::Button* button = touched;
    if (!button)
        return;
    touched = nullptr;
    button->onTouchCancelled(touch, event);
    button->release();
}

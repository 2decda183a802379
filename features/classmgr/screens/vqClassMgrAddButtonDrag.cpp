/*
 * Handles the touches on a floating button and turns each into a drag or a click. ccTouchBegan
 * claims a touch inside the visible button, ccTouchMoved shifts the button and adds up the
 * distance, and ccTouchEnded fires the button's click event if that distance stayed small. Neither
 * the button nor the panel is retained, so both must outlive the touches this layer receives.
 */
#include "features/classmgr/screens/vqClassMgrAddButtonDrag.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCTouch.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

vqClassMgrAddButtonDrag* vqClassMgrAddButtonDrag::create(CLCButton* button, CCNode* panel) {
    auto* layer = new vqClassMgrAddButtonDrag();
    if (!button || !panel || !layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->m_pButton = button;
    layer->m_pPanel = panel;
    layer->setTouchMode(kCCTouchesOneByOne);
    layer->setTouchPriority(kTouchPriority);
    layer->setTouchEnabled(true);
    layer->autorelease();
    return layer;
}

bool vqClassMgrAddButtonDrag::ccTouchBegan(CCTouch* touch, CCEvent*) {
    const CCPoint local = m_pButton->convertToNodeSpace(touch->getLocation());
    const CCSize size = m_pButton->getContentSize();
    m_bDragging = m_pButton->isVisible() && local.x >= 0 && local.y >= 0 && local.x <= size.width &&
                  local.y <= size.height;
    // Clamped like the later points, so the first step in ccTouchMoved compares two points of the
    // same kind.
    m_lastTouch = Clamped(touch->getLocation());
    m_fTravel = 0;
    return m_bDragging;
}

CCPoint vqClassMgrAddButtonDrag::Clamped(const CCPoint& location) const {
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    return CCPoint(std::clamp(location.x, 0.0f, screen.width), std::clamp(location.y, 0.0f, screen.height));
}

void vqClassMgrAddButtonDrag::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!m_bDragging)
        return;
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    const CCSize size = m_pButton->getContentSize();
    // Movement of the finger beyond the screen edge adds neither shift nor travel.
    const CCPoint at = Clamped(touch->getLocation());
    const float panelY = m_pPanel->getPositionY();
    float x = m_pButton->getPositionX() + at.x - m_lastTouch.x;
    float y = m_pButton->getPositionY() + at.y - m_lastTouch.y;
    x = std::min(std::max(x, 0.0f), screen.width - size.width);
    // The button's position is relative to the panel, so the panel's offset shifts the range: on a
    // screen 640 high, with the panel at 100 and a button 60 high, y runs from -100 to 480. If the
    // button is larger than the screen, the upper limit wins.
    y = std::min(std::max(y, -panelY), screen.height - panelY - size.height);
    // Sums the path and not the distance from the start: 6 points right and 6 back make 12, which
    // is no longer a click.
    m_fTravel += std::fabs(at.x - m_lastTouch.x) + std::fabs(at.y - m_lastTouch.y);
    m_pButton->setPosition(CCPoint(x, y));
    m_lastTouch = at;
}

void vqClassMgrAddButtonDrag::ccTouchEnded(CCTouch*, CCEvent*) {
    const bool click = m_bDragging && m_fTravel < kClickSlop;
    m_bDragging = false;
    if (click)
        m_pButton->event.Fire(CLCButton::kEventClicked, m_pButton, nullptr);
}

void vqClassMgrAddButtonDrag::ccTouchCancelled(CCTouch*, CCEvent*) {
    m_bDragging = false;
}

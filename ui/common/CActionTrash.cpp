/*
 * Builds a trash can from two sprites, a body and a lid hinged near its right end, and swings the
 * lid by 90 degrees on request. OpenLid does nothing until InitTrash has loaded both images and
 * stored the lid.
 */
#include "ui/common/CActionTrash.h"

#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionInterval.h"

#include <algorithm>

namespace {

constexpr float kLidPivot = 0.9f;
constexpr float kLidTurn = 90;
constexpr float kLidSeconds = 0.5f;

}  // namespace

CActionTrash* CActionTrash::create() {
    auto* trash = new CActionTrash();
    if (!trash->init()) {
        delete trash;
        return nullptr;
    }
    trash->autorelease();
    return trash;
}

bool CActionTrash::InitTrash() {
    cocos2d::CCSprite* body = cocos2d::CCSprite::create("images/ico/trashbody.png");
    cocos2d::CCSprite* lid = cocos2d::CCSprite::create("images/ico/trashcover.png");
    if (!body || !lid)
        return false;
    const cocos2d::CCSize bodySize = body->getContentSize();
    const cocos2d::CCSize lidSize = lid->getContentSize();
    // Room above the can for the lid however it turns; it pivots near its right end.
    setContentSize(
        cocos2d::CCSize(bodySize.width, bodySize.height + std::max(lidSize.width, lidSize.height)));
    body->setAnchorPoint(cocos2d::CCPoint(0, 0));
    lid->setAnchorPoint(cocos2d::CCPoint(kLidPivot, 0));
    // Anchor and position share the factor 0.9: on a body 100 wide the hinge sits at x = 90, on
    // the top edge.
    lid->setPosition(cocos2d::CCPoint(kLidPivot * bodySize.width, bodySize.height));
    addChild(body);
    addChild(lid);
    m_lid = lid;
    return true;
}

void CActionTrash::OpenLid() {
    if (!m_lid)
        return;
    // Ends a turn still under way, so that two never run at once.
    m_lid->stopAllActions();
    m_lid->runAction(cocos2d::CCRotateBy::create(kLidSeconds, kLidTurn));
}

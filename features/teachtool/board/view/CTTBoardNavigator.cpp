/*
 * Shows a reduced picture of a board's content in a small panel and turns taps on it into scroll
 * positions. Open has the board render the picture, builds the panel and puts a window-sized touch
 * layer into the running scene. OnTouch then sorts a tap into a jump, a close or nothing. m_origin
 * and m_fScale come from the same render as the picture, and ContentPoint is right just for that
 * pairing.
 */
#include "features/teachtool/board/view/CTTBoardNavigator.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/teachtool/board/view/CTTWhiteBoardView.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/layers/vqTouchState.h"

namespace {

constexpr int kLayerZ = 10;
constexpr int kLayerPriority = -49;
constexpr float kMargin = 4;
constexpr float kCornerGap = 20;

bool Contains(cocos2d::CCNode* node, const cocos2d::CCPoint& world) {
    const cocos2d::CCPoint at = node->convertToNodeSpace(world);
    const cocos2d::CCSize size = node->getContentSize();
    return at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height;
}

}  // namespace

CTTBoardNavigator* CTTBoardNavigator::Open(CTTWhiteBoardView* board) {
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (!running)
        return nullptr;
    const float side = board->getViewSize().width / 3;
    // The picture is fitted into a square a third of the view's width and leaves out the theme: a
    // view 900 wide gives at most 300 by 300.
    const CTTWhiteBoardView::ContentPicture shot = board->RenderContent(side, side, false);
    if (!shot.sprite)
        return nullptr;
    auto* navigator = new CTTBoardNavigator();
    // The caller must retain the result to keep it, as the board's ToggleNavigator does.
    navigator->autorelease();
    navigator->m_pBoard = board;
    navigator->m_origin = shot.origin;
    navigator->m_fScale = shot.scale;
    navigator->m_pPicture = shot.sprite;

    const float margin = kMargin * GetScreenStateServices().GetDesignScales().y;
    const cocos2d::CCSize picture = shot.sprite->getContentSize();
    const cocos2d::CCSize panelSize(picture.width + 2 * margin, picture.height + 2 * margin);
    navigator->m_pPanel =
        cocos2d::CCLayerColor::create(cocos2d::ccc4(236, 236, 236, 255), panelSize.width, panelSize.height);
    shot.sprite->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
    shot.sprite->setPosition(cocos2d::CCPoint(panelSize.width / 2, panelSize.height / 2));
    navigator->m_pPanel->addChild(shot.sprite);
    const cocos2d::CCPoint topRight =
        board->convertToWorldSpace(cocos2d::CCPoint(board->getViewSize().width, board->getViewSize().height));
    // This is the panel's lower-left corner: a 308 by 208 panel with the view's top right at
    // (1000, 700) lands at (672, 472).
    navigator->m_pPanel->setPosition(
        topRight - cocos2d::CCPoint(panelSize.width + kCornerGap, panelSize.height + kCornerGap));

    CTouchLayerColor* layer = CTouchLayerColor::create();
    layer->setOpacity(0);
    layer->setContentSize(cocos2d::CCDirector::sharedDirector()->getWinSize());
    layer->EnsureTouchPriority(kLayerPriority);
    layer->AddTouchNode(layer, navigator, touchnode_selector(CTTBoardNavigator::OnTouch), false);
    layer->addChild(navigator->m_pPanel);
    running->addChild(layer, kLayerZ);
    // An own reference, so Close can still use the layer if the scene has dropped it.
    layer->retain();
    navigator->m_pLayer = layer;
    return navigator;
}

CTTBoardNavigator::~CTTBoardNavigator() {
    Close();
}

void CTTBoardNavigator::Close() {
    // Makes a second call harmless; the destructor calls this after an explicit close too.
    if (!m_pLayer)
        return;
    // Removed first, so a layer that something else keeps alive no longer calls back here.
    m_pLayer->RemoveAllTouchNodes();
    m_pLayer->removeFromParent();
    m_pLayer->release();
    m_pLayer = nullptr;
}

cocos2d::CCPoint CTTBoardNavigator::ContentPoint(const cocos2d::CCPoint& inPicture) const {
    // Undoes the render's scale, then its shift: with scale 0.25 and origin (400, 200), picture
    // point (50, 20) shows content point (600, 280).
    return inPicture / m_fScale + m_origin;
}

void CTTBoardNavigator::OnTouch(cocos2d::CCNode*, int phase) {
    if (phase != kTouchNodeTapped || !m_pLayer)
        return;
    const cocos2d::CCPoint at = g_lastTouchLocation;
    if (Contains(m_pPicture, at)) {
        // The overview stays open after a jump. A tap on the margin, inside the panel but off the
        // picture, does nothing.
        Jump(m_pPicture->convertToNodeSpace(at));
    } else if (!Contains(m_pPanel, at)) {
        // The board lets go of the navigator, which may end it here.
        m_pBoard->CloseNavigator();
    }
}

void CTTBoardNavigator::Jump(const cocos2d::CCPoint& inPicture) {
    const cocos2d::CCPoint point = ContentPoint(inPicture);
    const cocos2d::CCSize view = m_pBoard->getViewSize();
    // The offset is the negated content point at the view's lower-left corner. To centre (600,
    // 280) in a 400 by 300 view it becomes (-400, -130).
    m_pBoard->setContentOffset(cocos2d::CCPoint(-(point.x - view.width / 2), -(point.y - view.height / 2)),
                               false);
}

/*
 * Supplies the canvas operations of the freehand panel with a render texture that hangs under the
 * layer as a child. The base class decides where to stamp and erase; the code here makes the
 * texture when it is first needed, opens it for drawing and closes it again. m_bOpen pairs each
 * begin with one end, and m_bHoldOpen keeps the canvas open across a whole Redraw. A change of
 * size drops the texture, and the strokes come back with the next Redraw.
 */
#include "ui/drawing/board/CDrawPanel.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCSprite.h"
#include "engine/core/Renderer.h"
#include "engine/core/extensions/CCScrollView.h"
#include "ui/drawing/pixels/CRenderTextureEx.h"

#include <cmath>

namespace {

// Pen stamps carry premultiplied colour.
constexpr cocos2d::ccBlendFunc kStampBlend{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr cocos2d::ccColor4F kTransparent{0, 0, 0, 0};

engine::Renderer* CanvasRenderer() {
    return cocos2d::CCDirector::sharedDirector()->getRenderer();
}

}  // namespace

CDrawPanel* CDrawPanel::create() {
    auto* panel = new CDrawPanel();
    if (!panel->initWithColor(cocos2d::ccc4(0, 0, 0, 0))) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

CDrawPanel::~CDrawPanel() {
    CC_SAFE_RELEASE(m_pCanvas);
}

bool CDrawPanel::SetSize(const cocos2d::CCSize& size) {
    CDrawPanelBase::SetSize(size);
    setContentSize(size);
    ReleaseCanvas();
    return true;
}

void CDrawPanel::Scale(float factor) {
    CDrawPanelBase::Scale(factor);
    setContentSize(m_size);
}

CDrawPanelBase* CDrawPanel::CreateSame() {
    return create();
}

void CDrawPanel::ReleaseCanvas() {
    if (!m_pCanvas)
        return;
    // An open canvas is ended before it goes, so that its begin does not stay unmatched in the
    // renderer.
    if (m_bOpen)
        m_pCanvas->end();
    m_bOpen = false;
    m_pCanvas->removeFromParent();
    m_pCanvas->release();
    m_pCanvas = nullptr;
}

bool CDrawPanel::EnsureCanvas() {
    if (m_pCanvas)
        return true;
    const cocos2d::CCSize& size = getContentSize();
    // Rounded up to whole pixels, so a panel 100.2 wide gets a texture of 101. The layer takes the
    // same size, and the canvas centred at half of it covers the layer exactly.
    const float w = std::ceil(size.width), h = std::ceil(size.height);
    setContentSize(cocos2d::CCSize(w, h));
    m_pCanvas = CRenderTextureEx::create(static_cast<int>(w), static_cast<int>(h));
    if (!m_pCanvas)
        return false;
    m_pCanvas->retain();
    m_pCanvas->m_bAliasSampling = true;
    m_pCanvas->getTexture()->setAntiAliasTexParameters();
    m_pCanvas->setContentSize(cocos2d::CCSize(w, h));
    m_pCanvas->setPosition(cocos2d::CCPoint(w / 2, h / 2));
    addChild(m_pCanvas);
    return true;
}

void CDrawPanel::OpenCanvas() {
    // A render target starts without the scissor of the scroll view around it.
    if (!m_bOpen)
        m_pCanvas->begin();
    m_bOpen = true;
}

void CDrawPanel::CloseCanvas() {
    if (!m_bOpen || m_bHoldOpen)
        return;
    m_pCanvas->end();
    m_bOpen = false;
}

void CDrawPanel::Redraw() {
    m_bHoldOpen = true;
    CDrawPanelBase::Redraw();
    // The hold has to be lifted before CloseCanvas, which returns early while it is set.
    m_bHoldOpen = false;
    if (m_pCanvas)
        CloseCanvas();
}

void CDrawPanel::BeginStamps() {
    OpenCanvas();
}

void CDrawPanel::EndStamps() {
    // The opacity goes on the sprite that shows the texture, not on the stamps, so overlapping
    // stamps do not build up darker spots.
    m_pCanvas->getSprite()->setOpacity(Opacity());
    CloseCanvas();
}

void CDrawPanel::StampSprite(cocos2d::CCSprite* sprite, const cocos2d::CCPoint& point) {
    // Stamps are drawn in 0.2 percent towards the anchor: with the anchor at x 500, a stamp meant
    // for x 1000 lands at 999.
    const cocos2d::CCPoint centre = m_pCanvas->getSprite()->getAnchorPointInPoints();
    sprite->setBlendFunc(kStampBlend);
    sprite->setPosition(point - (point - centre) * 0.002f);
    sprite->visit();
}

void CDrawPanel::BeginErase() {
    OpenCanvas();
}

void CDrawPanel::EndErase() {
    CloseCanvas();
}

void CDrawPanel::ClearBox(const cocos2d::CCRect& box) {
    engine::Renderer* renderer = CanvasRenderer();
    if (!renderer)
        return;
    // The scissor confines the clear to the box; left pushed, it would clip the stamps that
    // follow.
    renderer->pushScissor(box);
    renderer->clearTarget(kTransparent);
    renderer->popScissor();
}

void CDrawPanel::EraseRect(float x, float y, float width, float height) {
    ClearBox(cocos2d::CCRect(x, y, width, height));
}

void CDrawPanel::ClearRect(float x1, float y1, float x2, float y2) {
    if (!EnsureCanvas())
        return;
    OpenCanvas();
    ClearBox(cocos2d::CCRect(std::fmin(x1, x2), std::fmin(y1, y2), std::fabs(x1 - x2), std::fabs(y1 - y2)));
    CloseCanvas();
}

bool CDrawPanel::IsVisibleInScrollView(float margin, cocos2d::extension::CCScrollView* scrollView) {
    if (!scrollView || !scrollView->getContainer())
        return true;
    const float s = scrollView->getContainer()->getScale();
    const cocos2d::CCPoint p = getPosition() * s;
    const cocos2d::CCPoint q = (getPosition() + cocos2d::CCPoint(getContentSize().width, getContentSize().height)) * s;
    const cocos2d::CCPoint o = scrollView->getContentOffset();
    const cocos2d::CCSize v = scrollView->getViewSize();
    // The window spans -o to v - o in the container's scaled coordinates: a view 400 wide at
    // offset -300 shows x 300 to 700. The panel counts as hidden when it lies wholly beyond one
    // side.
    const float m = margin * s;
    return !(p.x > v.width - o.x + m || p.y > v.height - o.y + m || q.x < -o.x - m || q.y < -o.y - m);
}

/*
 * Turns a drag over the overlay into a picture of what lies beneath and shows it in a viewer on
 * top. A press sets both corner points, moves shift the second and redraw the frames, and the
 * release passes through Finish to Capture. m_bTracking marks a drag under way and m_bDone an
 * accepted rectangle, after which new touches are refused. The overlay must have a parent by then,
 * since the parent is what gets rendered.
 */
#include "features/ebook/view/CClipFromView.h"

#include "engine/core/CCSprite.h"
#include "engine/core/CCTouch.h"
#include "features/ebook/view/CNodeView.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/layers/CCLayerRectangle.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr int kOutlineZ = 11;
constexpr int kOverlayZ = 105;

}  // namespace

CClipFromView* CClipFromView::create() {
    auto* view = new CClipFromView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

int CClipFromView::InitWithSize(const CCSize& size) {
    m_bDone = false;
    m_bTracking = false;
    EnsureTouchPriority(-50);
    setContentSize(size);
    setOpacity(80);
    return 1;
}

// The drag may run in any direction, so the smaller coordinates give the origin: from (120, 40) to
// (30, 90) the result is origin (30, 40), size 90 by 50.
CCRect CClipFromView::GetRect() const {
    return CCRect(std::min(m_start.x, m_end.x), std::min(m_start.y, m_end.y), std::fabs(m_end.x - m_start.x),
                  std::fabs(m_end.y - m_start.y));
}

bool CClipFromView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (m_bDone)
        return false;
    // Both corners start at the press, so a release without a move gives an empty rectangle, which
    // Finish turns down.
    m_start = m_end = convertTouchToNodeSpace(touch);
    const CCSize& size = getContentSize();
    if (CCRect(0, 0, size.width, size.height).containsPoint(m_start)) {
        m_bTracking = true;
        return true;
    }
    // A press outside the overlay's bounds ends the clip instead of starting a drag.
    End();
    return false;
}

void CClipFromView::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!m_bTracking || m_bDone)
        return;
    const CCPoint point = convertTouchToNodeSpace(touch);
    const CCSize& size = getContentSize();
    // Clamped, so a finger that slides off the overlay still leaves the rectangle inside it.
    m_end = ccp(std::clamp(point.x, 0.0f, size.width), std::clamp(point.y, 0.0f, size.height));
    DrawOutlines();
}

void CClipFromView::ccTouchEnded(CCTouch*, CCEvent*) {
    if (!m_bTracking || m_bDone)
        return;
    // When a handler takes the rectangle over, Finish is skipped: the frames stay up, m_bDone
    // stays false and a new drag can begin.
    if (!Fire(kEventDragEnded, this, nullptr))
        Finish();
    m_bTracking = false;
}

void CClipFromView::ccTouchCancelled(CCTouch*, CCEvent*) {
    // A cancelled touch still captures its rectangle, but without offering it to the
    // kEventDragEnded handler first.
    if (m_bTracking && !m_bDone)
        Finish();
    m_bTracking = false;
}

// A white frame with a black one inside, so that the rectangle shows on light and dark pages alike.
void CClipFromView::DrawOutlines() {
    const float line = std::max(4 * GetScreenStateServices().GetDesignScale(), 2.0f);
    if (!m_pOuter) {
        m_pOuter = CCLayerRectangle::create();
        m_pInner = CCLayerRectangle::create();
        m_pOuter->setColor(ccc3(255, 255, 255));
        m_pInner->setColor(ccc3(0, 0, 0));
        for (CCLayerRectangle* outline : {m_pOuter, m_pInner}) {
            outline->setOpacity(100);
            outline->m_nLineWidth = static_cast<int>(line);
            addChild(outline, kOutlineZ);
        }
    }
    const CCRect rect = GetRect();
    m_pOuter->setPosition(rect.origin);
    m_pOuter->setContentSize(rect.size);
    m_pInner->setPosition(ccp(rect.origin.x + line, rect.origin.y + line));
    // The inner frame is inset by one line width on each side: with a line of 4, a 100 by 50
    // rectangle gives 92 by 42. Very thin rectangles stop at zero rather than going negative.
    m_pInner->setContentSize(
        CCSize(std::max(0.0f, rect.size.width - 2 * line), std::max(0.0f, rect.size.height - 2 * line)));
}

void CClipFromView::RemoveOutlines() {
    // Goes through the members' addresses so that both end up null, which makes the next
    // DrawOutlines create new frames.
    for (CCLayerRectangle** outline : {&m_pOuter, &m_pInner}) {
        if (*outline)
            (*outline)->removeFromParentAndCleanup(true);
        *outline = nullptr;
    }
}

void CClipFromView::Finish() {
    RemoveOutlines();
    const CCRect rect = GetRect();
    // Only the larger side counts: 12 by 3 is captured, while 9 by 9 is dropped and the user may
    // drag again, as m_bDone is still false.
    if (std::max(rect.size.width, rect.size.height) < kMinSide)
        return;
    m_bDone = true;
    if (!Capture(rect))
        End();
}

// The parent is rendered without the overlay, so the capture shows the page alone.
bool CClipFromView::Capture(const CCRect& rect) {
    CCNode* parent = getParent();
    if (!parent)
        return false;
    // The parent's reference goes with removeChild, so this one keeps the overlay alive until it
    // is added back.
    retain();
    parent->removeChild(this, false);
    const CCPoint origin = convertToWorldSpace(rect.origin);
    const CCPoint inParent = parent->convertToNodeSpace(origin);
    CCSprite* picture =
        RenderNodeRegionToSprite(parent, inParent.x, inParent.y, rect.size.width, rect.size.height);
    parent->addChild(this, kOverlayZ);
    release();
    setOpacity(200);
    CNodeView* viewer = picture ? CNodeView::create() : nullptr;
    if (!viewer)
        return false;
    picture->setAnchorPoint(CCPointZero);
    if (!viewer->InitWithNode(picture, 0, 0, rect.size.width, rect.size.height))
        return false;
    viewer->setColor(ccc3(245, 245, 245));
    viewer->setOpacity(255);
    const CCSize& size = getContentSize();
    viewer->setPosition(ccp((size.width - viewer->getContentSize().width) / 2,
                            (size.height - viewer->getContentSize().height) / 2));
    viewer->SetHandler(this, event_selector(CClipFromView::OnViewerEvent), nullptr);
    addChild(viewer, kOutlineZ + 1);
    m_pViewer = viewer;
    return true;
}

bool CClipFromView::OnViewerEvent(int id, void*, void*, void*) {
    // CNodeView::Close takes the overlay off its parent itself after this event, so the end is
    // only reported here.
    if (id == CNodeView::kEventClosed)
        Fire(kEventEnded, this, nullptr);
    return true;
}

void CClipFromView::End() {
    // Kept to the end of the frame: the touch that ended the clip is still being handled.
    retain();
    autorelease();
    Fire(kEventEnded, this, nullptr);
    removeFromParentAndCleanup(true);
}

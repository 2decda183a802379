/*
 * Sorts touches on the crop screen into three jobs and turns arrow keys into one-point steps.
 * ccTouchBegan picks the job: turning by the slider's thumb, resizing by the frame's edges, or the
 * base class's pan and zoom; the later touch calls follow the flags it left. Attach has to come
 * first, as touches are refused while there is no scene. Turns and frame sizes go back through the
 * scene's setters, while the frame's position is set here directly.
 */
#include "ui/scene/viewers/CClipImageView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCTouch.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/viewers/CImageClipScene.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr char kKeyByte = 0x04;
enum { kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40 };

// The length of the UTF-8 character that begins with this byte.
int CharLength(unsigned char lead) {
    // The tests run from the longest form down, since a byte of 0xF0 also passes the lower bounds.
    // 0xE4 gives 3; ASCII and continuation bytes give 1, so the caller's index moves on in every
    // case.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return lead >= 0xC0 ? 2 : 1;
}

bool Contains(const CCRect& rect, const CCPoint& point) {
    return point.x >= rect.getMinX() && point.x <= rect.getMaxX() && point.y >= rect.getMinY() &&
           point.y <= rect.getMaxY();
}

}  // namespace

void CClipImageView::onEnter() {
    // insertText is called only on the attached input delegate, so the view holds the input from
    // here until onExit gives it up.
    attachWithIME();
    CEventScrollView::onEnter();
}

void CClipImageView::onExit() {
    detachWithIME();
    CEventScrollView::onExit();
}

void CClipImageView::Attach(CImageClipScene* scene, CCNode* frame, bool fixedFrame, CCNode* thumb, float sliderWidth) {
    m_pScene = scene;
    m_pFrame = frame;
    m_bFixedFrame = fixedFrame;
    m_pThumb = thumb;
    m_fSliderWidth = sliderWidth;
    // The thumb's present place becomes its home, so Attach must run while the thumb is at rest:
    // drags are measured from here and spring back to here.
    m_fThumbHomeX = thumb ? thumb->getPositionX() : 0;
}

float CClipImageView::MinSide() const {
    return kMinFrameSide * GetScreenStateServices().GetDesignScale();
}

bool CClipImageView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    m_bThumbDrag = false;
    m_nEdges = 0;
    if (!m_pScene)
        return false;
    const CCPoint point = touch->getLocation();
    const CCRect view(getPositionX(), getPositionY(), getViewSize().width, getViewSize().height);
    if (!Contains(view, point)) {
        // The thumb lies outside the view, so it is looked for only when the view is missed. Its
        // box is in its parent's coordinates, hence the conversion of the point.
        if (!m_pThumb || !m_pThumb->getParent() ||
            !Contains(m_pThumb->boundingBox(), m_pThumb->getParent()->convertToNodeSpace(point)))
            return false;
        m_bThumbDrag = true;
        m_touchStart = point;
        return true;
    }
    if (!CEventScrollView::ccTouchBegan(touch, event))
        return false;
    // Only touches the base class accepted are counted; a thumb drag is not. From the second
    // finger on, the gesture belongs to the base class.
    ++m_nTouches;
    if (!m_pFrame || m_bFixedFrame || m_nTouches > 1)
        return true;
    // The frame grown by half of m on each side gives each edge a grip m wide, half outside and
    // half inside. With m = 60 and the frame's left edge at 100, touches from 70 up to 130 take
    // that edge.
    const float m = MinSide();
    const CCRect grown(m_pFrame->getPositionX() - m / 2, m_pFrame->getPositionY() - m / 2,
                       m_pFrame->getContentSize().width + m, m_pFrame->getContentSize().height + m);
    if (!Contains(grown, point))
        return true;
    m_touchStart = point;
    m_frameStart = m_pFrame->getPosition();
    m_frameStartSize = m_pFrame->getContentSize();
    // A touch near a corner sets two bits, one for each direction. A touch in the middle sets none
    // and so pans the picture.
    if (point.x - grown.getMinX() < m)
        m_nEdges |= kLeft;
    if (grown.getMaxX() - point.x < m)
        m_nEdges |= kRight;
    if (point.y - grown.getMinY() < m)
        m_nEdges |= kBottom;
    if (grown.getMaxY() - point.y < m)
        m_nEdges |= kTop;
    return true;
}

void CClipImageView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    const CCPoint point = touch->getLocation();
    if (m_bThumbDrag) {
        // The thumb travels half the slider's width either way. With home 200 and width 100 it
        // stops at 250, which gives 50 / 100 * 0.5 * 15 = 3.75 degrees. A width of 0 pins the
        // thumb and must not reach the division below.
        const float x = std::clamp(m_fThumbHomeX + (point.x - m_touchStart.x), m_fThumbHomeX - m_fSliderWidth / 2,
                                   m_fThumbHomeX + m_fSliderWidth / 2);
        m_pThumb->setPositionX(x);
        if (m_fSliderWidth > 0)
            m_pScene->SetSliderTurn((x - m_fThumbHomeX) / m_fSliderWidth * 0.5f * 15);
        return;
    }
    // A second finger ends the resize for good, since the edges are set only when a touch begins;
    // the frame keeps the size it has reached.
    if (m_nTouches > 1)
        m_nEdges = 0;
    if (m_nEdges == 0) {
        CEventScrollView::ccTouchMoved(touch, event);
        return;
    }
    ResizeFrame(point - m_touchStart);
}

bool CClipImageView::HeightFits(float height) {
    // Measures from the view's bottom to where the frame's top would be. It is enough for side
    // drags, which leave the frame's bottom edge in place.
    return m_pFrame->getPositionY() - getPositionY() + height <= getViewSize().height;
}

// Works from the size and place at the start of the touch, not from the last step, so a refused
// step adds no error to the next. A step that would break a limit leaves the frame as it is.
void CClipImageView::ResizeFrame(const CCPoint& moved) {
    const float m = MinSide(), r = m_fRatio;
    CCPoint position = m_pFrame->getPosition();
    CCSize size = m_pFrame->getContentSize();
    bool horizontal = false;
    if (m_nEdges & kLeft) {
        // Width and x change by opposite amounts, which holds the right edge still: from x 100 and
        // width 200, a move of 30 gives x 130 and width 170.
        const float width = m_frameStartSize.width - moved.x, x = m_frameStart.x + moved.x;
        if (width > m && x > 0) {
            horizontal = true;
            if (r <= 0 || HeightFits(width / r)) {
                size.width = width;
                position.x = x;
                if (r > 0)
                    size.height = width / r;
            }
        }
    } else if (m_nEdges & kRight) {
        const float width = m_frameStartSize.width + moved.x;
        if (width > m && position.x + width < getPositionX() + getViewSize().width) {
            horizontal = true;
            if (r <= 0 || HeightFits(width / r)) {
                size.width = width;
                if (r > 0)
                    size.height = width / r;
            }
        }
    }
    // With a fixed ratio one direction decides both sides, and the horizontal one goes first. The
    // vertical edges get their turn only if no horizontal edge is held or its step broke a width
    // or side limit.
    if (r <= 0 || !horizontal) {
        const float viewRight = getPositionX() + getViewSize().width;
        if (m_nEdges & kBottom) {
            const float height = m_frameStartSize.height - moved.y, y = m_frameStart.y + moved.y;
            if (height > m && y > getPositionY() && (r <= 0 || r * height + position.x <= viewRight)) {
                size.height = height;
                position.y = y;
                if (r > 0)
                    size.width = r * height;
            }
        } else if (m_nEdges & kTop) {
            const float height = m_frameStartSize.height + moved.y;
            if (height > m && position.y - getPositionY() + height < getViewSize().height &&
                (r <= 0 || r * height + position.x <= viewRight)) {
                size.height = height;
                if (r > 0)
                    size.width = r * height;
            }
        }
    }
    m_pFrame->setPosition(position);
    m_pScene->SetFrameSize(size);
}

void CClipImageView::EndThumbDrag() {
    m_bThumbDrag = false;
    // Settling comes before the thumb goes home, so the turn stays on the picture and the next
    // drag adds to it.
    m_pScene->SettleSliderTurn();
    m_pThumb->setPositionX(m_fThumbHomeX);
}

void CClipImageView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    if (m_bThumbDrag) {
        EndThumbDrag();
        return;
    }
    m_nTouches = std::max(0, m_nTouches - 1);
    m_nEdges = 0;
    CEventScrollView::ccTouchEnded(touch, event);
}

void CClipImageView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    if (m_bThumbDrag) {
        EndThumbDrag();
        return;
    }
    m_nTouches = std::max(0, m_nTouches - 1);
    m_nEdges = 0;
    CEventScrollView::ccTouchCancelled(touch, event);
}

void CClipImageView::insertText(const char* text, int length) {
    CCEGLView* window = CCDirector::sharedDirector()->getOpenGLView();
    const bool control = window && (window->getKeyModifiers() & CCEGLView::kModifierControl) != 0;
    for (int i = 0; i < length;) {
        // A key comes as a pair, the marker byte and then its code: 0x04 0x25 is the left arrow. A
        // marker at the very end has no code and is skipped like a character.
        if (text[i] == kKeyByte && i + 1 < length) {
            OnKey(static_cast<unsigned char>(text[i + 1]), control);
            i += 2;
        } else {
            i += CharLength(static_cast<unsigned char>(text[i]));
        }
    }
}

void CClipImageView::OnKey(int code, bool control) {
    if (!control) {
        CCPoint offset = getContentOffset();
        offset.x += code == kKeyLeft ? -1 : code == kKeyRight ? 1 : 0;
        offset.y += code == kKeyUp ? -1 : code == kKeyDown ? 1 : 0;
        setContentOffset(offset);
        return;
    }
    if (!m_pFrame || !m_pScene)
        return;
    CCSize size = m_pFrame->getContentSize();
    // Ratios of 0.01 and below count as free sizing, which also keeps a zero out of the division.
    const bool ratio = m_fRatio > 0.01f;
    if (code == kKeyLeft || code == kKeyRight) {
        size.width += code == kKeyLeft ? -1 : 1;
        if (ratio)
            size.height = size.width / m_fRatio;
    } else if (code == kKeyUp || code == kKeyDown) {
        const float step = code == kKeyUp ? -1 : 1;
        size.height += step;
        // Moving the frame against the change in height keeps its top edge still, so Up and Down
        // move the bottom edge.
        m_pFrame->setPositionY(m_pFrame->getPositionY() - step);
        if (ratio)
            size.width = m_fRatio * size.height;
    } else {
        return;
    }
    m_pScene->SetFrameSize(size);
}

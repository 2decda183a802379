/*
 * Sends a touch on the board to one receiver, chosen in TouchBegan: a shape still being made, the
 * open menu, an object under the touch, or a new shape. m_bHandled records whether the moves and
 * the release that follow are used. A tapped object calls back into ShowObjectMenu, and the next
 * touch is tested against the buttons. Delete and fit width act on release, scale and rotate while
 * the touch moves. The object pointers are not retained, so Clear and the delete button reset
 * them.
 */
#include "ui/drawing/board/CDrawObjectPanel.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "ui/drawing/board/CDrawObjectImage.h"
#include "ui/drawing/board/CDrawObjectShapes.h"

#include <algorithm>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr float kGap = 10;

}  // namespace

CDrawObjectPanel* CDrawObjectPanel::create() {
    auto* panel = new CDrawObjectPanel();
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

CDrawObjectPanel::~CDrawObjectPanel() {
    HideObjectMenu();
}

bool CDrawObjectPanel::init() {
    return initWithColor(cocos2d::ccc4(0, 0, 0, 0));
}

bool CDrawObjectPanel::SetSize(const CCSize& size) {
    setContentSize(size);
    return true;
}

void CDrawObjectPanel::Clear() {
    HideObjectMenu();
    m_pCurrent = nullptr;
    cocos2d::CCArray* children = getChildren();
    while (children && children->count() > 0)
        static_cast<cocos2d::CCNode*>(children->lastObject())->removeFromParent();
}

// Takes the position as the lower left corner, which holds because ShowObjectMenu gives the
// buttons an anchor of (0, 0).
bool CDrawObjectPanel::Contains(cocos2d::CCSprite* button, const CCPoint& point) {
    if (!button)
        return false;
    const CCPoint& origin = button->getPosition();
    const CCSize& size = button->getContentSize();
    return point.x >= origin.x && point.x <= origin.x + size.width && point.y >= origin.y &&
           point.y <= origin.y + size.height;
}

// A mode outside these four gives null, and the touch then makes nothing.
CDrawObjectBase* CDrawObjectPanel::MakeShape(int mode) {
    switch (mode) {
    case CDrawPainter::kLine: return CDrawObjectLine::create();
    case CDrawPainter::kTriangle: return CDrawObjectTriangle::create();
    case CDrawPainter::kRectangle: return CDrawObjectRectangle::create();
    case CDrawPainter::kEllipse: return CDrawObjectEllipse::create();
    default: return nullptr;
    }
}

bool CDrawObjectPanel::TouchBegan(float x, float y) {
    const CCPoint point(x, y);
    m_lastTouch = point;
    m_bHandled = false;
    const CCSize& size = getContentSize();
    if (!(x >= 0 && x < size.width && y >= 0 && y < size.height))
        return false;
    // A shape can take several touches, so until it is complete it gets them ahead of the menu and
    // the other objects.
    if (m_pCurrent && !m_pCurrent->IsComplete()) {
        m_pCurrent->TouchBegan(x, y);
        m_bHandled = true;
        return true;
    }
    m_pCurrent = nullptr;
    if (m_pMenuObject) {
        m_pPressed = nullptr;
        for (int i = 0; i < kButtonCount && !m_pPressed; ++i)
            if (Contains(m_buttons[i], point))
                m_pPressed = m_buttons[i];
        if (!m_pPressed) {
            // A touch beside the buttons closes the menu and is used up: m_bHandled stays false,
            // so its moves and release are ignored.
            HideObjectMenu();
            return true;
        }
        m_bScaleHeld = m_pPressed == m_buttons[kScale];
        m_bRotateHeld = m_pPressed == m_buttons[kRotate];
        m_bHandled = true;
        return true;
    }
    cocos2d::CCArray* children = getChildren();
    // Runs from the last child back, so where objects overlap the later one is asked first.
    for (unsigned i = children ? children->count() : 0; i-- > 0;) {
        auto* object = dynamic_cast<CDrawObjectBase*>(children->objectAtIndex(i));
        if (object && object->TouchBegan(x, y)) {
            m_pCurrent = object;
            m_bHandled = true;
            return true;
        }
    }
    CDrawObjectBase* shape = m_pPainter ? MakeShape(m_pPainter->m_nMode) : nullptr;
    if (!shape)
        return true;
    addChild(shape);
    shape->setAnchorPoint(CCPoint(0.5f, 0.5f));
    shape->InitAt(point, m_pPainter);
    m_pCurrent = shape;
    m_bHandled = true;
    return true;
}

void CDrawObjectPanel::TouchMoved(float x, float y) {
    if (!m_bHandled)
        return;
    // One step per move event, whatever its length: ten moves with rising y scale by 0.98 ten
    // times, to about 0.82. Rotate gets 0.1 radian, of which the image and the ellipse use just
    // the sign.
    if (m_bScaleHeld || m_bRotateHeld) {
        if (m_pMenuObject && m_bScaleHeld)
            m_pMenuObject->Scale(y > m_lastTouch.y ? 0.98f : 1.02f);
        if (m_pMenuObject && m_bRotateHeld)
            m_pMenuObject->Rotate(x > m_lastTouch.x ? 0.1f : -0.1f);
        m_lastTouch = CCPoint(x, y);
        return;
    }
    if (m_pCurrent)
        m_pCurrent->TouchMoved(x, y);
}

void CDrawObjectPanel::TouchEnded(float x, float y) {
    if (!m_bHandled)
        return;
    if (m_bScaleHeld || m_bRotateHeld) {
        m_bScaleHeld = m_bRotateHeld = false;
        HideObjectMenu();
        return;
    }
    if (m_pMenuObject && m_pPressed) {
        // These are read before HideObjectMenu, which nulls m_pMenuObject, m_pPressed and the
        // button slots compared here.
        CDrawObjectBase* object = m_pMenuObject;
        const bool inside = Contains(m_pPressed, CCPoint(x, y));
        const bool erase = m_pPressed == m_buttons[kDelete], fit = m_pPressed == m_buttons[kFitWidth];
        HideObjectMenu();
        // The release has to land on the pressed button, so sliding off it cancels the action.
        if (inside && erase) {
            if (m_pCurrent == object)
                m_pCurrent = nullptr;
            object->removeFromParent();
        } else if (inside && fit) {
            const CCSize& size = getContentSize();
            object->setPosition(CCPoint(size.width / 2, object->getPosition().y));
            // The scale is divided out: in a panel 800 wide, an object at scale 2 gets a content
            // width of 400. The floor of 1e-6 avoids a division by zero.
            object->setContentSize(CCSize(size.width / std::max(object->getScaleX(), 1e-6f), object->getContentSize().height));
            if (auto* image = dynamic_cast<CDrawObjectImage*>(object))
                image->UpdateCorners();
        }
        return;
    }
    if (m_pCurrent)
        m_pCurrent->TouchEnded(x, y);
}

void CDrawObjectPanel::ShowObjectMenu(CDrawObjectBase* object) {
    HideObjectMenu();
    if (!object)
        return;
    // The rows have to follow the order of the kDelete to kRotate enum, because i indexes both
    // this table and m_buttons.
    static const struct {
        int bit;
        const char* image;
    } kButtons[kButtonCount] = {{CDrawObjectBase::kMenuDelete, kDeleteImage},
                                {CDrawObjectBase::kMenuFitWidth, kFitWidthImage},
                                {CDrawObjectBase::kMenuScale, kScaleImage},
                                {CDrawObjectBase::kMenuRotate, kRotateImage}};
    int count = 0;
    for (int i = 0; i < kButtonCount; ++i) {
        if (!(object->GetMenuButtons() & kButtons[i].bit))
            continue;
        m_buttons[i] = cocos2d::CCSprite::create(kButtons[i].image);
        if (!m_buttons[i])
            continue;
        m_buttons[i]->retain();
        m_buttons[i]->setAnchorPoint(CCPoint(0, 0));
        ++count;
    }
    if (count == 0)
        return;
    // The whole row is laid out with one button size, from the delete button or else the first one
    // present; a count above 0 means there is one.
    const cocos2d::CCSprite* first = m_buttons[kDelete];
    for (int i = 0; !first && i < kButtonCount; ++i)
        first = m_buttons[i];
    const float bw = first->getContentSize().width, bh = first->getContentSize().height;
    CCPoint c;
    CCSize s;
    object->Bounds(&c, &s);
    const CCSize& panel = getContentSize();
    const float n = static_cast<float>(count);
    // Below is preferred, then above, left and right. Take three 40 x 40 buttons and an object
    // centred at (200, 100) with a box 60 high: its bottom is at 70, which leaves the needed 40 +
    // 10, so the row, 140 wide, starts at (130, 20).
    const bool below = c.y - s.height / 2 >= bh + kGap, above = panel.height - (c.y + s.height / 2) >= bh + kGap;
    const bool left = c.x - s.width / 2 >= bw + kGap, right = panel.width - (c.x + s.width / 2) >= bw + kGap;
    CCPoint at, step;
    if (below || above) {
        at = CCPoint(c.x - (n * bw + kGap * (n - 1)) / 2, below ? c.y - s.height / 2 - kGap - bh : c.y + s.height / 2 + kGap);
        step = CCPoint(bw + kGap, 0);
    } else if (left || right) {
        at = CCPoint(left ? c.x - s.width / 2 - kGap - bw : c.x + s.width / 2 + kGap, c.y - (n * bh + kGap * (n - 1)) / 2);
        step = CCPoint(0, bh + kGap);
    } else {
        // No room on any side: a row centred on the object, kept inside the panel.
        const float rowWidth = n * bw + kGap * (n - 1);
        // The inner max keeps the upper limit from falling below 0 when the row is larger than the
        // panel, as std::clamp needs ordered limits.
        at = CCPoint(std::clamp(c.x - rowWidth / 2, 0.0f, std::max(0.0f, panel.width - rowWidth)),
                     std::clamp(c.y - bh / 2, 0.0f, std::max(0.0f, panel.height - bh)));
        step = CCPoint(bw + kGap, 0);
    }
    for (cocos2d::CCSprite* button : m_buttons) {
        if (!button)
            continue;
        button->setPosition(at);
        addChild(button);
        at = at + step;
    }
    // Set last, so a menu that got no buttons does not count as open.
    m_pMenuObject = object;
}

// May be called with no menu open. The release balances the retain in ShowObjectMenu.
void CDrawObjectPanel::HideObjectMenu() {
    for (cocos2d::CCSprite*& button : m_buttons) {
        if (!button)
            continue;
        button->removeFromParent();
        button->release();
        button = nullptr;
    }
    m_pMenuObject = nullptr;
    m_pPressed = nullptr;
}

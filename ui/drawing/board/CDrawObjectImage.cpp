/*
 * Keeps a picture as a layer whose position, content size, scale and angle are the real state,
 * with the four corner points derived from them. Translate, MoveVertex, Scale and Rotate end in
 * UpdateCorners, so that hit tests and bounds match the picture; code that changes the layer from
 * outside has to call it too. On each visit the picture is stretched to the content size, and the
 * corner markers are made or removed to follow the drag state.
 */
#include "ui/drawing/board/CDrawObjectImage.h"

#include "engine/core/CCSprite.h"

#include <algorithm>
#include <cmath>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr float kMarkerSide = 40;
constexpr int kMarkerZ = 10;

// Positive radians turn counterclockwise where y points up. setRotation takes clockwise degrees,
// hence the minus sign in UpdateCorners.
CCPoint Turned(const CCPoint& point, const CCPoint& about, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    const CCPoint d = point - about;
    return about + CCPoint(d.x * c - d.y * s, d.x * s + d.y * c);
}

}  // namespace

CDrawObjectImage* CDrawObjectImage::create() {
    auto* image = new CDrawObjectImage();
    if (!image->init()) {
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

CDrawObjectImage::~CDrawObjectImage() {
    for (cocos2d::CCLayerColor* marker : m_markers)
        CC_SAFE_RELEASE(marker);
}

bool CDrawObjectImage::init() {
    m_nKind = kImage;
    m_nMenuButtons = kMenuDelete | kMenuRotate | kMenuFitWidth;
    // No point is set yet, so the object counts as incomplete until InitImage sets four.
    m_nPointsNeeded = 4;
    return CDrawObjectBase::init();
}

bool CDrawObjectImage::InitImage(const std::string& path, unsigned pixelWidth, unsigned pixelHeight,
                                 const CCPoint& position, const CCSize& size) {
    setPosition(position);
    setContentSize(size);
    m_pPicture = cocos2d::CCSprite::create(path.c_str());
    if (!m_pPicture || pixelWidth == 0 || pixelHeight == 0)
        return false;
    m_pPicture->setAnchorPoint(CCPoint(0, 0));
    m_pPicture->setPosition(CCPoint(0, 0));
    addChild(m_pPicture);
    m_nPointsNeeded = m_nPointsSet = m_nPointsShown = m_nHandleCount = 4;
    UpdateCorners();
    return true;
}

CCSize CDrawObjectImage::DrawnSize() {
    // The corners follow the drawn picture, scale included, so that taps and the menu match it.
    return CCSize(getContentSize().width * getScaleX(), getContentSize().height * getScaleY());
}

void CDrawObjectImage::UpdateCorners() {
    const CCPoint c = getPosition();
    const CCSize s = DrawnSize();
    // The order is top left, bottom left, bottom right, top right. Position (100, 100) and a drawn
    // size of 80 x 60 give (60, 130), (60, 70), (140, 70) and (140, 130).
    m_points[0] = CCPoint(c.x - s.width / 2, c.y + s.height / 2);
    m_points[1] = CCPoint(c.x - s.width / 2, c.y - s.height / 2);
    m_points[2] = CCPoint(c.x + s.width / 2, c.y - s.height / 2);
    m_points[3] = CCPoint(c.x + s.width / 2, c.y + s.height / 2);
    if (m_fAngle != 0)
        for (CCPoint& corner : m_points)
            corner = Turned(corner, c, -m_fAngle * static_cast<float>(M_PI) / 180);
    m_pivot = c;
}

void CDrawObjectImage::Translate(const CCPoint& delta) {
    setPosition(m_savedPosition + delta);
    UpdateCorners();
}

bool CDrawObjectImage::HitInside(const CCPoint& point) {
    return InsidePolygon(m_points, 4, point);
}

void CDrawObjectImage::MoveVertex(int index, const CCPoint&, const CCPoint& to) {
    if (index < 0 || index > 3)
        return;
    const float angle = m_fAngle;
    // The drag is solved on the unturned box: the corners are rebuilt at angle 0, and the touch is
    // turned back about the centre into the same frame.
    m_fAngle = 0;
    UpdateCorners();
    m_fAngle = angle;
    const CCPoint t = angle != 0 ? Turned(to, getPosition(), angle * static_cast<float>(M_PI) / 180) : to;
    // The rectangle rule: points 1 and 3 are opposite corners here (bottom-left and top-right).
    CCPoint low = m_points[1], high = m_points[3];
    switch (index) {
    case 0: low.x = t.x, high.y = t.y; break;
    case 1: low = t; break;
    case 2: high.x = t.x, low.y = t.y; break;
    case 3: high = t; break;
    }
    // With low (0, 0) and high (100, 80), dragging corner 2 to (150, -20) gives 150 x 100 centred
    // on (75, 30). The minimum also stops a corner dragged past its opposite from giving a
    // negative side.
    const CCSize drawn(std::max(high.x - low.x, kMinSide), std::max(high.y - low.y, kMinSide));
    setPosition(low + CCPoint(drawn.width / 2, drawn.height / 2));
    // DrawnSize multiplies by the scale, so it is divided out here: 150 drawn at scale 2 is stored
    // as 75.
    setContentSize(CCSize(drawn.width / getScaleX(), drawn.height / getScaleY()));
    UpdateCorners();
}

void CDrawObjectImage::Scale(float factor) {
    setScaleX(getScaleX() * factor);
    setScaleY(getScaleY() * factor);
    UpdateCorners();
}

void CDrawObjectImage::Rotate(float step) {
    // Takes just the sign of step and turns by one degree. Adding 360 before fmod keeps the angle
    // from going negative: 0 turned back gives 359.
    m_fAngle = std::fmod(m_fAngle + (step > 0 ? 1.0f : -1.0f) + 360.0f, 360.0f);
    setRotation(m_fAngle);
    UpdateCorners();
}

bool CDrawObjectImage::Bounds(CCPoint* centre, CCSize* size) {
    return BoxAround(m_points, 4, centre, size);
}

void CDrawObjectImage::ShowMarkers(bool shown) {
    // Without this return, a repeated call with shown true would overwrite the retained markers
    // and leak them.
    if (shown == m_bMarkersShown)
        return;
    m_bMarkersShown = shown;
    for (cocos2d::CCLayerColor*& marker : m_markers) {
        if (!shown) {
            if (marker) {
                marker->removeFromParent();
                marker->release();
                marker = nullptr;
            }
            continue;
        }
        marker = cocos2d::CCLayerColor::create(cocos2d::ccc4(166, 166, 166, 255), kMarkerSide, kMarkerSide);
        // This reference is separate from the one the child list holds; hiding the markers or the
        // destructor gives it back.
        marker->retain();
        marker->ignoreAnchorPointForPosition(false);
        marker->setAnchorPoint(CCPoint(0.5f, 0.5f));
        addChild(marker, kMarkerZ);
    }
}

void CDrawObjectImage::visit() {
    const CCSize& size = getContentSize();
    if (m_pPicture && m_pPicture->getContentSize().width > 0 && m_pPicture->getContentSize().height > 0) {
        m_pPicture->setScaleX(size.width / m_pPicture->getContentSize().width);
        m_pPicture->setScaleY(size.height / m_pPicture->getContentSize().height);
    }
    ShowMarkers(m_bMoving || m_bDragging);
    if (m_bMarkersShown) {
        const CCPoint places[4] = {{0, size.height}, {0, 0}, {size.width, 0}, {size.width, size.height}};
        for (int i = 0; i < 4; ++i)
            m_markers[i]->setPosition(places[i]);
    }
    CDrawObjectBase::visit();
}

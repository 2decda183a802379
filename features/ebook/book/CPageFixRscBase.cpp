/*
 * Reads, writes, measures and draws the rectangles that place a resource on a page. The corners
 * form one flat list: points 0 and 1 span the first rectangle, 2 and 3 the second, and the loops
 * over pairs skip a lone last point. CreateFromJson picks the class by the type number, and that
 * class's ParseJson calls the base one first. Hit tests and areas use the stored page coordinates,
 * while GetFrame and ShapeAreaNode turn them into view coordinates with y upwards. Drawing two or
 * more rectangles also changes the stored corners, so a later write or copy carries the tidied
 * values.
 */
#include "features/ebook/book/CPageFixRscBase.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/ebook/book/CPageFixRscKinds.h"
#include "ui/layers/CCLayerMultiRectangle.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr float kJsonUnit = 10000.0f;
constexpr float kSnapDistance = 0.02f;
constexpr float kMinFrameSide = 24;
constexpr float kBoundStart = 100;

float Percent(float a, float b) {
    return std::fabs((b - a) * 100.0f);
}

// Moves edge onto target when they lie closer than the snap distance.
void Snap(float* edge, float target) {
    // The distance is in page units, so 0.02 is two percent of the page's width or height. An edge
    // exactly that far away stays where it is.
    if (std::fabs(*edge - target) < kSnapDistance)
        *edge = target;
}

}  // namespace

CPageFixRscBase* CPageFixRscBase::CreateFromJson(vqJson* json) {
    if (!json)
        return nullptr;
    CPageFixRscBase* rsc = nullptr;
    switch (json->getInt("type", 0)) {
        case kChant:
            rsc = CPageFixRscChant::create();
            break;
        case kWord:
            rsc = CPageFixRscWord::create();
            break;
        case kDictation:
            rsc = CPageFixRscDictation::create();
            break;
        default:
            return nullptr;
    }
    // ParseJson is virtual, so the kind's own checks decide here. A resource that fails them needs
    // no release, as create has already autoreleased it.
    return rsc && rsc->ParseJson(json) ? rsc : nullptr;
}

// Replaces the earlier corners. No "ptlist" at all counts as success with an empty list, while one
// bad corner fails the whole parse and leaves the corners before it stored.
bool CPageFixRscBase::ParseJson(vqJson* json) {
    m_points.clear();
    std::vector<vqJsonNode*>* numbers = json->getArray("ptlist");
    if (!numbers)
        return true;
    // Caps the count, then rounds it down to whole x, y pairs: 7 numbers give 6, hence 3 points,
    // and the seventh is ignored. The cap counts numbers, so at most 1000 points are kept.
    const size_t count = std::min(numbers->size(), kMaxPoints) / 2 * 2;
    m_points.reserve(count / 2);
    for (size_t i = 0; i + 1 < count; i += 2) {
        const double x = (*numbers)[i]->getNumberAsDouble() / kJsonUnit;
        const double y = (*numbers)[i + 1]->getNumberAsDouble() / kJsonUnit;
        // A corner off the page or not a number is no place on it.
        if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x > 1 || y > 1)
            return false;
        m_points.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    return true;
}

bool CPageFixRscBase::WriteBase(vqJson* out) const {
    out->setInt("type", m_nType);
    std::vector<int> numbers;
    for (const CCPoint& point : m_points) {
        numbers.push_back(static_cast<int>(point.x * kJsonUnit));
        numbers.push_back(static_cast<int>(point.y * kJsonUnit));
    }
    return out->addIntVector("ptlist", &numbers);
}

bool CPageFixRscBase::ToJson(vqJson* out) {
    return WriteBase(out);
}

// Takes the type over as well and leaves index alone. It accepts any kind, so the derived classes
// check the kind before they call it.
bool CPageFixRscBase::CopyFrom(const CPageFixRscBase* other) {
    if (!other)
        return false;
    m_nType = other->m_nType;
    m_points = other->m_points;
    return true;
}

// Tests each rectangle by itself, in the percent units of GetArea; with no full pair the result is
// true. A lone rectangle must exceed 10, each of several only 5: one of 3 by 3 percent, about 9,
// fails alone but passes beside another.
bool CPageFixRscBase::IsAreaValid() const {
    const size_t rectangles = m_points.size() / 2;
    const float least = rectangles > 1 ? 5.0f : 10.0f;
    for (size_t i = 0; i + 1 < m_points.size(); i += 2) {
        const CCPoint& a = m_points[i];
        const CCPoint& b = m_points[i + 1];
        if (Percent(a.x, b.x) * Percent(a.y, b.y) <= least)
            return false;
    }
    return true;
}

bool CPageFixRscBase::ContainsPoint(const CCPoint& point) const {
    for (size_t i = 0; i + 1 < m_points.size(); i += 2) {
        const CCPoint& a = m_points[i];
        const CCPoint& b = m_points[i + 1];
        // The corners may be stored in any order until they are tidied, hence min and max on both
        // axes. Points on an edge count as inside.
        if (point.x >= std::min(a.x, b.x) && point.x <= std::max(a.x, b.x) && point.y >= std::min(a.y, b.y) &&
            point.y <= std::max(a.y, b.y))
            return true;
    }
    return false;
}

float CPageFixRscBase::GetArea() const {
    float area = 0;
    // Overlapping rectangles count their common part twice, since the areas are simply added.
    for (size_t i = 0; i + 1 < m_points.size(); i += 2)
        area += Percent(m_points[i].x, m_points[i + 1].x) * Percent(m_points[i].y, m_points[i + 1].y);
    return area;
}

// In percent, unlike the stored corners. The start value of 100 is the far edge of the page, so it
// is also the result for an empty list.
CCPoint CPageFixRscBase::GetTopLeft() const {
    CCPoint corner(kBoundStart, kBoundStart);
    for (const CCPoint& point : m_points) {
        corner.x = std::min(corner.x, point.x * 100.0f);
        corner.y = std::min(corner.y, point.y * 100.0f);
    }
    return corner;
}

// Encloses all corners in one box. On a view of 1000 by 800 the corners (0.1, 0.2) and (0.3, 0.5)
// give a width of 200, a height of 240 + 2 = 242 and the centre (200, 521). Either output may be
// null.
bool CPageFixRscBase::GetFrame(const CCSize& view, CCPoint* centre, CCSize* size) const {
    float minX = kBoundStart, minY = kBoundStart, maxX = 0, maxY = 0;
    for (const CCPoint& point : m_points) {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    const float width = std::max(std::fabs(maxX - minX) * view.width, kMinFrameSide);
    const float height = std::max(std::fabs(maxY - minY) * view.height, kMinFrameSide) + 2;
    if (size)
        *size = CCSize(width, height);
    // Page y grows downwards, so the largest y is the lower edge in the view and is measured from
    // the bottom as 1 - maxY. Half the enlarged size is added, so a side raised to the minimum
    // grows to the right and upwards from that corner.
    if (centre)
        *centre = CCPoint(view.width * minX + width / 2, (1 - maxY) * view.height + height / 2);
    return true;
}

// Closes small gaps so that neighbouring rectangles can share edges. With a first rectangle ending
// at x 0.50, a second starting at 0.51 is moved to start at 0.50. Only the later rectangle of a
// pair moves, so the result depends on their order.
void CPageFixRscBase::TidyRectangles() {
    // Puts the low corner first in every pair; the snapping below relies on this to know which
    // edge faces which.
    for (size_t i = 0; i + 1 < m_points.size(); i += 2) {
        CCPoint& a = m_points[i];
        CCPoint& b = m_points[i + 1];
        const CCPoint low(std::min(a.x, b.x), std::min(a.y, b.y));
        const CCPoint high(std::max(a.x, b.x), std::max(a.y, b.y));
        a = low;
        b = high;
    }
    for (size_t r = 2; r + 1 < m_points.size(); r += 2) {
        CCPoint& rLow = m_points[r];
        CCPoint& rHigh = m_points[r + 1];
        for (size_t q = 0; q < r; q += 2) {
            const CCPoint& qLow = m_points[q];
            const CCPoint& qHigh = m_points[q + 1];
            Snap(&rHigh.x, qLow.x);
            Snap(&rLow.x, qHigh.x);
            Snap(&rHigh.y, qLow.y);
            Snap(&rLow.y, qHigh.y);
            Snap(&rLow.x, qLow.x);
            Snap(&rHigh.x, qHigh.x);
            Snap(&rLow.y, qLow.y);
            Snap(&rHigh.y, qHigh.y);
        }
    }
}

CCNode* CPageFixRscBase::CreateAreaNode(const CCSize& view, unsigned char alpha) {
    CCLayerMultiRectangle* layer = CCLayerMultiRectangle::create();
    return layer && ShapeAreaNode(layer, view, alpha) ? layer : nullptr;
}

bool CPageFixRscBase::ShapeAreaNode(CCLayerMultiRectangle* layer, const CCSize& view, unsigned char alpha) {
    // Must come before GetFrame, since snapping can move the outer edges. A lone rectangle has no
    // neighbour to snap to and is left as stored.
    if (m_points.size() >= 4)
        TidyRectangles();
    CCPoint centre;
    CCSize size;
    GetFrame(view, &centre, &size);
    // The frame's lower left corner. The polygon's corners are given relative to it, because the
    // layer itself is placed at the frame.
    const CCPoint origin(centre.x - size.width / 2, centre.y - size.height / 2);
    std::vector<CCPoint> corners;
    for (size_t i = 0; i + 1 < m_points.size(); i += 2) {
        for (size_t k = i; k <= i + 1; ++k)
            corners.emplace_back(m_points[k].x * view.width - origin.x,
                                 (1 - m_points[k].y) * view.height - origin.y);
    }
    layer->ClearRectangles();
    layer->drawFlags = CCLayerMultiRectangle::kFill;
    layer->fillColor = ccc3(0, 0, 64);
    layer->fillAlpha = alpha;
    layer->strokeAlpha = 120;
    layer->SetRectangles(corners);
    if (layer->GetPolygons().empty())
        return false;
    layer->setContentSize(size);
    // The position set below is the frame's centre, so the anchor has to be the middle and has to
    // count when the layer is placed.
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint(ccp(0.5f, 0.5f));
    layer->setPosition(centre);
    return true;
}

// Uses only the first two points, whatever follows them; an empty list gives the zero point.
CCPoint CPageFixRscBase::GetMarkPoint() const {
    if (m_points.empty())
        return CCPointZero;
    if (m_points.size() == 1)
        return m_points[0];
    return ccp((m_points[0].x + m_points[1].x) / 2, (m_points[0].y + m_points[1].y) / 2);
}

/*
 * Draws part of a sprite according to a percentage. draw() gets the shown shape as triangles in a
 * unit square, x to the right and y up, then scales each corner to the content size and
 * interpolates the sprite's texture coordinates for it. The shape is computed afresh on each draw,
 * so a changed percentage or midpoint shows the next time. The sprite is held by a reference, not
 * added as a child: the timer takes its texture, colour and blending and draws the triangles
 * itself.
 */
#include "engine/core/CCProgressTimer.h"

#include "engine/core/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cocos2d {

CCProgressTimer* CCProgressTimer::create(CCSprite* sprite) {
    auto* timer = new CCProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

CCProgressTimer::~CCProgressTimer() { CC_SAFE_RELEASE(m_pSprite); }

bool CCProgressTimer::initWithSprite(CCSprite* sprite) {
    if (!CCNodeRGBA::init()) return false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setSprite(sprite);
    m_fPercentage = 0;
    return true;
}

void CCProgressTimer::setSprite(CCSprite* sprite) {
    // The content size is read only when the sprite changes; setting the same sprite again does
    // not refresh it.
    if (sprite == m_pSprite) return;
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = sprite;
    setContentSize(sprite != nullptr ? sprite->getContentSize() : CCSizeZero);
}

void CCProgressTimer::setPercentage(float percentage) { m_fPercentage = std::clamp(percentage, 0.0f, 100.0f); }

namespace {

constexpr float kTurn = 6.28318531f;

// Appends two triangles that cover the box. An empty or inverted box adds nothing, so callers can
// pass strips of zero width.
void addBox(std::vector<CCPoint>& out, float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    out.insert(out.end(), {CCPoint(x0, y0), CCPoint(x1, y0), CCPoint(x0, y1), CCPoint(x1, y0), CCPoint(x1, y1),
                           CCPoint(x0, y1)});
}

// Where the ray from inside the unit square leaves it.
CCPoint leaveSquare(const CCPoint& from, const CCPoint& direction) {
    // t ends as the distance to the nearest side that the direction heads for; components close to
    // zero are skipped, as they would divide by almost nothing. From (0.5, 0.5) along (1, 0), t is
    // 0.5 and the exit is (1, 0.5).
    float t = 1e9f;
    if (direction.x > 1e-6f) t = std::min(t, (1 - from.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, -from.x / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (1 - from.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, -from.y / direction.y);
    return CCPoint(from.x + direction.x * t, from.y + direction.y * t);
}

}  // namespace

// Builds a fan about the midpoint. Its rim starts straight above, takes the corners already passed
// and ends where the ray at the end angle leaves the square. At 25 percent about (0.5, 0.5) the
// rim is (0.5, 1), (1, 1), (1, 0.5), which gives two triangles.
std::vector<CCPoint> CCProgressTimer::radialTriangles() const {
    std::vector<CCPoint> out;
    if (m_fPercentage <= 0) return out;
    if (m_fPercentage >= 100) {
        addBox(out, 0, 0, 1, 1);
        return out;
    }
    const CCPoint centre(std::clamp(m_tMidpoint.x, 0.0f, 1.0f), std::clamp(m_tMidpoint.y, 0.0f, 1.0f));
    // Angles run from twelve o'clock in the direction of progress; reverse mirrors x.
    const float side = m_bReverseDirection ? -1.0f : 1.0f;
    // Passing x before y measures the angle from straight up instead of from the x axis. Negative
    // results gain a full turn, so that they compare with end.
    auto angleOf = [&](const CCPoint& p) {
        float a = std::atan2(side * (p.x - centre.x), p.y - centre.y);
        return a < 0 ? a + kTurn : a;
    };
    const float end = m_fPercentage / 100 * kTurn;
    std::vector<CCPoint> rim{leaveSquare(centre, CCPoint(0, 1))};
    // The square's corners in the order progress meets them.
    std::array<CCPoint, 4> corners{CCPoint(1, 1), CCPoint(1, 0), CCPoint(0, 0), CCPoint(0, 1)};
    if (m_bReverseDirection) corners = {CCPoint(0, 1), CCPoint(0, 0), CCPoint(1, 0), CCPoint(1, 1)};
    // A corner that coincides with the midpoint has no direction and would add only an empty
    // triangle.
    for (const CCPoint& corner : corners)
        if (corner != centre && angleOf(corner) < end) rim.push_back(corner);
    rim.push_back(leaveSquare(centre, CCPoint(side * std::sin(end), std::cos(end))));
    for (size_t i = 0; i + 1 < rim.size(); ++i) out.insert(out.end(), {centre, rim[i], rim[i + 1]});
    return out;
}

std::vector<CCPoint> CCProgressTimer::barTriangles() const {
    const float alpha = m_fPercentage / 100;
    // Half the box's size on each axis: a rate of 1 grows from nothing to full, a rate of 0 stays
    // full. At 50 percent with rate (1, 0), half is (0.25, 0.5).
    const CCPoint half((1 - m_tBarChangeRate.x + alpha * m_tBarChangeRate.x) / 2,
                       (1 - m_tBarChangeRate.y + alpha * m_tBarChangeRate.y) / 2);
    // With midpoint (0, 0.5) and half (0.25, 0.5), x spans -0.25 to 0.25 and is shifted to 0 to
    // 0.5: the bar fills from the left.
    CCPoint low = m_tMidpoint - half, high = m_tMidpoint + half;
    // A box that would leave the sprite slides back into it.
    if (low.x < 0) high.x -= low.x, low.x = 0;
    if (high.x > 1) low.x -= high.x - 1, high.x = 1;
    if (low.y < 0) high.y -= low.y, low.y = 0;
    if (high.y > 1) low.y -= high.y - 1, high.y = 1;
    // A box larger than the square, as a negative change rate can make it, still has low below 0
    // after the shift from the far side.
    low = CCPoint(std::max(low.x, 0.0f), std::max(low.y, 0.0f));
    std::vector<CCPoint> out;
    if (!m_bReverseDirection) {
        addBox(out, low.x, low.y, high.x, high.y);
        return out;
    }
    // The side strips take the full height and the other two only the width between them, so
    // nothing overlaps and a translucent sprite is not blended twice.
    addBox(out, 0, 0, low.x, 1);
    addBox(out, high.x, 0, 1, 1);
    addBox(out, low.x, 0, high.x, low.y);
    addBox(out, low.x, high.y, high.x, 1);
    return out;
}

void CCProgressTimer::draw() {
    engine::Renderer* renderer = engine::Renderer::active();
    if (renderer == nullptr || m_pSprite == nullptr || m_pSprite->getTexture() == nullptr) return;
    const std::vector<CCPoint> triangles =
        m_eType == kCCProgressTimerTypeRadial ? radialTriangles() : barTriangles();
    CCPoint quad[4];
    ccTex2F tex[4];
    m_pSprite->quad(quad, tex);
    const CCSize size = getContentSize();
    // quad runs bottom-left, bottom-right, top-left, top-right: a unit point maps between them.
    auto texAt = [&](const CCPoint& u) {
        return ccTex2F{tex[0].u + (tex[1].u - tex[0].u) * u.x, tex[0].v + (tex[2].v - tex[0].v) * u.y};
    };
    ccColor4F colour = m_pSprite->displayedColor4F();
    const ccColor4F own = displayedColor4F();
    // The timer's own colour and opacity multiply the sprite's: 0.5 opacity on both draws at 0.25.
    colour = ccColor4F{colour.r * own.r, colour.g * own.g, colour.b * own.b, colour.a * own.a};
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // A triangle is a quad whose last two corners meet.
        const CCPoint* t = &triangles[i];
        const CCPoint corners[4] = {CCPoint(t[0].x * size.width, t[0].y * size.height),
                                    CCPoint(t[1].x * size.width, t[1].y * size.height),
                                    CCPoint(t[2].x * size.width, t[2].y * size.height),
                                    CCPoint(t[2].x * size.width, t[2].y * size.height)};
        const ccTex2F coords[4] = {texAt(t[0]), texAt(t[1]), texAt(t[2]), texAt(t[2])};
        renderer->drawTextureQuad(*m_pSprite->getTexture(), m_pSprite->getBlendTexture(), corners, coords, colour,
                                  m_pSprite->getBlendFunc());
    }
}

}  // namespace cocos2d

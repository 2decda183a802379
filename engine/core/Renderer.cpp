/*
 * Keeps the state that drawing backends share: matrix stack, scissor stack, open render targets,
 * draw counters and the active renderer. beginFrame resets the matrix, scissors and counters;
 * between it and endFrame, beginTarget and endTarget may nest, putting the surrounding scissors
 * and active renderer aside and back. Subclasses pass their points to countDraw for counting and
 * culling, and learn of state changes through the hooks and applyScissor. Boxes are compared after
 * the matrix has been applied.
 */
#include "engine/core/Renderer.h"

#include "engine/core/CCTexture2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
Renderer* g_active = nullptr;
// Shared by all renderers and raised only for a new frame, so passes begun with newFrame false
// keep the same serial.
uint64_t g_frameSerial = 0;

// The points' bounding box.
cocos2d::CCRect boundsOf(const cocos2d::CCPoint* points, unsigned int count) {
    // points[0] is read unconditionally: callers rule out null and a count of 0 first.
    float left = points[0].x, right = points[0].x, bottom = points[0].y, top = points[0].y;
    for (unsigned int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x), right = std::max(right, points[i].x);
        bottom = std::min(bottom, points[i].y), top = std::max(top, points[i].y);
    }
    return cocos2d::CCRect(left, bottom, right - left, top - bottom);
}

// The box through the matrix. Most nodes are only moved and scaled: their box is mapped directly.
cocos2d::CCRect placed(const cocos2d::CCRect& box, const cocos2d::CCAffineTransform& m) {
    if (m.b != 0 || m.c != 0)
        return cocos2d::CCRectApplyAffineTransform(box, m);
    // A negative scale swaps the ends, hence min and fabs: with a = -2 and tx = 10, x from 1 to 3
    // maps to 8 and 4, giving a box at 4 of width 4.
    const float x0 = m.a * box.getMinX() + m.tx, x1 = m.a * box.getMaxX() + m.tx;
    const float y0 = m.d * box.getMinY() + m.ty, y1 = m.d * box.getMaxY() + m.ty;
    return cocos2d::CCRect(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (g_active == this)
        g_active = nullptr;
}

Renderer* Renderer::active() {
    return g_active;
}

uint64_t Renderer::frameSerial() {
    return g_frameSerial;
}

void Renderer::beginFrame(const cocos2d::CCSize& viewSize, bool newFrame) {
    if (viewSize != m_viewSize)
        resize(viewSize);
    m_drawCalls = 0;
    m_shownDrawCalls = 0;
    if (newFrame)
        ++g_frameSerial;
    m_stack.clear();
    m_matrix = cocos2d::CCAffineTransform{};
    m_scissors.clear();
    // The limit is used up here: unless limitNextFrameTo is called again, the following frame is
    // unlimited.
    m_bLimited = std::exchange(m_bNextLimited, false);
    m_limit = m_nextLimit;
    g_active = this;
    onBeginFrame();
}

void Renderer::endFrame() {
    onEndFrame();
    m_bLimited = false;
    if (g_active == this)
        g_active = nullptr;
}

// The outer scissors are moved into the entry because they are measured on the outer surface. The
// matrix is saved and reset before onBeginTarget, so the hook already sees the identity.
void Renderer::beginTarget(cocos2d::CCTexture2D& target) {
    m_targets.push_back({&target, g_active, std::move(m_scissors)});
    m_scissors.clear();
    g_active = this;
    pushMatrix();
    loadIdentity();
    onBeginTarget(target);
}

// Undoes beginTarget; without an open target it does nothing. The entry is popped before the hook
// and applyScissor run, so drawingArea already answers for the surface that drawing returns to.
void Renderer::endTarget() {
    if (m_targets.empty())
        return;
    OpenTarget open = std::move(m_targets.back());
    m_targets.pop_back();
    onEndTarget(*open.texture);
    m_scissors = std::move(open.scissors);
    applyScissor(scissor());
    popMatrix();
    g_active = open.previousActive;
}

void Renderer::limitNextFrameTo(const cocos2d::CCRect* box) {
    m_bNextLimited = box != nullptr;
    if (box)
        m_nextLimit = *box;
}

cocos2d::CCSize Renderer::drawingArea() const {
    if (m_targets.empty())
        return m_viewSize;
    const cocos2d::CCTexture2D& target = *m_targets.back().texture;
    return cocos2d::CCSize(static_cast<float>(target.getPixelsWide()),
                           static_cast<float>(target.getPixelsHigh()));
}

// The margin widens the box before the cutting, so the result never leaves the surface or the
// scissor box.
cocos2d::CCRect Renderer::visiblePart(const cocos2d::CCRect& box, float margin) const {
    const cocos2d::CCSize area = drawingArea();
    float left = std::max(0.0f, box.getMinX() - margin), right = std::min(area.width, box.getMaxX() + margin);
    float bottom = std::max(0.0f, box.getMinY() - margin),
          top = std::min(area.height, box.getMaxY() + margin);
    if (const cocos2d::CCRect* cut = scissor()) {
        left = std::max(left, cut->getMinX()), right = std::min(right, cut->getMaxX());
        bottom = std::max(bottom, cut->getMinY()), top = std::min(top, cut->getMaxY());
    }
    if (right <= left || top <= bottom)
        return {};
    return cocos2d::CCRect(left, bottom, right - left, top - bottom);
}

cocos2d::CCRect Renderer::shownBox(const cocos2d::CCPoint* points, unsigned int count, float margin) const {
    if (!points || count == 0)
        return {};
    return visiblePart(placed(boundsOf(points, count), m_matrix), margin);
}

bool Renderer::mayShow(const cocos2d::CCRect& box) const {
    return meets(placed(box, m_matrix));
}

// Touching edges pass here but give an empty box in visiblePart: on a surface 100 wide, a box from
// 100 to 120 meets it, yet has no visible part without a margin.
bool Renderer::meets(const cocos2d::CCRect& placedBox) const {
    const cocos2d::CCSize area = drawingArea();
    // A surface of no size yet (a headless start) is not a reason to leave anything out.
    if (area.width <= 0 || area.height <= 0)
        return true;
    cocos2d::CCRect shown(0, 0, area.width, area.height);
    if (const cocos2d::CCRect* cut = scissor()) {
        // A box may reach past the surface: only their overlap shows.
        const float left = std::max(0.0f, cut->getMinX()), right = std::min(area.width, cut->getMaxX());
        const float bottom = std::max(0.0f, cut->getMinY()), top = std::min(area.height, cut->getMaxY());
        if (right < left || top < bottom)
            return false;
        shown = cocos2d::CCRect(left, bottom, right - left, top - bottom);
    }
    // Edges that only touch count as meeting: a rounding away from a visible pixel.
    return placedBox.getMinX() <= shown.getMaxX() && placedBox.getMaxX() >= shown.getMinX() &&
           placedBox.getMinY() <= shown.getMaxY() && placedBox.getMaxY() >= shown.getMinY();
}

void Renderer::pushMatrix() {
    m_stack.push_back(m_matrix);
}

void Renderer::popMatrix() {
    if (m_stack.empty())
        return;
    m_matrix = m_stack.back();
    m_stack.pop_back();
}

void Renderer::multiplyMatrix(const cocos2d::CCAffineTransform& transform) {
    // The new transform goes first, so it acts on local points before the matrix already in force
    // does.
    m_matrix = cocos2d::CCAffineTransformConcat(transform, m_matrix);
}

void Renderer::loadIdentity() {
    m_matrix = cocos2d::CCAffineTransform{};
}

void Renderer::drawYuvQuad(const YuvPicture&, const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F&,
                           const cocos2d::ccBlendFunc&)
{
    countDraw(corners, 4);
}

// m_drawCalls counts each request, m_shownDrawCalls only those whose box meets the surface.
// shownPart is emptied first, so it holds a defined box after an early return too.
bool Renderer::countDraw(const cocos2d::CCPoint* points, unsigned int count, cocos2d::CCRect* shownPart,
                         float margin) {
    ++m_drawCalls;
    if (shownPart)
        *shownPart = cocos2d::CCRect();
    if (!points || count == 0)
        return false;
    const cocos2d::CCRect box = placed(boundsOf(points, count), m_matrix);
    const bool shown = meets(box);
    if (shown)
        ++m_shownDrawCalls;
    if (shown && shownPart)
        *shownPart = visiblePart(box, margin);
    return shown;
}

void Renderer::pushScissor(const cocos2d::CCRect& box) {
    cocos2d::CCRect cut = box;
    if (!m_scissors.empty()) {
        const cocos2d::CCRect& outer = m_scissors.back();
        // intersection() gives a zero rectangle at the origin for disjoint boxes; keep it empty.
        cut = outer.intersectsRect(box) ? outer.intersection(box)
                                        : cocos2d::CCRect(outer.origin.x, outer.origin.y, 0, 0);
    }
    if (cut.size.width < 0)
        cut.size.width = 0;
    if (cut.size.height < 0)
        cut.size.height = 0;
    // Each pushed entry is already cut against the one below it, so the top alone describes the
    // clipping: (80, 80, 50, 50) inside (0, 0, 100, 100) is stored as (80, 80, 20, 20).
    m_scissors.push_back(cut);
    applyScissor(&m_scissors.back());
}

// Replaces the whole stack, so a later popScissor does not bring back boxes pushed earlier.
void Renderer::setScissor(const cocos2d::CCRect* box) {
    m_scissors.clear();
    if (box)
        m_scissors.push_back(*box);
    applyScissor(scissor());
}

void Renderer::popScissor() {
    if (m_scissors.empty())
        return;
    m_scissors.pop_back();
    applyScissor(scissor());
}

}  // namespace engine

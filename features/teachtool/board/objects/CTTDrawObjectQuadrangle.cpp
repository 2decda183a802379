/*
 * Draws, completes and edits four-cornered objects, with the geometry of each special kind held in
 * its Construct and Follow. A creation drag reaches OnPointsChanged as two points, which become
 * four corners that Construct then places. Dragging a vertex goes through MoveVertex to Follow,
 * which works on the shared points directly; the frame and drawing are renewed only if it accepts.
 * The kinds rely on a fixed corner order, with p1-p2 and p3-p0 as the horizontal sides of all but
 * the general quadrangle and the rhomb.
 */
#include "features/teachtool/board/objects/CTTDrawObjectQuadrangle.h"

#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"

#include <algorithm>
#include <cmath>
#include <string>

using cocos2d::CCPoint;

namespace {

float length(const CCPoint& a, const CCPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

CTTDrawObjectQuadrangle* CTTDrawObjectQuadrangle::create() {
    return vqCreateDrawObject<CTTDrawObjectQuadrangle>();
}

bool CTTDrawObjectQuadrangle::FinishCreate() {
    if (points.size() < 4) {
        // The general quadrangle is still waiting for corners here, while a special kind should
        // already have four and is reported as failed.
        return type == 400 ? true : Complete(false);
    }
    bool sides = points.size() == 4;
    for (size_t i = 0; sides && i < 4; ++i) {
        // A single side below minSegment fails the whole shape, which catches drags that are
        // almost purely horizontal or vertical.
        sides = length(points[i], points[(i + 1) % 4]) >= minSegment;
    }
    return Complete(sides);
}

bool CTTDrawObjectQuadrangle::UpdateCenter() {
    if (points.empty()) {
        return false;
    }
    CCPoint min, max;
    GetPointsBounds(points, &min, &max);
    anchor = CCPoint((min.x + max.x) / 2, (min.y + max.y) / 2);
    handlePoints = points;
    return true;
}

bool CTTDrawObjectQuadrangle::BuildShape() {
    const std::vector<CCPoint>& p = points;
    if (p.size() == 4) {
        AddPolygonDefault(1, p, true);
        if (showAngles && ShowsMarks(*this)) {
            for (int i = 0; i < 4; ++i) {
                // Adding 3 instead of subtracting 1 gives the previous corner without a negative
                // index: for i = 0 the neighbours are p3 and p1.
                const CCPoint& from = p[(i + 3) % 4];
                const CCPoint& to = p[(i + 1) % 4];
                int degrees = static_cast<int>(std::lround(InteriorAngle(p[i], from, to)));
                AddAngleMark(p[i], from, to, true, std::to_string(degrees).c_str());
            }
        }
    } else if (p.size() >= 2) {
        // Two or three points occur while the general kind is being drawn; they show as an open
        // path.
        AddLineDefault(p[0], p[1]);
        if (p.size() == 3) {
            AddLineDefault(p[1], p[2]);
        }
    }
    return true;
}

bool CTTDrawObjectQuadrangle::HitTest(CCPoint world) {
    if (CTTDrawObjectBase::HitTest(world)) {
        return true;
    }
    CCPoint local = convertToNodeSpace(world);
    // The closing side and the interior count as hits only when all four corners exist.
    bool whole = points.size() == 4;
    return IsNearPath(local, whole) || (whole && IsPointInPolygon(points, local.x, local.y));
}

void CTTDrawObjectQuadrangle::MoveVertex(CCPoint local) {
    int k = ActiveVertex();
    // Follow indexes four corners without checks of its own, so the range and the count are tested
    // first. A refused move leaves the drawing untouched.
    if (k < 0 || k > 3 || points.size() < 4 || !Follow(k, local)) {
        return;
    }
    UpdateFrame();
    Redraw(false);
}

bool CTTDrawObjectQuadrangle::Follow(int k, const CCPoint& a) {
    points[k] = a;
    return true;
}

// Turns the drag (start, end) into (start, start, end, end), so that p1 is the start and p3 the
// end. The end has to be copied twice before points[1] is overwritten. With four points in place,
// later calls return at the size test.
void CTTDrawObjectQuadrangle::OnPointsChanged() {
    if (!IsSpecial() || points.size() != 2) {
        return;
    }
    points.push_back(points[1]);
    points.push_back(points[1]);
    markedPoint = 1;
    points[1] = points[0];
    Construct();
}

void CTTDrawObjectQuadrangle::OnPointEdited() {
    if (IsSpecial() && points.size() == 4) {
        Construct();
    }
}

void CTTDrawObjectQuadrangle::OnShapeCompleted() {
    if (IsSpecial()) {
        Construct();
    }
}

// For p1 = (10, 50) and p3 = (40, 20) this gives p0 = (10, 20) and p2 = (40, 50).
void CTTDrawObjectQuadrangle::SpanRectangle() {
    std::vector<CCPoint>& p = points;
    p[0] = CCPoint(p[1].x, p[3].y);
    p[2] = CCPoint(p[3].x, p[1].y);
}

// p0 and p1 share x, p1 and p2 share y, p2 and p3 share x, p3 and p0 share y. Each case updates
// the two shared values, and the opposite corner stays where it is.
void CTTDrawObjectQuadrangle::AlignCorners(int k, const CCPoint& a) {
    std::vector<CCPoint>& p = points;
    p[k] = a;
    switch (k) {
        case 0:
            p[1].x = a.x;
            p[3].y = a.y;
            break;
        case 1:
            p[0].x = a.x;
            p[2].y = a.y;
            break;
        case 2:
            p[1].y = a.y;
            p[3].x = a.x;
            break;
        default:
            p[0].y = a.y;
            p[2].x = a.x;
            break;
    }
}

CTTDrawObjectRectangle* CTTDrawObjectRectangle::create() {
    return vqCreateDrawObject<CTTDrawObjectRectangle>();
}

void CTTDrawObjectRectangle::Construct() {
    SpanRectangle();
}

bool CTTDrawObjectRectangle::Follow(int k, const CCPoint& a) {
    AlignCorners(k, a);
    return true;
}

CTTDrawObjectSquare* CTTDrawObjectSquare::create() {
    return vqCreateDrawObject<CTTDrawObjectSquare>();
}

CTTDrawObjectSquare::CTTDrawObjectSquare() {
    flags &= ~(kAllFrameHandles | kCornerHandles);
    showAngles = false;
}

void CTTDrawObjectSquare::Construct() {
    // Squaring measures the sides at p1, so p0 and p2 must be placed first.
    SpanRectangle();
    Squaring();
}

// The shorter side at p1 sets the size. For p1 = (10, 50) and p3 = (40, 30) the sides are 30 and
// 20, so s = 20 and sigma = 1, giving p2 = (30, 50), p0 = (10, 30) and p3 = (30, 30).
void CTTDrawObjectSquare::Squaring() {
    std::vector<CCPoint>& p = points;
    float s = std::min(length(p[1], p[2]), length(p[1], p[0]));
    float sigma = p[3].y > p[1].y ? -1.0f : 1.0f;
    p[2] = CCPoint(p[1].x + sigma * s, p[1].y);
    p[0] = CCPoint(p[1].x, p[1].y - sigma * s);
    p[3] = CCPoint(p[1].x + sigma * s, p[1].y - sigma * s);
}

bool CTTDrawObjectSquare::Follow(int k, const CCPoint& a) {
    struct Corner {
        int d, e, c;
        float xSign, ySign;
    };
    // One row per dragged corner: d is the opposite corner, which stays fixed, e the neighbour
    // level with d, and c the neighbour on d's vertical. The signs lead from d to the dragged
    // corner when p3 lies below p1; u flips both otherwise.
    static const Corner kCorners[] = {{2, 1, 3, -1, -1}, {3, 0, 2, -1, 1}, {0, 3, 1, 1, 1}, {1, 2, 0, 1, -1}};
    AlignCorners(k, a);
    std::vector<CCPoint>& p = points;
    const Corner& corner = kCorners[k];
    float u = p[3].y > p[1].y ? -1.0f : 1.0f;
    const CCPoint d = p[corner.d];
    // For a square from p0 = (0, 0) to p2 = (20, 20), dragging p3 to (50, -10) gives sides of 50
    // and 30 at p1 = (0, 20). With s = 30, p3 ends at (30, -10), not under the finger.
    float s = std::min(length(d, p[corner.e]), length(d, p[corner.c]));
    float xs = corner.xSign * u * s, ys = corner.ySign * u * s;
    p[corner.e] = CCPoint(d.x + xs, d.y);
    p[corner.c] = CCPoint(d.x, d.y + ys);
    p[k] = CCPoint(d.x + xs, d.y + ys);
    return true;
}

CTTDrawObjectParallelogram* CTTDrawObjectParallelogram::create() {
    return vqCreateDrawObject<CTTDrawObjectParallelogram>();
}

// Both horizontal sides become 1.5 dx long. For p1 = (100, 200) and p3 = (200, 100), p0 = (50,
// 100) and p2 = (250, 200), each side 150 long.
void CTTDrawObjectParallelogram::Construct() {
    std::vector<CCPoint>& p = points;
    float dx = p[3].x - p[1].x;
    p[0] = CCPoint(p[3].x - 1.5f * dx, p[3].y);
    p[2] = CCPoint(p[1].x + 1.5f * dx, p[1].y);
}

bool CTTDrawObjectParallelogram::Follow(int k, const CCPoint& a) {
    std::vector<CCPoint>& p = points;
    p[k] = a;
    // The dragged corner sets the length of its own horizontal side, and the opposite side is
    // given the same length. In the shape above, p0 dragged to (70, 90) moves p2.x to 230 and p3.y
    // to 90, so both sides measure 130.
    switch (k) {
        case 0:
            p[2].x = p[3].x - p[0].x + p[1].x;
            p[3].y = p[0].y;
            break;
        case 1:
            p[3].x = p[2].x - p[1].x + p[0].x;
            p[2].y = p[1].y;
            break;
        case 2:
            p[0].x = p[3].x - (p[2].x - p[1].x);
            p[1].y = p[2].y;
            break;
        default:
            p[1].x = p[2].x - (p[3].x - p[0].x);
            p[0].y = p[3].y;
            break;
    }
    return true;
}

CTTDrawObjectRhomb* CTTDrawObjectRhomb::create() {
    return vqCreateDrawObject<CTTDrawObjectRhomb>();
}

// p3 is moved onto the vertical through p1, and h is half that diagonal. For p1 = (100, 200) and
// p3 = (130, 100), p3 becomes (100, 100) and h = 50, so p0 = (50, 150) and p2 = (150, 150).
void CTTDrawObjectRhomb::Construct() {
    std::vector<CCPoint>& p = points;
    p[3].x = p[1].x;
    float h = (p[1].y - p[3].y) / 2;
    p[0] = CCPoint(p[1].x - h, p[1].y - h);
    p[2] = CCPoint(p[1].x + h, p[1].y - h);
}

bool CTTDrawObjectRhomb::Follow(int k, const CCPoint& a) {
    std::vector<CCPoint>& p = points;
    p[k] = a;
    float d;
    // d is the new half diagonal, measured along one axis to a neighbour before that neighbour is
    // overwritten; the other three corners are then laid out from the dragged one. Moving p0 above
    // to (40, 160) gives d = 60, p1 = (100, 220), p2 = (160, 160) and p3 = (100, 100).
    switch (k) {
        case 0:
            d = p[1].x - p[0].x;
            p[1] = CCPoint(p[0].x + d, p[0].y + d);
            p[3] = CCPoint(p[0].x + d, p[0].y - d);
            p[2] = CCPoint(p[0].x + 2 * d, p[0].y);
            break;
        case 1:
            d = p[1].y - p[0].y;
            p[0] = CCPoint(p[1].x - d, p[1].y - d);
            p[2] = CCPoint(p[1].x + d, p[1].y - d);
            p[3] = CCPoint(p[1].x, p[1].y - 2 * d);
            break;
        case 2:
            d = p[2].x - p[1].x;
            p[0] = CCPoint(p[2].x - 2 * d, p[2].y);
            p[1] = CCPoint(p[2].x - d, p[2].y + d);
            p[3] = CCPoint(p[2].x - d, p[2].y - d);
            break;
        default:
            d = p[0].y - p[3].y;
            p[0] = CCPoint(p[3].x - d, p[3].y + d);
            p[2] = CCPoint(p[3].x + d, p[3].y + d);
            p[1] = CCPoint(p[3].x, p[3].y + 2 * d);
            break;
    }
    return true;
}

CTTDrawObjectTrapezoid* CTTDrawObjectTrapezoid::create() {
    return vqCreateDrawObject<CTTDrawObjectTrapezoid>();
}

// For p1 = (300, 200) and p3 = (600, 100), dx = 300, so p2 = (500, 200) and p0 = (100, 100): sides
// of 200 and 500 with unequal overhangs.
void CTTDrawObjectTrapezoid::Construct() {
    std::vector<CCPoint>& p = points;
    float dx = p[3].x - p[1].x;
    p[2] = CCPoint(p[3].x - dx / 3, p[1].y);
    p[0] = CCPoint(p[3].x - 5 * dx / 3, p[3].y);
}

bool CTTDrawObjectTrapezoid::Follow(int k, const CCPoint& a) {
    std::vector<CCPoint>& p = points;
    bool mirrored = p[3].x < p[0].x;
    auto beyond = [mirrored](float x, float limit, bool below) {
        return (below != mirrored) ? x < limit : x > limit;
    };
    // Strictly between two corners, taken left to right (right to left when mirrored).
    auto between = [mirrored](float x, float first, float second) {
        return mirrored ? second < x && x < first : first < x && x < second;
    };
    // A move is accepted only if x keeps the order p0, p1, p2, p3, reversed when mirrored, and the
    // p1-p2 side stays above p0-p3. With corners at x = 100, 300, 500 and 600, p1 may go to 350
    // but not to 520.
    bool accepted;
    switch (k) {
        case 0:
            accepted = beyond(a.x, p[1].x, true) && a.y < p[1].y;
            break;
        case 1:
            accepted = between(a.x, p[0].x, p[2].x) && a.y > p[0].y;
            break;
        case 2:
            accepted = between(a.x, p[1].x, p[3].x) && a.y > p[0].y;
            break;
        default:
            accepted = beyond(a.x, p[2].x, false) && a.y < p[1].y;
            break;
    }
    if (!accepted) {
        return false;
    }
    p[k] = a;
    // The other end of the same horizontal side takes the new y, which keeps the two sides
    // parallel.
    switch (k) {
        case 0:
            p[3].y = a.y;
            break;
        case 1:
            p[2].y = a.y;
            break;
        case 2:
            p[1].y = a.y;
            break;
        default:
            p[0].y = a.y;
            break;
    }
    return true;
}

CTTDrawObjectRightangledTrapezoid* CTTDrawObjectRightangledTrapezoid::create() {
    return vqCreateDrawObject<CTTDrawObjectRightangledTrapezoid>();
}

void CTTDrawObjectRightangledTrapezoid::Construct() {
    std::vector<CCPoint>& p = points;
    float dx = p[3].x - p[1].x;
    p[2] = CCPoint(p[3].x - dx / 3, p[1].y);
    // p0 directly below or above p1 makes that leg vertical, and so gives the two right angles.
    p[0] = CCPoint(p[1].x, p[3].y);
}

bool CTTDrawObjectRightangledTrapezoid::Follow(int k, const CCPoint& a) {
    std::vector<CCPoint>& p = points;
    bool mirrored = p[3].x < p[0].x;
    auto before = [mirrored](float x, float limit) { return mirrored ? x > limit : x < limit; };
    // p0 and p1 move together in x to keep their leg vertical, so the limit for both is p2.
    if (k == 0 && before(a.x, p[2].x) && a.y < p[1].y) {
        p[0] = a;
        p[1].x = a.x;
        p[3].y = a.y;
        return true;
    }
    if (k == 1 && before(a.x, p[2].x) && a.y > p[0].y) {
        p[1] = a;
        p[0].x = a.x;
        p[2].y = a.y;
        return true;
    }
    // A refused move of p0 or p1 ends here as false. The inherited rule serves p2 and p3 because
    // it leaves the x of p0 and p1 alone.
    return k >= 2 && CTTDrawObjectTrapezoid::Follow(k, a);
}

CTTDrawObjectIsoscelesTrapezoid* CTTDrawObjectIsoscelesTrapezoid::create() {
    return vqCreateDrawObject<CTTDrawObjectIsoscelesTrapezoid>();
}

// Each overhang is dx / 3, which makes the legs equal: p1 = (300, 200) and p3 = (600, 100) give p2
// = (500, 200) and p0 = (200, 100).
void CTTDrawObjectIsoscelesTrapezoid::Construct() {
    std::vector<CCPoint>& p = points;
    float dx = p[3].x - p[1].x;
    p[2] = CCPoint(p[3].x - dx / 3, p[1].y);
    p[0] = CCPoint(p[1].x - dx / 3, p[3].y);
}

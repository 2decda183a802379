/*
 * Merges a list of rectangles into the outlines of their union and draws those filled, stroked or
 * both. SetRectangles turns corner pairs into boxes, collects possible vertices, discards those
 * strictly inside a box, links the rest along box sides into outlines and cuts each outline into
 * triangles. The results stay in m_polygons, so draw only replays stored points. Sides are matched
 * by exact float equality, so neighbouring rectangles merge only when their shared coordinate is
 * the identical value.
 */
#include "ui/layers/CCLayerMultiRectangle.h"

#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/Renderer.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqStdFontSize.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

struct Box {
    float xmin, ymin, xmax, ymax;
};

// An edge on a horizontal (y fixed) or vertical (x fixed) line, from its lower to its higher end.
struct Edge {
    bool horizontal;
    float line;
    float lo, hi;
};

// Sides shared by two boxes are listed twice on purpose: OnOneSide counts the copies to tell a
// border from an inner seam.
std::vector<Edge> EdgesOf(const std::vector<Box>& boxes) {
    std::vector<Edge> edges;
    for (const Box& b : boxes) {
        edges.push_back({true, b.ymin, b.xmin, b.xmax});   // bottom
        edges.push_back({false, b.xmin, b.ymin, b.ymax});  // left
        edges.push_back({false, b.xmax, b.ymin, b.ymax});  // right
        edges.push_back({true, b.ymax, b.xmin, b.xmax});   // top
    }
    return edges;
}

// Keeps first-seen order, which decides where each outline starts. TraceOutlines uses up every
// entry once, so a duplicate would be visited twice.
void AddUnique(std::vector<CCPoint>& points, const CCPoint& p) {
    if (std::find(points.begin(), points.end(), p) == points.end())
        points.push_back(p);
}

// The corners of every rectangle and the points where other rectangles' sides cross its horizontal sides.
std::vector<CCPoint> CandidatesOf(const std::vector<Box>& boxes, const std::vector<CCPoint>& corners) {
    std::vector<CCPoint> points;
    for (size_t r = 0; r < boxes.size(); ++r) {
        const float lo = boxes[r].xmin, hi = boxes[r].xmax;
        for (float y : {corners[2 * r].y, corners[2 * r + 1].y}) {
            for (const Box& other : boxes) {
                // The comparisons let touching boxes through. With boxes (0,0)-(10,10) and
                // (5,10)-(20,20), the first one's top side yields x = 0, 10 and 5, but not 20,
                // which lies beyond its end.
                if (other.ymin > y || other.ymax < y || other.xmax < lo || other.xmin > hi)
                    continue;
                if (other.xmin >= lo)
                    AddUnique(points, CCPoint(other.xmin, y));
                if (other.xmax <= hi)
                    AddUnique(points, CCPoint(other.xmax, y));
            }
        }
    }
    return points;
}

// Points on a side do not count as inside, so vertices on the border survive. So does the centre
// of a two by two grid of boxes, which no segment reaches; it becomes a one-point outline that
// Triangulate rejects.
bool StrictlyInside(const CCPoint& p, const std::vector<Box>& boxes) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
        return p.x > b.xmin && p.x < b.xmax && p.y > b.ymin && p.y < b.ymax;
    });
}

// A segment between a and b that runs along exactly one rectangle side; two sides on it mean the segment
// lies inside the union.
bool OnOneSide(const CCPoint& a, const CCPoint& b, const std::vector<Edge>& edges) {
    // The caller has already checked that a and b share an x or a y, so one comparison settles the
    // orientation.
    const bool horizontal = a.y == b.y;
    const float line = horizontal ? a.y : a.x;
    const float lo = horizontal ? std::min(a.x, b.x) : std::min(a.y, b.y);
    const float hi = horizontal ? std::max(a.x, b.x) : std::max(a.y, b.y);
    int covering = 0;
    for (const Edge& e : edges) {
        // With (0,0)-(10,10) below (5,10)-(20,20), the line y = 10 is covered once from 0 to 5,
        // twice from 5 to 10 and once from 10 to 20, so the middle piece is left out of the
        // outline.
        if (e.horizontal == horizontal && e.line == line && e.lo <= lo && e.hi >= hi)
            ++covering;
    }
    return covering == 1;
}

// Stops the tracer from jumping over a vertex: going from x = 0 to x = 10 is refused while a point
// at x = 5 lies between them.
bool OtherPointOnSegment(const CCPoint& a, const CCPoint& b, const std::vector<CCPoint>& points) {
    for (const CCPoint& p : points) {
        if (p == a || p == b)
            continue;
        const bool between = a.y == b.y ? p.y == a.y && p.x > std::min(a.x, b.x) && p.x < std::max(a.x, b.x)
                                        : p.x == a.x && p.y > std::min(a.y, b.y) && p.y < std::max(a.y, b.y);
        if (between)
            return true;
    }
    return false;
}

std::vector<std::vector<CCPoint>> TraceOutlines(std::vector<CCPoint> candidates,
                                                const std::vector<Edge>& edges) {
    // Points leave candidates as they are used, but a used point must still block a longer segment
    // across it, so the full set is kept for that test.
    const std::vector<CCPoint> kept = candidates;
    std::vector<std::vector<CCPoint>> outlines;
    while (!candidates.empty()) {
        std::vector<CCPoint> outline{candidates.front()};
        candidates.erase(candidates.begin());
        // Extends the outline from its last point until no remaining candidate connects. Points
        // left over then start another outline, as for separate groups of rectangles.
        for (bool extended = true; extended;) {
            extended = false;
            const CCPoint current = outline.back();
            for (auto it = candidates.begin(); it != candidates.end(); ++it) {
                const CCPoint next = *it;
                if ((next.x == current.x || next.y == current.y) && OnOneSide(current, next, edges) &&
                    !OtherPointOnSegment(current, next, kept)) {
                    outline.push_back(next);
                    // Erasing invalidates the iterator, so the scan must stop here and restart
                    // from the new last point.
                    candidates.erase(it);
                    extended = true;
                    break;
                }
            }
        }
        // Clamped only after tracing, because the side matching above needs the same coordinates
        // that the edges were built from.
        for (CCPoint& p : outline) {
            p.x = std::max(p.x, 0.0f);
            p.y = std::max(p.y, 0.0f);
        }
        outlines.push_back(std::move(outline));
    }
    return outlines;
}

// Twice the signed area of the triangle, positive for a counterclockwise turn: (0,0), (10,0),
// (10,10) gives 10 * 10 - 0 * 10 = 100.
double Cross(const CCPoint& u, const CCPoint& v, const CCPoint& w) {
    return (static_cast<double>(v.x) - u.x) * (static_cast<double>(w.y) - u.y) -
           (static_cast<double>(v.y) - u.y) * (static_cast<double>(w.x) - u.x);
}

// Expects a, b, c counterclockwise. A point on a side counts as inside, so it also prevents an
// ear.
bool InTriangle(const CCPoint& p, const CCPoint& a, const CCPoint& b, const CCPoint& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping; false when the outline cannot be cut into triangles.
bool Triangulate(std::vector<CCPoint> points, std::vector<CCPoint>* triangles) {
    if (points.size() < 3)
        return false;
    // Shoelace sum, twice the signed area; its sign gives the winding. The ear tests need
    // counterclockwise order, so other outlines are reversed.
    double area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const CCPoint& a = points[i];
        const CCPoint& b = points[(i + 1) % points.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (area <= 0)
        std::reverse(points.begin(), points.end());
    // Each attempt starts one vertex on from the previous one: first the last, first and second vertex.
    size_t v = points.size() - 1;
    // The budget is refilled after each ear, so failure means two full rounds without one.
    // Triangles already written then remain, and the caller must discard them.
    for (size_t attempts = 2 * points.size(); points.size() > 2;) {
        if (attempts-- == 0)
            return false;
        const size_t n = points.size();
        const size_t u = v < n ? v : 0;
        v = u + 1 < n ? u + 1 : 0;
        const size_t w = v + 1 < n ? v + 1 : 0;
        // A vertex in line with its neighbours gives 0 and is no ear, so no flat triangle is
        // emitted.
        bool ear = Cross(points[u], points[v], points[w]) >= 1e-10;
        for (size_t p = 0; ear && p < n; ++p) {
            if (p != u && p != v && p != w && InTriangle(points[p], points[u], points[v], points[w]))
                ear = false;
        }
        if (ear) {
            triangles->insert(triangles->end(), {points[u], points[v], points[w]});
            // Index v now names the following vertex, where the next attempt starts. A
            // counterclockwise square 0, 1, 2, 3 gives the triangles 3, 0, 1 and then 1, 2, 3.
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(v));
            attempts = 2 * points.size();
        }
    }
    return true;
}

}  // namespace

CCLayerMultiRectangle::CCLayerMultiRectangle()
    : lineWidth(std::max(1, static_cast<int>(2 * GetScreenStateServices().GetDesignScale()))) {}

CCLayerMultiRectangle::~CCLayerMultiRectangle() {
    for (CMultiRectanglePolygon* polygon : m_polygons)
        polygon->release();
}

bool CCLayerMultiRectangle::SetRectangles(const std::vector<CCPoint>& corners) {
    std::vector<Box> boxes;
    // A last corner without a partner is ignored.
    for (size_t i = 0; i + 1 < corners.size(); i += 2) {
        const CCPoint& a = corners[i];
        const CCPoint& b = corners[i + 1];
        boxes.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    std::vector<CCPoint> candidates = CandidatesOf(boxes, corners);
    std::erase_if(candidates, [&](const CCPoint& p) { return StrictlyInside(p, boxes); });
    for (std::vector<CCPoint>& outline : TraceOutlines(std::move(candidates), EdgesOf(boxes))) {
        auto* polygon = new CMultiRectanglePolygon();
        // Copied first, because the triangulation below takes over the outline's storage.
        polygon->outline = outline;
        if (Triangulate(std::move(outline), &polygon->triangles))
            m_polygons.push_back(polygon);
        else
            polygon->release();
    }
    return true;
}

void CCLayerMultiRectangle::ClearRectangles() {
    for (CMultiRectanglePolygon* polygon : m_polygons)
        polygon->release();
    m_polygons.clear();
}

void CCLayerMultiRectangle::draw() {
    // Without polygons the layer is drawn by its base class, and AfterDrawShape is not called.
    if (m_polygons.empty()) {
        CTouchLayerColor::draw();
        return;
    }
    if (!engine::Renderer::active())
        return;
    CC_NODE_DRAW_SETUP();
    if (drawFlags & kFill) {
        const ccColor4F color{fillColor.r / 255.0f, fillColor.g / 255.0f, fillColor.b / 255.0f,
                              fillAlpha / 255.0f};
        for (CMultiRectanglePolygon* polygon : m_polygons)
            ccDrawSolidPoly(polygon->triangles.data(), static_cast<unsigned int>(polygon->triangles.size()),
                            color, GL_TRIANGLES);
    }
    // Stroked after the fill so that the line stays on top of it.
    if (drawFlags & kStroke) {
        ccLineWidth(static_cast<GLfloat>(lineWidth));
        ccDrawColor4B(strokeColor.r, strokeColor.g, strokeColor.b, strokeAlpha);
        for (CMultiRectanglePolygon* polygon : m_polygons)
            ccDrawPoly(polygon->outline.data(), static_cast<unsigned int>(polygon->outline.size()), true);
    }
    AfterDrawShape();
    CC_INCREMENT_GL_DRAWS(1);
}

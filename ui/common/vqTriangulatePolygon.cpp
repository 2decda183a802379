#include "ui/common/vqTriangulatePolygon.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using cocos2d::CCPoint;

namespace {

constexpr float kEpsilon = 1e-6f;

float cross(const CCPoint& o, const CCPoint& a, const CCPoint& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signedArea(const std::vector<CCPoint>& points) {
    float area = 0;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        area += points[j].x * points[i].y - points[i].x * points[j].y;
    }
    return area / 2;
}

// Inside or on an edge of the triangle a, b, c given counter-clockwise.
bool inTriangle(const CCPoint& p, const CCPoint& a, const CCPoint& b, const CCPoint& c) {
    return cross(a, b, p) >= -kEpsilon && cross(b, c, p) >= -kEpsilon && cross(c, a, p) >= -kEpsilon;
}

// Corner v of the remaining outline (indices, counter-clockwise) is convex and holds no other point.
bool isEar(const std::vector<CCPoint>& points, const std::vector<size_t>& ring, size_t v) {
    size_t n = ring.size();
    const CCPoint& a = points[ring[(v + n - 1) % n]];
    const CCPoint& b = points[ring[v]];
    const CCPoint& c = points[ring[(v + 1) % n]];
    if (cross(a, b, c) <= kEpsilon) {
        return false;
    }
    for (size_t k = 0; k < n; ++k) {
        if (k == v || k == (v + n - 1) % n || k == (v + 1) % n) {
            continue;
        }
        const CCPoint& p = points[ring[k]];
        if (inTriangle(p, a, b, c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool TriangulatePolygon(const std::vector<CCPoint>& outline, std::vector<CCPoint>* triangles) {
    if (outline.size() < 3 || triangles == nullptr) {
        return false;
    }
    float area = signedArea(outline);
    if (!std::isfinite(area) || std::fabs(area) <= kEpsilon) {
        return false;
    }
    std::vector<size_t> ring(outline.size());
    std::iota(ring.begin(), ring.end(), 0);
    if (area < 0) {
        std::reverse(ring.begin(), ring.end());
    }
    std::vector<CCPoint> found;
    size_t tries = 2 * outline.size();
    size_t v = 0;
    while (ring.size() > 3) {
        if (tries-- == 0) {
            return false;
        }
        v %= ring.size();
        if (!isEar(outline, ring, v)) {
            ++v;
            continue;
        }
        size_t n = ring.size();
        found.push_back(outline[ring[(v + n - 1) % n]]);
        found.push_back(outline[ring[v]]);
        found.push_back(outline[ring[(v + 1) % n]]);
        ring.erase(ring.begin() + static_cast<long>(v));
        tries = 2 * ring.size();
    }
    if (cross(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > kEpsilon) {
        found.push_back(outline[ring[0]]);
        found.push_back(outline[ring[1]]);
        found.push_back(outline[ring[2]]);
    }
    if (found.empty()) {
        return false;
    }
    triangles->insert(triangles->end(), found.begin(), found.end());
    return true;
}

/*
 * Computes the bounds, angles, containment tests and arc samples that board shapes are built from.
 * The functions keep no state and depend on their arguments alone. Intermediate angles are
 * computed in double and narrowed to float at the end. Input without a usable answer, such as an
 * empty list, an arm of no length or a radius that is not finite, yields 0 or false or leaves the
 * output untouched.
 */
#include "features/teachtool/board/objects/vqDrawGeometry.h"

#include <algorithm>
#include <cmath>

using cocos2d::CCPoint;

namespace {

constexpr double kPi = 3.14159265358979323846;

double degrees(double radians) {
    return radians * 180 / kPi;
}

}  // namespace

void GetPointsBounds(const std::vector<CCPoint>& points, CCPoint* min, CCPoint* max) {
    if (points.empty()) {
        return;
    }
    CCPoint low = points[0], high = points[0];
    for (const CCPoint& p : points) {
        low.x = std::min(low.x, p.x);
        low.y = std::min(low.y, p.y);
        high.x = std::max(high.x, p.x);
        high.y = std::max(high.y, p.y);
    }
    *min = low;
    *max = high;
}

float DirectionAngle(const CCPoint& from, const CCPoint& to) {
    double angle = degrees(std::atan2(to.y - from.y, to.x - from.x));
    if (angle < 0) {
        angle += 360;
    }
    // A tiny negative angle such as -1e-20 becomes exactly 360 when 360 is added in double; it is
    // returned as 0.
    return angle >= 360 ? 0.0f : static_cast<float>(angle);
}

float InteriorAngle(const CCPoint& vertex, const CCPoint& a, const CCPoint& b) {
    double ax = a.x - vertex.x, ay = a.y - vertex.y, bx = b.x - vertex.x, by = b.y - vertex.y;
    double lengths = std::hypot(ax, ay) * std::hypot(bx, by);
    if (lengths <= 0 || !std::isfinite(lengths)) {
        return 0;
    }
    // Rounding can push the cosine of parallel arms just past 1 or -1, where acos would give NaN.
    double c = std::clamp((ax * bx + ay * by) / lengths, -1.0, 1.0);
    return static_cast<float>(degrees(std::acos(c)));
}

// The arguments of atan2 are swapped on purpose: that measures from the y axis, so a point
// straight to the right gives 90.
float HandleAngle(const CCPoint& from, const CCPoint& to) {
    return static_cast<float>(degrees(std::atan2(to.x - from.x, to.y - from.y)));
}

bool IsPointInTriangle(const CCPoint& a, const CCPoint& b, const CCPoint& c, float x, float y) {
    auto side = [x, y](const CCPoint& p, const CCPoint& q) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    // An inside point lies on the same side of all three edges, whichever way the triangle winds.
    // A zero counts for neither sign, which keeps points on an edge inside.
    bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

bool IsPointInPolygon(const std::vector<CCPoint>& points, float x, float y) {
    if (points.size() < 3) {
        return false;
    }
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const CCPoint& a = points[j];
        const CCPoint& b = points[i];
        // The height range is half open, so a ray through a vertex where one edge ends and the
        // next goes on upwards counts once, not twice. Skipping level edges also keeps the
        // division below from dividing by zero.
        if (a.y == b.y || y < std::min(a.y, b.y) || y >= std::max(a.y, b.y)) {
            continue;
        }
        float crossX = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (crossX > x) {
            inside = !inside;
        }
    }
    return inside;
}

void AddArcPoints(float rx, float ry, std::vector<CCPoint>* out, float startDeg, float endDeg, float cx,
                  float cy) {
    double start = startDeg, end = endDeg;
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(rx) || !std::isfinite(ry)) {
        return;
    }
    start = std::fmod(start, 360);
    end = std::fmod(end, 360);
    if (start < 0) {
        start += 360;
    }
    if (end < 0) {
        end += 360;
    }
    // An arc that passes 0 degrees gets its end raised a turn: 270 to 90 becomes 270 to 450, half
    // a circle.
    while (start > end) {
        end += 360;
    }
    // The caller's points survive here because out is cleared only afterwards. 0 to 360 also ends
    // here, as both fold to 0.
    if (end - start < 0.01) {
        return;
    }
    out->clear();
    double f = (end - start) / 360;
    double wanted = std::max(std::fabs(rx), std::fabs(ry)) * 0.5 * f + 1;
    // About one segment per two units of radius for a full turn: radius 100 over half a circle
    // gives 100 * 0.5 * 0.5 + 1 = 26 segments and 27 points. The limit is applied in double,
    // before the cast, so a huge radius cannot overflow the int.
    int count = static_cast<int>(std::min<double>(wanted, kMaxArcSegments));
    double step = 2 * kPi * f / count;
    double first = start * 2 * kPi / 360;
    for (int i = 0; i <= count; ++i) {
        double a = i * step + first;
        out->emplace_back(static_cast<float>(cx + rx * std::cos(a)),
                          static_cast<float>(cy + ry * std::sin(a)));
    }
}

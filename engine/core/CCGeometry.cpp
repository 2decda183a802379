#include "engine/core/CCGeometry.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

CCPoint& CCPoint::operator+=(const CCPoint& o) {
    x += o.x;
    y += o.y;
    return *this;
}

CCPoint& CCPoint::operator-=(const CCPoint& o) {
    x -= o.x;
    y -= o.y;
    return *this;
}

bool CCPoint::fuzzyEquals(const CCPoint& o, float variance) const {
    return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
}

float CCPoint::getLength() const {
    return std::sqrt(x * x + y * y);
}

float CCPoint::getAngle() const {
    return std::atan2(y, x);
}

CCPoint CCPoint::normalize() const {
    float length = getLength();
    if (length == 0)
        return CCPoint(1, 0);
    return CCPoint(x / length, y / length);
}

void CCRect::setRect(float x, float y, float w, float h) {
    origin.setPoint(x, y);
    size.setSize(w, h);
}

bool CCRect::containsPoint(const CCPoint& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool CCRect::intersectsRect(const CCRect& o) const {
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

CCRect CCRect::intersection(const CCRect& o) const {
    float left = std::max(getMinX(), o.getMinX());
    float right = std::min(getMaxX(), o.getMaxX());
    float bottom = std::max(getMinY(), o.getMinY());
    float top = std::min(getMaxY(), o.getMaxY());
    if (right < left || top < bottom)
        return CCRect();
    return CCRect(left, bottom, right - left, top - bottom);
}

CCRect CCRect::unionWithRect(const CCRect& o) const {
    float left = std::min(getMinX(), o.getMinX());
    float right = std::max(getMaxX(), o.getMaxX());
    float bottom = std::min(getMinY(), o.getMinY());
    float top = std::max(getMaxY(), o.getMaxY());
    return CCRect(left, bottom, right - left, top - bottom);
}

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return CCAffineTransform{a, b, c, d, tx, ty};
}

CCAffineTransform CCAffineTransformMakeIdentity() {
    return CCAffineTransform{};
}

CCPoint CCPointApplyAffineTransform(const CCPoint& p, const CCAffineTransform& t) {
    return CCPoint(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

CCSize CCSizeApplyAffineTransform(const CCSize& s, const CCAffineTransform& t) {
    return CCSize(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

CCRect CCRectApplyAffineTransform(const CCRect& r, const CCAffineTransform& t) {
    const CCPoint corners[4] = {
        CCPointApplyAffineTransform(CCPoint(r.getMinX(), r.getMinY()), t),
        CCPointApplyAffineTransform(CCPoint(r.getMaxX(), r.getMinY()), t),
        CCPointApplyAffineTransform(CCPoint(r.getMinX(), r.getMaxY()), t),
        CCPointApplyAffineTransform(CCPoint(r.getMaxX(), r.getMaxY()), t),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const CCPoint& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty) {
    return CCAffineTransform{t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float radians) {
    float s = std::sin(radians);
    float c = std::cos(radians);
    return CCAffineTransform{
        t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty};
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy) {
    return CCAffineTransform{t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    return CCAffineTransform{t2.a * t1.a + t2.c * t1.b,           t2.b * t1.a + t2.d * t1.b,
                             t2.a * t1.c + t2.c * t1.d,           t2.b * t1.c + t2.d * t1.d,
                             t2.a * t1.tx + t2.c * t1.ty + t2.tx, t2.b * t1.tx + t2.d * t1.ty + t2.ty};
}

bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
    float det = t.a * t.d - t.b * t.c;
    if (det == 0)
        return CCAffineTransform{};
    float inv = 1.0f / det;
    return CCAffineTransform{inv * t.d,
                             -inv * t.b,
                             -inv * t.c,
                             inv * t.a,
                             inv * (t.c * t.ty - t.d * t.tx),
                             inv * (t.b * t.tx - t.a * t.ty)};
}

}  // namespace cocos2d

#pragma once

// Points, sizes, rectangles and 2D affine transforms. Engine space: origin bottom-left, y up, one
// point is one window pixel.

namespace cocos2d {

class CCSize;

class CCPoint {
public:
    float x = 0;
    float y = 0;

    CCPoint() = default;
    CCPoint(float px, float py) : x(px), y(py) {}
    explicit CCPoint(const CCSize& size);

    void setPoint(float px, float py) {
        x = px;
        y = py;
    }
    CCPoint operator+(const CCPoint& o) const { return CCPoint(x + o.x, y + o.y); }
    CCPoint operator-(const CCPoint& o) const { return CCPoint(x - o.x, y - o.y); }
    CCPoint operator-() const { return CCPoint(-x, -y); }
    CCPoint operator*(float a) const { return CCPoint(x * a, y * a); }
    CCPoint operator/(float a) const { return CCPoint(x / a, y / a); }
    CCPoint& operator+=(const CCPoint& o);
    CCPoint& operator-=(const CCPoint& o);
    bool operator==(const CCPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CCPoint& o) const { return !(*this == o); }

    bool equals(const CCPoint& o) const { return *this == o; }
    bool fuzzyEquals(const CCPoint& o, float variance) const;
    float getLength() const;
    float getLengthSq() const { return x * x + y * y; }
    float getDistance(const CCPoint& o) const { return (*this - o).getLength(); }
    float getDistanceSq(const CCPoint& o) const { return (*this - o).getLengthSq(); }
    float dot(const CCPoint& o) const { return x * o.x + y * o.y; }
    float cross(const CCPoint& o) const { return x * o.y - y * o.x; }
    float getAngle() const;
    CCPoint normalize() const;
    CCPoint rotate(const CCPoint& o) const { return CCPoint(x * o.x - y * o.y, x * o.y + y * o.x); }
    CCPoint getMidpoint(const CCPoint& o) const { return CCPoint((x + o.x) / 2, (y + o.y) / 2); }
};

class CCSize {
public:
    float width = 0;
    float height = 0;

    CCSize() = default;
    CCSize(float w, float h) : width(w), height(h) {}
    explicit CCSize(const CCPoint& p) : width(p.x), height(p.y) {}

    void setSize(float w, float h) {
        width = w;
        height = h;
    }
    CCSize operator+(const CCSize& o) const { return CCSize(width + o.width, height + o.height); }
    CCSize operator-(const CCSize& o) const { return CCSize(width - o.width, height - o.height); }
    CCSize operator*(float a) const { return CCSize(width * a, height * a); }
    CCSize operator/(float a) const { return CCSize(width / a, height / a); }
    bool operator==(const CCSize& o) const { return width == o.width && height == o.height; }
    bool operator!=(const CCSize& o) const { return !(*this == o); }
    bool equals(const CCSize& o) const { return *this == o; }
};

class CCRect {
public:
    CCPoint origin;
    CCSize size;

    CCRect() = default;
    CCRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    void setRect(float x, float y, float w, float h);
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }
    bool equals(const CCRect& o) const { return origin == o.origin && size == o.size; }
    bool operator==(const CCRect& o) const { return equals(o); }
    // Edges count as inside, so a touch on the border of a control hits it.
    bool containsPoint(const CCPoint& p) const;
    bool intersectsRect(const CCRect& o) const;
    // The overlapping part; a zero rectangle when the two do not overlap.
    CCRect intersection(const CCRect& o) const;
    CCRect unionWithRect(const CCRect& o) const;
};

inline CCPoint::CCPoint(const CCSize& size) : x(size.width), y(size.height) {}

#define CCPointMake(x, y) cocos2d::CCPoint((float)(x), (float)(y))
#define CCSizeMake(w, h) cocos2d::CCSize((float)(w), (float)(h))
#define CCRectMake(x, y, w, h) cocos2d::CCRect((float)(x), (float)(y), (float)(w), (float)(h))
#define ccp(x, y) cocos2d::CCPoint((float)(x), (float)(y))

inline const CCPoint CCPointZero;
inline const CCSize CCSizeZero;
inline const CCRect CCRectZero;

inline CCPoint ccpAdd(const CCPoint& a, const CCPoint& b) {
    return a + b;
}
inline CCPoint ccpSub(const CCPoint& a, const CCPoint& b) {
    return a - b;
}
inline CCPoint ccpNeg(const CCPoint& a) {
    return -a;
}
inline CCPoint ccpMult(const CCPoint& a, float s) {
    return a * s;
}
inline CCPoint ccpMidpoint(const CCPoint& a, const CCPoint& b) {
    return a.getMidpoint(b);
}
inline float ccpDot(const CCPoint& a, const CCPoint& b) {
    return a.dot(b);
}
inline float ccpLength(const CCPoint& a) {
    return a.getLength();
}
inline float ccpDistance(const CCPoint& a, const CCPoint& b) {
    return a.getDistance(b);
}
inline CCPoint ccpNormalize(const CCPoint& a) {
    return a.normalize();
}

// | a c tx |
// | b d ty |   applied to column vectors (x, y, 1).
struct CCAffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;
};

inline constexpr CCAffineTransform CCAffineTransformIdentity{};

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
CCAffineTransform CCAffineTransformMakeIdentity();
CCPoint CCPointApplyAffineTransform(const CCPoint& p, const CCAffineTransform& t);
CCSize CCSizeApplyAffineTransform(const CCSize& s, const CCAffineTransform& t);
// The axis-aligned box around the transformed rectangle.
CCRect CCRectApplyAffineTransform(const CCRect& r, const CCAffineTransform& t);
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float radians);
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);
// t1 first, then t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
// A singular transform (a zero scale) gives the identity rather than infinities.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

}  // namespace cocos2d

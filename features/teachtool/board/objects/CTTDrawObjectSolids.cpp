/*
 * Draws solid bodies as flat line figures inside the rectangle or circle of their base class. The
 * rectangle-based BuildShape methods turn the four corners into a signed Box, place their key
 * points as fractions of it, and send edges to visible or hidden for plain or dashed lines. While
 * there are not exactly four corners, they leave the drawing to the quadrangle base instead. The
 * spheroid works from its circle's centre and radius and adds an equator.
 */
#include "features/teachtool/board/objects/CTTDrawObjectSolids.h"

#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"

using cocos2d::CCPoint;

namespace {

// Stops just short of 360 and serves as the end angle for whole ellipses as well as for front
// halves that start at 180.
constexpr float kFullTurn = 359.9999f;

// The figure's rectangle from p0, with signed sizes so the drawing follows the direction of the drag.
struct Box {
    float x0, y0, w, h;
    // Fractions count from the corner where the drag began: for a box at (10,10) with w = 40 and h
    // = -20, at(0.5, 1) is (30,-10).
    CCPoint at(float fx, float fy) const { return CCPoint(x0 + fx * w, y0 + fy * h); }
};

// Needs four corners in the order start, along the height, opposite, along the width. It reads
// index 3 unchecked, so callers test the size first.
Box boxOf(const CTTDrawObjectBase& object) {
    const std::vector<CCPoint>& p = object.points;
    return Box{p[0].x, p[0].y, p[3].x - p[1].x, p[1].y - p[0].y};
}

void visible(CTTDrawObjectBase& object, std::initializer_list<std::pair<CCPoint, CCPoint>> edges) {
    for (const auto& edge : edges) {
        object.AddLineDefault(edge.first, edge.second);
    }
}

void hidden(CTTDrawObjectBase& object, std::initializer_list<std::pair<CCPoint, CCPoint>> edges) {
    for (const auto& edge : edges) {
        object.AddLine(edge.first, edge.second, true);
    }
}

std::vector<CCPoint> arc(float rx, float ry, float from, float to, const CCPoint& center) {
    std::vector<CCPoint> samples;
    AddArcPoints(rx, ry, &samples, from, to, center.x, center.y);
    return samples;
}

// The back half of an ellipse dashed, the front half in the object's style.
void ellipseHalves(CTTDrawObjectBase& object, float rx, float ry, const CCPoint& center, int tag) {
    object.AddPolygon(tag, arc(rx, ry, 0, 180, center), false, true);
    object.AddPolygonDefault(tag, arc(rx, ry, 180, kFullTurn, center), false);
}

// The cube and the cuboid: a front face of three quarters of the size and a back face shifted by a quarter.
void buildBox(CTTDrawObjectBase& object, Box b) {
    // For a 40 by 40 box at the origin the front face runs from (0,0) to (30,30) and the back face
    // from (10,10) to (40,40).
    CCPoint f0(b.x0, b.y0), f1 = b.at(0, 0.75f), f2 = b.at(0.75f, 0.75f), f3 = b.at(0.75f, 0);
    CCPoint b0 = b.at(0.25f, 0.25f), b1 = b.at(0.25f, 1), b2 = b.at(1, 1), b3 = b.at(1, 0.25f);
    // The three dashed edges meet in b0, the one corner covered by the front face; the other nine
    // edges are plain.
    hidden(object, {{f0, b0}, {b0, b3}, {b0, b1}});
    visible(object,
            {{f0, f1}, {f1, f2}, {f2, f3}, {f3, f0}, {f1, b1}, {f2, b2}, {b1, b2}, {b2, b3}, {b3, f3}});
}

}  // namespace

CTTDrawObjectCube* CTTDrawObjectCube::create() {
    return vqCreateDrawObject<CTTDrawObjectCube>();
}

bool CTTDrawObjectCube::BuildShape() {
    // Any count but four would make boxOf read missing corners or a wrong rectangle, so the base
    // figure draws itself.
    if (points.size() != 4) {
        return CTTDrawObjectQuadrangle::BuildShape();
    }
    Box b = boxOf(*this);
    b.w = b.h;
    buildBox(*this, b);
    return true;
}

CTTDrawObjectCuboid* CTTDrawObjectCuboid::create() {
    return vqCreateDrawObject<CTTDrawObjectCuboid>();
}

bool CTTDrawObjectCuboid::BuildShape() {
    if (points.size() != 4) {
        return CTTDrawObjectQuadrangle::BuildShape();
    }
    buildBox(*this, boxOf(*this));
    return true;
}

CTTDrawObjectCylinder* CTTDrawObjectCylinder::create() {
    return vqCreateDrawObject<CTTDrawObjectCylinder>();
}

bool CTTDrawObjectCylinder::BuildShape() {
    if (points.size() != 4) {
        return CTTDrawObjectQuadrangle::BuildShape();
    }
    Box b = boxOf(*this);
    // The ellipses are a sixth of the height tall, and their centres sit ry inside the box so that
    // they touch its edges. With h = 120, ry is 10 and the sides run from 10 to 110 above y0.
    float rx = b.w / 2, ry = b.h / 12, cx = b.x0 + rx;
    visible(*this, {{CCPoint(b.x0, b.y0 + ry), CCPoint(b.x0, b.y0 + b.h - ry)},
                    {CCPoint(b.x0 + b.w, b.y0 + ry), CCPoint(b.x0 + b.w, b.y0 + b.h - ry)}});
    ellipseHalves(*this, rx, ry, CCPoint(cx, b.y0 + ry), 1);
    // The upper rim is plain all round, since its back half is in view; only the base has a dashed
    // half.
    AddPolygonDefault(1, arc(rx, ry, 0, kFullTurn, CCPoint(cx, b.y0 + b.h - ry)), false);
    return true;
}

CTTDrawObjectCone* CTTDrawObjectCone::create() {
    return vqCreateDrawObject<CTTDrawObjectCone>();
}

bool CTTDrawObjectCone::BuildShape() {
    if (points.size() != 4) {
        return CTTDrawObjectQuadrangle::BuildShape();
    }
    Box b = boxOf(*this);
    float rx = b.w / 2, ry = b.h / 12;
    // The apex stays ry below the far edge of the box: with h = 120 it lies 110 above y0.
    CCPoint apex(b.x0 + rx, b.y0 + b.h - ry);
    visible(*this, {{CCPoint(b.x0, b.y0 + ry), apex}, {CCPoint(b.x0 + b.w, b.y0 + ry), apex}});
    ellipseHalves(*this, rx, ry, CCPoint(b.x0 + rx, b.y0 + ry), 0);
    return true;
}

CTTDrawObjectTruncatedCone* CTTDrawObjectTruncatedCone::create() {
    return vqCreateDrawObject<CTTDrawObjectTruncatedCone>();
}

bool CTTDrawObjectTruncatedCone::BuildShape() {
    if (points.size() != 4) {
        return CTTDrawObjectQuadrangle::BuildShape();
    }
    Box b = boxOf(*this);
    // The top is two thirds of the base in both radii. For w = 60 and h = 180 the base radii are
    // 30 and 15, the top radii 20 and 10, the top centre lies at 170, and each side leans in by
    // 10.
    float rx = b.w / 2, ry = b.h / 12, topRx = rx * 2 / 3, topRy = ry * 2 / 3;
    float topY = b.y0 + b.h - topRy;
    visible(*this, {{CCPoint(b.x0, b.y0 + ry), CCPoint(b.x0 + rx - topRx, topY)},
                    {CCPoint(b.x0 + b.w, b.y0 + ry), CCPoint(b.x0 + b.w - (rx - topRx), topY)}});
    ellipseHalves(*this, rx, ry, CCPoint(b.x0 + rx, b.y0 + ry), 0);
    AddPolygonDefault(0, arc(topRx, topRy, 0, kFullTurn, CCPoint(b.x0 + rx, topY)), false);
    return true;
}

CTTDrawObjectTriangularPyramid* CTTDrawObjectTriangularPyramid::create() {
    return vqCreateDrawObject<CTTDrawObjectTriangularPyramid>();
}

bool CTTDrawObjectTriangularPyramid::BuildShape() {
    if (points.size() != 4) {
        return CTTDrawObjectQuadrangle::BuildShape();
    }
    Box b = boxOf(*this);
    CCPoint l = b.at(0, 0.35f), r = b.at(1, 0.3f), f = b.at(0.4f, 0);
    // The apex stands over the mean x of the three base corners: for w = 30 these are 0, 30 and
    // 12, which gives 14.
    CCPoint apex((l.x + r.x + f.x) / 3, b.y0 + b.h);
    // Only the base edge between the left and right corners lies behind the body.
    hidden(*this, {{l, r}});
    visible(*this, {{r, f}, {f, l}, {l, apex}, {r, apex}, {f, apex}});
    return true;
}

CTTDrawObjectRectangularPyramid* CTTDrawObjectRectangularPyramid::create() {
    return vqCreateDrawObject<CTTDrawObjectRectangularPyramid>();
}

bool CTTDrawObjectRectangularPyramid::BuildShape() {
    if (points.size() != 4) {
        return CTTDrawObjectQuadrangle::BuildShape();
    }
    Box b = boxOf(*this);
    CCPoint fl(b.x0, b.y0), fr = b.at(2.0f / 3, 0), br = b.at(1, 0.25f), bl = b.at(1.0f / 3, 0.25f);
    // Half the width is also where the diagonals of the slanted base cross, so the apex stands
    // above the base's middle.
    CCPoint apex = b.at(0.5f, 1);
    // The dashed edges are those that meet in bl, the rear left corner.
    hidden(*this, {{fl, bl}, {bl, br}, {bl, apex}});
    visible(*this, {{br, fr}, {fr, fl}, {fl, apex}, {br, apex}, {fr, apex}});
    return true;
}

CTTDrawObjectCrossPlane* CTTDrawObjectCrossPlane::create() {
    return vqCreateDrawObject<CTTDrawObjectCrossPlane>();
}

bool CTTDrawObjectCrossPlane::BuildShape() {
    if (points.size() != 4) {
        return CTTDrawObjectQuadrangle::BuildShape();
    }
    Box b = boxOf(*this);
    // The six points trace two slanted planes that share the line at half height. The modulo
    // closes the outline, and the shared line is added afterwards because the outline does not
    // contain it.
    CCPoint outline[] = {b.at(0, 0),     b.at(0.25f, 0.5f), b.at(0, 1),
                         b.at(0.75f, 1), b.at(1, 0.5f),     b.at(0.75f, 0)};
    for (size_t i = 0; i < 6; ++i) {
        AddLineDefault(outline[i], outline[(i + 1) % 6]);
    }
    AddLineDefault(b.at(0.25f, 0.5f), b.at(1, 0.5f));
    return true;
}

CTTDrawObjectspheroid* CTTDrawObjectspheroid::create() {
    return vqCreateDrawObject<CTTDrawObjectspheroid>();
}

bool CTTDrawObjectspheroid::BuildShape() {
    // The circle's outline comes first, and its failure is passed on before the equator is added.
    if (!CTTDrawObjectCircle::BuildShape()) {
        return false;
    }
    if (points.size() >= 2) {
        // The equator is as wide as the circle and a quarter as tall: radius 40 gives half axes 40
        // and 10.
        ellipseHalves(*this, radius, radius / 4, center, 0);
    }
    return true;
}

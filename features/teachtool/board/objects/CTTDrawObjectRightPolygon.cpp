/*
 * Models a regular polygon by the two ends of a diameter. Touch input or a vertex drag sets first
 * and last, and Rebuild derives the centre, the radius and the vertices in points from them, so a
 * change to the ends or the side count has to be followed by Rebuild. UpdateCenter then hands the
 * vertices on as drag handles, and BuildShape draws the outline, the side count and the angle
 * marks. Reading a record restores the stored ends, centre, radius and side count directly,
 * without a Rebuild.
 */
#include "features/teachtool/board/objects/CTTDrawObjectRightPolygon.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "features/teachtool/board/menu/CMenuBarCC.h"
#include "features/teachtool/board/objects/vqDrawColors.h"
#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"

#include <cmath>
#include <string>

using cocos2d::CCPoint;

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

CTTDrawObjectRightPolygon* CTTDrawObjectRightPolygon::create() {
    return vqCreateDrawObject<CTTDrawObjectRightPolygon>();
}

CTTDrawObjectRightPolygon::CTTDrawObjectRightPolygon() {
    // With the frame handles off, resizing goes through the vertex handles that UpdateCenter
    // supplies.
    flags &= ~(kAllFrameHandles | kCornerHandles);
    deferRebuild = true;
}

bool CTTDrawObjectRightPolygon::CopyFrom(const CTTDrawObjectBase& other) {
    CTTDrawObjectBase::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CTTDrawObjectRightPolygon*>(&other)) {
        first = source->first;
        last = source->last;
        center = source->center;
        radius = source->radius;
        sides = source->sides;
    }
    return true;
}

bool CTTDrawObjectRightPolygon::WriteKindJson(vqJson* json, cocos2d::CCArray* /*resources*/) {
    // A NaN or infinite end is refused before anything is written to the record.
    if (!std::isfinite(first.x) || !std::isfinite(first.y) || !std::isfinite(last.x) ||
        !std::isfinite(last.y)) {
        return false;
    }
    json->setFloat("firstx", first.x);
    json->setFloat("firsty", first.y);
    json->setFloat("lastx", last.x);
    json->setFloat("lasty", last.y);
    if (!WriteCenter(json, center, &radius)) {
        return false;
    }
    return json->setInt("side", sides);
}

bool CTTDrawObjectRightPolygon::ReadKindJson(vqJson* json, float sx, float /*sy*/) {
    // Its own coordinates follow the horizontal factor alone, so the figure stays regular.
    bool numbers =
        ReadRecordNumber(json, "firstx", sx, &first.x) && ReadRecordNumber(json, "firsty", sx, &first.y) &&
        ReadRecordNumber(json, "lastx", sx, &last.x) && ReadRecordNumber(json, "lasty", sx, &last.y) &&
        ReadRecordNumber(json, "ox", sx, &center.x) && ReadRecordNumber(json, "oy", sx, &center.y) &&
        ReadRecordNumber(json, "r", sx, &radius) && radius >= 0;
    // A missing "side" reads as 0 and fails the range check; sides is assigned only after that
    // check, so a refused record leaves the old count.
    int count = json->getInt("side", 0);
    if (!numbers || count < kMinSides || count > kMaxSides) {
        return false;
    }
    sides = count;
    return true;
}

void CTTDrawObjectRightPolygon::Scale(float f) {
    // Scaling the ends, the centre and the radius by one factor keeps the centre midway between
    // the ends and the radius at half their distance.
    first = CCPoint(first.x * f, first.y * f);
    last = CCPoint(last.x * f, last.y * f);
    center = CCPoint(center.x * f, center.y * f);
    radius *= f;
    CTTDrawObjectBase::Scale(f);
}

void CTTDrawObjectRightPolygon::Translate(const CCPoint& min, const CCPoint& /*max*/) {
    center = CCPoint(center.x - min.x, center.y - min.y);
    first = CCPoint(first.x - min.x, first.y - min.y);
    last = CCPoint(last.x - min.x, last.y - min.y);
}

// Replaces points entirely, so callers must copy what they need from it into first or last
// beforehand. Ends (0,0) and (6,8) give centre (3,4) and radius 5.
void CTTDrawObjectRightPolygon::Rebuild() {
    center = CCPoint((first.x + last.x) / 2, (first.y + last.y) / 2);
    radius = std::hypot(last.x - first.x, last.y - first.y) / 2;
    double step = 360.0 / sides;
    // An odd count starts with a vertex straight above the centre; an even count turns by half a
    // step to get a level top edge. Four sides give angles 45, 135, 225 and 315, an upright
    // square.
    double start = sides % 2 == 0 ? step / 2 : 0;
    points.clear();
    for (int i = 0; i < sides; ++i) {
        double a = (start + i * step) * kPi / 180;
        // Sine goes with x and cosine with y, so angle 0 points up and the vertices run clockwise.
        points.emplace_back(center.x + radius * static_cast<float>(std::sin(a)),
                            center.y + radius * static_cast<float>(std::cos(a)));
    }
}

void CTTDrawObjectRightPolygon::OnPointsChanged() {
    if (points.size() < 2) {
        return;
    }
    // Points holds the touch-down point and the current finger point here; both must be saved
    // before Rebuild overwrites them with five vertices.
    first = points[0];
    last = points[1];
    sides = 5;
    Rebuild();
}

void CTTDrawObjectRightPolygon::OnPointEdited() {
    if (points.empty()) {
        return;
    }
    // OnTouchMoved writes the finger position into the last slot of points, so that slot is read
    // as the new diameter end and then becomes a vertex again in Rebuild.
    last = points.back();
    Rebuild();
}

bool CTTDrawObjectRightPolygon::FinishCreate() {
    if (points.size() < 2) {
        return Complete(false);
    }
    // The touch-up point is the last the finger gave; the vertices are made from it.
    last = points.back();
    Rebuild();
    return Complete(true);
}

bool CTTDrawObjectRightPolygon::UpdateCenter() {
    anchor = center;
    handlePoints = points;
    return true;
}

void CTTDrawObjectRightPolygon::GetBounds(CCPoint* min, CCPoint* max) {
    // The box encloses the whole circumscribed circle, so it stays the same when only the side
    // count changes.
    float half = std::hypot(last.x - first.x, last.y - first.y) / 2;
    *min = CCPoint(center.x - half, center.y - half);
    *max = CCPoint(center.x + half, center.y + half);
}

void CTTDrawObjectRightPolygon::MoveVertex(CCPoint a) {
    last = a;
    // Mirroring the dragged point through the centre keeps the centre in place whichever vertex
    // was taken. With centre (10,10) and a at (14,13), first becomes (6,7) and the radius 5.
    first = CCPoint(2 * center.x - a.x, 2 * center.y - a.y);
    Rebuild();
    UpdateFrame();
    Redraw(false);
}

bool CTTDrawObjectRightPolygon::BuildShape() {
    size_t n = points.size();
    if (n < 2) {
        return true;
    }
    AddPolygonDefault(1, points, true);
    if (selected && radius > 0) {
        cocos2d::CCLabelTTF* label =
            cocos2d::CCLabelTTF::create(std::to_string(sides).c_str(), "Courier New", radius * 0.5f);
        if (label != nullptr) {
            label->setColor(GetDrawColor(lineColor));
            label->setPosition(anchor);
            addChild(label, 100);
        }
    }
    for (size_t i = 0; n >= 3 && i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping: for n = 5, vertex
        // 0 gets neighbours 4 and 1.
        AddAngleMark(points[i], points[(i + n - 1) % n], points[(i + 1) % n], true, nullptr);
    }
    return true;
}

bool CTTDrawObjectRightPolygon::HitTest(CCPoint world) {
    if (CTTDrawObjectBase::HitTest(world)) {
        return true;
    }
    CCPoint local = convertToNodeSpace(world);
    return IsPointInPolygon(points, local.x, local.y);
}

bool CTTDrawObjectRightPolygon::DoCommand(int id) {
    if (CTTDrawObjectBase::DoCommand(id)) {
        return true;
    }
    if (id != kMoreSides && id != kFewerSides) {
        return false;
    }
    if (id == kMoreSides && sides < kMaxSides) {
        ++sides;
    } else if (id == kFewerSides && sides >= kMinSides + 1) {
        --sides;
    } else {
        // At the limit of 3 or 100 sides the command still counts as handled, but nothing changes.
        return true;
    }
    Rebuild();
    // Must follow Rebuild, because it copies the new vertices into the handles.
    UpdateCenter();
    Redraw(false);
    return true;
}

void CTTDrawObjectRightPolygon::AddKindMenuItems() {
    AddObjectMenuItem(objectMenu, kMoreSides, "inc1", nullptr);
    AddObjectMenuItem(objectMenu, kFewerSides, "dec1", nullptr);
}

/*
 * Common behaviour of whiteboard objects, which hold their shape as points in local coordinates
 * and turn it into draw primitives and child nodes. After the points change, UpdateFrame refits
 * the content size around them, and Redraw rebuilds at once or on a later scheduler tick.
 * RebuildNow empties primitives and children, lets BuildShape refill them through the Add helpers,
 * and then adds handles and menu. Records pass through WriteJson and ReadJson, which leave
 * kind-specific members to WriteKindJson and ReadKindJson. Events go out through Fire, and a
 * listener may drop the object during one.
 */
#include "features/teachtool/board/objects/CTTDrawObjectBase.h"

#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "features/teachtool/board/objects/CTTDrawInfoBase.h"
#include "features/teachtool/board/objects/vqDrawColors.h"
#include "features/teachtool/board/objects/vqDrawGeometry.h"
#include "features/teachtool/board/objects/vqDrawObjectSettings.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cmath>
#include <string>

using cocos2d::CCPoint;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kDefaultLineColor = 5005;
constexpr int kDefaultFillColor = 5006;

// Indexed by handle kind minus 1, so the order has to match the kinds that AddHandle takes.
const char* const kHandleImages[] = {
    "ui/teachtool/new/object/dot/frame_dot.png", "ui/teachtool/new/object/dot/startend_dot.png",
    "ui/teachtool/new/object/dot/dot.png",       "ui/teachtool/new/object/dot/selected_dot.png",
    "ui/teachtool/new/object/dot/drag_dot.png",  "ui/teachtool/new/object/dot/dragging_dot.png",
};

// Besides NaN and infinity this refuses magnitudes above kMaxCoordinate, so a record cannot bring
// in huge coordinates.
bool finite(double v) {
    return std::isfinite(v) && std::fabs(v) <= CTTDrawObjectBase::kMaxCoordinate;
}

bool isNumber(const vqJsonNode* node) {
    return node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
           node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble;
}

// A number member: 0 when absent; false when it holds something else or is out of bounds.
bool readNumber(vqJson* json, const char* key, double scale, double* out) {
    vqJsonNode* node = json->findNode(key, false);
    if (node == nullptr || node->kind == vqJsonNode::kNull) {
        *out = 0;
        return true;
    }
    // A boolean is read as 0 or 1 and then scaled like a number.
    if (!isNumber(node) && node->kind != vqJsonNode::kBool) {
        return false;
    }
    *out = (node->kind == vqJsonNode::kBool ? (node->value.b ? 1 : 0) : node->getNumberAsDouble()) * scale;
    return finite(*out);
}

bool readPoints(vqJson* json, float sx, float sy, std::vector<CCPoint>* out) {
    vqJsonNode* node = json->findNode("pts", false);
    if (node == nullptr || node->kind != vqJsonNode::kArray) {
        return false;
    }
    const std::vector<vqJsonNode*>& values = *node->getArray();
    // Checked before the loop, so an oversized record is refused without building its points.
    if (values.size() > CTTDrawObjectBase::kMaxRecordValues) {
        return false;
    }
    // Values come in x, y pairs and a lone last one is ignored: 5 values give 2 points.
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        if (!isNumber(values[i]) || !isNumber(values[i + 1])) {
            return false;
        }
        double x = values[i]->getNumberAsDouble() * sx, y = values[i + 1]->getNumberAsDouble() * sy;
        if (!finite(x) || !finite(y)) {
            return false;
        }
        out->emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    return true;
}

bool finitePoint(const CCPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

CTTDrawObjectBase::CTTDrawObjectBase() {
    cocos2d::CCPoint scales = GetScreenStateServices().GetDesignScales();
    float s = scales.y;
    handleSize = 18 * s;
    activeHandleSize = 18 * 1.7142857f * s;
    lineWidth = 4 * s;
    minSegment = 20 * s;
    touchTolerance = 20 * s;
    // Kept at 1 or more: a scale of 0.4 would give 0.8, so the width becomes 1 and markSize 7.
    auxLineWidth = std::max(2 * s, 1.0f);
    markSize = 7 * auxLineWidth;
    frameMargin = 40 * s;
    vqDrawStyle style = GetDrawStyle();
    broken = style.broken;
    // A colour of 0 in the style means none was chosen, so the default takes its place.
    lineColor = style.lineColor == 0 ? kDefaultLineColor : style.lineColor;
    filled = style.filled;
    fillColor = style.fillColor == 0 ? kDefaultFillColor : style.fillColor;
}

CTTDrawObjectBase::~CTTDrawObjectBase() {
    // A deferred rebuild may still be scheduled, and it must not reach a destroyed object.
    unscheduleAllSelectors();
    ReleaseMenus();
    if (primitives != nullptr) {
        primitives->release();
    }
}

bool CTTDrawObjectBase::init() {
    if (!cocos2d::CCLayerColor::initWithColor(cocos2d::ccColor4B{0, 0, 0, 0}, 0, 0)) {
        return false;
    }
    // A CCLayer by default places its lower left corner at its position. Here the position has to
    // mean the anchor, which UpdateFrame and rotation rely on.
    ignoreAnchorPointForPosition(false);
    primitives = cocos2d::CCArray::create();
    primitives->retain();
    return true;
}

void CTTDrawObjectBase::draw() {
    if (primitives->count() > 0) {
        DrawPrimitives(primitives);
    }
    cocos2d::CCLayerColor::draw();
}

bool CTTDrawObjectBase::CopyFrom(const CTTDrawObjectBase& other) {
    type = other.type;
    state = other.state;
    handleSize = other.handleSize;
    activeHandleSize = other.activeHandleSize;
    lineWidth = other.lineWidth;
    minSegment = other.minSegment;
    touchTolerance = other.touchTolerance;
    auxLineWidth = other.auxLineWidth;
    markSize = other.markSize;
    frameMargin = other.frameMargin;
    flags = other.flags;
    broken = other.broken;
    lineColor = other.lineColor;
    filled = other.filled;
    fillColor = other.fillColor;
    auxColor = other.auxColor;
    // The cast is there to call getRotation and getPosition on the source; nothing in it is
    // changed.
    CTTDrawObjectBase& source = const_cast<CTTDrawObjectBase&>(other);
    setRotation(source.getRotation());
    showCreatePoints = other.showCreatePoints;
    markedPoint = other.markedPoint;
    points = other.points;
    handlePoints = other.handlePoints;
    setPosition(source.getPosition());
    anchor = other.anchor;
    setContentSize(other.getContentSize());
    // Selection and menu belong to the source on screen, so the copy starts without them. The copy
    // is not redrawn here.
    selected = false;
    menuReady = false;
    // Needs both the anchor and the content size, so it follows them.
    ApplyAnchor();
    return true;
}

bool CTTDrawObjectBase::WriteJson(vqJson* json, cocos2d::CCArray* resources) {
    const cocos2d::CCSize& size = getContentSize();
    float rotation = getRotation();
    bool numbersFinite = finitePoint(anchor) && std::isfinite(size.width) && std::isfinite(size.height) &&
                         std::isfinite(rotation) && std::all_of(points.begin(), points.end(), finitePoint);
    // Checked before the first member is written. WriteKindJson can still refuse at the end, so on
    // false the caller has to discard the record.
    if (!numbersFinite) {
        return false;
    }
    json->setInt("type", type);
    if (!json->setEmptyArray("pts")) {
        return false;
    }
    for (const CCPoint& p : points) {
        for (float v : {p.x, p.y}) {
            vqJsonNode* node = new vqJsonNode();
            node->setFloat(v);
            json->appendArrayNode("pts", node);
        }
    }
    json->setFloat("ax", anchor.x);
    // Anchor, size and points are in local coordinates; the object's position in its parent is not
    // part of what is written here.
    json->setFloat("ay", anchor.y);
    json->setFloat("w", size.width);
    json->setFloat("h", size.height);
    json->setInt("bl", broken ? 1 : 0);
    json->setInt("lc", lineColor);
    json->setInt("f", filled ? 1 : 0);
    json->setInt("fc", fillColor);
    json->setFloat("ro", rotation);
    return WriteKindJson(json, resources);
}

bool CTTDrawObjectBase::ReadJson(vqJson* json, float sx, float sy) {
    if (json == nullptr || !std::isfinite(sx) || !std::isfinite(sy)) {
        return false;
    }
    std::vector<CCPoint> read;
    // Read into a local list, so a record with bad or too few points leaves the object's own
    // points as they were.
    if (!readPoints(json, sx, sy, &read) || read.size() < MinRecordPoints()) {
        return false;
    }
    double ax, ay, w, h, rotation;
    if (!readNumber(json, "ax", sx, &ax) || !readNumber(json, "ay", sy, &ay) ||
        !readNumber(json, "w", sx, &w) || !readNumber(json, "h", sy, &h) ||
        !readNumber(json, "ro", 1, &rotation) || w < 0 || h < 0) {
        return false;
    }
    points = std::move(read);
    anchor = CCPoint(static_cast<float>(ax), static_cast<float>(ay));
    broken = json->getInt("bl", 0) != 0;
    lineColor = json->getInt("lc", 0);
    filled = json->getInt("f", 0) != 0;
    fillColor = json->getInt("fc", 0);
    setRotation(static_cast<float>(rotation));
    // Common fields are already replaced at this point, so after a false here the object is partly
    // read and not fit for use.
    if (!ReadKindJson(json, sx, sy)) {
        return false;
    }
    state = kCreated;
    // Derives anchor and handles from the points just read. ApplyAnchor then needs that anchor and
    // the size, and Redraw comes last because shapes may read all of them.
    UpdateCenter();
    setContentSize(cocos2d::CCSize(static_cast<float>(w), static_cast<float>(h)));
    ApplyAnchor();
    Redraw(false);
    return true;
}

bool CTTDrawObjectBase::ReadRecordNumber(vqJson* json, const char* key, double scale, float* out) {
    double value;
    if (!readNumber(json, key, scale, &value)) {
        return false;
    }
    *out = static_cast<float>(value);
    return true;
}

bool CTTDrawObjectBase::ReadCenter(vqJson* json, float sx, float sy, CCPoint* center, float* radius) {
    if (!ReadRecordNumber(json, "ox", sx, &center->x) || !ReadRecordNumber(json, "oy", sy, &center->y)) {
        return false;
    }
    // One radius cannot follow two scales, so it takes their mean: with sx 2 and sy 1 it grows by
    // 1.5. A negative radius is refused.
    return radius == nullptr || (ReadRecordNumber(json, "r", (sx + sy) / 2.0, radius) && *radius >= 0);
}

bool CTTDrawObjectBase::WriteCenter(vqJson* json, const CCPoint& center, const float* radius) {
    if (!finitePoint(center) || (radius != nullptr && !std::isfinite(*radius))) {
        return false;
    }
    json->setFloat("ox", center.x);
    json->setFloat("oy", center.y);
    if (radius != nullptr) {
        json->setFloat("r", *radius);
    }
    return true;
}

bool CTTDrawObjectBase::WriteKindJson(vqJson* /*json*/, cocos2d::CCArray* /*resources*/) {
    return true;
}

bool CTTDrawObjectBase::ReadKindJson(vqJson* /*json*/, float /*sx*/, float /*sy*/) {
    return true;
}

void CTTDrawObjectBase::Scale(float f) {
    for (CCPoint& p : points) {
        p = CCPoint(p.x * f, p.y * f);
    }
    anchor = CCPoint(anchor.x * f, anchor.y * f);
    UpdateCenter();
    const cocos2d::CCSize& size = getContentSize();
    // The anchor point need not be set again: it is the ratio of anchor to size, and both grow by
    // the same factor. Position, rotation and line width stay as they are.
    setContentSize(cocos2d::CCSize(size.width * f, size.height * f));
    Redraw(false);
}

void CTTDrawObjectBase::SetType(int code) {
    type = code;
}

void CTTDrawObjectBase::ApplyAnchor() {
    // The engine wants the anchor as a fraction of the size: (30, 10) in a 60 by 40 object gives
    // (0.5, 0.25).
    const cocos2d::CCSize& size = getContentSize();
    // A flat object (a horizontal or vertical line) has a zero component: its anchor there is 0.
    setAnchorPoint(
        CCPoint(size.width > 0 ? anchor.x / size.width : 0, size.height > 0 ? anchor.y / size.height : 0));
}

// Moves the local origin to the lower left of the bounds without moving the figure on screen.
// Points (10, 10) and (30, 50) become (0, 0) and (20, 40) in a 20 by 40 object.
void CTTDrawObjectBase::UpdateFrame() {
    if (points.empty()) {
        return;
    }
    UpdateCenter();
    // Where the anchor now lies in the parent. It must be taken first, as the transform depends on
    // the size, anchor point and position changed below.
    CCPoint place = cocos2d::CCPointApplyAffineTransform(anchor, nodeToParentTransform());
    CCPoint min, max;
    GetBounds(&min, &max);
    setContentSize(cocos2d::CCSize(max.x - min.x, max.y - min.y));
    for (CCPoint& p : points) {
        p = CCPoint(p.x - min.x, p.y - min.y);
    }
    // Lets kinds shift the further coordinates they keep, such as an arc's centre, by the same
    // amount before UpdateCenter reads them.
    Translate(min, max);
    UpdateCenter();
    ApplyAnchor();
    // Putting the new anchor on the old place keeps the figure still, also when it is rotated.
    setPosition(place);
}

void CTTDrawObjectBase::GetBounds(CCPoint* min, CCPoint* max) {
    GetPointsBounds(points, min, max);
}

bool CTTDrawObjectBase::Redraw(bool now) {
    rebuildPending = true;
    if (now || !deferRebuild) {
        RebuildNow();
    } else {
        // Asked again within the frame: still one rebuild, and a schedule a detach cleaned up is made again.
        unschedule(schedule_selector(CTTDrawObjectBase::RebuildLater));
        scheduleOnce(schedule_selector(CTTDrawObjectBase::RebuildLater), 0);
    }
    return true;
}

void CTTDrawObjectBase::RebuildLater(float /*dt*/) {
    RebuildNow();
}

void CTTDrawObjectBase::RebuildNow() {
    if (!rebuildPending) {
        return;
    }
    // Cleared before building, so that a Redraw asked for during the build is not lost.
    rebuildPending = false;
    // An immediate rebuild also covers a deferred one, which would otherwise stay scheduled.
    unschedule(schedule_selector(CTTDrawObjectBase::RebuildLater));
    if (!ClearPrimitives()) {
        return;
    }
    BuildShape();
    // Handles come after the shape, and a selected object shows these instead of its creation
    // points.
    if (selected) {
        ShowHandles();
    } else if (showCreatePoints && state == kCreating) {
        AddPointHandles();
    }
    ShowObjectMenu();
    AfterRedraw();
}

bool CTTDrawObjectBase::ClearPrimitives() {
    removeAllChildrenWithCleanup(true);
    // The handle was one of the children just removed, so the pointer would dangle.
    rotateHandle = nullptr;
    primitives->removeAllObjects();
    return true;
}

bool CTTDrawObjectBase::Complete(bool created) {
    if (created) {
        state = kCreated;
        OnShapeCompleted();
        // Fired without an extra reference, so code that goes on using the object after a
        // successful Complete must hold one itself.
        Fire(kEventCreated, this, nullptr);
        return true;
    }
    state = kFailed;
    // A listener may drop a failed object, and callers up the stack still have to return through
    // its methods.
    FireKeepingAlive(kEventFailed, this, nullptr);
    return false;
}

bool CTTDrawObjectBase::FireKeepingAlive(int id, void* p1, void* p2) {
    // The extra reference lasts until the autorelease pool drains, so the object outlives a
    // listener that releases it.
    retain();
    autorelease();
    return Fire(id, p1, p2);
}

bool CTTDrawObjectBase::AddLinePrimitive(const CCPoint& from, const CCPoint& to, cocos2d::ccColor3B color,
                                         float width, bool dashed, uint8_t alpha) {
    CTTDrawLineInfo* line = CTTDrawLineInfo::Make(from, to, color, width, dashed, alpha);
    if (line == nullptr) {
        return false;
    }
    primitives->addObject(line);
    return true;
}

bool CTTDrawObjectBase::AddLine(const CCPoint& from, const CCPoint& to, bool dashed) {
    if (!AddLinePrimitive(from, to, GetDrawColor(lineColor), lineWidth, dashed, 255)) {
        return false;
    }
    // The last object is the line just added, as a refused one has returned above. The tag makes
    // it a snap target, which auxiliary lines, left at 0, are not.
    static_cast<CTTDrawInfoBase*>(primitives->lastObject())->tag = 1;
    return true;
}

bool CTTDrawObjectBase::AddLineDefault(const CCPoint& from, const CCPoint& to) {
    return AddLine(from, to, broken);
}

bool CTTDrawObjectBase::AddAuxLine(const CCPoint& from, const CCPoint& to, uint8_t alpha) {
    return AddLinePrimitive(from, to, auxColor, auxLineWidth, true, alpha);
}

bool CTTDrawObjectBase::AddPolygon(int tag, const std::vector<CCPoint>& outline, bool closed, bool dashed) {
    if (outline.size() < 2) {
        return false;
    }
    CTTDrawPolygonInfo* polygon = CTTDrawPolygonInfo::create();
    polygon->tag = tag;
    // Set refuses a filled outline that gives no triangle. Nothing is added then, though the
    // result is still true.
    if (polygon->Set(lineWidth, outline, GetDrawColor(lineColor), dashed, 255, closed, IsFillShown(),
                     GetDrawColor(fillColor))) {
        primitives->addObject(polygon);
    }
    return true;
}

bool CTTDrawObjectBase::AddPolygonDefault(int tag, const std::vector<CCPoint>& outline, bool closed) {
    return AddPolygon(tag, outline, closed, broken);
}

bool CTTDrawObjectBase::AddDashedPolyline(const std::vector<CCPoint>& outline) {
    if (outline.size() < 2) {
        return false;
    }
    CTTDrawPolygonInfo* polygon = CTTDrawPolygonInfo::create();
    // Dashed whatever the object's own line style is, and unfilled even when the object has a
    // fill.
    polygon->Set(lineWidth, outline, GetDrawColor(lineColor), true, 255, false, false,
                 GetDrawColor(fillColor));
    primitives->addObject(polygon);
    return true;
}

bool CTTDrawObjectBase::AddPolygonPrimitive(const std::vector<CCPoint>& outline, cocos2d::ccColor3B color,
                                            float widthFactor) {
    if (outline.size() < 2) {
        return false;
    }
    CTTDrawPolygonInfo* polygon = CTTDrawPolygonInfo::create();
    polygon->Set(lineWidth * widthFactor, outline, color, false, 255, false, false, color);
    primitives->addObject(polygon);
    return true;
}

bool CTTDrawObjectBase::AddAngleMark(const CCPoint& vertex, const CCPoint& p1, const CCPoint& p2,
                                     bool within180, const char* text) {
    float m = markSize;
    float b = DirectionAngle(vertex, p1);
    float e = DirectionAngle(vertex, p2);
    // Makes the sweep run counter-clockwise through 0: from 300 to 30 degrees the end becomes 390
    // and the angle 90.
    if (e < b) {
        e += 360;
    }
    float h = e - b;
    float start = b, end = e;
    // Takes the other side of a reflex angle by swapping the ends: 10 to 280 is 270 wide, so the
    // mark runs from 280 to 370 and measures 90.
    if (within180 && h > 180) {
        h = 360 - h;
        start = e >= 360 ? e - 360 : e;
        end = b < start ? b + 360 : b;
    }
    auto toward = [&vertex](float degrees, float distance) {
        double a = degrees * kPi / 180;
        return CCPoint(vertex.x + static_cast<float>(distance * std::cos(a)),
                       vertex.y + static_cast<float>(distance * std::sin(a)));
    };
    float bisector = start + h / 2;
    // The parent program's marks always label their own measured angle and square a wider band round 90.
    const bool parent = vqEdition::IsParent();
    if (parent)
        text = nullptr;
    // Near 90 degrees a square corner is drawn and no number. With the tolerance of 0.5, 89.6
    // counts as a right angle and 89.4 gets an arc.
    if (std::fabs(h - 90) < (parent ? 1.0f : 0.5f)) {
        float d = 2 * m;
        // The corner lies on the bisector at the diagonal of a square of side d: for d 28 that is
        // about 39.6.
        AddDashedPolyline({toward(start, d), toward(bisector, std::sqrt(2.0f) * d), toward(end, d)});
        return true;
    }
    float r = 3 * m;
    std::vector<CCPoint> arc;
    AddArcPoints(r, r, &arc, start, end, vertex.x, vertex.y);
    AddDashedPolyline(arc);
    std::string label;
    const char* degree = GetJsonTableString(vqGetTextTables(), "RscStrings", "ltxt_degree", "\xC2\xB0");
    if (text != nullptr) {
        label = std::string(text) + degree;
    } else {
        char number[32];
        // Rounded to whole degrees, so 59.6 is shown as 60.
        std::snprintf(number, sizeof number, "%.0f", h);
        label = std::string(number) + degree;
    }
    float fontSize = 25 * GetScreenStateServices().GetDesignScales().x;
    cocos2d::CCLabelTTF* node = cocos2d::CCLabelTTF::create(label.c_str(), "Times New Roman", fontSize);
    if (node != nullptr) {
        node->setColor(GetDrawColor(lineColor));
        // On the bisector at twice the arc's radius, which keeps the text outside the arc.
        node->setPosition(toward(bisector, 2 * r));
        addChild(node);
    }
    return true;
}

bool CTTDrawObjectBase::AddHandle(const CCPoint& point, int kind, int tag) {
    if (kind < 1 || kind > 6) {
        return false;
    }
    // Our own PNGs, taken from the texture cache: a file sprite would read the file again to tell a GIF.
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::createWithTexture(
        cocos2d::CCTextureCache::sharedTextureCache()->addImage(kHandleImages[kind - 1]));
    if (sprite == nullptr) {
        return false;
    }
    float width = sprite->getContentSize().width;
    // Kind 1 has the size of a mark, kinds 5 and 6 that of an active handle, and 2 to 4 the normal
    // one.
    float wanted = kind == 1 ? markSize : (kind >= 5 ? activeHandleSize : handleSize);
    if (width > 0) {
        // Scales by width, so the result does not depend on the picture's resolution: a 36 wide
        // image wanted at 18 gets 0.5.
        sprite->setScale(wanted / width);
    }
    sprite->setPosition(point);
    // Order 1 puts handles above labels, which are added at 0.
    addChild(sprite, 1, tag);
    return true;
}

bool CTTDrawObjectBase::DoCommand(int id) {
    switch (id) {
        case 4001:
            return ShowLineMenu();
        case 4002:
            return ShowFillMenu();
        case kEventDuplicate:
        case kEventToBottom:
        case kEventGroup:
            FireKeepingAlive(id, this, nullptr);
            // Still valid if a listener let go of the object, thanks to the reference
            // FireKeepingAlive left with the pool.
            Redraw(false);
            return true;
        case kEventDelete:
        case kEventUngroup:
            // The board may end this object here: nothing of it is touched afterwards.
            FireKeepingAlive(id, this, nullptr);
            return true;
        case 5001:
        case 5002:
            // 5002 chooses the broken line and 5001 the solid one.
            broken = id == 5002;
            RefreshLineMenu();
            break;
        case kNoFill:
            // The object's fillColor is left as it was; the flag alone turns the fill off.
            filled = false;
            RefreshFillMenu();
            SetDrawFill(false, 0);
            break;
        default:
            if (id >= kFirstLineColor && id <= kLastLineColor) {
                lineColor = id;
                RefreshLineMenu();
                SetDrawLineColor(id);
                ReleaseKindNodes();
            } else if (id >= kFirstFillColor && id <= kLastFillColor) {
                // Choosing a fill colour also turns the fill on, so no separate command is needed
                // after kNoFill.
                filled = true;
                fillColor = id;
                RefreshFillMenu();
                SetDrawFill(true, id);
            } else {
                // An id outside both colour ranges changes nothing and is not followed by a
                // redraw.
                return false;
            }
    }
    Redraw(false);
    return true;
}

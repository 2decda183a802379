#pragma once

#include "engine/core/CCLayerColor.h"
#include "features/teachtool/board/objects/CTTDragFrameDotInfo.h"
#include "runtime/CVQEvent.h"

#include <cstdint>
#include <vector>

class CMenuBarCC;
class vqJson;
namespace cocos2d {
class CCArray;
class CCSprite;
}  // namespace cocos2d

// One whiteboard object, made by type code: its defining points, the primitives it draws from them, its
// record in a whiteboard file, and the touch protocol by which it is created and edited. Events go to the
// listener (the board): 3001 created, 3002 creation failed, 3003 a point is about to be placed (p1 the local
// point, which the listener may move), 4003 to 4007 object commands.
class CTTDrawObjectBase : public cocos2d::CCLayerColor, public CVQEvent {
public:
    enum State { kCreating = 1, kCreated = 2, kFailed = 3 };
    enum Event {
        kEventCreated = 3001,
        kEventFailed = 3002,
        kEventPlacePoint = 3003,
        kEventDuplicate = 4003,
        kEventDelete = 4004,
        kEventToBottom = 4005,
        kEventGroup = 4006,
        kEventUngroup = 4007,
    };
    enum Bits {
        kAllFrameHandles = 0x01,
        kCornerHandles = 0x02,
        kRotateHandle = 0x08,
        kDuplicateItem = 0x10,
        kLineStyleItems = 0x20,
        kLineItem = 0x40,
        kFillItem = 0x80,
        kDefaultBits = 0xF9,
    };
    enum Tags {
        kFirstFrameHandle = 10000,
        kLastFrameHandle = 10007,
        kFirstVertexHandle = 20000,
        kRotateTag = 30000
    };
    // What a record may hold: beyond these the object is refused.
    static constexpr size_t kMaxRecordValues = 4096;
    static constexpr float kMaxCoordinate = 1000000;

    CTTDrawObjectBase();
    ~CTTDrawObjectBase() override;
    bool init() override;
    void draw() override;

    virtual bool CopyFrom(const CTTDrawObjectBase& other);
    // False when a number is not finite or the kind cannot write its members: the caller leaves the object
    // out.
    virtual bool WriteJson(vqJson* json, cocos2d::CCArray* resources);
    // False for a record the object cannot be made from: the caller drops the object.
    virtual bool ReadJson(vqJson* json, float sx, float sy);
    virtual bool WriteKindJson(vqJson* json, cocos2d::CCArray* resources);
    virtual bool ReadKindJson(vqJson* json, float sx, float sy);
    virtual void Scale(float f);
    virtual void SetType(int code);
    virtual bool OnTouchBegan(float x, float y);
    virtual void OnTouchMoved(float x, float y);
    virtual void OnTouchEnded(float x, float y);
    virtual bool HitTest(cocos2d::CCPoint world);
    virtual void SetSelected(bool select);
    virtual void UpdateFrame();
    virtual bool Redraw(bool now);
    virtual bool AddPolygonPrimitive(const std::vector<cocos2d::CCPoint>& outline, cocos2d::ccColor3B color,
                                     float widthFactor);
    virtual bool GetCornersInParent(cocos2d::CCPoint* min, cocos2d::CCPoint* max);
    virtual void OnShapeCompleted() {}
    virtual void Translate(const cocos2d::CCPoint& /*min*/, const cocos2d::CCPoint& /*max*/) {}
    virtual bool FinishCreate() = 0;
    virtual bool UpdateCenter() = 0;
    virtual bool ClearPrimitives();
    virtual bool BuildShape() { return true; }
    virtual bool ShowHandles();
    virtual bool AddPointHandles();
    virtual bool ShowObjectMenu();
    virtual bool AfterRedraw() { return true; }
    virtual bool AddLinePrimitive(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to,
                                  cocos2d::ccColor3B color, float width, bool dashed, uint8_t alpha);
    virtual bool AddLine(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to, bool dashed);
    virtual bool AddLineDefault(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
    virtual bool AddHandle(const cocos2d::CCPoint& point, int kind, int tag);
    virtual bool AddDashedPolyline(const std::vector<cocos2d::CCPoint>& outline);
    virtual bool AddPolygon(int tag, const std::vector<cocos2d::CCPoint>& outline, bool closed, bool dashed);
    virtual bool AddPolygonDefault(int tag, const std::vector<cocos2d::CCPoint>& outline, bool closed);
    virtual bool AddAuxLine(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to, uint8_t alpha);
    virtual bool AddAngleMark(const cocos2d::CCPoint& vertex, const cocos2d::CCPoint& p1,
                              const cocos2d::CCPoint& p2, bool within180, const char* text);
    virtual bool IsLastSegmentLongEnough();
    virtual bool HitHandle(const cocos2d::CCPoint& point, cocos2d::CCNode* handle);
    virtual bool IsNearSegment(const cocos2d::CCPoint& p, const cocos2d::CCPoint& a,
                               const cocos2d::CCPoint& b);
    virtual bool IsNearPoint(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b);
    virtual void GetBounds(cocos2d::CCPoint* min, cocos2d::CCPoint* max);
    virtual void ComputeRotation(cocos2d::CCPoint local);
    virtual void MoveVertex(cocos2d::CCPoint /*local*/) {}
    virtual void DragHandle(cocos2d::CCPoint local);
    virtual void OnPointsChanged() {}
    virtual void OnPointEdited() {}
    virtual void UpdateGeometry() {}
    virtual bool DoCommand(int id);
    virtual void AddKindMenuItems() {}
    virtual void ReleaseKindNodes() {}
    // Fewest points a record of this kind must give.
    virtual size_t MinRecordPoints() const = 0;

    cocos2d::CCNode* FindHandleAt(const cocos2d::CCPoint& local);
    // Near the only point, or near a segment between consecutive points (and the closing one when asked).
    bool IsNearPath(const cocos2d::CCPoint& local, bool closing);
    // The object menu: made once, scaled by the window width / 1920 up to 1.
    bool CreateObjectMenu();
    bool ShowLineMenu();
    bool ShowFillMenu();
    void RefreshLineMenu();
    void RefreshFillMenu();
    bool OnObjectMenuEvent(int event, void* p1, void* p2, void* userData);
    bool AddObjectMenuItem(CMenuBarCC* menu, int id, const char* name, const char* selectedName);
    // The nine-patch behind the object menu and its sub-bars.
    static const char* GetMenuBackgroundImage();
    // Runs the rebuild asked for by Redraw, if one is pending.
    void RebuildNow();
    // The vertex handle being dragged, -1 for none.
    int ActiveVertex() const;

    CTTDragFrameDotInfo dragInfo;
    int type = 0;
    int state = kCreating;
    float handleSize = 0;
    float activeHandleSize = 0;
    float lineWidth = 0;
    float minSegment = 0;
    float touchTolerance = 0;
    float auxLineWidth = 0;
    float markSize = 0;
    float frameMargin = 0;
    bool broken = false;
    int lineColor = 0;
    bool filled = false;
    int fillColor = 0;
    cocos2d::ccColor3B auxColor{211, 211, 211};
    bool selected = false;
    bool menuReady = false;
    bool showCreatePoints = true;
    int markedPoint = 0;
    std::vector<cocos2d::CCPoint> points;
    std::vector<cocos2d::CCPoint> handlePoints;
    cocos2d::CCArray* primitives = nullptr;
    cocos2d::CCPoint anchor;
    cocos2d::CCRect frameRect;
    int currentPoint = 0;
    int flags = kDefaultBits;
    cocos2d::CCPoint touchStartInParent;
    cocos2d::CCPoint positionAtTouchStart;
    cocos2d::CCPoint touchStartLocal;
    bool moved = false;
    int activeHandle = 0;
    bool dragging = false;
    float rotationOffset = 0;
    cocos2d::CCSprite* rotateHandle = nullptr;
    bool deferRebuild = false;
    bool rebuildPending = false;
    CMenuBarCC* objectMenu = nullptr;
    CMenuBarCC* lineMenu = nullptr;
    CMenuBarCC* fillMenu = nullptr;

    // A number member of a record times scale: 0 when absent; false when mistyped, not finite or out of
    // bounds.
    static bool ReadRecordNumber(vqJson* json, const char* key, double scale, float* out);
    // The centre ("ox", "oy") and, with radius, "r" scaled by the mean of the factors.
    static bool ReadCenter(vqJson* json, float sx, float sy, cocos2d::CCPoint* center, float* radius);
    // False when a value is not finite.
    static bool WriteCenter(vqJson* json, const cocos2d::CCPoint& center, const float* radius);

protected:
    // The common end of FinishCreate: created (event 3001) or failed (event 3002).
    bool Complete(bool created);
    // Fires an event after which the listener may end this object: it stays alive until the frame ends.
    bool FireKeepingAlive(int id, void* p1, void* p2);
    bool IsFillShown() const { return (flags & kFillItem) != 0 && filled; }
    // The anchor point (a fraction of the content size) that puts `anchor` at the node's position.
    void ApplyAnchor();
    // The local point after the listener had its say (event 3003).
    cocos2d::CCPoint PlacePoint(cocos2d::CCPoint local);

private:
    // A sub-bar of the object menu's colour items, attached to the item.
    CMenuBarCC* MakeSubMenu(int itemId, bool styles, int firstColor, int lastColor, int extra);
    void MarkSelected(CMenuBarCC* menu, int id);
    void ReleaseMenus();
    void RebuildLater(float dt);
    void MenuDelayPassed(float dt);
    bool FrameHandleAccepts(int tag, const cocos2d::CCPoint& start, cocos2d::CCPoint* a,
                            cocos2d::CCPoint* fixed) const;
};

// The rebuild of a kind's outline with marks when the object is being made or is selected.
inline bool ShowsMarks(const CTTDrawObjectBase& object) {
    return object.selected || object.state == CTTDrawObjectBase::kCreating;
}

#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

#include <vector>

class CCLayerMultiRectangle;
class vqJson;
namespace cocos2d {
class CCNode;
}

// Content tied to an area of a printed page (a chant, a word, a dictation mark), placed by rectangles in
// page coordinates: x from the left, y from the top, both 0 to 1; in JSON whole ten-thousandths.
class CPageFixRscBase : public cocos2d::CCObject {
public:
    enum Kind { kChant = 1, kWord = 3, kDictation = 4 };
    // A page's areas are server data: at most this many corner numbers are read.
    static constexpr size_t kMaxPoints = 2000;

    // The kind's resource (autoreleased), or null for another type or a parse that fails.
    static CPageFixRscBase* CreateFromJson(vqJson* json);

    virtual bool ParseJson(vqJson* json);
    virtual bool ToJson(vqJson* out);
    virtual bool CopyFrom(const CPageFixRscBase* other);
    bool ContainsPoint(const cocos2d::CCPoint& normalised) const;
    // In percent units: the sum over the rectangles of |dx * 100| * |dy * 100|.
    float GetArea() const;
    bool IsAreaValid() const;
    cocos2d::CCPoint GetTopLeft() const;
    // The frame on a view of that size, y growing upwards.
    bool GetFrame(const cocos2d::CCSize& viewSize, cocos2d::CCPoint* centre, cocos2d::CCSize* size) const;
    // A tinted polygon of the rectangles at the frame's place (autoreleased); tidies the stored corners
    // first.
    virtual cocos2d::CCNode* CreateAreaNode(const cocos2d::CCSize& viewSize, unsigned char alpha);
    // The same polygon in a layer made before (its earlier shape dropped); false, the layer left empty,
    // when the rectangles make none.
    bool ShapeAreaNode(CCLayerMultiRectangle* layer, const cocos2d::CCSize& viewSize, unsigned char alpha);
    virtual bool IsMarker() const { return false; }
    // A marker's square icon of that side (autoreleased); null for areas.
    virtual cocos2d::CCNode* CreateIconNode(float /*side*/) { return nullptr; }
    // Where a marker stands: the centre of its first rectangle (or its one point), in page coordinates.
    cocos2d::CCPoint GetMarkPoint() const;

    int GetType() const { return m_nType; }
    const std::vector<cocos2d::CCPoint>& GetPoints() const { return m_points; }
    void SetPoints(const std::vector<cocos2d::CCPoint>& points) { m_points = points; }
    int index = 0;

protected:
    explicit CPageFixRscBase(int type) : m_nType(type) {}
    bool WriteBase(vqJson* out) const;

private:
    void TidyRectangles();

    int m_nType;
    std::vector<cocos2d::CCPoint> m_points;
};

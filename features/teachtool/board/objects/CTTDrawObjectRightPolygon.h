/*
 * Declares a polygon whose geometry is held as a diameter and a side count, with the vertices
 * derived from them on demand.
 */
#pragma once

#include "features/teachtool/board/objects/CTTDrawObjectBase.h"

// A regular polygon of 3 to 100 sides whose drag spans a diameter of its circumscribed circle.
class CTTDrawObjectRightPolygon : public CTTDrawObjectBase {
public:
    // Both limits are enforced when a record is read and when a menu command changes the count.
    static constexpr int kMinSides = 3;
    static constexpr int kMaxSides = 100;
    // These are menu command ids for DoCommand; equal numbers used as frame handle tags reach the
    // object through touch handling instead.
    static constexpr int kMoreSides = 10001;
    static constexpr int kFewerSides = 10002;

    static CTTDrawObjectRightPolygon* create();
    CTTDrawObjectRightPolygon();

    bool CopyFrom(const CTTDrawObjectBase& other) override;
    bool WriteKindJson(vqJson* json, cocos2d::CCArray* resources) override;
    bool ReadKindJson(vqJson* json, float sx, float sy) override;
    void Scale(float f) override;
    void Translate(const cocos2d::CCPoint& min, const cocos2d::CCPoint& max) override;
    void OnPointsChanged() override;
    void OnPointEdited() override;
    bool FinishCreate() override;
    bool UpdateCenter() override;
    void GetBounds(cocos2d::CCPoint* min, cocos2d::CCPoint* max) override;
    void MoveVertex(cocos2d::CCPoint local) override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;
    bool DoCommand(int id) override;
    void AddKindMenuItems() override;
    size_t MinRecordPoints() const override { return 3; }

    // The vertices from the centre, the radius and the side count.
    void Rebuild();

    // The ends are the input, while Rebuild makes the centre their midpoint and the radius half
    // their distance.
    cocos2d::CCPoint first, last, center;
    float radius = 0;
    int sides = 5;
};

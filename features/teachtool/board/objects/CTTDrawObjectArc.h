#pragma once

#include "features/teachtool/board/objects/CTTDrawObjectBase.h"

// An arc around p0 from p1 (at angle 0 when drawn) counter-clockwise to p2, drawn with one drag from the
// centre; the sector closes it through the centre.
class CTTDrawObjectArc : public CTTDrawObjectBase {
public:
    static CTTDrawObjectArc* create();
    CTTDrawObjectArc();

    bool CopyFrom(const CTTDrawObjectBase& other) override;
    bool WriteKindJson(vqJson* json, cocos2d::CCArray* resources) override;
    bool ReadKindJson(vqJson* json, float sx, float sy) override;
    void Scale(float f) override;
    void Translate(const cocos2d::CCPoint& min, const cocos2d::CCPoint& max) override;
    void OnPointsChanged() override;
    void OnPointEdited() override { Measure(); }
    void UpdateGeometry() override { Measure(); }
    bool FinishCreate() override;
    bool UpdateCenter() override;
    void GetBounds(cocos2d::CCPoint* min, cocos2d::CCPoint* max) override;
    void MoveVertex(cocos2d::CCPoint local) override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;
    size_t MinRecordPoints() const override { return 3; }

    cocos2d::CCPoint center;
    float radius = 0;
    cocos2d::CCPoint boundsMin, boundsMax;

protected:
    // Radius |p0 p2|, centre p0, start p1 at angle 0.
    void Measure();
    // The samples from p1 to p2; the bounds of those given are kept.
    std::vector<cocos2d::CCPoint> Samples();
    void KeepBounds(std::vector<cocos2d::CCPoint> outline);
};

class CTTDrawObjectSector : public CTTDrawObjectArc {
public:
    static CTTDrawObjectSector* create();
    CTTDrawObjectSector() { flags |= kFillItem; }
    bool BuildShape() override;
};

#pragma once

#include "features/teachtool/board/objects/CTTDrawObjectBase.h"

#include <array>

// A triangle p0, p1, p2, drawn like an angle (a drag for p0-p1, a touch and drag for p2), with angle
// marks whose whole degrees add up to 180.
class CTTDrawObjectTriangle : public CTTDrawObjectBase {
public:
    static CTTDrawObjectTriangle* create();

    bool FinishCreate() override;
    bool UpdateCenter() override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;
    void MoveVertex(cocos2d::CCPoint local) override;
    size_t MinRecordPoints() const override { return 3; }

    // The rounded angles at p0, p1 and p2, evened out to a sum of 180.
    static std::array<int, 3> RoundedAngles(const std::vector<cocos2d::CCPoint>& points);
};

// The special triangles: one drag draws the whole figure, and a dragged vertex keeps the kind's shape.
class CTTDrawObjectSpecialTriangle : public CTTDrawObjectTriangle {
public:
    void OnPointsChanged() override;
    void OnPointEdited() override;
    void MoveVertex(cocos2d::CCPoint local) override;

protected:
    // p1 from p0 and p2.
    virtual void Derive() = 0;
    // Vertex k has taken its new place; the others follow.
    virtual void Follow(int k) = 0;
};

class CTTDrawObjectRightangledTriangle : public CTTDrawObjectSpecialTriangle {
public:
    static CTTDrawObjectRightangledTriangle* create();

protected:
    void Derive() override;
    void Follow(int k) override;
};

class CTTDrawObjectIsoscelesTriangle : public CTTDrawObjectSpecialTriangle {
public:
    static CTTDrawObjectIsoscelesTriangle* create();

protected:
    void Derive() override;
    void Follow(int k) override;
};

class CTTDrawObjectRegularTriangle : public CTTDrawObjectSpecialTriangle {
public:
    static CTTDrawObjectRegularTriangle* create();

protected:
    void Derive() override;
    void Follow(int k) override;
};

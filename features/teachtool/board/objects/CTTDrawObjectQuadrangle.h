#pragma once

#include "features/teachtool/board/objects/CTTDrawObjectBase.h"

// A quadrangle p0, p1, p2, p3 in outline order. The general one (400) is drawn corner by corner; the special
// kinds derive p0 and p2 from one drag from p1 to p3 and keep their shape when a vertex is dragged.
class CTTDrawObjectQuadrangle : public CTTDrawObjectBase {
public:
    static CTTDrawObjectQuadrangle* create();

    bool FinishCreate() override;
    bool UpdateCenter() override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;
    void MoveVertex(cocos2d::CCPoint local) override;
    void OnPointsChanged() override;
    void OnPointEdited() override;
    void OnShapeCompleted() override;
    size_t MinRecordPoints() const override { return 4; }

    bool showAngles = true;

protected:
    bool IsSpecial() const { return type != 400; }
    // p0 and p2 from p1 and p3; the general quadrangle has no rule.
    virtual void Construct() {}
    // Vertex k takes a and the others follow; false refuses the move.
    virtual bool Follow(int k, const cocos2d::CCPoint& a);
    // The axis-parallel rectangle with the diagonal p1-p3.
    void SpanRectangle();
    // Vertex k takes a and its two neighbours keep the sides axis-parallel.
    void AlignCorners(int k, const cocos2d::CCPoint& a);
};

class CTTDrawObjectRectangle : public CTTDrawObjectQuadrangle {
public:
    static CTTDrawObjectRectangle* create();
    CTTDrawObjectRectangle() { showAngles = false; }
    void OnShapeCompleted() override {}

protected:
    void Construct() override;
    bool Follow(int k, const cocos2d::CCPoint& a) override;
};

class CTTDrawObjectSquare : public CTTDrawObjectQuadrangle {
public:
    static CTTDrawObjectSquare* create();
    CTTDrawObjectSquare();
    void OnShapeCompleted() override { Squaring(); }

protected:
    void Construct() override;
    bool Follow(int k, const cocos2d::CCPoint& a) override;
    // Makes a square with p1 fixed, on the side the finger went.
    void Squaring();
};

class CTTDrawObjectParallelogram : public CTTDrawObjectQuadrangle {
public:
    static CTTDrawObjectParallelogram* create();

protected:
    void Construct() override;
    bool Follow(int k, const cocos2d::CCPoint& a) override;
};

class CTTDrawObjectRhomb : public CTTDrawObjectQuadrangle {
public:
    static CTTDrawObjectRhomb* create();
    CTTDrawObjectRhomb() { showAngles = false; }

protected:
    void Construct() override;
    bool Follow(int k, const cocos2d::CCPoint& a) override;
};

class CTTDrawObjectTrapezoid : public CTTDrawObjectQuadrangle {
public:
    static CTTDrawObjectTrapezoid* create();

protected:
    void Construct() override;
    bool Follow(int k, const cocos2d::CCPoint& a) override;
};

class CTTDrawObjectRightangledTrapezoid : public CTTDrawObjectTrapezoid {
public:
    static CTTDrawObjectRightangledTrapezoid* create();

protected:
    void Construct() override;
    bool Follow(int k, const cocos2d::CCPoint& a) override;
};

class CTTDrawObjectIsoscelesTrapezoid : public CTTDrawObjectTrapezoid {
public:
    static CTTDrawObjectIsoscelesTrapezoid* create();

protected:
    void Construct() override;
};

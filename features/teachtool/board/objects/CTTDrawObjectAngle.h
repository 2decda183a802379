#pragma once

#include "features/teachtool/board/objects/CTTDrawObjectBase.h"

// An angle: arm p0-p1, vertex p1, arm p1-p2, with its counter-clockwise mark from p1-p2 to p1-p0.
class CTTDrawObjectAngle : public CTTDrawObjectBase {
public:
    static CTTDrawObjectAngle* create();
    CTTDrawObjectAngle();

    bool FinishCreate() override;
    bool UpdateCenter() override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;
    void MoveVertex(cocos2d::CCPoint local) override;
    size_t MinRecordPoints() const override { return 3; }
};

// Three points with both arms p0-p1 and p1-p2 at least minSegment long.
bool ArmsLongEnough(const CTTDrawObjectBase& object);

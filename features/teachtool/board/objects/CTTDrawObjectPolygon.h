#pragma once

#include "features/teachtool/board/objects/CTTDrawObjectBase.h"

// A free polygon drawn vertex by vertex, closed by ending a stroke on its first vertex.
class CTTDrawObjectPolygon : public CTTDrawObjectBase {
public:
    static CTTDrawObjectPolygon* create();

    bool CopyFrom(const CTTDrawObjectBase& other) override;
    void OnTouchEnded(float x, float y) override;
    bool FinishCreate() override;
    bool UpdateCenter() override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;
    void MoveVertex(cocos2d::CCPoint local) override;
    size_t MinRecordPoints() const override { return 3; }

    bool closedByUser = false;
};

// Bounding-box centre as the anchor, every point a vertex handle.
bool CenterOnBounds(CTTDrawObjectBase& object);

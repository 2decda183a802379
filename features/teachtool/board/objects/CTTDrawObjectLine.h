#pragma once

#include "features/teachtool/board/objects/CTTDrawObjectBase.h"

// A straight line (100), segment (101), ray (102) or dashed line (103) through two points.
class CTTDrawObjectLine : public CTTDrawObjectBase {
public:
    static CTTDrawObjectLine* create();
    CTTDrawObjectLine();

    void SetType(int code) override;
    bool FinishCreate() override;
    bool UpdateCenter() override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;
    void MoveVertex(cocos2d::CCPoint local) override;
    size_t MinRecordPoints() const override { return 2; }
};

// The vertex being dragged takes the point; the object is refitted and rebuilt.
void MoveActiveVertexFreely(CTTDrawObjectBase& object, const cocos2d::CCPoint& local);

#pragma once

#include "ui/widgets/content/vqClipAnimation.h"

// Reveals a node from one edge: direction 0 from the top, 1 growing from the left edge (the node's right
// part shows first), 2 from the right, 3 from the bottom; the node is back in place when done.
class CExpandNode : public vqClipAnimation {
public:
    // The edge that stays where it is while the node grows away from it.
    enum Edge { kTopEdge = 0, kLeftEdge = 1, kRightEdge = 2, kBottomEdge = 3 };

    static CExpandNode* create();
    bool Reveal(float seconds, cocos2d::CCNode* animated, int direction);

protected:
    void Step(float t, const cocos2d::CCSize& full) override;
    void Finish() override;

private:
    int direction = 0;
};

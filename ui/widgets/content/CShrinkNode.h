#pragma once

#include "runtime/CVQEvent.h"
#include "ui/widgets/content/vqClipAnimation.h"

// Slides a node out to the left by narrowing a clip that keeps its left edge; when done it fires 4001
// (this) and the node is gone with the clip.
class CShrinkNode : public vqClipAnimation, public CVQEvent {
public:
    enum Event { kEventDone = 4001 };

    static CShrinkNode* create();
    bool Hide(float seconds, cocos2d::CCNode* animated);

protected:
    void Step(float t, const cocos2d::CCSize& full) override;
    void Finish() override;
};

/*
 * Each step narrows the clip linearly and shifts the content left by the width lost, until the end
 * fires the event.
 */
#include "ui/widgets/content/CShrinkNode.h"

#include <algorithm>
#include <new>

using namespace cocos2d;

CShrinkNode* CShrinkNode::create() {
    auto* clip = new (std::nothrow) CShrinkNode();
    if (clip)
        clip->autorelease();
    return clip;
}

bool CShrinkNode::Hide(float seconds, CCNode* animated) { return Begin(seconds, animated); }

void CShrinkNode::Step(float t, const CCSize& full) {
    const float left = duration > 0 ? std::max(0.0f, (duration - t) / duration) : 0;
    const CCSize clip(full.width * left, full.height);
    // At 0.1 of 0.4 seconds, a 200 wide node gets clip width 150 and offset -50.
    SetClip(clip, CCPointZero, ccp(clip.width - full.width, 0));
}

void CShrinkNode::Finish() {
    Fire(kEventDone, this, nullptr);
    End();
}

/*
 * Maps elapsed time to a clip rectangle that grows along one axis to the node's full size, then
 * puts the node back. Reveal sets the edge before Begin, because Step reads it.
 */
#include "ui/widgets/content/CExpandNode.h"

#include <algorithm>
#include <new>

using namespace cocos2d;

CExpandNode* CExpandNode::create() {
    auto* clip = new (std::nothrow) CExpandNode();
    if (clip)
        clip->autorelease();
    return clip;
}

bool CExpandNode::Reveal(float seconds, CCNode* animated, int edge) {
    direction = edge;
    return Begin(seconds, animated);
}

void CExpandNode::Step(float t, const CCSize& full) {
    // A duration of 0 shows everything at once. A quarter of the way through a 200 by 100 node,
    // the top edge clips 200 by 25 at y 75, the left edge 50 by 100 with an offset of -150.
    const float share = duration > 0 ? std::min(1.0f, t / duration) : 1;
    const bool sideways = direction == kLeftEdge || direction == kRightEdge;
    const CCSize clip(sideways ? full.width * share : full.width, sideways ? full.height : full.height * share);
    switch (direction) {
        case kTopEdge:
            SetClip(clip, ccp(0, full.height - clip.height), CCPointZero);
            break;
        case kLeftEdge:
            SetClip(clip, CCPointZero, ccp(clip.width - full.width, 0));
            break;
        case kRightEdge:
            SetClip(clip, ccp(full.width - clip.width, 0), CCPointZero);
            break;
        default:
            SetClip(clip, CCPointZero, ccp(0, clip.height - full.height));
            break;
    }
}

void CExpandNode::Finish() {
    PutNodeBack();
    End();
}

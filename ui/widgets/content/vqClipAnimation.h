#pragma once

#include "engine/core/CCClippingNode.h"

namespace cocos2d {
class CCDrawNode;
}

// Moves a node into a rectangular clip that takes its place in its parent, and grows or shrinks the clip
// over a duration on the engine's clock. Single use: started once, gone when done.
class vqClipAnimation : public cocos2d::CCClippingNode {
public:
    ~vqClipAnimation() override;

    float GetDuration() const { return duration; }
    cocos2d::CCNode* GetNode() const { return node; }

protected:
    // False without a node or when it has no parent.
    bool Begin(float seconds, cocos2d::CCNode* animated);
    // The clip's shape at t seconds in; the node's full shown size is full.
    virtual void Step(float t, const cocos2d::CCSize& full) = 0;
    virtual void Finish() = 0;
    // The node goes back to its parent where it stood.
    void PutNodeBack();
    // Lets go of the node and the parent and takes the clip out of the tree.
    void End();
    void SetClip(const cocos2d::CCSize& size, const cocos2d::CCPoint& offset, const cocos2d::CCPoint& nodeAt);

    cocos2d::CCNode* node = nullptr;        // retained while running
    cocos2d::CCNode* homeParent = nullptr;  // retained while running
    float duration = 0;
    float elapsed = 0;
    int savedZOrder = 0;
    cocos2d::CCPoint savedPosition;
    cocos2d::CCPoint savedAnchor;
    bool savedIgnoreAnchor = false;

private:
    void Tick(float dt);
    cocos2d::CCSize FullSize() const;

    cocos2d::CCDrawNode* stencilShape = nullptr;
};

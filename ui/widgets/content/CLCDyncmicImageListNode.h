#pragma once

#include "engine/core/CCNode.h"
#include "ui/widgets/content/CLCImage.h"

#include <vector>

// A looping frame animation: each frame a picture shown for its delay, fading by its alpha rule, driven
// by the engine's frame time from visit.
class CLCImage::CLCDyncmicImageListNode : public cocos2d::CCNode {
public:
    CREATE_FUNC(CLCDyncmicImageListNode);
    ~CLCDyncmicImageListNode() override;

    // Appends a frame of delayMs. A node (may be null: an empty frame) is stretched over this node and
    // hidden until its turn. alpha 0 shows it whole, 1-255 fades it out by that much during the frame,
    // above 255 fades it in to alpha - 255.
    virtual void AddFrame(cocos2d::CCNode* node, int delayMs, int alpha);
    // Appends the frames of a description file: a JSON array of {"image", "delay", "alpha"}, pictures
    // under folder; items with a delay below 1 are skipped. False when the file is missing or not one.
    bool LoadFrames(const char* file, const char* folder);
    void ClearFrames();
    void visit() override;

private:
    struct Frame {
        cocos2d::CCNode* node;  // retained; null for an empty frame
        int delay;
        int alpha;
    };
    void UpdateFrames();

    std::vector<Frame> frames;
    float total = 0;
    float elapsed = 0;
    int timeInFrame = 0;
};

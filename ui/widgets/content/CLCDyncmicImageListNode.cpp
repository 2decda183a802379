#include "ui/widgets/content/CLCDyncmicImageListNode.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCSprite.h"

#include <algorithm>
#include <memory>
#include <string>

using namespace cocos2d;

namespace {

// An animation this short would flicker; it stays on its first picture.
constexpr float kShortestLoop = 0.1f;

GLubyte FrameOpacity(int alpha, float progress) {
    if (alpha == 0)
        return 255;
    if (alpha <= 255)
        return static_cast<GLubyte>(255 - alpha * progress);
    return static_cast<GLubyte>(std::min(255.0f, (alpha - 255) * progress));
}

}  // namespace

CLCImage::CLCDyncmicImageListNode::~CLCDyncmicImageListNode() {
    ClearFrames();
}

void CLCImage::CLCDyncmicImageListNode::AddFrame(CCNode* node, int delayMs, int alpha) {
    if (node) {
        const CCSize own = node->getContentSize();
        const CCSize box = getContentSize();
        if (own.width > 0 && own.height > 0) {
            node->setScaleX(box.width / own.width);
            node->setScaleY(box.height / own.height);
        }
        addChild(node);
        node->setVisible(false);
        node->ignoreAnchorPointForPosition(false);
        node->setAnchorPoint(ccp(0.5f, 0.5f));
        node->setPosition(ccp(box.width / 2, box.height / 2));
        node->retain();
    }
    frames.push_back({node, delayMs, alpha});
    total += delayMs / 1000.0f;
}

bool CLCImage::CLCDyncmicImageListNode::LoadFrames(const char* file, const char* folder) {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(CCFileUtils::sharedFileUtils()->getFileData(file, "rb", &size));
    if (!data)
        return false;
    vqJson description;
    const std::string text(reinterpret_cast<const char*>(data.get()), size);
    std::vector<vqJsonNode*>* items =
        description.parse(text.c_str()) ? description.getArray(nullptr) : nullptr;
    if (!items)
        return false;
    for (vqJsonNode* item : *items) {
        if (item->kind != vqJsonNode::kObject)
            continue;
        vqJson* frame = item->value.object;
        const int delay = frame->getInt("delay", 0);
        if (delay < 1)
            continue;
        const std::string image = frame->getString("image", "");
        CCSprite* sprite = image.empty() ? nullptr : CCSprite::create((std::string(folder) + image).c_str());
        // A picture that cannot be read keeps its time as an empty frame, so the rhythm holds.
        AddFrame(sprite, delay, frame->getInt("alpha", 0));
    }
    return true;
}

void CLCImage::CLCDyncmicImageListNode::ClearFrames() {
    for (Frame& frame : frames) {
        if (frame.node) {
            frame.node->removeFromParent();
            frame.node->release();
        }
    }
    frames.clear();
    total = elapsed = 0;
    timeInFrame = 0;
}

void CLCImage::CLCDyncmicImageListNode::visit() {
    if (total > kShortestLoop) {
        elapsed += CCDirector::sharedDirector()->getDeltaTime();
        while (elapsed > total)
            elapsed -= total;
    }
    UpdateFrames();
    CCNode::visit();
}

void CLCImage::CLCDyncmicImageListNode::UpdateFrames() {
    const int now = static_cast<int>(elapsed * 1000);
    int end = 0;
    const Frame* current = nullptr;
    for (const Frame& frame : frames) {
        end += frame.delay;
        if (end > now) {
            current = &frame;
            timeInFrame = now - (end - frame.delay);
            break;
        }
    }
    for (const Frame& frame : frames) {
        if (!frame.node)
            continue;
        const bool shown = &frame == current;
        frame.node->setVisible(shown);
        auto* picture = dynamic_cast<CCRGBAProtocol*>(frame.node);
        if (picture)
            picture->setOpacity(
                shown ? FrameOpacity(frame.alpha, static_cast<float>(timeInFrame) / frame.delay) : 0);
    }
}

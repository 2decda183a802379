#pragma once

#include "engine/core/CCNode.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CReminderObject;

// The red unread badge on the top-right corner of a button, tab or avatar: a plain dot, a dot with a one-
// or two-digit count, or a wide badge above 99. With a source it follows the source's count every frame.
class CReminderNode : public cocos2d::CCNode {
public:
    static constexpr int kTag = 1;

    static CReminderNode* create();
    // A new badge placed on node (offsets count inwards from its top-right corner); null when none is made.
    static CReminderNode* CreateOnNode(cocos2d::CCNode* node, CReminderObject* source, float scale,
                                       bool showNumber, float offsetX, float offsetY);
    ~CReminderNode() override;

    // Rebuilds the badge for a new count; counts of 0 and below show nothing.
    void SetCount(int count);
    int GetCount() const { return count; }
    void SetShowNumber(bool show);
    // Adds the badge to node; false for a null node.
    bool AttachToNode(cocos2d::CCNode* node, CReminderObject* source, bool showNumber, float scale,
                      float offsetX, float offsetY);

    // The counter the badge follows (retained); null shows the badge with no count.
    void SetSource(CReminderObject* newSource);
    CReminderObject* GetSource() const { return source; }

    cocos2d::CCSprite* GetDot() const { return dot; }
    cocos2d::CCLabelTTF* GetNumber() const { return number; }
    const char* GetPicture() const { return picture; }

    void visit() override;

private:
    enum class AnchorOffset { Always, UnlessIgnored };
    // Takes the source and flag, shows the count again at the scale and places the badge on node.
    void Attach(cocos2d::CCNode* node, CReminderObject* source, bool showNumber, float scale, float offsetX,
                float offsetY, AnchorOffset anchorOffset);
    void Rebuild();

    bool showNumber = true;
    int count = -1;
    float scale = 1.0f;
    cocos2d::CCSprite* dot = nullptr;
    cocos2d::CCLabelTTF* number = nullptr;
    const char* picture = nullptr;      // of the shown dot; null when empty
    CReminderObject* source = nullptr;  // retained
};

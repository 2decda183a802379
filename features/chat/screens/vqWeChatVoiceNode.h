#pragma once

#include "engine/core/ccTypes.h"
#include "features/chat/screens/vqWeChatContentNode.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

// A voice message in its bubble: as wide as its length says (a minute or more takes the whole width), the
// length in seconds with one decimal and the double-quote sign, and a red dot until it was first played.
class vqWeChatVoiceNode : public vqWeChatContentNode {
public:
    static constexpr int64_t kFullWidthMs = 60000;
    static constexpr int64_t kMaxDurationMs = 3600000;
    static constexpr const char* kUnplayedDot = "images/reminderdotsmall.png";

    struct Style {
        float fontSize = 18;
        cocos2d::ccColor3B textColour{0, 0, 0};
        cocos2d::ccColor3B fillColour{255, 255, 255};
        float baseWidth = 490;
        float maxWidth = 700;
        bool played = true;
    };
    // The bubble's width for a voice of that length (clamped to 0 .. one hour).
    static float widthFor(int64_t durationMs, float baseWidth, float maxWidth);
    // "3.4\"" for 3,400 ms.
    static std::string lengthText(int64_t durationMs);

    static vqWeChatVoiceNode* create(int64_t durationMs, const Style& style);

    cocos2d::CCLabelTTF* lengthLabel() const { return m_pLength; }
    // The unplayed dot, null once played.
    cocos2d::CCSprite* unplayedDot() const { return m_pDot; }
    void markPlayed();

private:
    bool initWithDuration(int64_t durationMs, const Style& style);

    cocos2d::CCLabelTTF* m_pLength = nullptr;
    cocos2d::CCSprite* m_pDot = nullptr;
};

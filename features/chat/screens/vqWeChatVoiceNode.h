#pragma once

#include "engine/core/ccTypes.h"
#include "features/chat/screens/vqWeChatContentNode.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CUpDownVoiceNode;

// A voice message in its bubble: as wide as its length says (a minute or more takes the whole width), the
// length in seconds with one decimal and the double-quote sign, and a red dot until it was first played.
// The clip inside fetches the file (or takes the user's own recording as it stands), plays it on a tap,
// one voice at a time in the program, and fires 11 on its first play and 12 when it ends.
class vqWeChatVoiceNode : public vqWeChatContentNode {
public:
    static constexpr int64_t kFullWidthMs = 60000;
    static constexpr int64_t kMaxDurationMs = 3600000;

    struct Style {
        float fontSize = 18;
        cocos2d::ccColor3B textColour{0, 0, 0};
        cocos2d::ccColor3B fillColour{255, 255, 255};
        cocos2d::ccColor3B borderColour{220, 220, 220};
        float baseWidth = 490;
        float maxWidth = 700;
        bool played = true;
        // Another user's message: the icon at the bubble's right end, the bubble moved away from the avatar.
        bool fromOther = false;
        // The user's own recording of this computer, not sent yet: played from its file, nothing fetched.
        bool localFile = false;
    };
    // The bubble's width for a voice of that length (clamped to 0 .. one hour).
    static float widthFor(int64_t durationMs, float baseWidth, float maxWidth);
    // "3.4\"" for 3,400 ms.
    static std::string lengthText(int64_t durationMs);

    static vqWeChatVoiceNode* create(const std::string& file, int64_t durationMs, const Style& style);

    // A tap on a failed bubble asks to send it again; any other tap plays or stops the voice (a voice whose
    // file has not arrived takes no tap).
    void onTapped() override;
    // A download runs only while the bubble is on a shown screen: its task holds the clip until it ends.
    void onEnter() override;
    void onExit() override;
    // The clip, whose event carries 11 and 12 with the clip as second argument.
    CUpDownVoiceNode* clip() const { return m_pClip; }
    bool isPlayed() const;
    cocos2d::CCLabelTTF* lengthLabel() const;
    // The unplayed dot, null once played.
    cocos2d::CCSprite* unplayedDot() const;

private:
    bool initWithVoice(const std::string& file, int64_t durationMs, const Style& style);

    CUpDownVoiceNode* m_pClip = nullptr;  // a child
    bool m_bFetch = false;
};

#pragma once

#include "features/chat/screens/vqWeChatContentNode.h"

#include <string>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CDownloadImageNode;

// A video message in the conversation: its cover (the only part fetched here), the play sign and the
// length. The video itself is fetched and played by the video layer a tap opens.
class vqWeChatVideoNode : public vqWeChatContentNode {
public:
    static constexpr const char* kPlaySign = "ui/WeChat/begin.png";
    static constexpr const char* kRing = "ui/WeChat/loading01.png";

    struct Input {
        std::string cover;
        int coverWidth = 0;
        int coverHeight = 0;
        float durationSeconds = 0;
        cocos2d::CCSize size;
        float fontSize = 18;
        bool ownFile = false;
    };
    static vqWeChatVideoNode* create(const Input& input);
    // "1:05" for 65 seconds (clamped to 0 .. one hour).
    static std::string lengthText(float seconds);

    CDownloadImageNode* coverNode() const { return m_pCover; }
    cocos2d::CCLabelTTF* lengthLabel() const { return m_pLength; }

private:
    bool initWithVideo(const Input& input);

    CDownloadImageNode* m_pCover = nullptr;  // a child
    cocos2d::CCLabelTTF* m_pLength = nullptr;
};

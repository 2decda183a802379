#pragma once

#include "features/chat/screens/vqWeChatContentNode.h"

#include <string>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CDownloadImageNode;
class CUploadVideoNode;

// A video message in the conversation: its cover (the only part fetched here), the play sign and the
// length. The video itself is fetched and played by the video layer a tap opens. The user's own video of
// this computer that is not sent yet is uploaded instead (cover, then video) and reports ready when both
// are stored; a tap after a failed upload uploads again.
class CDownloadVideoNode : public vqWeChatContentNode {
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
        // The upload form: the files are the user's own, on this computer.
        bool upload = false;
        std::string video;
    };
    static CDownloadVideoNode* create(const Input& input);
    ~CDownloadVideoNode() override;
    // "1:05" for 65 seconds (clamped to 0 .. one hour).
    static std::string lengthText(float seconds);

    void onTapped() override;
    // The picture is fetched while the bubble is on screen: a bubble taken off stops its download, which
    // would otherwise hold it.
    void onEnter() override;
    void onExit() override;
    // A failed upload keeps its failure mark whatever the record's state says, until a tap uploads again.
    void onResourceState(int state) override;

    CDownloadImageNode* coverNode() const { return m_pCover; }
    CUploadVideoNode* uploadNode() const { return m_pUpload; }
    cocos2d::CCLabelTTF* lengthLabel() const;

private:
    bool initWithVideo(const Input& input);
    bool initForUpload(const Input& input);
    bool OnUploadEvent(int id, void* p1, void* p2, void* userData);

    CDownloadImageNode* m_pCover = nullptr;  // a child
    CUploadVideoNode* m_pUpload = nullptr;   // a child
    cocos2d::CCLabelTTF* m_pLength = nullptr;
};

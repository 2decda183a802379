#pragma once

#include "ui/widgets/nodes/CTaskNode.h"

#include <string>

namespace cocos2d {
class CCLabelTTF;
class CCProgressTimer;
}  // namespace cocos2d

// The user's own video message while it is stored: the cover is uploaded first, then the video, under a
// ring that moves smoothly instead of following the real progress. The ring climbs one percent every
// 0.3 s and waits one below 30, 60 and 90 until the real progress has reached the mark; once both files
// are stored it runs to 100 in 0.02 s steps and the node fires kEventReady (the record may be sent).
// A tap after a failed upload starts again with the cover.
class CUploadVideoNode : public CTaskNode {
public:
    static constexpr int kKindUploadVideo = 7;
    static constexpr int kEventReady = 20;
    static constexpr const char* kRingBack = "ui/WeChat/loading01.png";
    static constexpr const char* kRingPicture = "ui/WeChat/loading02.png";
    static constexpr const char* kPlaySign = "ui/WeChat/begin.png";
    enum Phase { kCover = 1, kVideo = 2 };

    static CUploadVideoNode* create();
    CUploadVideoNode();

    bool InitVideo(const cocos2d::CCSize& size, const std::string& cover, const std::string& video, int unit,
                   int durationSeconds);
    bool OnClicked() override;
    CBackgroundTask* CreateTask() override;
    bool PrepareTask() override;
    bool OnTaskRunning() override;
    bool OnTaskDone() override;
    void update(float dt) override;

    int GetPhase() const { return m_nPhase; }
    int GetShownPercent() const { return m_nShown; }
    cocos2d::CCProgressTimer* GetRing() const { return m_pRing; }
    cocos2d::CCLabelTTF* GetLengthLabel() const { return m_pLength; }

private:
    void startVideo(float dt);
    void restart();

    int m_nPhase = kCover;
    std::string m_strCover;
    std::string m_strVideo;
    cocos2d::CCProgressTimer* m_pRing = nullptr;  // a child
    cocos2d::CCLabelTTF* m_pLength = nullptr;     // a child
    int m_nShown = 0;
    int m_nCeiling = 30;
    float m_fElapsed = 0;
    float m_fStep = 0.3f;
};

#pragma once

#include "ui/widgets/nodes/CTaskNode.h"

#include <string>

namespace cocos2d {
class CCLabelTTF;
}

// A voice clip in rich text and messages: a bubble with a sound icon and the duration in seconds that
// downloads the clip (or uploads a local one), marks a clip never played with a red dot, and plays or
// stops it on a tap through the platform's player, one clip at a time. Fires 11 on the first play and 12
// when playback ends by itself.
class CUpDownVoiceNode : public CTaskNode {
public:
    static constexpr int kEventFirstPlay = 11;
    static constexpr int kEventPlayEnded = 12;

    static CUpDownVoiceNode* create();
    CUpDownVoiceNode();
    ~CUpDownVoiceNode() override;

    bool OnClicked() override;
    bool WriteMarkup(std::string* out) override;
    CBackgroundTask* CreateTask() override;
    bool PrepareTask() override;
    bool OnTaskDone() override;
    virtual bool InitVoice(const cocos2d::CCSize& size, const char* name, int direction, int durationMs, bool played,
                           cocos2d::ccColor3B fill, cocos2d::ccColor3B border, cocos2d::ccColor3B text,
                           bool wholeBubble);
    bool InitForDownload(const cocos2d::CCSize& size, const char* name, int direction, int durationMs, bool played,
                         cocos2d::ccColor3B fill, cocos2d::ccColor3B border, cocos2d::ccColor3B text,
                         bool wholeBubble);
    bool InitForUpload(const cocos2d::CCSize& size, const char* name, int direction, int durationMs, bool played,
                       cocos2d::ccColor3B fill, cocos2d::ccColor3B border, cocos2d::ccColor3B text,
                       bool wholeBubble);

    void Play();
    void StopPlayback();
    void update(float dt) override;

    bool IsPlaying() const { return m_bPlaying; }
    bool IsPlayed() const { return m_bPlayed; }
    bool IsReady() const { return m_bReady; }
    const std::string& GetName() const { return m_strName; }
    int GetDuration() const { return m_nDuration; }
    cocos2d::CCLabelTTF* GetDurationLabel() const { return m_pLabel; }
    cocos2d::CCSprite* GetNotPlayedDot() const { return m_pBadge; }
    cocos2d::CCNode* GetSoundIcon() const { return m_pIcon; }
    // The sound icon of the clip that is playing, or null.
    static cocos2d::CCNode* GetPlayingIcon();

    // The duration as shown: seconds with one decimal and a double quote ("1.2\"" for 1234 ms).
    static std::string DurationText(int durationMs);
    // The width of a voice bubble of that height: from the smaller to the larger of 200 x scale and 4.9 x
    // height as the clip goes from 0 to 60 s, then the larger.
    static float BubbleWidth(int durationMs, float height, float scale);

private:
    std::string LocalFile() const;
    void StopBlinking();

    bool m_bPlayed = false;
    bool m_bDownload = true;
    bool m_bReady = false;
    std::string m_strName;
    int m_nDirection = 0;
    int m_nDuration = 0;
    cocos2d::CCNode* m_pIcon = nullptr;  // a child of the bar
    bool m_bPlaying = false;
    float m_fPlayedSeconds = 0;
    cocos2d::CCLabelTTF* m_pLabel = nullptr;
    cocos2d::ccColor3B m_fill{0, 0, 0};
    cocos2d::ccColor3B m_border{0, 0, 0};
    cocos2d::ccColor3B m_text{0, 0, 0};
};

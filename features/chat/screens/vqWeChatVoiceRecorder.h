#pragma once

#include "engine/core/CCNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CLCBase;

// Hold to talk: a press asks for the microphone and records, the level picture follows the voice, the
// last ten of sixty seconds count down, a release inside the button sends, a release outside cancels.
// A child of the conversation screen; it reports a finished recording to the screen.
class vqWeChatVoiceRecorder : public cocos2d::CCNode {
public:
    static constexpr int kMaxSeconds = 60;
    static constexpr int kCountdownSeconds = 10;
    static constexpr float kMinSeconds = 1.0f;
    static constexpr float kAskDelaySeconds = 0.01f;
    static constexpr float kSendDelaySeconds = 0.3f;
    static constexpr int64_t kPollMs = 50;

    // (cache name of the recording, milliseconds); false when the message could not be sent.
    using Sender = std::function<bool(const std::string& name, int milliseconds)>;
    static vqWeChatVoiceRecorder* create(CLCBase* talkButton, Sender sender);
    ~vqWeChatVoiceRecorder() override;

    void onExit() override;
    bool isRecording() const { return m_bRecording; }
    bool isAsking() const { return m_bAsking; }
    cocos2d::CCSprite* indicator() const { return m_pIndicator; }
    cocos2d::CCLabelTTF* countdown() const { return m_pCountdown; }
    int level() const { return m_nLevel; }
    // The picture of a level 0..6.
    static std::string LevelPicture(int level);
    // Makes the talk button's presses the recorder's; after the button is built.
    void takeTouches();
    // Ends a pending press as a release outside the button.
    void cancelPress();

private:
    vqWeChatVoiceRecorder() = default;
    bool initWith(CLCBase* talkButton, Sender sender);
    void OnTalkTouch(cocos2d::CCNode* node, int phase);
    void press();
    void release(bool inside);
    bool isHeld() const;
    void Ask(float);
    void OnPermission();
    void Poll(float);
    void ScheduleSend();
    void Send(float);
    void stopViews();
    void discard();

    CLCBase* m_pTalk = nullptr;
    Sender m_sender;
    cocos2d::CCSprite* m_pIndicator = nullptr;    // retained
    cocos2d::CCLabelTTF* m_pCountdown = nullptr;  // retained
    bool m_bAsking = false;
    bool m_bRecording = false;
    bool m_bSendScheduled = false;
    float m_fSeconds = 0;
    int m_nLevel = 0;
    int64_t m_lastPollMs = 0;
    std::shared_ptr<vqWeChatVoiceRecorder*> m_self = std::make_shared<vqWeChatVoiceRecorder*>(this);
};

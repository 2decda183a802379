#pragma once

#include "ui/common/vqTimeBarServices.h"
#include "ui/layers/CTouchLayerColor.h"

namespace cocos2d {
class CCLabelTTF;
class CCLayerColor;
class CCSprite;
}  // namespace cocos2d
class CNodeSelect;

// The play bar of voice and video controls: play or pause, the elapsed time, a seek track with a dot, the
// total time, full screen and a "more" menu; in disc mode a turning record with a tone arm above it. It
// plays nothing: it reports every action as an event and its owner drives it back.
// Events: 1005 (this) before the options are read, 1000 play, 1001 pause, 1003 seek (float* target,
// float* current), 1004 full screen (bool* flag), 1006 download, 1007/1008 track switch by the track
// state, 1010 on every SetCurrentTime (the percent as the pointer's value).
class CTimeProgressBar : public CTouchLayerColor, public CVQEvent, public vqTimeBar {
public:
    enum {
        kPlay = 1000,
        kPause = 1001,
        kSeek = 1003,
        kFullScreen = 1004,
        kBeforeBuild = 1005,
        kDownload = 1006,
        kTrackOn = 1007,
        kTrackOff = 1008,
        kTimeChanged = 1010,
    };
    static constexpr int kStopped = 1000;
    static constexpr int kPlaying = 1001;

    static CTimeProgressBar* create();
    ~CTimeProgressBar() override;

    // False for a total that is not positive and finite, or a width leaving no room for the track.
    virtual bool InitBar(bool fullScreenButton, bool disc, int playState, float width, float total,
                         float current);
    void SetPlayState(int state) override;
    void SetCurrentTime(float seconds) override;
    void SetTimeText(float seconds);
    void UpdateFullScreenButton();
    void UpdateMoreButton();

    CVQEvent& GetEvent() override { return *this; }
    // This bar has no extra button.
    void ArmExtraButton() override {}

    void onExit() override;

    bool fullScreenButton = false;
    bool downloadInMenu = true;
    bool fullScreen = false;
    bool trackInMenu = false;
    bool secondsFormat = false;
    bool trackState = true;

    float GetCurrentTime() const { return current; }
    bool IsDragging() const { return dragging; }
    int GetPlayState() const override { return playState; }
    cocos2d::CCSprite* GetPlayButton() const { return play; }
    cocos2d::CCSprite* GetPauseButton() const { return pause; }
    cocos2d::CCSprite* GetDot() const { return dot; }
    cocos2d::CCSprite* GetMoreButton() const { return more; }
    cocos2d::CCSprite* GetFullScreenSprite() const { return fullScreenSprite; }
    cocos2d::CCLabelTTF* GetElapsedLabel() const { return elapsed; }
    cocos2d::CCLabelTTF* GetTotalLabel() const { return totalLabel; }
    cocos2d::CCLayerColor* GetPlayed() const { return played; }
    cocos2d::CCLayerColor* GetSeekArea() const { return seekArea; }
    cocos2d::CCSprite* GetDisc() const { return disc; }
    cocos2d::CCSprite* GetArm() const { return arm; }
    CNodeSelect* GetMenu() const { return menu; }
    float GetTrackLeft() const { return trackLeft; }
    float GetTrackWidth() const { return trackWidth; }

private:
    void BuildDisc(float width, float barHeight);
    // Replaces a button sprite, keeping the old one's place, scale and parent.
    cocos2d::CCSprite* ReplaceButton(cocos2d::CCSprite* old, const char* path, float width,
                                     SEL_TouchNodeHandler handler);
    float TimeAt(float x) const;
    float TouchX() const;
    void StartSpin();
    void CloseMenu();

    void OnPlayTouch(cocos2d::CCNode* node, int phase);
    void OnDotTouch(cocos2d::CCNode* node, int phase);
    void OnSeekTouch(cocos2d::CCNode* node, int phase);
    void OnFullScreenTouch(cocos2d::CCNode* node, int phase);
    void OnMoreTouch(cocos2d::CCNode* node, int phase);
    bool OnMenuEvent(int id, void* p1, void* p2, void* userData);

    float total = 0;
    float current = 0;
    int playState = kStopped;
    bool dragging = false;
    float buttonWidth = 0;
    cocos2d::CCSprite* play = nullptr;              // retained
    cocos2d::CCSprite* pause = nullptr;             // retained
    cocos2d::CCSprite* fullScreenSprite = nullptr;  // retained
    cocos2d::CCSprite* more = nullptr;              // retained
    cocos2d::CCLabelTTF* elapsed = nullptr;
    cocos2d::CCLabelTTF* totalLabel = nullptr;
    cocos2d::CCLayerColor* track = nullptr;
    cocos2d::CCLayerColor* played = nullptr;
    cocos2d::CCLayerColor* seekArea = nullptr;
    cocos2d::CCSprite* dot = nullptr;
    cocos2d::CCSprite* disc = nullptr;
    cocos2d::CCSprite* arm = nullptr;
    CNodeSelect* menu = nullptr;  // retained while shown
    cocos2d::CCPoint moreTouchStart;
    float trackLeft = 0;
    float trackWidth = 0;
    float trackHeight = 0;
};

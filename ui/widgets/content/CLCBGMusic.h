#pragma once

#include "engine/core/ccTypes.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>

namespace cocos2d {
class CCLayerColor;
}
class CAdjustVolumeRate;

// Background music of a content item (type 31): a music file with its title, an optional cover and a
// volume rate. Readers tap to play or pause it through the platform's single player, which this control
// owns while it plays; it may start by itself when its screen opens. Authors pick the music in the music
// picker and set the rates with sliders.
class CLCBGMusic : public CLCBase {
public:
    static constexpr int kTypeCode = 31;
    static constexpr int kEventRateChanged = 2001;
    static constexpr int kEventSecondRateChanged = 2002;
    static constexpr int kEventRebuilt = 2003;
    // The icon turns once in this many seconds while the music plays.
    static constexpr float kTurnSeconds = 12;

    CREATE_FUNC(CLCBGMusic);
    CLCBGMusic();
    ~CLCBGMusic() override;

    void onEnter() override;
    void onExit() override;
    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool SaveToJsonForUpload(vqJson* json, const char* key) override;
    bool CanBuild() override;
    bool BuildContent() override;
    void Clear() override;
    void ResetBeforeInit() override;
    bool IsEmpty() override { return rsc.empty(); }
    bool AddUploadFiles(cocos2d::CCObject* batch) override;
    void OnItemTouch(cocos2d::CCNode* node, int phase) override;
    // The auto-play choice, offered from the control's background picture.
    void OnNotify(cocos2d::CCNode* node, int phase) override;
    // What the music picker hands over: null texts keep the current ones, a negative rate too.
    virtual bool SetMusic(const char* note, const char* rsc, float duration, int volumeRate, const char* image,
                          int imageWidth, int imageHeight);

    // This music as the accompaniment of another item: a copy (autoreleased) of the same origin that still
    // knows a picked file is to be uploaded; null when there is no music.
    CLCBGMusic* CopyAsAccompaniment();

    void Play();
    void Stop();
    void TogglePlay() override;
    // The file to play: the local file of own content, else the cached copy or the remote address.
    std::string GetPlayUrl();

    std::string note;
    std::string rsc;
    int volumeRate = 100;
    int secondRate = 100;
    std::string image;
    int imageWidth = 0;
    int imageHeight = 0;
    std::string hintText = "@common_bgm_hints_ld";
    bool checkStyle = false;
    bool playing = false;
    bool showSecondRate = false;
    bool showProgress = false;
    bool loop = true;
    bool autoPlay = true;
    bool keepPositionOnExit = false;
    int resumePosition = 0;  // ms
    bool isLocal = false;
    cocos2d::ccColor3B noteColor = {60, 60, 60};
    cocos2d::ccColor3B playingColor = {255, 0, 0};
    cocos2d::CCNode* icon = nullptr;  // retained
    CAdjustVolumeRate* rateSlider = nullptr;
    CAdjustVolumeRate* secondSlider = nullptr;
    cocos2d::CCLayerColor* progressTrack = nullptr;
    cocos2d::CCLayerColor* progressFill = nullptr;
    bool needsRefresh = false;
    bool firstEnter = true;

private:
    bool MakeIcon();
    // Starts the icon's turn, or stops it (at rest when not playing).
    void TurnIcon(bool on);
    bool OwnsUnpausedPlayer();
    bool BuildEditBody();
    bool BuildViewBody();
    void OnPlayTimer(float dt);
    void OnIconTouch(cocos2d::CCNode* node, int phase);
    void OnDeleteTouch(cocos2d::CCNode* node, int phase);
    bool OnRateChanged(int id, void* slider, void* rate, void* userData);
    bool OnAutoPlayMenuSelect(int id, void* p1, void* p2, void* userData);
    void RebuildInList();
    // Whether the music's position moved since the last Play: a loop restarts only music that played.
    bool playedSinceStart = false;
    // What the last Play gave the player.
    std::string playingUrl;
};

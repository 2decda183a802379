#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <cstdint>
#include <memory>
#include <string>

class CLCBGMusic;

// A voice clip of a content item (type 22): recorded or picked, played through the platform's single
// player with its time bar, optionally under a picture and with an accompaniment played along. While
// editing, a tap offers to record, pick an MP3 or set the picture.
class CLCVoice : public CLCBase {
public:
    static constexpr int kTypeCode = 22;
    // Fired on the time bar's event as the player's state changes.
    static constexpr int kEventPlaying = 1009;
    static constexpr int kEventPaused = 1011;
    static constexpr int kEventStopped = 1013;
    // playState values.
    static constexpr int kNew = 0;
    static constexpr int kPlaying = 1;
    static constexpr int kPaused = 2;
    static constexpr int kStopped = 3;

    CREATE_FUNC(CLCVoice);
    CLCVoice();
    ~CLCVoice() override;

    void visit() override;
    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    // As SaveToJson, with an accompaniment picked on this computer marked "local".
    bool SaveToJsonForUpload(vqJson* json, const char* key) override;
    bool BuildContent() override;
    void ResetBeforeInit() override;
    bool IsEmpty() override { return voicePath.empty(); }
    bool AddUploadFiles(cocos2d::CCObject* batch) override;
    bool UsesImageViewer() override { return true; }
    const std::string& GetTypeText() const { return imagePath; }
    void TogglePlay() override;
    // The edit menu: record, MP3, photo entries, delete the picture, the common entries and cancel.
    void OnDefaultClick() override;
    bool OnProgressBarButton(int buttonId, float* value) override;
    bool ShowsDiscBar() override { return !editable && discWhenNoImage && imagePath.empty(); }
    virtual bool Setup(const char* path, float duration, const char* imagePath, int imageWidth, int imageHeight,
                       float width);
    virtual void OnEditTouch(cocos2d::CCNode* node, int phase);

    void InsertImage(const char* path, int width, int height) override;
    void InsertVoice(float seconds, const char* path) override;
    // An MP3 was picked: its length comes from the player; one it cannot read changes nothing.
    void InsertDocument(const char* path, const char* name) override;

    // {"type":22,"rsc","d","record"}; null without a path or a duration. The caller owns it.
    static vqJson* MakeJson(const char* path, bool recorded, float duration);
    void SetVoice(float seconds, const char* path);
    void SetBgMusicJson(vqJson* json);
    // The accompaniment becomes a copy of that music; null or empty music drops it.
    void SetBgMusicFrom(CLCBGMusic* source);
    void SetBgMusicVolume(int percent);
    void MarkListened(float seconds);
    float GetListenedPercent() const;
    // The handler of the clip's download task: the base's, telling TogglePlay that the fetch finished.
    bool OnVoiceDownloaded(int state, void* p1, void* task, void* userData);

    std::string voicePath;
    bool discWhenNoImage = true;
    bool voicePathIsLocal = false;
    bool allowStreaming = true;
    std::string imagePath;
    int imageWidth = 0;
    int imageHeight = 0;
    bool altPickers = false;
    int recordMode = 0;
    bool recorded = false;
    CLCBGMusic* bgMusic = nullptr;  // retained
    float startPos = 0;
    float furthestPos = 0;
    int listenedSize = 0;
    std::unique_ptr<unsigned char[]> listenedBits;
    int64_t playStartMs = 0;

protected:
    // What a tap does on a control without a clip.
    virtual void OnEmptyVoiceTap();
    // The menu entries of the control's own (not screen actions); false for any other id.
    virtual bool RunOwnMenuEntry(int id);
    void OnMenu(cocos2d::CCObject* sender, int type);
    // The picture's box in the content width (at most twice its own size), or (0, 0) without a picture;
    // listLimit keeps it within the owner list view's height.
    cocos2d::CCSize PictureBox(bool listLimit);
    // The picture node placed in a holder of the content width that becomes the content; null when the
    // node cannot be made.
    cocos2d::CCNode* PlacePicture(const cocos2d::CCSize& box, const char* link);
    void PlaceInHolder(cocos2d::CCNode* content);
    // "image" with its "w" and "h"; false for a picture without a size.
    bool ReadPicture(vqJson* item);
    void RebuildInList();
    // Voice pictures play without accompaniment at the player's default volume, know no paused state and
    // count no listened seconds.
    bool tracksPause = true;
    float silentAccompanimentVolume = 0;

private:
    // The file to play, and whether it is on this computer (a missing local file is fetched first).
    std::string PlayablePath(bool* local);
    void StartPlayback(const std::string& path);
    void StartDownload();
    void WatchPlayer();
    void FireOnBar(int id);
    void ForgetClip();
    // A finished download hands over to TogglePlay once; if the file is still missing it is not fetched
    // again.
    bool justDownloaded = false;
    // What the last playback gave the player.
    std::string playingPath;
    // The waiting box shown for the running download (compared, never used).
    const void* downloadBox = nullptr;
};

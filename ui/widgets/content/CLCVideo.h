#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cocos2d {
class CCLabelTTF;
}
class CLCBGMusic;
class vqHttpResponse;
class vqVideoDownload;
class vqVideoPlayer;
class YUVSprite;
struct vqVideoFrame;

// A video of a content item (type 30): a cover until it plays, its own stream player pulled by a 1/30 s
// frame timer, the time bar below, and reports of the parts watched. All video controls that hold a
// player are listed so that they close when the program goes to the background and come back with it.
class CLCVideo : public CLCBase {
public:
    static constexpr int kTypeCode = 30;
    // The frame timer's rate: no more pictures a second are shown.
    static constexpr int kFramesPerSecond = 30;
    // playState values.
    static constexpr int kNoPlayer = 0;
    static constexpr int kPlaying = 1;
    static constexpr int kPaused = 2;
    static constexpr int kShownFrame = 3;
    // Fired on the control's event.
    static constexpr int kEventVideoTouch = 5001;
    static constexpr int kEventFirstFrame = 5003;
    static constexpr int kEventError = 5004;
    static constexpr int kEventEnd = 5020;
    // A picked video must be smaller than this (1536 MB).
    static constexpr int64_t kMaxPickedBytes = 1610612736;

    CREATE_FUNC(CLCVideo);
    CLCVideo();
    ~CLCVideo() override;

    void onExit() override;
    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    // As SaveToJson, with "local" for a picked file that is still to be uploaded.
    bool SaveToJsonForUpload(vqJson* json, const char* key) override;
    bool BuildContent() override;
    void ResetBeforeInit() override;
    bool IsEmpty() override;
    // Adds the cover and a picked video (its size and length from the file) to the post's uploads; false,
    // with a message, for a video shorter than minSeconds or longer than maxSeconds.
    bool AddUploadFiles(cocos2d::CCObject* batch) override;
    // A video outside minSeconds to maxSeconds, which AddUploadFiles refuses with its own message.
    bool LengthRefused();
    // The uploads of a video item kept inside another control (a picture's video of an image list): its
    // cover and the file named by "local", its size and length from the file when it is there, else from
    // the item. True without a "local"; false for one without its resource name or that the batch refuses.
    static bool AddItemUploads(vqJson* item, cocos2d::CCObject* batch, int valueA, int valueB);
    // A video file was picked: size-checked, hashed on a worker, then opened paused on its first frame.
    void InsertVideo(const char* path) override;
    void TogglePlay() override;
    bool OnProgressBarButton(int buttonId, float* value) override;
    bool ShowsFullScreenButton() override { return true; }
    // A tap on the picture shows or hides the bar, then goes to the screen (1005).
    void OnItemTouch(cocos2d::CCNode* node, int phase) override;
    virtual void OnVideoTouch(cocos2d::CCNode* node, int phase);

    // The player leaves the control (the caller owns it), which keeps its picture-less state; and a player
    // comes in, playing or paused as it is, with the accompaniment opened again where it is. The
    // full-screen screen moves the player with these two.
    std::unique_ptr<vqVideoPlayer> DetachPlayer();
    void AttachPlayer(std::unique_ptr<vqVideoPlayer> moved);
    // A copy of this video for the full-screen screen, laid out at that width, without a player yet.
    CLCVideo* CreateFullScreenCopy(float width) const;
    // Asks whether to download the whole video or from where it is now; true.
    bool ShowDownloadMenu();
    void SetBarVisible(bool visible);
    bool IsBarVisible() const { return barVisible; }

    bool OpenVideo(const char* url, bool play, bool live, int paramA, int paramB);
    // The most this control shows of the pictures, in pixels and pictures a second (0: no bound): its
    // players decode no more than that from their next opening on.
    void SetMostShown(int width, int height, int perSecond);
    bool Play();
    // True when the control ended paused.
    bool Pause();
    bool Stop();
    bool Seek(float seconds);
    // A cover picture (a resource reference and its pixel size); unless playing, the last frame gives way
    // to it. Nothing for a null path.
    void SetCover(const char* path, int width, int height);
    bool HasCover() const;
    // The frame on screen saved as the cover picture; false without a frame or when it cannot be saved.
    bool CaptureCover(bool refresh);
    // The accompaniment becomes a copy of that music (the players follow at the next play); null or empty
    // music drops it.
    void SetMusic(CLCBGMusic* source);
    // The accompaniment's volume and the video's own sound (0..100), heard at once while they play;
    // nothing without an accompaniment.
    void SetMusicVolume(int percent);
    void SetVideoVolume(int percent);
    // A muted control's players are silent from their open on, before any sound is decoded, and stay so
    // across reopens; unmuting gives the player back its volume.
    void SetMuted(bool silent);
    bool IsMuted() const { return muted; }
    void MarkWatched(float seconds);
    float GetWatchedPercent() const;
    // Where the player is now, in seconds; 0 without a player.
    double GetPlayPosition() const;
    // One watch report: periodic ones at most once a minute, the final one always tried.
    bool SendWatchLog(bool final);

    static void AddToVideoList(CLCVideo* video);
    static void RemoveFromVideoList(CLCVideo* video);
    // The program goes to the background: every listed video stops or pauses, keeping its state.
    static void CloseAllVideo();
    // And comes back: those that were playing play again.
    static void RecoverAllVideo();
    static bool IsListed(const CLCVideo* video);

    // Where the video plays from: its url.
    const std::string& GetVideoSource() const { return url; }

    std::string url;
    std::string rsc;
    // This control is the copy the full-screen screen shows.
    bool fullScreen = false;
    // The queue, the play count and the part watched drawn over the picture (for feature code).
    bool showDebugInfo = false;
    // Upper bound of the picture's height; 0: the control's size or its list view bounds it.
    float maxHeight = 0;
    bool barVisible = true;
    int serverState = 0;
    int videoWidth = 0;
    int videoHeight = 0;
    std::string coverPath;
    int coverWidth = 0;
    int coverHeight = 0;
    bool coverFromFrame = false;
    // The accompaniment ("bg"; retained), played with the video.
    CLCBGMusic* bgMusic = nullptr;
    // The last decoded frame on screen (retained); null while none is shown.
    YUVSprite* frameSprite = nullptr;
    bool live = false;
    int liveParamA = 30;
    int liveParamB = 400;
    bool restoreAfterClose = true;
    int savedState = 0;
    bool localFile = false;
    // An outside link ("ext"); saved with its url as "video_link".
    bool externalLink = false;
    bool fromRsc = false;
    // Made to be shown ("showmode" non-zero, as the content editor's picks are): a flip class takes such a
    // video as a micro-lesson.
    bool showMode = false;
    bool watchLogEnabled = true;
    float startPos = 0;
    float furthestPos = 0;
    int listenedSize = 0;
    std::unique_ptr<unsigned char[]> listenedBits;
    int64_t lastLogTime = 0;
    std::string lastSentProgress;
    int resumeQueue = 100;
    int playCount = 0;
    int minSeconds = 5;
    int maxSeconds = 7200;
    // Server replies still awaited before the first play.
    int pendingRequests = 0;
    // Where the user last stopped, as the platform remembers it.
    float resumePos = 0;
    int mostShownWidth = 0;
    int mostShownHeight = 0;
    int mostShownPerSecond = 0;

protected:
    // How a look-up on the platform shows itself: the waiting box and error boxes, or nothing at all (for
    // videos the user did not ask for, which must never hold the screen).
    enum class LookUpNotice { Shown, Silent };
    // Asks the platform whether a published video can play, where, and where the user stopped.
    void LookUpOnServer(LookUpNotice notice);
    // The player's state as the time bar is told it: 1009 playing, 1011 paused, 1013 ended.
    virtual void OnPlayStatus(int status);
    // The platform's check reply has been read (serverState and url set).
    virtual void OnVideoChecked() {}
    void BecomeCurrent();
    float SoundVolume() const;
    void OnAfterDecorations(cocos2d::CCPoint& cursor) override;
    void OnFrameTimer(float dt);
    // Whether the frame just fetched is shown: false while a seek asked before the first frame runs.
    bool TakeFrame(const vqVideoFrame& frame, float position);
    void RebuildKeepingTime();

    std::unique_ptr<vqVideoPlayer> player;
    bool opening = false;
    bool muted = false;
    bool seeking = false;
    bool seekAfterOpen = false;
    float seekPos = 0;
    bool seekForward = false;
    bool buffering = false;
    bool hasFrame = false;
    // Time since the last picture, by the frame timer.
    float noFrameTime = 0;
    // What the bar was last told to show.
    float barTime = 0;
    // In full screen the bar hides itself this long after the first frame drawn since it was last
    // touched; counted on the frame timer's clock, negative while not started.
    float barShownFor = -1;
    // The debug labels on the frame layer, and their shadow; made once per build.
    cocos2d::CCLabelTTF* debugLabel = nullptr;
    cocos2d::CCLabelTTF* debugShadow = nullptr;
    // The picked file being hashed.
    std::string hashingPath;
    // The accompaniment's own player, which runs while pictures come.
    std::unique_ptr<vqVideoPlayer> musicPlayer;
    // A download of this video the user asked for.
    std::unique_ptr<vqVideoDownload> download;

private:
    float HeightBound();
    void ShowDebugInfo(int queued);
    void OpenAccompaniment();
    void SeekAccompaniment(float seconds);
    bool WriteItem(vqJson* json, const char* key, bool upload);
    void OnVideoHashed(const char* digest, void* userData);
    bool OnDownloadChoice(int id, void* p1, void* p2, void* userData);
    void OnDownloadEvent(int event, int value);
    void OnVideoCheckReply(int status, vqHttpResponse* response, void* userData);
    void OnVideoProgressReply(int status, vqHttpResponse* response, void* userData);
    void OnRequestDone();
    // The frame as the new frame sprite in the old one's place; true when the control must build again.
    bool ShowFrame(const vqVideoFrame& frame);
    void ReleaseFrameSprite();
    void FireOnBar(int id);
    void ResetBarTimer() { barShownFor = -1; }
    void StepBarTimer();
    void ShowBarTime(float seconds);
    // The video the watch reports name: the resource id, or the playlist's name of a stream.
    std::string WatchedVideoId() const;
    void LeaveCurrent();

    bool lookUpSilent = false;
};

/*
 * Runs a video control: it shows a cover or the current picture, drives a player and its
 * accompaniment, and prepares picked files for upload. TogglePlay may first ask the server for an
 * address; OpenVideo then creates the player, and OnFrameTimer polls it, hands its pictures to
 * TakeFrame and decides whether to pause, resume or stop. Changes of size or picture end in
 * RebuildKeepingTime, which lays the control out again. Controls that have shown a picture enter a
 * shared list, through which CloseAllVideo and RecoverAllVideo suspend and resume them.
 */
#include "ui/widgets/content/CLCVideo.h"

#include "base/vqClock.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CSha1BackgroundWorker.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqMediaProbe.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSceneServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqVideoDownload.h"
#include "runtime/vqUrlKinds.h"
#include "runtime/vqVideoToolServices.h"
#include "ui/common/YUVSprite.h"
#include "ui/common/vqCurrentMedia.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/common/vqTimeBarServices.h"
#include "ui/common/vqVideoPlayerServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/base/vqListenedSeconds.h"
#include "ui/widgets/vqReportServices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kFrameInterval = 1.0f / CLCVideo::kFramesPerSecond;
constexpr const char* kAddVideoPicture = "images/addvideo.png";
const ccColor3B kBackColor{245, 245, 245};
const ccColor3B kPlaceholder{211, 211, 211};
// Buffering: with more than this much left a starving player pauses until its queue refills.
constexpr double kBufferingMargin = 10;
constexpr int kStarvingQueue = 5;
// What the player reads ahead, so that a pause for buffering ends with this much to play.
constexpr double kBufferSeconds = 20;
constexpr int64_t kWatchLogInterval = 60;
constexpr float kLiveStallSeconds = 10;

// The list holds plain pointers without a reference, which is why the destructor takes the control
// out.
std::vector<CLCVideo*>& VideoList() {
    static std::vector<CLCVideo*> list;
    return list;
}

vqTimeBar* BarOf(CCNode* node) {
    // A null node gives null, so callers can pass progressBar without testing it first.
    return dynamic_cast<vqTimeBar*>(node);
}

std::string UpperHex(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // The byte must be unsigned: a negative char would shift to a negative index. 0xA5 becomes
    // "A5".
    for (unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// The first object of a reply's "data" array; null when there is none.
vqJson* FirstOfData(vqJson* reply) {
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    vqJsonNode* first = data && !data->empty() ? (*data)[0] : nullptr;
    return first && first->kind == vqJsonNode::kObject ? first->value.object : nullptr;
}

// What the platform is told of an uploaded video: the size its pictures are shown at and its length, from
// the file itself when it reads as a video.
struct UploadedVideo {
    int width;
    int height;
    float seconds;
    // Leaves the three values alone when the file cannot be probed, so callers fill them from the
    // item first.
    void ReadFrom(const std::string& path) {
        vqMediaFacts facts;
        if (!vqProbeMedia(path, &facts) || facts.displayWidth <= 0 || facts.displayHeight <= 0)
            return;
        width = facts.displayWidth;
        height = facts.displayHeight;
        seconds = static_cast<float>(facts.durationSeconds);
    }
};

}  // namespace

CLCVideo::CLCVideo() {
    typeCode = kTypeCode;
    allowNoGap = true;
    contentTouchable = true;
    lrBorderGap = 0;
}

CLCVideo::~CLCVideo() {
    // Goes out before the player is closed, since the report takes its position from the player.
    SendWatchLog(true);
    RemoveFromVideoList(this);
    // The callback given to the current media holds this pointer, so it must be cleared before the
    // control is gone.
    LeaveCurrent();
    if (player)
        player->Close();
    if (musicPlayer)
        musicPlayer->Close();
    ReleaseFrameSprite();
    CC_SAFE_RELEASE(bgMusic);
}

void CLCVideo::onExit() {
    if (player) {
        // A playing or paused control keeps its player and its place in the video list, so it can
        // go on later; one that was still fetching a single picture is closed.
        if (playState == kPlaying || playState == kPaused) {
            Pause();
        } else {
            Stop();
            RemoveFromVideoList(this);
        }
    }
    unschedule(schedule_selector(CLCVideo::OnFrameTimer));
    CLCBase::onExit();
}

bool CLCVideo::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    url = item->getString("url", "");
    rsc = ReadContentReference(item, "rsc");
    serverState = item->getInt("state", 0);
    fromRsc = item->getInt("fromrsc", 0) != 0;
    showMode = item->getInt("showmode", 0) != 0;
    externalLink = item->getInt("ext", 0) != 0;
    // IsEmpty takes a length of zero to mean no video, so a resource of unknown length gets 10 ms
    // until the player reports the real one.
    if (duration <= 0)
        duration = 0.01f;
    // Counted in seconds, as TakeFrame hands it to Seek unchanged.
    startPos = std::max(0, item->getInt("startpos", 0));
    furthestPos = 0;
    if (!rsc.empty()) {
        videoWidth = ReadPictureSide(item, "w");
        videoHeight = ReadPictureSide(item, "h");
        // A named resource without both sides is refused, while an item without a resource passes
        // with a length of 0.
        if (videoWidth == 0 || videoHeight == 0)
            return false;
    } else {
        duration = 0;
    }
    // A local path is taken from the item only when IsOwnContent agrees. localFile then makes
    // AddUploadFiles send the file and keeps SendWatchLog quiet.
    if (url.empty() && IsOwnContent()) {
        url = item->getString("local", "");
        localFile = !url.empty();
    }
    coverPath = ReadContentReference(item, "preview");
    if (!coverPath.empty()) {
        coverWidth = ReadPictureSide(item, "pw");
        coverHeight = ReadPictureSide(item, "ph");
        // A cover without usable sides borrows those of the video, so that BuildContent still has
        // a size to show it at.
        if (coverWidth < 1 || coverHeight < 1) {
            coverWidth = videoWidth;
            coverHeight = videoHeight;
        }
    }
    // The control may be read a second time, so the former accompaniment is given back first. One
    // that does not read is not retained, and the video goes on without music.
    CC_SAFE_RELEASE_NULL(bgMusic);
    if (vqJson* bg = item->getObject("bg", false)) {
        CLCBGMusic* music = CLCBGMusic::create();
        music->contentOrigin = contentOrigin;
        if (music->InitFromJson(bg, 0)) {
            music->retain();
            bgMusic = music;
        }
    }
    if (editable) {
        if (tagText.empty())
            tagText = "lc_topbutton_setup";
    } else if (serverState == 200 && (url.empty() || videoWidth < 1 || videoHeight < 1)) {
        // State 200 promises something playable, so it needs an address and both sides. State 0
        // passes without an address because TogglePlay can look it up.
        return false;
    }
    playState = kNoPlayer;
    return true;
}

bool CLCVideo::SaveToJson(vqJson* json, const char* key) {
    return !IsEmpty() && WriteItem(json, key, false);
}

bool CLCVideo::SaveToJsonForUpload(vqJson* json, const char* key) {
    // Goes further than SaveToJson: a control that has an address but no full description yet is
    // written too.
    return !(IsEmpty() && url.empty()) && WriteItem(json, key, true);
}

bool CLCVideo::WriteItem(vqJson* json, const char* key, bool upload) {
    if (!CLCBase::SaveToJson(json, key))
        return false;
    // Without a key the values go straight into json.
    vqJson* target = json && key ? json->getObject(key, true) : json;
    // The path on this device is written for an upload only; a plain save leaves it out.
    if (upload && localFile && !url.empty())
        target->setStdString("local", url);
    // An external link has no resource of its own; the fixed name keeps rsc filled, and state 200
    // with the address lets the item play without a look-up.
    if (externalLink) {
        target->setInt("ext", 1);
        target->setInt("state", 200);
        target->setStdString("url", url);
        target->setStdString("rsc", "video_link");
    } else {
        target->setStdString("rsc", rsc);
    }
    if (fromRsc)
        target->setInt("fromrsc", 1);
    target->setInt("w", videoWidth);
    target->setInt("h", videoHeight);
    // Stored in milliseconds: 12.5 seconds become 12500. AddItemUploads divides by 1000 again.
    target->setInt("d", static_cast<int>(duration * 1000));
    if (!coverPath.empty()) {
        target->setStdString("preview", coverPath);
        target->setInt("pw", coverWidth);
        target->setInt("ph", coverHeight);
    }
    if (bgMusic)
        upload ? bgMusic->SaveToJsonForUpload(target, "bg") : bgMusic->SaveToJson(target, "bg");
    return true;
}

bool CLCVideo::IsEmpty() {
    // A link counts as content even while its size and length are unknown.
    if (externalLink)
        return false;
    return rsc.empty() || duration == 0 || videoWidth == 0 || videoHeight == 0;
}

void CLCVideo::InsertVideo(const char* path) {
    if (!path)
        return;
    // Read as 64 bits: a size that cannot be read counts as an empty file.
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    // A file of exactly kMaxPickedBytes is already refused.
    if (error || bytes == 0 || bytes >= static_cast<std::uintmax_t>(kMaxPickedBytes)) {
        std::string text;
        ShowControlMessage(FormatMsgString(&text, "@video_limitsize", 1536));
        return;
    }
    hashingPath = path;
    // Picking the file that is already open skips the hashing: its digest is the resource name up
    // to the last dot, so "AB12.mp4" gives "AB12".
    if (!rsc.empty() && url == hashingPath) {
        const std::string digest = rsc.substr(0, rsc.rfind('.'));
        OnVideoHashed(digest.c_str(), nullptr);
        return;
    }
    ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    // A worker that does not start is reported like a failed hash, through the handler that also
    // takes the waiting box away.
    if (!CSha1BackgroundWorker::Start(hashingPath, this, sha1digest_selector(CLCVideo::OnVideoHashed), nullptr))
        OnVideoHashed(nullptr, nullptr);
}

void CLCVideo::OnVideoHashed(const char* digest, void*) {
    HideWaitingBox();
    if (!digest) {
        ShowControlMessage("@video_open_fail");
        return;
    }
    // The dot counts only after the last slash: "/a.b/clip" has no extension, "/a.b/clip.mp4"
    // gives ".mp4".
    const size_t dot = hashingPath.rfind('.');
    const size_t slash = hashingPath.find_last_of('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string name = std::string(digest) + (hasExtension ? hashingPath.substr(dot) : std::string());
    // The name and the file change together: a file that does not open leaves the old one and its name.
    if (!OpenVideo(hashingPath.c_str(), false, false, 30, 80)) {
        ShowControlMessage("@video_open_fail");
        return;
    }
    // The old cover shows another video. With coverPath empty, ShowFrame takes a new one from the
    // first picture.
    if (name != rsc) {
        rsc = name;
        coverPath.clear();
        coverWidth = coverHeight = 0;
    }
    // The first frame stays on screen, paused, and becomes the cover when there is none.
    serverState = 200;
    // Must follow OpenVideo, which has set kShownFrame; under that state OnFrameTimer would close
    // the player after the first picture instead of pausing it.
    playState = kPaused;
    localFile = true;
    // Zero until the file itself answers: OnFrameTimer fills in the length, TakeFrame the sides.
    duration = 0;
    videoWidth = videoHeight = 0;
    RebuildKeepingTime();
}

bool CLCVideo::AddUploadFiles(CCObject* batch) {
    // Nothing to send is a success; false stands for a refused length or a video the batch did not
    // take.
    if (IsEmpty())
        return true;
    if (bgMusic)
        bgMusic->AddUploadFiles(batch);
    if (LengthRefused()) {
        const int seconds = static_cast<int>(duration);
        std::string text;
        ShowControlMessage(FormatMsgString(&text, seconds < minSeconds ? "@video_min_length" : "@video_max_length",
                                           seconds < minSeconds ? minSeconds : maxSeconds));
        return false;
    }
    vqUploadBatchServices& uploads = GetUploadBatchServices();
    if (!coverPath.empty())
        uploads.AddFile(batch, coverPath, GetSceneUploadValueA(), GetSceneUploadValueB(), 0, 0);
    // A video that is not a local file adds nothing to the batch beyond its cover and music.
    if (rsc.empty() || url.empty() || !localFile)
        return true;
    // The control's own numbers go in first and remain if the file cannot be probed.
    UploadedVideo video{videoWidth, videoHeight, duration};
    video.ReadFrom(url);
    // The name and the path on this device travel in one string, as in
    // "AB12.mp4?local=/tmp/a.mp4".
    return uploads.AddVideoFile(batch, rsc + "?local=" + url, GetSceneUploadValueA(), GetSceneUploadValueB(),
                                video.width, video.height, video.seconds);
}

bool CLCVideo::LengthRefused() {
    // Compared in whole seconds: with maxSeconds at 60, a length of 60.9 counts as 60 and passes,
    // while 61 is refused.
    const int seconds = static_cast<int>(duration);
    return !IsEmpty() && (seconds < minSeconds || seconds > maxSeconds);
}

// Does for a stored item what AddUploadFiles does for a live control, reading the names and sizes
// from the JSON that WriteItem produced. The length limits are not tested here.
bool CLCVideo::AddItemUploads(vqJson* item, CCObject* batch, int valueA, int valueB) {
    const std::string local = item ? item->getString("local", "") : "";
    if (local.empty())
        return true;
    const std::string name = item->getString("rsc", "");
    // Without its resource name the file could not be told apart on the platform.
    if (name.empty())
        return false;
    vqUploadBatchServices& uploads = GetUploadBatchServices();
    const std::string preview = item->getString("preview", "");
    if (!preview.empty())
        uploads.AddFile(batch, preview, valueA, valueB, 0, 0);
    // Negative numbers count as 0, and the stored milliseconds become seconds: 12500 gives 12.5.
    UploadedVideo video{std::max(0, item->getInt("w", 0)), std::max(0, item->getInt("h", 0)),
                        std::max(0, item->getInt("d", 0)) / 1000.0f};
    // If the file is not there, the item's own numbers are passed on.
    if (vq_file_exists(local.c_str()))
        video.ReadFrom(local);
    return uploads.AddVideoFile(batch, name + "?local=" + local, valueA, valueB, video.width, video.height,
                                video.seconds);
}

void CLCVideo::ResetBeforeInit() {
    removeAllChildren();
    url.clear();
    rsc.clear();
    coverPath.clear();
    videoWidth = videoHeight = coverWidth = coverHeight = 0;
}

void CLCVideo::OpenAccompaniment() {
    musicPlayer.reset();
    if (!bgMusic || bgMusic->IsEmpty())
        return;
    // Needs a player whenever there is music, so callers make sure of one first. The video drops
    // to its second rate even if the music then fails to open.
    player->SetVolume(SoundVolume());
    musicPlayer = GetVideoPlayerServices().CreateVideoPlayer();
    const std::string music = bgMusic->GetPlayUrl();
    if (!musicPlayer || music.empty() || !musicPlayer->Open(music)) {
        musicPlayer.reset();
        return;
    }
    // Held back until TakeFrame gets a picture, so that the music does not start ahead of the
    // video.
    musicPlayer->Pause();
    musicPlayer->SetVolume(bgMusic->volumeRate / 100.0f);
}

void CLCVideo::SetMusic(CLCBGMusic* source) {
    // Copied before the old accompaniment is released, so source may be the present bgMusic
    // itself.
    CLCBGMusic* copy = source ? source->CopyAsAccompaniment() : nullptr;
    CC_SAFE_RETAIN(copy);
    CC_SAFE_RELEASE(bgMusic);
    bgMusic = copy;
    // The music player still has the old piece open. The next OpenAccompaniment makes a new one
    // for the copy.
    if (musicPlayer) {
        musicPlayer->Close();
        musicPlayer.reset();
    }
}

void CLCVideo::SetMusicVolume(int percent) {
    if (!bgMusic)
        return;
    // Kept as 0 to 100 and handed to the player as 0 to 1: 150 is stored as 100 and plays at 1.0.
    bgMusic->volumeRate = std::clamp(percent, 0, 100);
    if (musicPlayer)
        musicPlayer->SetVolume(bgMusic->volumeRate / 100.0f);
}

void CLCVideo::SetVideoVolume(int percent) {
    // The rate is stored in the accompaniment, so without one there is nowhere to keep it and the
    // video stays at full volume.
    if (!bgMusic)
        return;
    bgMusic->secondRate = std::clamp(percent, 0, 100);
    if (player)
        player->SetVolume(SoundVolume());
}

void CLCVideo::SetMuted(bool silent) {
    // Remembered even without a player; OpenVideo applies it to the next one.
    muted = silent;
    if (player)
        player->SetVolume(SoundVolume());
}

// The video's own sound under an accompaniment plays at the accompaniment's second rate.
float CLCVideo::SoundVolume() const {
    if (muted)
        return 0.0f;
    return bgMusic ? bgMusic->secondRate / 100.0f : 1.0f;
}

// The music loops under the video: its place is the video's time within one round of it, or its start
// while its length is unknown.
void CLCVideo::SeekAccompaniment(float seconds) {
    if (!musicPlayer)
        return;
    // Whole milliseconds allow the remainder to be taken: at 75 seconds of video, music of 30
    // seconds goes to 75000 % 30000, which is 15 seconds.
    const auto length = static_cast<int64_t>(musicPlayer->GetDuration() * 1000);
    const auto target = static_cast<int64_t>(seconds * 1000);
    musicPlayer->Seek(length > 0 ? static_cast<double>(target % length) / 1000 : 0);
    // TakeFrame resumes the music once pictures arrive again after the seek.
    musicPlayer->Pause();
}

void CLCVideo::ShowDebugInfo(int queued) {
    if (!contentNode)
        return;
    // Created on first use and again after each new layout, since BuildContent clears both
    // pointers.
    if (!debugLabel) {
        const float s = designScale;
        const float fontSize = 24 * GetScreenStateServices().GetFontScale();
        debugShadow = CCLabelTTF::create("", kControlFont, fontSize);
        debugLabel = CCLabelTTF::create("", kControlFont, fontSize);
        debugShadow->setColor(ccc3(128, 128, 128));
        debugLabel->setColor(ccc3(255, 255, 0));
        for (CCLabelTTF* label : {debugShadow, debugLabel})
            label->setAnchorPoint(CCPointZero);
        debugLabel->setPosition(CCPoint(20 * s, 20 * s));
        // One unit down and to the left of the yellow text, which makes it readable on a bright
        // picture.
        debugShadow->setPosition(CCPoint(20 * s - 1, 20 * s - 1));
        contentNode->addChild(debugShadow, 100);
        contentNode->addChild(debugLabel, 100);
    }
    std::string text;
    AppendFormat(&text, "%d, %d, %.2f%%", queued, playCount, GetWatchedPercent());
    debugShadow->setString(text.c_str());
    debugLabel->setString(text.c_str());
}

float CLCVideo::HeightBound() {
    // An explicit maxHeight wins, then the control's own height, then the visible height of its
    // list. A result of 0 means no bound.
    if (maxHeight >= 0.01f)
        return maxHeight;
    float bound = 0;
    if (size.width > 0.01f && size.height > 0.01f)
        bound = size.height;
    else if (CListView* list = GetOwnerListView())
        bound = list->getViewSize().height;
    // The bar needs room below the picture: a list 600 high with a bar of 60 and a gap of 10
    // leaves 530. An explicit maxHeight is taken as it is.
    if (bound > 0.01f && progressBar)
        bound -= progressBar->getContentSize().height + tbBorderGap;
    return bound;
}

bool CLCVideo::BuildContent() {
    float w = contentWidth;
    float h = 0;
    // The shape comes from the best source at hand: the real picture, the video's sides, the
    // cover's sides, and at last 16 to 9, where a width of 640 gives 360.
    if (frameSprite)
        h = frameSprite->getContentSize().height * w / frameSprite->getContentSize().width;
    else if (videoWidth > 0 && videoHeight > 0)
        h = videoHeight * w / videoWidth;
    else if (coverWidth > 0 && coverHeight > 0)
        h = coverHeight * w / coverWidth;
    if (h <= 0)
        h = w * 9 / 16;
    // A tall picture (a phone held upright) is narrowed to fit the height the screen has for it.
    const float bound = HeightBound();
    if (bound > 0.01f && bound < h) {
        // The width is scaled before h is overwritten: 640 by 1138 under a bound of 569 becomes
        // 320 by 569, and the corner then moves in by 160 to centre it.
        w = w * bound / h;
        h = bound;
    }
    const CCPoint corner((contentWidth - w) / 2, 0);
    // The labels are children of the former content; cleared, they are created again by
    // ShowDebugInfo.
    debugLabel = debugShadow = nullptr;
    CCLayerColor* frameLayer =
        CCLayerColor::create(ccc4(kBackColor.r, kBackColor.g, kBackColor.b, 255), contentWidth, h);
    if (frameSprite) {
        // The sprite moves from the old layer to the new one. It survives the removal because
        // ShowFrame retained it.
        frameSprite->removeFromParent();
        frameSprite->setPosition(corner);
        frameSprite->setScale(w / frameSprite->getContentSize().width);
        frameLayer->addChild(frameSprite);
    } else if (!coverPath.empty() && coverWidth > 0) {
        vqDownloadImageNode* cover = CreateContentPictureNode();
        if (cover) {
            // A cover that does not initialise fails the whole build, whereas a node that could
            // not be created just leaves the plain background.
            if (!cover->InitImage(CCSize(w, h), coverPath, coverWidth, coverHeight, kPlaceholder))
                return false;
            cover->StartTask();
            cover->setPosition(corner);
            frameLayer->addChild(cover);
        }
    } else if (editable) {
        if (CCSprite* add = CCSprite::create(kAddVideoPicture)) {
            add->setScale(designScale);
            add->setPosition(CCPoint(contentWidth / 2, h / 2));
            frameLayer->addChild(add);
        }
    }
    addChild(frameLayer);
    contentNode = frameLayer;
    // A layout made while a player is alive needs its timer running, which onExit may have taken
    // away. During a seek the bar shows the target, not the place the player is leaving.
    if (player && (player->IsOpened() || opening)) {
        schedule(schedule_selector(CLCVideo::OnFrameTimer), kFrameInterval);
        ShowBarTime(seeking ? seekPos : static_cast<float>(player->GetPosition()));
    }
    return true;
}

// Replaces the current player, if there is one, and leaves the new one opening; the first picture
// arrives later through OnFrameTimer. Callers pass url.c_str(), so nothing ahead of the assignment
// to url may change that string.
bool CLCVideo::OpenVideo(const char* address, bool play, bool isLive, int paramA, int paramB) {
    if (!address || !*address)
        return false;
    buffering = false;
    Stop();
    RemoveFromVideoList(this);
    player = GetVideoPlayerServices().CreateVideoPlayer();
    if (player && (mostShownWidth > 0 || mostShownHeight > 0 || mostShownPerSecond > 0))
        player->SetMostShown(mostShownWidth, mostShownHeight, mostShownPerSecond);
    // Silenced before opening, so that no sound slips out first.
    if (player && muted)
        player->SetVolume(0);
    if (!player || !player->Open(address))
        return false;
    if (isLive)
        player->SetUserValues(paramA, paramB);
    OpenAccompaniment();
    live = isLive;
    // Set after Stop, which clears it. It lasts until TakeFrame gets the first picture or Pause
    // ends it.
    opening = true;
    seeking = false;
    seekAfterOpen = false;
    hasFrame = false;
    url = address;
    hasProgressBar = true;
    // With kShownFrame the timer shows one picture and closes the player again, which is enough to
    // learn the size and take a cover.
    playState = play || isLive ? kPlaying : kShownFrame;
    liveParamA = paramA;
    liveParamB = paramB;
    // The queued packets that end a pause for buffering.
    resumeQueue = isLive ? 0 : 100;
    schedule(schedule_selector(CLCVideo::OnFrameTimer), kFrameInterval);
    return true;
}

void CLCVideo::SetMostShown(int width, int height, int perSecond) {
    mostShownWidth = width;
    mostShownHeight = height;
    mostShownPerSecond = perSecond;
}

bool CLCVideo::Play() {
    if (player) {
        // An existing player is not resumed here: the next OnFrameTimer does it on seeing
        // kPlaying.
        playState = kPlaying;
        resumeQueue = live ? 0 : 100;
        schedule(schedule_selector(CLCVideo::OnFrameTimer), kFrameInterval);
    } else if (!url.empty()) {
        OpenVideo(url.c_str(), true, live, liveParamA, liveParamB);
    }
    return true;
}

bool CLCVideo::Pause() {
    LeaveCurrent();
    ResetBarTimer();
    // A player that is not running keeps its state, so the result tells whether the control is
    // paused, not whether this call paused it.
    if (player && player->IsPlaying()) {
        player->Pause();
        playState = kPaused;
        opening = false;
        seeking = false;
    }
    if (musicPlayer)
        musicPlayer->Pause();
    if (vqTimeBar* bar = BarOf(progressBar))
        bar->SetPlayState(1000);
    return playState == kPaused;
}

// Closes the player and clears what belongs to the run, but keeps url, duration and cover, so the
// video can be opened again. The video list is not touched: callers who end playback take the
// control out themselves.
bool CLCVideo::Stop() {
    unschedule(schedule_selector(CLCVideo::OnFrameTimer));
    LeaveCurrent();
    if (player) {
        player->Close();
        player.reset();
    }
    if (musicPlayer) {
        musicPlayer->Close();
        musicPlayer.reset();
    }
    // Without the sprite the next layout falls back to the cover.
    ReleaseFrameSprite();
    ResetBarTimer();
    hasFrame = false;
    playState = kNoPlayer;
    ShowBarTime(0);
    opening = false;
    seeking = false;
    return true;
}

bool CLCVideo::Seek(float seconds) {
    // The end itself is out of range, and while the length is 0 no seek is accepted.
    if (seconds < 0 || seconds >= duration)
        return false;
    if (seconds == barTime)
        return true;
    // Set before the player is touched; TakeFrame compares the positions of incoming pictures with
    // it.
    seekPos = seconds;
    if (player && player->IsOpened()) {
        seeking = true;
        seekForward = seconds >= barTime;
        player->Seek(seconds);
        SeekAccompaniment(seconds);
    } else if (!url.empty() && OpenVideo(url.c_str(), false, false, 30, 80)) {
        // Set after OpenVideo, which clears it. A new player cannot seek yet, so TakeFrame does it
        // at the first picture.
        seekAfterOpen = true;
    }
    return true;
}

void CLCVideo::MarkWatched(float seconds) {
    vqMarkListened(listenedBits, listenedSize, duration, seconds);
}

double CLCVideo::GetPlayPosition() const {
    return player ? player->GetPosition() : 0;
}

float CLCVideo::GetWatchedPercent() const {
    return vqListenedPercent(listenedBits.get(), listenedSize, duration);
}

std::string CLCVideo::WatchedVideoId() const {
    // The resource name identifies the video. Without one a playlist's file name serves, so
    // "a/b/live.M3U8" gives "live.M3U8"; an address with another ending gives an empty id and no
    // report.
    if (!rsc.empty())
        return rsc;
    constexpr const char* kPlaylist = ".m3u8";
    const size_t n = std::strlen(kPlaylist);
    if (url.size() < n || strcasecmp(url.c_str() + url.size() - n, kPlaylist) != 0)
        return std::string();
    const size_t slash = url.find_last_of("/\\");
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

bool CLCVideo::SendWatchLog(bool final) {
    // Editing, local files and full-screen copies report nothing, and that counts as done.
    if (editable || localFile || !watchLogEnabled)
        return true;
    // OnFrameTimer calls this at every tick, so ordinary reports are spaced by kWatchLogInterval;
    // the final one goes out regardless. The time is noted before the remaining tests, so a try
    // that finds nothing new waits as well.
    if (!final) {
        const int64_t now = vq_now();
        if (now - lastLogTime < kWatchLogInterval)
            return false;
        lastLogTime = now;
    }
    const std::string id = WatchedVideoId();
    if (id.empty())
        return false;
    const std::string blocks = vqWatchedBlocks(listenedBits.get(), listenedSize);
    // Nothing watched, or nothing new since the last report, sends nothing.
    if (blocks.empty() || blocks == lastSentProgress)
        return true;
    const bool first = lastSentProgress.empty();
    lastSentProgress = blocks;
    // After Stop there is no player to ask, so the furthest place reached stands for the position.
    const int position = player ? static_cast<int>(player->GetPosition()) : static_cast<int>(furthestPos);
    GetReportServices().QueueVideoWatchLog(id, UpperHex(blocks), first, final, position);
    return true;
}

// Returns true only for the first picture of a run, when the layout has to be rebuilt to hold the
// sprite. Later pictures take the old sprite's place directly, without a rebuild.
bool CLCVideo::ShowFrame(const vqVideoFrame& frame) {
    YUVSprite* sprite = YUVSprite::create(frame);
    if (!sprite)
        return false;
    sprite->setAnchorPoint(CCPoint(0, 0));
    const bool first = frameSprite == nullptr;
    if (first) {
        sprite->setScale(contentWidth / sprite->getContentSize().width);
    } else {
        // The old sprite must still be alive here, so its reference is given back afterwards.
        sprite->TakePlaceOf(frameSprite);
        frameSprite->release();
    }
    sprite->retain();
    frameSprite = sprite;
    // Tried once per run of frames: a cover that cannot be saved is not rendered again 30 times a second.
    if (first && coverPath.empty())
        CaptureCover(false);
    return first;
}

void CLCVideo::ReleaseFrameSprite() {
    if (!frameSprite)
        return;
    frameSprite->removeFromParent();
    frameSprite->release();
    frameSprite = nullptr;
}

void CLCVideo::SetCover(const char* path, int width, int height) {
    if (!path)
        return;
    coverPath = path;
    coverWidth = width;
    coverHeight = height;
    // While playing, the moving picture stays. Otherwise it gives way, and the next layout shows
    // the new cover.
    if (playState != kPlaying)
        ReleaseFrameSprite();
}

bool CLCVideo::HasCover() const {
    return !coverPath.empty() && coverWidth != 0 && coverHeight != 0;
}

bool CLCVideo::CaptureCover(bool refresh) {
    if (!frameSprite)
        return false;
    std::string reference;
    int width = 0;
    int height = 0;
    if (!SaveNodeAsDownloadPicture(frameSprite, &reference, &width, &height))
        return false;
    // The frame stays on screen: it is the cover now, shown once the video stops.
    coverPath = reference;
    coverWidth = width;
    coverHeight = height;
    coverFromFrame = true;
    // ShowFrame passes false because its first picture leads to a rebuild anyway.
    if (refresh)
        RebuildKeepingTime();
    return true;
}

void CLCVideo::FireOnBar(int id) {
    if (vqTimeBar* bar = BarOf(progressBar))
        bar->GetEvent().Fire(id, this, nullptr);
}

void CLCVideo::OnPlayStatus(int status) {
    FireOnBar(status);
}

void CLCVideo::ShowBarTime(float seconds) {
    // Kept even without a bar: Seek compares with it and RebuildKeepingTime restores from it.
    barTime = seconds;
    if (vqTimeBar* bar = BarOf(progressBar))
        bar->SetCurrentTime(seconds);
}

void CLCVideo::BecomeCurrent() {
    // Called for each picture while playing; without this test the control would pause itself
    // through its own callback.
    if (vqIsCurrentMedia(this))
        return;
    vqStopCurrentMedia();
    vqSetCurrentMedia(this, [this] {
        if (playState == kPlaying)
            Pause();
    });
}

void CLCVideo::LeaveCurrent() {
    vqClearCurrentMedia(this);
}

void CLCVideo::RebuildKeepingTime() {
    // Build may create a new bar, which then has to be told the time. The list is laid out
    // afterwards because the height may have changed.
    const float kept = barTime;
    Build();
    ShowBarTime(kept);
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

// Takes one picture into the control and tells whether the layout must be rebuilt. A seek
// requested before opening or by the item starts here, as the player is able to seek by now.
bool CLCVideo::TakeFrame(const vqVideoFrame& frame, float position) {
    bool dirty = false;
    // This picture is dropped: Seek was asked for before the player was open. The flag goes first,
    // so it happens once. opening stays set, so the next picture still announces the first frame.
    if (seekAfterOpen) {
        seekAfterOpen = false;
        const float target = seekPos;
        seekPos = -1;
        Seek(target);
        // Paused, so that the picture at the target stays on screen instead of playing on.
        playState = kPaused;
        return false;
    }
    if (seeking) {
        if ((seekForward && position <= seekPos) || (!seekForward && position >= seekPos)) {
            seeking = false;
            dirty = true;
        } else {
            player->Resume();
        }
    }
    if (opening) {
        opening = false;
        event.Fire(kEventFirstFrame, this, player.get());
        // A start given by the item wins over the place the server remembers: with startPos 0 and
        // resumePos 42 the video starts at 42.
        if (startPos <= 0.001f && resumePos > 0.001f) {
            startPos = resumePos;
            resumePos = 0;
        }
        if (startPos > 0.001f) {
            const float target = startPos;
            // Cleared before the seek, so that opening the video again starts from the beginning.
            startPos = 0;
            Seek(target);
        }
    }
    // The real picture overrules the sides given by the item, and the layout follows.
    if (frame.width > 0 && frame.height > 0 && (frame.width != videoWidth || frame.height != videoHeight)) {
        videoWidth = frame.width;
        videoHeight = frame.height;
        dirty = true;
    }
    if (ShowFrame(frame))
        dirty = true;
    StepBarTimer();
    // The music runs only while pictures come; the timer pauses it when they stop.
    if (musicPlayer && !seeking && !opening && !musicPlayer->IsPlaying())
        musicPlayer->Resume();
    if (!hasFrame)
        dirty = true;
    hasFrame = true;
    AddToVideoList(this);
    // With an unknown length the bar stays where it is.
    if (duration > 0)
        ShowBarTime(position);
    return dirty;
}

void CLCVideo::OnFrameTimer(float dt) {
    // A negative value means the bar's time is not being counted; StepBarTimer starts it at 0.
    if (barShownFor >= 0)
        barShownFor += dt;
    // A control taken out of its parent must not go on playing unseen.
    if (!player || !getParent()) {
        Stop();
        RemoveFromVideoList(this);
        return;
    }
    if (!player->IsOpened() || player->HasError()) {
        // Neither open nor failed: still opening, so the next tick looks again.
        if (!player->HasError())
            return;
        // The message appears only when no listener has dealt with the error.
        if (!event.Fire(kEventError, this, nullptr))
            ShowControlMessage("@video_open_fail");
        Stop();
        RemoveFromVideoList(this);
        RebuildKeepingTime();
        return;
    }
    if (player->IsAtEnd()) {
        // Sent before Stop, which would take the player and its position away.
        SendWatchLog(false);
        Stop();
        RemoveFromVideoList(this);
        // For a live stream the end also counts as an error, announced before the end event.
        if (live)
            event.Fire(kEventError, this, nullptr);
        event.Fire(kEventEnd, this, nullptr);
        OnPlayStatus(1013);
        RebuildKeepingTime();
        return;
    }
    // Position and queue mean little during a seek, so nothing is marked as watched until it is
    // over.
    if (player->IsSeeking()) {
        buffering = false;
        return;
    }
    player->SetBufferTime(kBufferSeconds);
    const float position = static_cast<float>(player->GetPosition());
    furthestPos = std::max(furthestPos, position);
    MarkWatched(position);
    SendWatchLog(false);
    bool dirty = false;
    const double reported = player->GetDuration();
    // The player's length replaces the item's once they differ by more than a millisecond, which
    // also removes the 0.01 set by InitFromJson.
    if (reported > 0 && std::fabs(reported - duration) > 0.001) {
        duration = static_cast<float>(reported);
        dirty = true;
    }
    bool shown = false;
    // A paused control that already has its picture skips all this and keeps the picture.
    if (opening || seeking || playState == kPlaying || !hasFrame) {
        GetPlatformInterface().StopMedia();
        const int queued = player->GetQueuedPackets();
        const bool enoughLeft = duration - position > kBufferingMargin;
        // At 40 of 100 seconds, 4 queued packets pause the player until resumeQueue of them,
        // normally 100, are there. With 10 seconds or less left the rest is played out without a
        // pause.
        if (!buffering && enoughLeft && !live && queued < kStarvingQueue) {
            buffering = true;
            player->Pause();
        } else if (buffering && enoughLeft && queued >= resumeQueue) {
            buffering = false;
            player->Resume();
        }
        if (showDebugInfo)
            ShowDebugInfo(queued);
        vqVideoFrame frame;
        if (player->FetchVideoFrame(&frame) && !player->IsSeeking()) {
            shown = true;
            noFrameTime = 0;
            const bool keep = TakeFrame(frame, position);
            dirty = dirty || keep || !hasFrame;
        } else {
            // Without pictures the music would run ahead of the video.
            if (musicPlayer)
                musicPlayer->Pause();
            noFrameTime += dt;
            // A stalled live stream is opened again, once per stall: the new player is opening.
            if (live && noFrameTime > kLiveStallSeconds && !opening && !seeking) {
                noFrameTime = 0;
                OpenVideo(url.c_str(), true, true, liveParamA, liveParamB);
                // OpenVideo has replaced the player and reset the state, so the rest of this tick
                // must not run.
                return;
            }
        }
    }
    if (shown) {
        // The player ran only to deliver the first picture or the one after a seek, and is now
        // held again.
        if (playState == kPaused && !seeking) {
            Pause();
            OnPlayStatus(1011);
        } else if (playState == kPlaying) {
            player->Resume();
            BecomeCurrent();
            OnPlayStatus(1009);
        } else if (playState != kPaused) {
            // kShownFrame wanted a single picture. The sprite goes with the player, and the
            // rebuild then shows the cover.
            Stop();
            RemoveFromVideoList(this);
            OnPlayStatus(1013);
            dirty = true;
        }
    } else if (!opening && !seeking && !buffering && playState == kPlaying && !player->IsPlaying()) {
        // Covers a player that stands still although the state says playing and it is not waiting
        // for packets.
        player->Resume();
    }
    // One rebuild at the end serves whatever changed during the tick.
    if (dirty)
        RebuildKeepingTime();
}

// Asks for the address and for the last watched place side by side. pendingRequests counts the
// replies still due, and the last one lets OnRequestDone start playback.
void CLCVideo::LookUpOnServer(LookUpNotice notice) {
    pendingRequests = 0;
    lookUpSilent = notice == LookUpNotice::Silent;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return;
    // The check wants the name without its extension, "AB12" for "AB12.mp4"; the progress request
    // below sends the full name.
    const size_t dot = rsc.rfind('.');
    const std::string id = dot == std::string::npos ? rsc : rsc.substr(0, dot);
    const std::string check = "/rest/video/check.ashx?video_id=" + vq_url_encode_component(id);
    if (client->Request(check.c_str(), this, httpresponse_selector(CLCVideo::OnVideoCheckReply), nullptr))
        ++pendingRequests;
    vqJson body;
    const std::vector<const char*> ids{rsc.c_str()};
    body.addStringVector("VideoID", &ids);
    if (client->RequestJsonBody("/uservideo/User/GetVidioProgress", this,
                                httpresponse_selector(CLCVideo::OnVideoProgressReply), nullptr, true, &body))
        ++pendingRequests;
    if (pendingRequests > 0 && !lookUpSilent)
        ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void CLCVideo::OnVideoCheckReply(int status, vqHttpResponse* response, void*) {
    // Holds when the reply is unusable. Being no longer 0, it also keeps TogglePlay from asking
    // again.
    serverState = 2;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, !lookUpSilent, 0);
    if (vqJson* first = FirstOfData(reply)) {
        const int state = first->getInt("state", 0);
        // 101 becomes 2, the failure message; 200 stays; any other state, including none at all,
        // becomes 1 and reads as still being prepared.
        serverState = state == 101 ? 2 : state == 200 ? 200 : 1;
        playCount = first->getInt("play_times", 0);
        // The server names a stream; a local file or another scheme is never opened from its word.
        const std::string uri = first->getString("uri", "");
        url = IsBrowserUrl(uri.c_str()) ? uri : std::string();
    }
    OnVideoChecked();
    if (url.empty() && !lookUpSilent) {
        if (serverState == 1)
            ShowControlMessage("@video_open_coding");
        else if (serverState == 2)
            ShowControlMessage("@video_open_codingfail");
        if (vqTimeBar* bar = BarOf(progressBar))
            bar->SetPlayState(1000);
    }
    // Comes last, because it may call TogglePlay, which reads the url and serverState set above.
    OnRequestDone();
}

void CLCVideo::OnVideoProgressReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, !lookUpSilent, 0);
    if (vqJson* first = FirstOfData(reply))
        resumePos = std::max(0.0f, first->getFloat("LastProgress", 0));
    // A failed progress reply still counts as answered; the video then simply has no new place to
    // resume from.
    OnRequestDone();
}

void CLCVideo::OnRequestDone() {
    // The box is hidden for each reply and shown again while the other one is still due.
    if (!lookUpSilent)
        HideWaitingBox();
    if (--pendingRequests < 1)
        TogglePlay();
    else if (!lookUpSilent)
        ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void CLCVideo::TogglePlay() {
    ResetBarTimer();
    // State 0 with no address means the server has not been asked. The replies lead back here with
    // a state other than 0 or with an address.
    if (!rsc.empty() && url.empty() && serverState == 0) {
        LookUpOnServer(LookUpNotice::Shown);
        return;
    }
    if (serverState != 200 || url.empty()) {
        if (editable)
            OnDefaultClick();
        else if (serverState == 1)
            ShowControlMessage("@video_open_coding");
        else if (serverState == 2)
            ShowControlMessage("@video_open_codingfail");
        else if (serverState == 3)
            ShowControlMessage("@video_open_filenotfound");
        if (vqTimeBar* bar = BarOf(progressBar))
            bar->SetPlayState(1000);
        return;
    }
    if (playState == kPlaying || playState == kPaused) {
        if (playState == kPaused && player && !player->IsPlaying()) {
            player->Resume();
            playState = kPlaying;
        } else if (playState == kPlaying && player && player->IsPlaying()) {
            Pause();
        } else {
            // The state and the player disagree, for instance while it is still opening, so the
            // tap changes nothing.
            return;
        }
    } else if (player && player->IsOpened()) {
        player->Resume();
        playState = kPlaying;
    } else if (!OpenVideo(url.c_str(), true, false, 30, 80)) {
        ShowControlMessage("@video_open_fail");
        return;
    }
    if (playState == kPlaying)
        BecomeCurrent();
    RebuildKeepingTime();
}

bool CLCVideo::OnProgressBarButton(int buttonId, float* value) {
    if (CLCBase::OnProgressBarButton(buttonId, value))
        return true;
    if (buttonId == 1003 && value) {
        // Going back to the start during playback opens the video anew; any other value is a seek.
        if (*value == 0 && playState == kPlaying) {
            Stop();
            RemoveFromVideoList(this);
            OpenVideo(url.c_str(), true, live, liveParamA, liveParamB);
        } else {
            Seek(*value);
        }
        return true;
    }
    if (buttonId == 1004) {
        if (fullScreen) {
            GetSceneServices().BackOnRunningScene();
            return true;
        }
        // Set only for the length of the call, so the full-screen scene has to pick the control up
        // while it opens.
        SetGlobalParam("Video", this);
        GetSceneServices().OpenVideoFullScreen();
        RemoveGlobalParam("Video");
        return true;
    }
    if (buttonId == 1006)
        return ShowDownloadMenu();
    // 1007 switches mono output on and 1008 switches it off; without a player the button counts as
    // not handled.
    if (buttonId == 1007 || buttonId == 1008)
        return player && player->SetMonoOutput(buttonId == 1007);
    return false;
}

bool CLCVideo::ShowDownloadMenu() {
    // The titles and the scale apply to the next message, so they must be set before the question
    // is shown.
    if (!url.empty()) {
        CTouchClearMsg::s_nextOkTitle = GetRscString("@btntxt_vd_all");
        CTouchClearMsg::s_nextContinueTitle = GetRscString("@btntxt_vd_cur");
        CTouchClearMsg::s_nextButtonScale = 1.2f;
    }
    ShowControlQuestion("@video_dl", CTouchClearMsg::kOk | CTouchClearMsg::kCancel | CTouchClearMsg::kContinue, this,
                        event_selector(CLCVideo::OnDownloadChoice));
    return true;
}

bool CLCVideo::OnDownloadChoice(int id, void*, void*, void*) {
    constexpr int kWhole = 1000;
    constexpr int kFromHere = 1003;
    if (id != kWhole && id != kFromHere)
        return true;
    // Downloading from here starts at the player's position; the whole video, or a control without
    // a player, starts at 0.
    const float start = id == kFromHere && player ? static_cast<float>(player->GetPosition()) : 0;
    // Assigning drops a download this control already held. The callback uses this, so it counts
    // on the control being alive.
    download = GetVideoToolServices().CreateVideoDownload(
        [this](int event, int value) { OnDownloadEvent(event, value); });
    if (!download) {
        ShowControlMessage("@msg_download_video");
        return true;
    }
    download->Start(GetAppFolderServices().GetDownloadDir(), rsc.substr(0, rsc.rfind('.')), url, start);
    ShowControlMessage("@msg_downloadingrsc");
    return true;
}

void CLCVideo::OnDownloadEvent(int event, int) {
    if (event == vqVideoDownload::kProgress)
        return;
    std::string text;
    // Progress has been filtered out above, so anything but completion is reported as a failure.
    if (event == vqVideoDownload::kComplete)
        ShowControlMessage(FormatMsgString(&text, "@video_downloaded", download->GetOutputPath().c_str()));
    else
        ShowControlMessage("@msg_downloadingrscfail");
}

void CLCVideo::StepBarTimer() {
    constexpr float kBarSeconds = 5;
    // Called for each picture, while OnFrameTimer adds the time in between. After more than 5
    // seconds of full-screen playback the bar is hidden.
    if (barShownFor < 0)
        barShownFor = 0;
    else if (fullScreen && barVisible && playState == kPlaying && barShownFor > kBarSeconds)
        SetBarVisible(false);
}

void CLCVideo::SetBarVisible(bool visible) {
    if (visible == barVisible)
        return;
    // Remembered outside full screen too, though only there does it hide the bar.
    barVisible = visible;
    if (fullScreen && progressBar) {
        progressBar->setVisible(visible);
        ResetBarTimer();
    }
}

void CLCVideo::OnAfterDecorations(CCPoint& cursor) {
    if (!fullScreen || !progressBar)
        return;
    // Over the bottom of the picture, opaque. It keeps its own colour: a white bar would hide its white
    // buttons.
    const float height = progressBar->getContentSize().height;
    // Raising the bar by its own height lays it over the picture, and the cursor gets the same
    // height back so that no empty strip remains below.
    progressBar->setPosition(progressBar->getPosition() + CCPoint(0, height));
    cursor.y += height;
    progressBar->setVisible(barVisible);
    if (auto* tinted = dynamic_cast<CCRGBAProtocol*>(progressBar))
        tinted->setOpacity(255);
}

void CLCVideo::OnItemTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped) {
        CLCBase::OnItemTouch(node, phase);
        return;
    }
    SetBarVisible(!barVisible);
    // The pointer argument carries the number layoutOrder, not an address; listeners must convert
    // it back.
    if (!event.Fire(kEventItemTouch, this, reinterpret_cast<void*>(static_cast<intptr_t>(layoutOrder))) && editable)
        OnDefaultClick();
}

void CLCVideo::OnVideoTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && !event.Fire(kEventVideoTouch, node, nullptr))
        OnDefaultClick();
}

// Hands the open player over without closing it, so playback can go on in another control through
// AttachPlayer.
std::unique_ptr<vqVideoPlayer> CLCVideo::DetachPlayer() {
    // The accompaniment plays where the pictures go: the receiving control opens it again.
    if (musicPlayer) {
        musicPlayer->Close();
        musicPlayer.reset();
    }
    ReleaseFrameSprite();
    unschedule(schedule_selector(CLCVideo::OnFrameTimer));
    LeaveCurrent();
    hasFrame = false;
    // player is null after the move, so a later Play here opens a new one from url.
    return std::move(player);
}

void CLCVideo::AttachPlayer(std::unique_ptr<vqVideoPlayer> moved) {
    // The present player is closed even when moved is null, which leaves the control without one.
    if (player) {
        Stop();
        RemoveFromVideoList(this);
    }
    ReleaseFrameSprite();
    player = std::move(moved);
    if (!player)
        return;
    hasFrame = false;
    // The player is already running, so there is no first-frame event and no jump to startPos.
    opening = seeking = seekAfterOpen = false;
    OpenAccompaniment();
    // The music is opened afresh and has to be brought to the place the video has reached.
    SeekAccompaniment(static_cast<float>(player->GetPosition()));
    playState = player->IsPlaying() ? kPlaying : kPaused;
    if (playState == kPlaying)
        BecomeCurrent();
    schedule(schedule_selector(CLCVideo::OnFrameTimer), kFrameInterval);
}

// Copies the description but not the player, which moves separately through DetachPlayer and
// AttachPlayer.
CLCVideo* CLCVideo::CreateFullScreenCopy(float width) const {
    CLCVideo* copy = CLCVideo::create();
    copy->fullScreen = true;
    copy->url = url;
    copy->rsc = rsc;
    copy->serverState = serverState;
    copy->videoWidth = videoWidth;
    copy->videoHeight = videoHeight;
    copy->coverPath = coverPath;
    copy->coverWidth = coverWidth;
    copy->coverHeight = coverHeight;
    copy->duration = duration;
    copy->live = live;
    copy->liveParamA = liveParamA;
    copy->liveParamB = liveParamB;
    copy->localFile = localFile;
    if (bgMusic) {
        // Shared, not copied as in SetMusic: a volume changed in one control is also the other's,
        // and each releases its own reference.
        bgMusic->retain();
        copy->bgMusic = bgMusic;
    }
    // The embedded control reports what was watched.
    copy->watchLogEnabled = false;
    copy->layoutWidth = width;
    return copy;
}

void CLCVideo::AddToVideoList(CLCVideo* video) {
    std::vector<CLCVideo*>& list = VideoList();
    // TakeFrame calls this for each picture, so a control already listed must not be added twice.
    if (std::find(list.begin(), list.end(), video) == list.end())
        list.push_back(video);
}

void CLCVideo::RemoveFromVideoList(CLCVideo* video) {
    std::vector<CLCVideo*>& list = VideoList();
    list.erase(std::remove(list.begin(), list.end(), video), list.end());
}

bool CLCVideo::IsListed(const CLCVideo* video) {
    // Compares addresses only and never reads through the pointer, so it can be asked about a
    // control that may be gone.
    const std::vector<CLCVideo*>& list = VideoList();
    return std::find(list.begin(), list.end(), video) != list.end();
}

void CLCVideo::CloseAllVideo() {
    // Works on a copy, because the calls below can change the list; the IsListed test skips
    // controls that left it meanwhile.
    const std::vector<CLCVideo*> listed = VideoList();
    for (CLCVideo* video : listed) {
        if (!IsListed(video))
            continue;
        // A live stream cannot be held, so it is closed but stays listed, and RecoverAllVideo
        // opens it again.
        if (video->live) {
            video->Stop();
            continue;
        }
        // Noted before Pause turns kPlaying into kPaused; RecoverAllVideo decides by it.
        video->savedState = video->playState;
        if (video->playState == kPlaying || video->playState == kPaused) {
            video->Pause();
        } else {
            video->Stop();
            RemoveFromVideoList(video);
        }
        video->unschedule(schedule_selector(CLCVideo::OnFrameTimer));
    }
    vqStopCurrentMedia();
}

void CLCVideo::RecoverAllVideo() {
    const std::vector<CLCVideo*> listed = VideoList();
    for (CLCVideo* video : listed) {
        if (!IsListed(video))
            continue;
        // Live streams start again in any case, others only if they were playing and ask for it. A
        // control that stays paused just gets its timer back.
        if (video->live || (video->restoreAfterClose && video->savedState == kPlaying))
            video->Play();
        else if (video->playState == kPaused)
            video->schedule(schedule_selector(CLCVideo::OnFrameTimer), kFrameInterval);
    }
}

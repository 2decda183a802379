/*
 * Plays the voice clip of a content item through the platform's media player, and lays out its
 * picture or record button and the editing menu. A tap reaches TogglePlay, which turns voicePath
 * into a file or url, fetches a missing file first and then hands over to StartPlayback. From
 * there the player is polled: visit calls WatchPlayer, which moves playState and the time bar
 * along and fires the bar's events on a change. The player is shared with other controls, so
 * ownership is checked before it is paused, sought or stopped. Inserting or deleting a clip or
 * picture from the editor ends in RebuildInList.
 */
#include "ui/widgets/content/CLCVoice.h"

#include "base/vqClock.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqResourcePlaceServices.h"
#include "ui/common/vqCurrentMedia.h"
#include "ui/common/vqTimeBarServices.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/base/vqListenedSeconds.h"
#include "ui/widgets/base/vqInsertTargetScene.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/vqEditMenu.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kRecordPicture = "images/bigrecord.png";
const ccColor3B kPlaceholder{211, 211, 211};
const ccColor3B kWhite{255, 255, 255};
const ccColor3B kBlack{0, 0, 0};
// The menu entry that deletes the picture; screen actions keep the ids below it.
constexpr int kDeleteImageEntry = 100;

// Null for a null node as well as for a bar of another kind, so callers test the result instead of
// progressBar.
vqTimeBar* BarOf(CCNode* node) {
    return dynamic_cast<vqTimeBar*>(node);
}

}  // namespace

CLCVoice::CLCVoice() {
    typeCode = kTypeCode;
    allowNoGap = true;
}

CLCVoice::~CLCVoice() {
    // A box shown for a fetch that will never report would stay over the screen.
    if (downloadTask && downloadBox && GetCurrentWaitingBox() == downloadBox)
        HideWaitingBox();
    // The player knows its owner by address: a later object at this one's must not inherit it.
    if (GetPlatformInterface().IsMediaOwner(this))
        GetPlatformInterface().StopMedia();
    // Gives back the reference taken by SetBgMusicJson or SetBgMusicFrom.
    CC_SAFE_RELEASE(bgMusic);
}

// The watched marks, their size and the furthest position belong to one clip. Whatever replaces
// the clip calls this, otherwise the listened percentage would mix the old marks with the new
// duration.
void CLCVoice::ForgetClip() {
    listenedBits.reset();
    listenedSize = 0;
    furthestPos = 0;
}

bool CLCVoice::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    typeCode = kTypeCode;
    ForgetClip();
    voicePath = ReadContentReference(item, "rsc");
    // Held to whole seconds within the clip: a "startpos" of 90 in a clip of 60.5 s becomes 60. It
    // uses the duration as it stands after the base call, so that call has to come first.
    startPos = static_cast<float>(std::clamp(item->getInt("startpos", 0), 0, static_cast<int>(duration)));
    // Without a "bg" object this drops an accompaniment left from an earlier item. Either way it
    // stops the player if this control owns it.
    SetBgMusicJson(item->getObject("bg", false));
    if (!ReadPicture(item))
        return false;
    if (editable && tagText.empty())
        SetTagText("@lc_topbutton_setup");
    recorded = item->getInt("record", 0) != 0;
    return true;
}

// Having no picture is a success. A picture with a side of 0 fails, and with it the whole
// InitFromJson.
bool CLCVoice::ReadPicture(vqJson* item) {
    imagePath = ReadContentReference(item, "image");
    if (imagePath.empty())
        return true;
    imageWidth = ReadPictureSide(item, "w");
    imageHeight = ReadPictureSide(item, "h");
    return imageWidth != 0 && imageHeight != 0;
}

// With a key the fields go into that child object, without one straight into json.
bool CLCVoice::SaveToJson(vqJson* json, const char* key) {
    vqJson* target = json && key ? json->getObject(key, true) : json;
    if (!target)
        return false;
    // Without a voice no field is written, not even the picture, and the save still counts as
    // done.
    if (voicePath.empty())
        return true;
    target->setInt("type", typeCode);
    if (allowNoGap && (GetSaveFlag() & 1))
        target->setInt("nogap", 1);
    if (GetSaveFlag() & 2)
        target->setInt("nvi", 1);
    target->setString("rsc", voicePath.c_str());
    // Stored in whole milliseconds: 2.5 s is written as 2500.
    target->setInt("d", static_cast<int>(duration * 1000));
    if (bgMusic)
        bgMusic->SaveToJson(target, "bg");
    if (!imagePath.empty()) {
        target->setString("image", imagePath.c_str());
        target->setInt("w", imageWidth);
        target->setInt("h", imageHeight);
    }
    if (recorded)
        target->setInt("record", 1);
    return true;
}

bool CLCVoice::SaveToJsonForUpload(vqJson* json, const char* key) {
    if (!SaveToJson(json, key))
        return false;
    vqJson* target = json && key ? json->getObject(key, false) : json;
    // SaveToJson returns true without writing "bg" when there is no voice, so the object is looked
    // for before the accompaniment writes its upload form over it.
    if (bgMusic && target && target->getObject("bg", false))
        bgMusic->SaveToJsonForUpload(target, "bg");
    return true;
}

// Builds a minimal item with the keys SaveToJson uses. The object comes from new and passes to the
// caller; null for a missing path or a length of 0.
vqJson* CLCVoice::MakeJson(const char* path, bool recorded, float seconds) {
    if (!path || !*path || seconds == 0)
        return nullptr;
    auto* json = new vqJson();
    json->setInt("type", kTypeCode);
    json->setString("rsc", path);
    json->setInt("d", static_cast<int>(seconds * 1000));
    if (recorded)
        json->setInt("record", 1);
    return json;
}

// Fills the control without JSON. Null for path or newImage keeps the value already there, and a
// newLayoutWidth of 0 keeps the width. The fields are set as the checks go, so after false the
// control may already hold part of the new values.
bool CLCVoice::Setup(const char* path, float seconds, const char* newImage, int width, int height,
                     float newLayoutWidth) {
    ForgetClip();
    startPos = 0;
    CC_SAFE_RELEASE_NULL(bgMusic);
    if (path)
        voicePath = path;
    duration = std::max(0.0f, seconds);
    // Only an editable control may stand empty, waiting for a clip.
    if (!editable && (voicePath.empty() || duration == 0))
        return false;
    if (newImage)
        imagePath = newImage;
    if (!imagePath.empty()) {
        // A picture of no size would have no height; it is refused as content refuses it.
        if (width <= 0 || height <= 0)
            return false;
        imageWidth = width;
        imageHeight = height;
    }
    if (editable && tagText.empty())
        SetTagText("@lc_topbutton_setup");
    if (duration > 0.01f)
        hasProgressBar = true;
    setOpacity(255);
    if (newLayoutWidth != 0)
        layoutWidth = newLayoutWidth;
    return true;
}

void CLCVoice::ResetBeforeInit() {
    removeAllChildrenWithCleanup(true);
    RemoveAllTouchNodes();
    voicePath.clear();
    imagePath.clear();
    imageWidth = imageHeight = 0;
}

bool CLCVoice::AddUploadFiles(CCObject* batch) {
    // Nothing to upload is not a failure.
    if (IsEmpty())
        return true;
    if (bgMusic)
        bgMusic->AddUploadFiles(batch);
    vqUploadBatchServices& uploads = GetUploadBatchServices();
    if (!imagePath.empty())
        uploads.AddFile(batch, imagePath, GetSceneUploadValueA(), GetSceneUploadValueB(), 0, 0);
    uploads.AddFile(batch, voicePath, GetSceneUploadValueA(), GetSceneUploadValueB(), 0, 0);
    return true;
}

// Returns what the player can open, with local telling a file from a url; empty when the place
// cannot be found. The url is chosen only if streaming is allowed and no file is there yet.
// Otherwise the file's path comes back even when the file is missing, and TogglePlay takes that as
// the sign to download.
std::string CLCVoice::PlayablePath(bool* local) {
    *local = true;
    if (voicePathIsLocal)
        return voicePath;
    vqDownloadPlace place;
    if (!GetResourcePlaceServices().LocateDownload(voicePath, std::string(), 0, &place))
        return std::string();
    if (allowStreaming && !vq_file_exists(place.localPath.c_str()) && !place.url.empty()) {
        *local = false;
        return place.url;
    }
    return place.localPath;
}

void CLCVoice::TogglePlay() {
    // Read and cleared in one step, so the flag counts for this call only. If the file is still
    // missing right after a finished download, the user gets a message instead of an endless round
    // of downloads.
    const bool afterDownload = std::exchange(justDownloaded, false);
    if (voicePath.empty()) {
        OnEmptyVoiceTap();
        return;
    }
    bool local = true;
    const std::string path = PlayablePath(&local);
    if (path.empty())
        return;
    if (local && !vq_file_exists(path.c_str())) {
        if (afterDownload)
            ShowControlMessage("@rsc_download_failed");
        else
            StartDownload();
        return;
    }
    CPlatformInterface& player = GetPlatformInterface();
    // Pausing applies only to this control's own, healthy, unfinished playback of this same path.
    // After an error, at the end or with a changed path, the tap starts again from startPos.
    if (player.GetMediaOwner() == this && player.IsMediaOpen(path.c_str()) && !player.HasMediaError() &&
        !player.IsMediaAtEnd()) {
        player.ToggleMediaPause();
        return;
    }
    StartPlayback(path);
}

void CLCVoice::OnEmptyVoiceTap() {
    if (editable)
        OnDefaultClick();
}

void CLCVoice::StartDownload() {
    // The previous task goes first, so that one fetch at most is tracked by downloadTask.
    DropDownloadTask();
    CDownloadTask* task = CDownloadTask::create();
    if (!task || !task->Init(voicePath.c_str()))
        return;
    task->retain();
    downloadTask = task;
    task->SetHandler(this, event_selector(CLCVoice::OnVoiceDownloaded), nullptr);
    task->Start();
    // The task is compared again because the handler may already have run inside Start. A box put
    // up after that would have no report left to take it down.
    if (downloadTask == task && ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack))
        downloadBox = GetCurrentWaitingBox();
}

bool CLCVoice::OnVoiceDownloaded(int state, void* p1, void* task, void* userData) {
    // Set only for the current task's success and only while OnResourceDownloaded runs, so that a
    // TogglePlay made from there knows the file has just come. A later tap finds it false and may
    // download again.
    justDownloaded = task == downloadTask && state == CBackgroundTask::kDone;
    const bool handled = OnResourceDownloaded(state, p1, task, userData);
    justDownloaded = false;
    return handled;
}

void CLCVoice::StartPlayback(const std::string& path) {
    CPlatformInterface& player = GetPlatformInterface();
    std::string ignored;
    player.StopVoiceRecord(&ignored);
    // A playing video of the content stops: two sounds never play together.
    vqStopCurrentMedia();
    playState = kPlaying;
    const std::string accompaniment = bgMusic ? bgMusic->GetPlayUrl() : std::string();
    // The volume goes over as a fraction: a volumeRate of 80 becomes 0.8.
    const float accompanimentVolume = bgMusic ? bgMusic->volumeRate / 100.0f : silentAccompanimentVolume;
    if (!player.PlayMedia(this, path, startPos, 0, accompaniment, accompanimentVolume)) {
        playState = kStopped;
        return;
    }
    // WatchPlayer and the seek button ask the player about this exact string, which may be a file
    // or a url; voicePath would not match a downloaded clip.
    playingPath = path;
    if (vqTimeBar* bar = BarOf(progressBar))
        bar->SetCurrentTime(startPos);
    playStartMs = vq_now() * 1000;
}

// The player is polled before drawing, so the bar shows the present position in the same frame.
void CLCVoice::visit() {
    WatchPlayer();
    CLCBase::visit();
}

void CLCVoice::FireOnBar(int id) {
    if (vqTimeBar* bar = BarOf(progressBar))
        bar->GetEvent().Fire(id, this, nullptr);
}

// Events are fired when playState changes, not on each poll. playState is set before the event, so
// listeners already find the new state.
void CLCVoice::WatchPlayer() {
    vqTimeBar* bar = BarOf(progressBar);
    if (!bar) {
        playState = kStopped;
        return;
    }
    CPlatformInterface& player = GetPlatformInterface();
    // Something else has the player, or nothing does. With tracksPause the bar keeps its time
    // unless a playing or paused clip was just cut off; without it the bar goes back to 0. A clip
    // fresh from SetVoice (kNew) fires the stop event but leaves a kept time alone.
    if (player.GetMediaOwner() != this) {
        if (!tracksPause)
            bar->SetCurrentTime(0);
        if (playState != kStopped) {
            if (playState != kNew)
                bar->SetCurrentTime(0);
            playState = kStopped;
            FireOnBar(kEventStopped);
        }
    } else if (player.HasMediaError() || player.IsMediaAtEnd()) {
        // Once the player has let go of this owner, the next poll takes the first branch, finds
        // kStopped and fires nothing more.
        playState = kStopped;
        player.StopMedia();
        FireOnBar(kEventStopped);
    } else if (player.IsMediaOpen(playingPath.c_str())) {
        const bool playing = player.IsMediaPlaying(playingPath.c_str());
        // Without tracksPause a pause counts as a stop: the stop event is fired and the bar stays
        // at its last time.
        const bool paused = tracksPause && !playing && player.IsMediaPaused();
        if (playing || paused) {
            // The player counts in milliseconds: 12500 is 12.5 s on the bar.
            const float position = player.GetMediaPosition(nullptr) / 1000.0f;
            if (tracksPause)
                MarkListened(position);
            // Seeking back does not lower it.
            furthestPos = std::max(furthestPos, position);
            bar->SetCurrentTime(position);
            const int target = playing ? kPlaying : kPaused;
            if (playState != target) {
                playState = target;
                FireOnBar(playing ? kEventPlaying : kEventPaused);
            }
        } else if (playState != kStopped) {
            playState = kStopped;
            FireOnBar(kEventStopped);
        }
    } else {
        bar->SetCurrentTime(0);
    }
    // The bar knows two states here, so paused and stopped both show as 1000.
    const int barState = playState == kPlaying ? 1001 : 1000;
    if (bar->GetPlayState() != barState)
        bar->SetPlayState(barState);
}

void CLCVoice::MarkListened(float seconds) {
    vqMarkListened(listenedBits, listenedSize, duration, seconds);
}

float CLCVoice::GetListenedPercent() const {
    return vqListenedPercent(listenedBits.get(), listenedSize, duration);
}

bool CLCVoice::OnProgressBarButton(int buttonId, float* value) {
    // The base class has first refusal of a button; only what it leaves comes to the switch.
    if (CLCBase::OnProgressBarButton(buttonId, value))
        return true;
    CPlatformInterface& player = GetPlatformInterface();
    switch (buttonId) {
        case 1003:
            // The value is in seconds, the player takes milliseconds. The button counts as handled
            // even when there is nothing to seek in.
            if (value && player.IsMediaOwner(this) && player.IsMediaOpen(playingPath.c_str()) &&
                !player.HasMediaError())
                player.SeekMedia(static_cast<int>(*value * 1000));
            return true;
        case 1004:
        case 1005:
            return true;
        default:
            return false;
    }
}

// The picture's size on screen, zero without a usable picture. It fills the content width, is cut
// to the list's height if listLimit is set, and never exceeds twice its own pixels. At a content
// width of 600, a 300x200 picture gets 600x400; in a list 300 high it becomes 450x300. A 100x50
// picture would get 600x300 and is held to 200x100.
CCSize CLCVoice::PictureBox(bool listLimit) {
    if (imagePath.empty() || imageWidth <= 0 || imageHeight <= 0)
        return CCSizeZero;
    CCSize box(contentWidth, contentWidth * imageHeight / imageWidth);
    if (CListView* list = listLimit ? GetOwnerListView() : nullptr) {
        const float limit = list->getContentSize().height;
        if (limit > 0 && box.height > limit)
            box = CCSize(imageWidth * limit / imageHeight, limit);
    }
    if (box.width > 2 * imageWidth || box.height > 2 * imageHeight)
        box = CCSize(2.0f * imageWidth, 2.0f * imageHeight);
    return box;
}

CCNode* CLCVoice::PlacePicture(const CCSize& box, const char* link) {
    vqDownloadImageNode* node = CreateContentPictureNode();
    if (!node || !node->InitImage(box, imagePath, imageWidth, imageHeight, kPlaceholder))
        return nullptr;
    node->StartTask();
    // While editing, a tap on the picture opens the menu; otherwise it is registered as a viewable
    // image.
    if (editable)
        AddTouchNode(node, this, touchnode_selector(CLCVoice::OnEditTouch), false);
    else
        AddViewableImage(node, link, nullptr);
    PlaceInHolder(node);
    return node;
}

// The holder takes the full content width whatever it contains, and height 0 for null content. The
// content is centred by its scaled size: 200 wide in 600 is placed at x 200.
void CLCVoice::PlaceInHolder(CCNode* content) {
    CCLayer* holder = CCLayer::create();
    addChild(holder);
    float height = 0;
    if (content) {
        const CCSize shown(content->getContentSize().width * content->getScaleX(),
                           content->getContentSize().height * content->getScaleY());
        height = shown.height;
        content->ignoreAnchorPointForPosition(false);
        content->setAnchorPoint(CCPointZero);
        content->setPosition(ccp((contentWidth - shown.width) / 2, 0));
        holder->addChild(content);
    }
    holder->setContentSize(CCSize(contentWidth, height));
    contentNode = holder;
}

bool CLCVoice::BuildContent() {
    const CCSize box = PictureBox(true);
    if (box.width > 0) {
        if (!PlacePicture(box, nullptr))
            return false;
    } else {
        // Only an editable control gets the record button; for a reader without a picture the
        // holder stays empty.
        CCSprite* record = editable ? CCSprite::create(kRecordPicture) : nullptr;
        if (record) {
            record->setScale(designScale);
            AddTouchNode(record, this, touchnode_selector(CLCBase::OnClick), false);
        }
        PlaceInHolder(record);
    }
    if (vqTimeBar* bar = BarOf(progressBar); bar && startPos > 0.01f)
        bar->SetCurrentTime(startPos);
    return true;
}

void CLCVoice::OnEditTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        OnDefaultClick();
}

// Screen actions go into the menu by their enum values, which OnMenu later turns back into an
// action.
void CLCVoice::OnDefaultClick() {
    using Action = vqInsertTargetScene::Action;
    std::vector<vqEditMenuEntry> entries = {
        {"@lc_voice_record", static_cast<int>(Action::RecordVoice)},
        {"@lc_voice_mp3", static_cast<int>(Action::PickMp3)},
    };
    AppendPictureMenuEntries("@lc_voice_takephoto", "@lc_voice_pickphoto", nullptr, altPickers, &entries);
    if (!imagePath.empty())
        entries.push_back({"@lc_voice_delimage", kDeleteImageEntry});
    ShowControlMenu(this, std::move(entries), toucheventselector(CLCVoice::OnMenu));
}

bool CLCVoice::RunOwnMenuEntry(int id) {
    if (id != kDeleteImageEntry)
        return false;
    // Path and sides are cleared together, then the control is rebuilt, which brings back the
    // record button in place of the picture.
    imagePath.clear();
    imageWidth = imageHeight = 0;
    RebuildInList();
    return true;
}

void CLCVoice::OnMenu(CCObject* sender, int type) {
    int id = 0;
    // The handlers are tried in order and the first that takes the id ends the matter; only what
    // is left goes to the screen as an action.
    if (!GetTappedMenuEntry(sender, type, &id) || RunControlMenuEntry(this, id) || RunOwnMenuEntry(id))
        return;
    vqInsertTargetScene::Action action;
    vqInsertTargetScene* screen = GetScreenMenuAction(this, id, &action);
    if (!screen)
        return;
    using Action = vqInsertTargetScene::Action;
    if (action == Action::RecordVoice)
        screen->SetRecordOption(recordMode);
    // Only these picks pass this control along as the owner; the other actions get null.
    const bool needsOwner =
        action == Action::PickMp3 || action == Action::PickImage || action == Action::PickImageForwarder;
    screen->OnInsertAction(action, sender, needsOwner ? this : nullptr);
}

// A build can change the control's height, so the list has to place its items again.
void CLCVoice::RebuildInList() {
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

void CLCVoice::InsertImage(const char* path, int width, int height) {
    // A null path removes the picture.
    imagePath = path ? path : "";
    imageWidth = width;
    imageHeight = height;
    RebuildInList();
}

void CLCVoice::InsertVoice(float seconds, const char* path) {
    ForgetClip();
    voicePath = path ? path : "";
    duration = std::max(0.0f, seconds);
    hasProgressBar = true;
    recorded = true;
    RebuildInList();
}

void CLCVoice::InsertDocument(const char* path, const char*) {
    if (!path || !*path)
        return;
    vqDownloadPlace place;
    // The length is measured on the local file when its place is known, while voicePath keeps the
    // path as it was picked.
    const std::string file =
        GetResourcePlaceServices().LocateDownload(path, std::string(), 0, &place) && !place.localPath.empty()
            ? place.localPath
            : path;
    const int ms = GetPlatformInterface().GetMediaDuration(file);
    // An unreadable length refuses the file before anything is changed, so the present clip stays.
    if (ms <= 0) {
        ShowControlMessage("@mp3_getduration_fail");
        return;
    }
    InsertVoice(ms / 1000.0f, path);
    // InsertVoice marks every clip as recorded; a picked file is not, so this must follow the
    // call.
    recorded = false;
}

// Swaps the clip without rebuilding the control and leaves the recorded mark alone. Only playback
// owned by this control is stopped; kNew then tells WatchPlayer not to treat the change as a clip
// cut off.
void CLCVoice::SetVoice(float seconds, const char* path) {
    ForgetClip();
    voicePath = path ? path : "";
    duration = std::max(0.0f, seconds);
    CPlatformInterface& player = GetPlatformInterface();
    if (player.IsMediaOwner(this))
        player.StopMedia();
    playState = kNew;
}

void CLCVoice::SetBgMusicJson(vqJson* json) {
    if (json) {
        if (!bgMusic) {
            bgMusic = CLCBGMusic::create();
            // create returns an autoreleased object, which would be gone after the frame without
            // this reference.
            bgMusic->retain();
        }
        bgMusic->InitFromJson(json, 0);
    } else {
        CC_SAFE_RELEASE_NULL(bgMusic);
    }
    // PlayMedia is given the accompaniment when playback starts, so the change is heard from the
    // next play on.
    if (GetPlatformInterface().IsMediaOwner(this))
        GetPlatformInterface().StopMedia();
}

void CLCVoice::SetBgMusicFrom(CLCBGMusic* source) {
    // A copy, not a round trip through the saved JSON, which forgets that a picked MP3 is still to go up.
    CLCBGMusic* copy = source ? source->CopyAsAccompaniment() : nullptr;
    // Retained before the old one is released; null passes through both macros and simply drops
    // the accompaniment.
    CC_SAFE_RETAIN(copy);
    CC_SAFE_RELEASE(bgMusic);
    bgMusic = copy;
    if (GetPlatformInterface().IsMediaOwner(this))
        GetPlatformInterface().StopMedia();
}

// Unlike a change of music this does not stop playback: the volume is applied at once. A percent
// of 130 is held to 100 and sent as 1.0.
void CLCVoice::SetBgMusicVolume(int percent) {
    if (!bgMusic)
        return;
    bgMusic->volumeRate = std::clamp(percent, 0, 100);
    if (GetPlatformInterface().IsMediaOwner(this))
        GetPlatformInterface().SetAccompanimentVolume(bgMusic->volumeRate / 100.0f);
}

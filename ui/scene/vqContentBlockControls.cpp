/*
 * Answers a tap on a content block with a bottom sheet of actions and carries out those the block
 * handles itself. Each OnDefaultClick builds a MediaSheet on the stack, which makes the block the
 * scene's insert target, then adds entries in display order and shows the sheet last. Picking and
 * recording entries mostly run on the CEasyScene, while deletions clear the block's own fields and
 * rebuild it. The video block also stops its playback before a preview is picked.
 */
#include "ui/scene/vqContentBlockControls.h"

#include "engine/core/ui/Widget.h"
#include "runtime/CPlatformInterface.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqBottomPopupLayer.h"

#include <algorithm>
#include <new>

using namespace cocos2d;

namespace {

constexpr int kSheetZOrder = 200;

// Creates in two steps as cocos2d-x does: a failed allocation or init gives null, and delete on a
// null pointer does nothing. The result is autoreleased, so a caller that keeps it must retain it
// or add it to a parent.
template <class Control>
Control* MakeControl() {
    auto* control = new (std::nothrow) Control();
    if (control && control->init()) {
        control->autorelease();
        return control;
    }
    delete control;
    return nullptr;
}

// The sheet of one tap: the control becomes the screen's insert target with its pick limit; entries go to
// the screen's pickers or to the control itself, and the sheet shows over the screen when it is complete.
class MediaSheet {
public:
    // Without a CEasyScene above the control this returns before touching anything and sheet stays
    // null. A negative limit becomes 0: a list with maxCount 9 that already holds 10 pictures
    // passes -1 and sets 0.
    MediaSheet(CLCBase* control, int pickLimit) : control(control) {
        scene = dynamic_cast<CEasyScene*>(control->GetOwnerScene());
        if (!scene)
            return;
        vqDetachActiveEditor();
        scene->SetInsertDelegate(control);
        scene->SetPickMode(std::max(0, pickLimit));
        sheet = vqBottomPopupLayer::create();
    }
    // Must be true before an entry is added or Show is called, since those use scene and sheet
    // unchecked. A sheet is created only once the scene is known, so this one test covers both.
    bool IsOpen() const { return sheet != nullptr; }
    CEasyScene* Scene() const { return scene; }
    // A side cast: a scene that does not also implement vqContentBlockOwner is skipped silently,
    // and the sheet works without it.
    void SetPendingMedia(int kind, int width, int height) const {
        if (auto* owner = dynamic_cast<vqContentBlockOwner*>(scene))
            owner->SetPendingMedia(kind, width, height);
    }
    void AddSceneEntry(const char* text, SEL_BottomPopupItem callback) const {
        sheet->addItemWithSelector(text, scene, callback);
    }
    void AddControlEntry(const char* text, SEL_BottomPopupItem callback) const {
        sheet->addItemWithSelector(text, control, callback);
    }
    // The delete entry, then those the screen adds for every block.
    template <class Control>
    void AddDeleteEntry() const {
        // OnDeleteSelf is declared in the vqBlockControl template, not reachable through the
        // CLCBase pointer, so the caller names its concrete class.
        AddControlEntry("@lc_delete_self", bottompopupitem_selector(Control::OnDeleteSelf));
        if (auto* owner = dynamic_cast<vqContentBlockOwner*>(scene))
            owner->AddBlockEntries(sheet, control);
    }
    // Nothing in MediaSheet retains the sheet; the scene takes hold of it here, so this belongs in
    // the same tap handler that created it.
    void Show() const { scene->addChild(sheet, kSheetZOrder); }

private:
    CLCBase* control;
    CEasyScene* scene = nullptr;
    vqBottomPopupLayer* sheet = nullptr;
};

#define SCENE_ENTRY(name) bottompopupitem_selector(CEasyScene::name)

void AddPictureListEntries(const MediaSheet& sheet) {
    sheet.AddSceneEntry("@copyfromscreen", SCENE_ENTRY(OnPickImageForwarder));
    sheet.AddSceneEntry("@pickphoto", SCENE_ENTRY(OnInsertImageClicked));
    sheet.AddSceneEntry("@takephoto", SCENE_ENTRY(OnTakePhotoClicked));
}

}  // namespace

vqBlockVoiceImage* vqBlockVoiceImage::create() {
    return MakeControl<vqBlockVoiceImage>();
}

void vqBlockVoiceImage::OnDefaultClick() {
    MediaSheet sheet(this, 1);
    if (!sheet.IsOpen())
        return;
    sheet.SetPendingMedia(vqContentBlockOwner::kPictureOrVoice, 0, 0);
    // Set before the sheet shows, so the record entry finds this block's mode and not that of a
    // block tapped earlier.
    sheet.Scene()->SetRecordOption(recordMode);
    sheet.AddDeleteEntry<vqBlockVoiceImage>();
    if (!voicePath.empty())
        sheet.AddControlEntry("@lc_voiceimage_delvoice",
                              bottompopupitem_selector(vqBlockVoiceImage::OnDeleteVoice));
    sheet.AddSceneEntry("@lc_voiceimage_mp3", SCENE_ENTRY(OnPickMp3Clicked));
    sheet.AddSceneEntry("@lc_voiceimage_record", SCENE_ENTRY(OnRecordVoiceClicked));
    sheet.AddSceneEntry("@copyfromscreen", SCENE_ENTRY(OnPickImageForwarder));
    sheet.AddSceneEntry("@pickphoto", SCENE_ENTRY(OnPickFileStorageClicked));
    sheet.AddSceneEntry("@takephoto", SCENE_ENTRY(OnTakePhotoAltClicked));
    sheet.Show();
}

void vqBlockVoiceImage::OnDeleteVoice(CCObject*, int phase) {
    // Sheet callbacks receive a touch phase; acting only on the end makes one tap delete once.
    if (phase != ui::TOUCH_EVENT_ENDED)
        return;
    // Playback stops only when this block owns it, so deleting a silent block's voice leaves
    // another block's sound running.
    if (GetPlatformInterface().IsMediaOwner(this))
        GetPlatformInterface().StopMedia();
    voicePath.clear();
    duration = 0;
    RebuildInList();
}

vqBlockImageList* vqBlockImageList::create() {
    return MakeControl<vqBlockImageList>();
}

void vqBlockImageList::OnDefaultClick() {
    // The limit is the room left: maxCount 9 with 4 pictures allows 5 more, and a full list passes
    // 0.
    MediaSheet sheet(this, maxCount - GetImageCount());
    if (!sheet.IsOpen())
        return;
    sheet.AddDeleteEntry<vqBlockImageList>();
    AddPictureListEntries(sheet);
    sheet.Show();
}

vqBlockHorImageList* vqBlockHorImageList::create() {
    return MakeControl<vqBlockHorImageList>();
}

void vqBlockHorImageList::OnDefaultClick() {
    MediaSheet sheet(this, maxCount - GetImageCount());
    if (!sheet.IsOpen())
        return;
    sheet.AddDeleteEntry<vqBlockHorImageList>();
    AddPictureListEntries(sheet);
    sheet.Show();
}

vqBlockVoice* vqBlockVoice::create() {
    return MakeControl<vqBlockVoice>();
}

void vqBlockVoice::OnDefaultClick() {
    MediaSheet sheet(this, 1);
    if (!sheet.IsOpen())
        return;
    sheet.SetPendingMedia(vqContentBlockOwner::kPictureOrVoice, 0, 0);
    sheet.Scene()->SetRecordOption(recordMode);
    sheet.AddDeleteEntry<vqBlockVoice>();
    if (!imagePath.empty())
        sheet.AddControlEntry("@lc_voice_delimage", bottompopupitem_selector(vqBlockVoice::OnDeletePicture));
    // altPickers changes only which scene method the two picture entries call; their texts and
    // places stay the same.
    sheet.AddSceneEntry("@lc_voice_pickphoto", altPickers ? SCENE_ENTRY(OnPickFileStorageClicked)
                                                          : SCENE_ENTRY(OnInsertImageClicked));
    sheet.AddSceneEntry("@lc_voice_takephoto",
                        altPickers ? SCENE_ENTRY(OnTakePhotoAltClicked) : SCENE_ENTRY(OnTakePhotoClicked));
    sheet.AddSceneEntry("@lc_voice_mp3", SCENE_ENTRY(OnPickMp3Clicked));
    sheet.AddSceneEntry("@lc_voice_record", SCENE_ENTRY(OnRecordVoiceClicked));
    sheet.Show();
}

void vqBlockVoice::OnDeletePicture(CCObject*, int phase) {
    if (phase != ui::TOUCH_EVENT_ENDED)
        return;
    imagePath.clear();
    imageWidth = imageHeight = 0;
    RebuildInList();
}

vqBlockVideo* vqBlockVideo::create() {
    return MakeControl<vqBlockVideo>();
}

void vqBlockVideo::OnDefaultClick() {
    MediaSheet sheet(this, 1);
    if (!sheet.IsOpen())
        return;
    // Comes after the IsOpen check, so a tap that opens no sheet leaves the video playing.
    Pause();
    sheet.SetPendingMedia(vqContentBlockOwner::kVideo, videoWidth, videoHeight);
    sheet.AddDeleteEntry<vqBlockVideo>();
    if (HasCover())
        sheet.AddControlEntry("@lc_video_delpreview",
                              bottompopupitem_selector(vqBlockVideo::OnDeletePreview));
    sheet.AddControlEntry("@lc_video_frame2preview",
                          bottompopupitem_selector(vqBlockVideo::OnFrameToPreview));
    // Goes to the block and not straight to the scene like the other pick entries, because
    // OnPickPreview has to stop the video before the picker starts.
    sheet.AddControlEntry("@lc_voice_pickphoto", bottompopupitem_selector(vqBlockVideo::OnPickPreview));
    sheet.AddSceneEntry("@lc_video_setvideo", SCENE_ENTRY(OnPickImageStorageClicked2));
    sheet.Show();
}

void vqBlockVideo::InsertImage(const char* path, int width, int height) {
    SetCover(path, width, height);
    RebuildKeepingTime();
}

void vqBlockVideo::OnDeletePreview(CCObject*, int phase) {
    if (phase != ui::TOUCH_EVENT_ENDED)
        return;
    coverPath.clear();
    coverWidth = coverHeight = 0;
    RebuildKeepingTime();
}

void vqBlockVideo::OnFrameToPreview(CCObject*, int phase) {
    if (phase == ui::TOUCH_EVENT_ENDED)
        CaptureCover(true);
}

// The picker covers the screen: the video stops and leaves the videos the program pauses and resumes,
// so nothing plays behind it or starts again when the program comes back.
void vqBlockVideo::OnPickPreview(CCObject* sender, int phase) {
    // Scene and phase are checked before Stop, so an earlier touch phase leaves the video as it
    // was.
    auto* scene = dynamic_cast<CEasyScene*>(GetOwnerScene());
    if (!scene || phase != ui::TOUCH_EVENT_ENDED)
        return;
    Stop();
    RemoveFromVideoList(this);
    // Names the block as target itself, so this method does not depend on a MediaSheet having done
    // so.
    scene->SetInsertDelegate(this);
    if (altPickers)
        scene->OnPickFileStorageClicked(sender, phase);
    else
        scene->OnInsertImageClicked(sender, phase);
}

#include "features/notices/officialdoc/vqOfficialDocMediaControls.h"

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
    MediaSheet(CLCBase* control, int pickLimit) : control(control) {
        scene = dynamic_cast<CEasyScene*>(control->GetOwnerScene());
        if (!scene)
            return;
        vqDetachActiveEditor();
        scene->SetInsertDelegate(control);
        scene->SetPickMode(std::max(0, pickLimit));
        sheet = vqBottomPopupLayer::create();
    }
    bool IsOpen() const { return sheet != nullptr; }
    CEasyScene* Scene() const { return scene; }
    void SetPendingMedia(int kind, int width, int height) const {
        if (auto* owner = dynamic_cast<vqOfficialDocMediaOwner*>(scene))
            owner->SetPendingMedia(kind, width, height);
    }
    void AddSceneEntry(const char* text, SEL_BottomPopupItem callback) const {
        sheet->addItemWithSelector(text, scene, callback);
    }
    void AddControlEntry(const char* text, SEL_BottomPopupItem callback) const {
        sheet->addItemWithSelector(text, control, callback);
    }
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

ODVoiceImage* ODVoiceImage::create() {
    return MakeControl<ODVoiceImage>();
}

void ODVoiceImage::OnDefaultClick() {
    MediaSheet sheet(this, 1);
    if (!sheet.IsOpen())
        return;
    sheet.SetPendingMedia(vqOfficialDocMediaOwner::kPictureOrVoice, 0, 0);
    sheet.Scene()->SetRecordOption(recordMode);
    sheet.AddControlEntry("@lc_delete_self", bottompopupitem_selector(ODVoiceImage::OnDeleteSelf));
    if (!voicePath.empty())
        sheet.AddControlEntry("@lc_voiceimage_delvoice",
                              bottompopupitem_selector(ODVoiceImage::OnDeleteVoice));
    sheet.AddSceneEntry("@lc_voiceimage_mp3", SCENE_ENTRY(OnPickMp3Clicked));
    sheet.AddSceneEntry("@lc_voiceimage_record", SCENE_ENTRY(OnRecordVoiceClicked));
    sheet.AddSceneEntry("@copyfromscreen", SCENE_ENTRY(OnPickImageForwarder));
    sheet.AddSceneEntry("@pickphoto", SCENE_ENTRY(OnPickFileStorageClicked));
    sheet.AddSceneEntry("@takephoto", SCENE_ENTRY(OnTakePhotoAltClicked));
    sheet.Show();
}

void ODVoiceImage::OnDeleteVoice(CCObject*, int phase) {
    if (phase != ui::TOUCH_EVENT_ENDED)
        return;
    if (GetPlatformInterface().IsMediaOwner(this))
        GetPlatformInterface().StopMedia();
    voicePath.clear();
    duration = 0;
    RebuildInList();
}

ODImageList* ODImageList::create() {
    return MakeControl<ODImageList>();
}

void ODImageList::OnDefaultClick() {
    MediaSheet sheet(this, maxCount - GetImageCount());
    if (!sheet.IsOpen())
        return;
    sheet.AddControlEntry("@lc_delete_self", bottompopupitem_selector(ODImageList::OnDeleteSelf));
    AddPictureListEntries(sheet);
    sheet.Show();
}

ODHorImageList* ODHorImageList::create() {
    return MakeControl<ODHorImageList>();
}

void ODHorImageList::OnDefaultClick() {
    MediaSheet sheet(this, maxCount - GetImageCount());
    if (!sheet.IsOpen())
        return;
    sheet.AddControlEntry("@lc_delete_self", bottompopupitem_selector(ODHorImageList::OnDeleteSelf));
    AddPictureListEntries(sheet);
    sheet.Show();
}

ODVoice* ODVoice::create() {
    return MakeControl<ODVoice>();
}

void ODVoice::OnDefaultClick() {
    MediaSheet sheet(this, 1);
    if (!sheet.IsOpen())
        return;
    sheet.SetPendingMedia(vqOfficialDocMediaOwner::kPictureOrVoice, 0, 0);
    sheet.Scene()->SetRecordOption(recordMode);
    sheet.AddControlEntry("@lc_delete_self", bottompopupitem_selector(ODVoice::OnDeleteSelf));
    if (!imagePath.empty())
        sheet.AddControlEntry("@lc_voice_delimage", bottompopupitem_selector(ODVoice::OnDeletePicture));
    sheet.AddSceneEntry("@lc_voice_pickphoto", altPickers ? SCENE_ENTRY(OnPickFileStorageClicked)
                                                          : SCENE_ENTRY(OnInsertImageClicked));
    sheet.AddSceneEntry("@lc_voice_takephoto",
                        altPickers ? SCENE_ENTRY(OnTakePhotoAltClicked) : SCENE_ENTRY(OnTakePhotoClicked));
    sheet.AddSceneEntry("@lc_voice_mp3", SCENE_ENTRY(OnPickMp3Clicked));
    sheet.AddSceneEntry("@lc_voice_record", SCENE_ENTRY(OnRecordVoiceClicked));
    sheet.Show();
}

void ODVoice::OnDeletePicture(CCObject*, int phase) {
    if (phase != ui::TOUCH_EVENT_ENDED)
        return;
    imagePath.clear();
    imageWidth = imageHeight = 0;
    RebuildInList();
}

ODVideo* ODVideo::create() {
    return MakeControl<ODVideo>();
}

void ODVideo::OnDefaultClick() {
    MediaSheet sheet(this, 1);
    if (!sheet.IsOpen())
        return;
    Pause();
    sheet.SetPendingMedia(vqOfficialDocMediaOwner::kVideo, videoWidth, videoHeight);
    sheet.AddControlEntry("@lc_delete_self", bottompopupitem_selector(ODVideo::OnDeleteSelf));
    if (HasCover())
        sheet.AddControlEntry("@lc_video_delpreview", bottompopupitem_selector(ODVideo::OnDeletePreview));
    sheet.AddControlEntry("@lc_video_frame2preview", bottompopupitem_selector(ODVideo::OnFrameToPreview));
    sheet.AddControlEntry("@lc_voice_pickphoto", bottompopupitem_selector(ODVideo::OnPickPreview));
    sheet.AddSceneEntry("@lc_video_setvideo", SCENE_ENTRY(OnPickImageStorageClicked2));
    sheet.Show();
}

void ODVideo::InsertImage(const char* path, int width, int height) {
    SetCover(path, width, height);
    RebuildKeepingTime();
}

void ODVideo::OnDeletePreview(CCObject*, int phase) {
    if (phase != ui::TOUCH_EVENT_ENDED)
        return;
    coverPath.clear();
    coverWidth = coverHeight = 0;
    RebuildKeepingTime();
}

void ODVideo::OnFrameToPreview(CCObject*, int phase) {
    if (phase == ui::TOUCH_EVENT_ENDED)
        CaptureCover(true);
}

void ODVideo::OnPickPreview(CCObject* sender, int phase) {
    if (auto* scene = dynamic_cast<CEasyScene*>(GetOwnerScene())) {
        scene->SetInsertDelegate(this);
        scene->OnInsertImageClicked(sender, phase);
    }
}

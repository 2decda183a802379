/*
 * Leads from a tap on the publish button to the screen that writes the post. OnPublish stores the
 * class and kind, then opens the panel or a menu, whose callbacks narrow the choice until a
 * publisher or a media pick starts. A pick runs across frames: startPick schedules checkVideoPick,
 * which waits for the run to finish and hands its result to the video publisher or the art-show
 * editor, depending on m_nArtShowType. Screens get their input through global parameters set just
 * before they are created.
 */
#include "features/classmoments/publish/vqClassMomentsPublishEntry.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqShellServices.h"
#include "app/public/vqTalentShowServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCScene.h"
#include "features/classmoments/publish/vqClassMomentsPublishPhoto.h"
#include "features/classmoments/publish/vqClassMomentsPublishVideo.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

using namespace cocos2d;

namespace {

constexpr const char* kForceUpdate = "ForceUpdate";
constexpr const char* kArtShowTypeParam = "ArtShowType";
constexpr int kMenuButtonWidth = 300;

// One row of the photo type menu; the id becomes the post's category when the row is chosen.
struct PhotoType {
    int id;
    const char* text;
};

constexpr PhotoType kPhotoTypes[] = {
    {201, "@classspace_photo_type_ketang"},  {202, "@classspace_photo_type_zuoye"},
    {203, "@classspace_photo_type_huodong"}, {204, "@classspace_photo_type_rongyu"},
    {205, "@classspace_photo_type_laodong"}, {206, "@classspace_photo_type_yundong"},
    {207, "@classspace_photo_type_biaoyan"}, {208, "@classspace_photo_type_qita"},
};

// The media an art-show type takes, as bits of kMedia.
enum MediaBit : int { kCamera = 1, kAlbum = 2, kCapture = 4, kRecord = 8, kMp3 = 16, kPickVideo = 32 };
// The combined masks are 1 + 2 + 4 = 7 for pictures and 8 + 16 = 24 for sounds.
constexpr int kPictures = kCamera | kAlbum | kCapture;
constexpr int kSounds = kRecord | kMp3;

struct ArtShowType {
    int id;
    const char* text;
    int media;
};

// The menu shows the types in this order. Type 104, for example, has the mask 7 + 32 = 39, so its
// media menu offers camera, album, capture and video.
constexpr ArtShowType kArtShowTypes[] = {
    {104, "@labeltxt_artshow_type_photo", kPictures | kPickVideo},
    {103, "@labeltxt_artshow_type_recite", kSounds | kPickVideo},
    {102, "@labeltxt_artshow_type_painting", kPictures | kPickVideo},
    {107, "@labeltxt_artshow_type_handwork", kPictures | kPickVideo},
    {101, "@labeltxt_artshow_type_handwriting", kPictures | kPickVideo},
    {109, "@labeltxt_artshow_type_composition", kPictures},
    {112, "@labeltxt_artshow_type_homework", kPictures},
    {108, "@labeltxt_artshow_type_work", kPictures | kPickVideo},
    {105, "@labeltxt_artshow_type_sing", kSounds | kPickVideo},
    {106, "@labeltxt_artshow_type_instrument", kSounds | kPickVideo},
    {110, "@labeltxt_artshow_type_dance", kPickVideo},
    {111, "@labeltxt_artshow_type_science", kPictures | kPickVideo},
    {199, "@labeltxt_artshow_type_other", kPictures | kSounds | kPickVideo},
};

// The bit is tested against an art-show type's mask, while the id is the value the media menu
// reports back. The two differ: the album has bit 2 and id 2, but recording has bit 8 and id 10.
struct Medium {
    int bit;
    const char* image;
    int id;
    int contentType;
    int sources;  // of the picture or audio pick
};

constexpr Medium kMedia[] = {
    {kCamera, "images/multicontent/photo.png", 1, CCommonEditParamInfo::kImage,
     CCommonEditParamExtraInfoImage::kSourceCamera},
    {kAlbum, "images/multicontent/pickphoto.png", 2, CCommonEditParamInfo::kImage,
     CCommonEditParamExtraInfoImage::kSourceAlbumMany},
    {kCapture, "images/multicontent/capture.png", 3, CCommonEditParamInfo::kImage,
     CCommonEditParamExtraInfoImage::kSourceCapture},
    {kRecord, "images/multicontent/audio.png", 10, CCommonEditParamInfo::kAudio,
     CCommonEditParamExtraInfoAudio::kSourceRecord},
    {kMp3, "images/multicontent/pickaudio.png", 11, CCommonEditParamInfo::kAudio,
     CCommonEditParamExtraInfoAudio::kSourceMp3},
    {kPickVideo, "images/multicontent/pickvideo.png", 16, CCommonEditParamInfo::kVideo, 0},
};

void TellNotHere(const char* label) {
    vqAppEntryFactories::TellNotInThisVersion(GetRscString(label, "Publishing"));
}

}  // namespace

vqClassMomentsPublishEntry::vqClassMomentsPublishEntry(CCNode* screen, char* refreshFlag)
    : m_pScreen(screen),
      m_pRefresh(refreshFlag),
      m_pPanel(vqClassMomentsChoicePanel::create()),
      m_pMenu(vqBottomButtonMenu::create()) {
    // Both are kept for the entry's whole life and reopened as needed; the destructor gives these
    // references back.
    m_pPanel->retain();
    m_pMenu->retain();
}

vqClassMomentsPublishEntry* vqClassMomentsPublishEntry::create(CCNode* screen, char* refreshFlag) {
    auto* entry = new vqClassMomentsPublishEntry(screen, refreshFlag);
    entry->autorelease();
    return entry;
}

vqClassMomentsPublishEntry::~vqClassMomentsPublishEntry() {
    // The panel and menu callbacks capture this object, so both are closed before it is destroyed.
    CloseOpen();
    stopVideoPick();
    m_pPanel->release();
    m_pMenu->release();
}

bool vqClassMomentsPublishEntry::OnPublish(int tag, int classId, int kind) {
    // Stored before the tag is looked at, because the publishers opened later read the class and
    // kind from here.
    m_nClassId = classId;
    m_nKind = kind;
    switch (tag) {
        case 2:
            openPanel(kPicturesOfKind);
            return true;
        case 3:
            // The art-show editor belongs to the talent show: without it there is nothing to publish with.
            if (GetTalentShowServices().HasArtShowEditor())
                openArtShowTypes();
            else
                TellNotHere("@labeltxt_classmoment_artshow");
            return true;
        case 4:
            // The blog drafts come with the blog list of the blogs kind.
            if (!GetTalentShowServices().OpenBlogDrafts())
                TellNotHere("@class_moment_015");
            return true;
        case 5:
            GetShellServices().RunURIFrom(kCheckInLink, vqUriOrigin::Program);
            return true;
        case 6:
            openPhotoTypes();
            return true;
        default:
            return false;
    }
}

bool vqClassMomentsPublishEntry::openPanel(int pictureChoice) {
    CloseOpen();
    // Remembered because the video button reports the same kVideo from either panel; OnPanelChoice
    // needs this to tell which category applies.
    m_nPanelPictures = pictureChoice;
    return m_pPanel->Open(m_pScreen, kPanelLayout, "Panel_17",
                          {{"Button_cancel", 0}, {"Button_and", pictureChoice}, {"Button_video", kVideo}},
                          [this](int choice) { OnPanelChoice(choice); });
}

// The category depends on how the panel was opened. After photo type 203, the panel carries
// kPicturesOfType, and both pictures and video go out with category 203. After tag 2 it carries
// kPicturesOfKind, and both use m_nKind.
void vqClassMomentsPublishEntry::OnPanelChoice(int choice) {
    CloseOpen();
    if (choice == 0)
        return;
    SetGlobalParam(kForceUpdate, m_pRefresh);
    if (choice == kPicturesOfKind)
        openPhotoPublisher(m_nKind);
    else if (choice == kPicturesOfType)
        openPhotoPublisher(m_nChosenCategory);
    else if (choice == kVideo)
        startVideoPick(m_nPanelPictures == kPicturesOfType ? m_nChosenCategory : m_nKind);
}

bool vqClassMomentsPublishEntry::startVideoPick(int category) {
    stopVideoPick();
    CCommonEditParamInfo* run = CCommonEditParamInfo::create();
    if (!run->EditNew(CCommonEditParamInfo::kVideo, nullptr, false, true))
        return false;
    // Zero marks the result as meant for the video publisher; checkVideoPick branches on it. It
    // also clears the type left by an earlier art-show pick.
    m_nArtShowType = 0;
    m_nVideoCategory = category;
    return startPick(run);
}

bool vqClassMomentsPublishEntry::startPick(CCommonEditParamInfo* run) {
    if (!run->OpenEditor())
        return false;
    // The run must outlive this call, since the editor finishes in a later frame. It is retained
    // only after the editor has opened, so a failed start leaves nothing to release.
    run->retain();
    m_pVideoPick = run;
    // An interval of 0 makes the scheduler call the check on every frame.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(vqClassMomentsPublishEntry::checkVideoPick), this, 0, false);
    return true;
}

// Also called when no pick runs: the release macro accepts null, and it clears the pointer so that
// GetVideoPick answers null.
void vqClassMomentsPublishEntry::stopVideoPick() {
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(vqClassMomentsPublishEntry::checkVideoPick), this);
    CC_SAFE_RELEASE_NULL(m_pVideoPick);
}

void vqClassMomentsPublishEntry::checkVideoPick(float) {
    if (m_pVideoPick && !m_pVideoPick->done)
        return;
    CCommonEditParamInfo* run = m_pVideoPick;
    // stopVideoPick gives up the member's reference, so the result needs one of its own while it
    // is still being read.
    if (run)
        run->retain();
    // Stopped before a screen opens, so the finished run is handled once.
    stopVideoPick();
    // A cancelled pick opens nothing.
    if (run && run->resultJson && m_nArtShowType != 0)
        openArtShowEditor(run);
    else if (run && run->resultJson)
        openVideoPublisher(run);
    if (run)
        run->release();
}

void vqClassMomentsPublishEntry::openVideoPublisher(CCommonEditParamInfo* run) {
    SetGlobalParam(kForceUpdate, m_pRefresh);
    // The run is passed as a global parameter for the length of the create call. It is removed
    // even when creation fails, so a later screen does not find a stale run.
    SetGlobalParam(CCommonEditParamInfo::kParamName, run);
    vqClassMomentsPublishVideo* screen = vqClassMomentsPublishVideo::create();
    RemoveGlobalParam(CCommonEditParamInfo::kParamName);
    if (!screen)
        return;
    screen->SetClassId(m_nClassId);
    screen->SetCategory(m_nVideoCategory);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
}

void vqClassMomentsPublishEntry::openPhotoPublisher(int category) {
    // The photo screen reads the refresh flag while it is being created, so the parameter must be
    // set first.
    SetGlobalParam(kForceUpdate, m_pRefresh);
    vqClassMomentsPublishPhoto* screen = vqClassMomentsPublishPhoto::create();
    if (!screen)
        return;
    // Class and category must be set before the scene is pushed, because the screen builds its
    // rows for them when it is first entered.
    screen->SetClassId(m_nClassId);
    screen->SetCategory(category);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
}

void vqClassMomentsPublishEntry::openArtShowEditor(CCommonEditParamInfo* run) {
    // The type and the picked content both have to be in place before the editor scene is created;
    // they are taken back right after, whether or not a scene came.
    SetGlobalParam(kArtShowTypeParam, GlobalParamInt(m_nArtShowType));
    SetGlobalParam(CCommonEditParamInfo::kParamName, run);
    CCScene* editor = GetTalentShowServices().CreateArtShowEditScene();
    RemoveGlobalParam(kArtShowTypeParam);
    RemoveGlobalParam(CCommonEditParamInfo::kParamName);
    if (editor)
        CCDirector::sharedDirector()->pushScene(editor);
}

void vqClassMomentsPublishEntry::openPhotoTypes() {
    CLCMultiNodeButton* types = CLCMultiNodeButton::create();
    for (const PhotoType& type : kPhotoTypes)
        vqBottomButtonMenu::AddTextButton(types, GetRscString(type.text), kMenuButtonWidth, type.id);
    openMenu(types, &vqClassMomentsPublishEntry::OnPhotoTypeChosen);
}

void vqClassMomentsPublishEntry::openArtShowTypes() {
    CLCMultiNodeButton* types = CLCMultiNodeButton::create();
    for (const ArtShowType& type : kArtShowTypes)
        vqBottomButtonMenu::AddTextButton(types, GetRscString(type.text), kMenuButtonWidth, type.id);
    openMenu(types, &vqClassMomentsPublishEntry::OnArtShowTypeChosen);
}

void vqClassMomentsPublishEntry::OnArtShowTypeChosen(int type) {
    m_pMenu->Close();
    m_nChosenCategory = type;
    // An unknown type leaves the mask at 0, which gives a menu without media. Type 110 has just
    // the video bit, so its menu holds one image with id 16.
    int media = 0;
    for (const ArtShowType& known : kArtShowTypes) {
        if (known.id == type)
            media = known.media;
    }
    CLCMultiNodeButton* items = CLCMultiNodeButton::create();
    for (const Medium& medium : kMedia) {
        if (media & medium.bit)
            items->AddImage(medium.image, medium.id);
    }
    openMenu(items, &vqClassMomentsPublishEntry::OnMediaChosen);
}

void vqClassMomentsPublishEntry::OnMediaChosen(int media) {
    m_pMenu->Close();
    for (const Medium& medium : kMedia) {
        if (medium.id != media)
            continue;
        // An older pick is stopped before m_nArtShowType changes; otherwise its result could reach
        // the editor under the new type.
        stopVideoPick();
        CCommonEditParamInfo* run = CCommonEditParamInfo::create();
        if (!run->EditNew(medium.contentType, nullptr, false, true))
            return;
        // The allowed sources live in a different part of the run for pictures and for sound; a
        // video pick has none to set. Id 10, for instance, opens an audio pick limited to
        // recording.
        if (medium.contentType == CCommonEditParamInfo::kImage)
            run->image.sources = medium.sources;
        else if (medium.contentType == CCommonEditParamInfo::kAudio)
            run->audio.sources = medium.sources;
        m_nArtShowType = m_nChosenCategory;
        startPick(run);
        return;
    }
}

void vqClassMomentsPublishEntry::openMenu(CLCMultiNodeButton* items,
                                          void (vqClassMomentsPublishEntry::*chosen)(int)) {
    // Only one pop-up is open at a time, so whatever is showing goes first. The chosen member
    // function is bound to this entry and gets the tapped item's id.
    CloseOpen();
    m_pMenu->Open(items, [this, chosen](int value) { (this->*chosen)(value); });
}

void vqClassMomentsPublishEntry::OnPhotoTypeChosen(int type) {
    m_pMenu->Close();
    m_nChosenCategory = type;
    // The panel opens with kPicturesOfType, so its picture and video choices both use the category
    // just stored.
    openPanel(kPicturesOfType);
}

bool vqClassMomentsPublishEntry::CloseOpen() {
    // The menu's answer is stored first, so that the panel is closed too even when a menu was
    // open.
    const bool open = m_pMenu->Close();
    return m_pPanel->Close() || open;
}

/*
 * Edits a voice item on a list page: BuildPage fills the voice control from the record's
 * description or leaves it empty, and the buttons, pickers and music control then change that
 * control directly. New audio arrives either through the record, taken over in onEnter after a
 * recording, or through OnReturnDocument for a picked file. Each change of voice or poster ends in
 * ShowVoiceAgain, and Confirm checks the required parts before it saves the control.
 */
#include "ui/scene/edit/CCommonEditAudioScene.h"

#include "base/vqJson.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqResourcePlaceServices.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/vqEditScreens.h"
#include "ui/scene/vqNoGapSwitch.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kEnded = 2;

}  // namespace

CCScene* CCommonEditAudioScene::scene() {
    return HoldInScene(create());
}

void CCommonEditAudioScene::onEnter() {
    // A recording screen opened from here hands its recording back instead of ending the edit.
    GetRecord()->audio.handedOn = true;
    CCommonEditFrameScene::onEnter();
    // Runs on every enter, so it also picks up a recording when the user comes back from the
    // recording screen.
    TakeArrivedAudio();
}

void CCommonEditAudioScene::BuildPage() {
    SetKindTitle("@lc_uploadtype_voice");
    CCommonEditParamInfo* record = GetRecord();
    CListView* list = GetListView();
    const float width = list->getViewSize().width;
    m_pVoice = CLCVoice::create();
    m_pVoice->editable = true;
    m_pVoice->contentOrigin = vqContentOrigin::Own;
    // The remembered choice applies to a new item; an item that could be read decides by its own
    // gap below.
    bool noGap = RememberedNoGap();
    bool read = false;
    if (vqJson* input = record->inputJson) {
        // The item being edited is the user's own: its files may be on this computer.
        CLCContentOriginScope own(vqContentOrigin::Own);
        read = m_pVoice->InitFromJson(input, 0);
    }
    if (read) {
        noGap = m_pVoice->gap < kNoGap;
        if (m_pVoice->recorded)
            record->audio.recorded = true;
        // With the path empty, TakeArrivedAudio finds nothing to put over the voice just read.
        record->audio.path.clear();
        record->audio.duration = 0;
    } else {
        m_pVoice->Setup("", 0, nullptr, 0, 0, width);
    }
    m_pVoice->layoutWidth = width;
    // The page shows the voice without gaps; the item's own gap has already been turned into the
    // switch state above.
    m_pVoice->gap = m_pVoice->borderGap = m_pVoice->lrBorderGap = m_pVoice->tbBorderGap = 0;

    CCArray* controls = CCArray::create();
    controls->addObject(m_pVoice);
    if (record->withNote)
        MakeNoteEdit("@hints_note");
    AppendMade(controls);
    controls->addObject(MakeSeparator());
    m_pActions = CLCMultiNodeButton::create();
    m_pActions->layoutWidth = width;
    m_pActions->event.SetHandler(this, event_selector(CCommonEditFrameScene::OnButtonEvent), nullptr);
    controls->addObject(m_pActions);
    for (unsigned i = 0; i < controls->count(); ++i) {
        auto* control = static_cast<CLCBase*>(controls->objectAtIndex(i));
        // The position in the array becomes the layout order, so the order of the addObject calls
        // is the order on the page.
        control->SetLayoutOrder(2, static_cast<int>(i), 0);
        // The action row is built by UpdateButtons below, once it has its buttons.
        if (control != m_pActions)
            control->Build();
        list->AddNode(control);
    }
    UpdateButtons();
    SetNoGapSwitch(AddNoGapSwitch(list, noGap, m_fFontSize));
    if (!(record->flags & CCommonEditParamInfo::kFlagNoMusic)) {
        m_pMusic = MakeMusicControl(m_pVoice->bgMusic, width, kMusicVolume);
        m_pMusic->event.SetHandler(this, event_selector(CCommonEditAudioScene::OnMusicEvent), nullptr);
        m_pMusic->Build();
        list->AddNode(m_pMusic);
        list->AddNode(MakeSeparator());
    }
    list->Reload();
}

void CCommonEditAudioScene::UpdateButtons() {
    // The row is filled anew on each call; without the reset the old buttons would stay beside the
    // new ones.
    m_pActions->ResetBeforeInit();
    // A recorded voice offers recording again, any other voice offers choosing a file again.
    const bool recorded = GetRecord()->audio.recorded;
    AddButton(m_pActions, recorded ? "@common_edit_audio_rerecord" : "@common_edit_audio_reselect", kActionStyle,
              recorded ? kRerecord : kReselect, kActionTextColor);
    AddButton(m_pActions,
              m_pVoice->imagePath.empty() ? "@common_edit_audio_addposter" : "@common_edit_audio_changeposter",
              kActionStyle, kPoster, kActionTextColor);
    m_pActions->Build();
}

void CCommonEditAudioScene::ShowVoiceAgain() {
    // The voice is built before the list reloads, so the list lays out its new size.
    m_pVoice->Build();
    GetListView()->Reload();
}

void CCommonEditAudioScene::TakeArrivedAudio() {
    CCommonEditParamExtraInfoAudio& audio = GetRecord()->audio;
    // Does nothing before the page exists or when the record carries no audio.
    if (!m_pVoice || audio.path.empty())
        return;
    m_pVoice->SetVoice(audio.duration, audio.path.c_str());
    // Called after a recording may have changed the recorded flag, which selects the first button.
    UpdateButtons();
    ShowVoiceAgain();
    // Consumed: otherwise the next enter would set the same audio again over a file picked since.
    audio.path.clear();
    audio.duration = 0;
}

bool CCommonEditAudioScene::OnButton(int id) {
    CCommonEditParamInfo* record = GetRecord();
    // Decides whether pictures take the cover route; GetClipAspectRatio follows the same flag.
    const bool cover = record->audio.withCover;
    switch (id) {
        case kEditSourcePhoto:
        case kEditSourceAlbum:
            RunPictureSource(this, id, cover, 1);
            return true;
        case kEditSourceCapture:
            // The button event is already a complete tap, so the touch handlers are called
            // directly with the ended phase.
            if (cover)
                OnPickImageForwarder(nullptr, kEnded);
            else
                OnPickImageClicked(nullptr, kEnded);
            return true;
        case kSystemImagesSource:
            PushEditScreen(vqEditScreen::SystemImages, record);
            return true;
        case kReselect:
            OnPickMp3Clicked(nullptr, kEnded);
            return true;
        case kRerecord:
            PushEditScreen(vqEditScreen::Record, record);
            return true;
        case kPoster:
            ShowSourceMenu();
            return true;
        case kSave:
            Confirm();
            return true;
        default:
            return CCommonEditFrameScene::OnButton(id);
    }
}

bool CCommonEditAudioScene::OnMusicEvent(int event, void*, void* value, void*) {
    if (event == CLCBGMusic::kEventRateChanged) {
        // The volume is carried in the pointer value itself, not in memory it points to.
        m_pVoice->SetBgMusicVolume(static_cast<int>(reinterpret_cast<intptr_t>(value)));
        return true;
    }
    if (event == CLCBGMusic::kEventRebuilt) {
        // An emptied music control passes null, which stands for no background music.
        m_pVoice->SetBgMusicFrom(m_pMusic && !m_pMusic->IsEmpty() ? m_pMusic : nullptr);
        return true;
    }
    return false;
}

CLCBase* CCommonEditAudioScene::GetEditedControl() {
    return m_pVoice;
}

bool CCommonEditAudioScene::Confirm() {
    CCommonEditParamInfo* record = GetRecord();
    if (!m_pVoice || m_pVoice->IsEmpty()) {
        ShowWarning("msg_cmn_empty");
        return false;
    }
    CLCEdit* note = GetNoteEdit();
    // Bit 0x1 asks for a note and bit 0x2 for a poster, so 3 asks for both, and the note is
    // reported first. A page without a note field skips the note check.
    if ((record->requiredParts & 0x1) && note && note->GetText()[0] == '\0') {
        ShowWarning("msg_selectbgmusic_nonote");
        return false;
    }
    if ((record->requiredParts & 0x2) && m_pVoice->imagePath.empty()) {
        ShowWarning("msg_selectbgmusic_noimage");
        return false;
    }
    // The flag may have been set on the record alone, so it is copied to the control before that
    // is saved.
    if (record->audio.recorded)
        m_pVoice->recorded = true;
    return SaveItem(m_pVoice);
}

float CCommonEditAudioScene::GetClipAspectRatio() {
    // Covers are clipped to the fixed ratio; 0 is answered when the record asks for no cover.
    return GetRecord()->audio.withCover ? kCoverRatio : 0.0f;
}

void CCommonEditAudioScene::OnReturnFile(const char* path, int width, int height) {
    // A pick without a path or with an empty size leaves the present poster untouched.
    if (!m_pVoice || !path || !*path || width <= 0 || height <= 0)
        return;
    m_pVoice->imagePath = path;
    m_pVoice->imageWidth = width;
    m_pVoice->imageHeight = height;
    // The first poster changes the button from adding to changing.
    UpdateButtons();
    ShowVoiceAgain();
}

void CCommonEditAudioScene::OnReturnDocument(const char* path, const char*) {
    if (!m_pVoice || !path || !*path)
        return;
    vqUploadPlace place;
    // The length is measured on the local copy when the path is a known upload, otherwise on the
    // path itself. The voice still stores the path as it was given.
    const std::string local =
        GetResourcePlaceServices().LocateUpload(path, "", 0, &place) ? place.localPath : path;
    // A file whose length the platform cannot tell is kept with no length.
    const int milliseconds = std::max(0, GetPlatformInterface().GetMediaDuration(local));
    // The voice takes seconds: 2500 milliseconds become 2.5.
    m_pVoice->SetVoice(static_cast<float>(milliseconds) / 1000, path);
    ShowVoiceAgain();
}

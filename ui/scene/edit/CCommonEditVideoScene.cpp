/*
 * Builds the page on which one video item is chosen, given a cover and music, and saved. The
 * control m_pVideo is the working copy: BuildPage fills it from the record, the pick callbacks and
 * the music control change it, and Confirm checks it and hands it to SaveItem. IsLink and
 * m_bFromLibrary tell where the video came from, which decides what ChooseVideo opens and which
 * extra keys OnItemSaved writes. A library pick has no callback here: its answer is collected when
 * the scene is entered again.
 */
#include "ui/scene/edit/CCommonEditVideoScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/CInputVideoLink.h"
#include "ui/scene/vqLibraryPick.h"
#include "ui/scene/vqNoGapSwitch.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kEnded = 2;
constexpr int kFullVolume = 100;
// A link that has not yet given a playable video is this short.
constexpr float kUnresolvedLink = 0.01f;
// WriteLink stores this value and IsLink compares with it, so both have to use the same text.
const char* const kLinkReference = "video_link";
// The library's mark on an item taken from it.
const char* const kFromLibraryKey = "fromrsc";

// The keys of a video that is a web link.
void WriteLink(vqJson* item, const char* link) {
    // The same keys serve a link just entered and a link being saved, so both have one form.
    item->setString("url", link);
    item->setString("rsc", kLinkReference);
    item->setInt("state", 200);
    item->setInt("ext", 1);
}

}  // namespace

CCScene* CCommonEditVideoScene::scene() {
    return HoldInScene(create());
}

CCommonEditVideoScene::~CCommonEditVideoScene() {
    // The handler is cleared before the release because another owner may keep the box alive, and
    // it would then call a destroyed scene.
    if (m_pLinkBox) {
        m_pLinkBox->SetHandler(nullptr, nullptr, nullptr);
        m_pLinkBox->release();
    }
    if (m_pVideo)
        m_pVideo->release();
}

bool CCommonEditVideoScene::PrepareEdit() {
    SetVideoPath(GetRecord()->video.path.c_str());
    return true;
}

void CCommonEditVideoScene::onEnter() {
    // Only BuildPage sets m_pVideo, so null means the first entry. The test stands before the base
    // call, since a page built in there would make the first entry look like a return from the
    // library.
    const bool first = !m_pVideo;
    CCommonEditFrameScene::onEnter();
    if (!first)
        TakeLibraryAnswer();
}

void CCommonEditVideoScene::BuildPage() {
    SetKindTitle("@lc_uploadtype_video");
    CCommonEditParamInfo* record = GetRecord();
    CListView* list = GetListView();
    const float width = list->getViewSize().width;
    // A link or library result the pick flow prepared stands in for a missing input.
    vqJson* source = record->inputJson ? record->inputJson : record->resultJson;
    m_pVideo = CLCVideo::create();
    m_pVideo->retain();
    m_pVideo->contentOrigin = vqContentOrigin::Own;
    m_pVideo->layoutWidth = width;
    // The remembered choice holds unless the item can be read; then the item's own gap decides.
    // That gap has to be compared before all gaps are set to zero below.
    bool noGap = RememberedNoGap();
    if (source) {
        // The item being edited is the user's own: its files may be on this computer.
        CLCContentOriginScope own(vqContentOrigin::Own);
        if (m_pVideo->InitFromJson(source, 0))
            noGap = m_pVideo->gap < kNoGap;
        m_bFromLibrary = source->getInt(kFromLibraryKey, 0) == 1;
    }
    m_pVideo->gap = m_pVideo->borderGap = m_pVideo->lrBorderGap = m_pVideo->tbBorderGap = 0;
    // Inserted after the item was read, so a path given with the record takes the place of the
    // item's video.
    if (!m_videoPath.empty())
        m_pVideo->InsertVideo(m_videoPath.c_str());

    CCArray* controls = CCArray::create();
    controls->addObject(m_pVideo);
    if (record->withNote) {
        MakeNoteEdit("@hints_note");
        // Without an input the note comes from the prepared result, which source then points to.
        if (!record->inputJson)
            GetNoteEdit()->SetText(InputText(source, "note"));
    }
    AppendMade(controls);
    controls->addObject(MakeSeparator());
    m_pActions = CLCMultiNodeButton::create();
    m_pActions->layoutWidth = width;
    AddButton(m_pActions, "@common_edit_video_select", kActionStyle, kChooseVideo, kActionTextColor);
    AddButton(m_pActions, "@common_edit_video_selectposter", kActionStyle, kChooseCover, kActionTextColor);
    m_pActions->event.SetHandler(this, event_selector(CCommonEditFrameScene::OnButtonEvent), nullptr);
    controls->addObject(m_pActions);
    // With the no-music flag m_pMusic stays null, which OnMusicEvent tests before using it.
    if (!(record->flags & CCommonEditParamInfo::kFlagNoMusic)) {
        controls->addObject(MakeSeparator());
        m_pMusic = MakeMusicControl(m_pVideo->bgMusic, width, kFullVolume);
        m_pMusic->hintText = "@common_bgm_hints_video";
        m_pMusic->showSecondRate = true;
        m_pMusic->event.SetHandler(this, event_selector(CCommonEditVideoScene::OnMusicEvent), nullptr);
        controls->addObject(m_pMusic);
    }
    // The position in the array becomes the index within layout group 2, so the order of the
    // addObject calls above is the order on the page: the video has index 0.
    for (unsigned i = 0; i < controls->count(); ++i) {
        auto* control = static_cast<CLCBase*>(controls->objectAtIndex(i));
        control->SetLayoutOrder(2, static_cast<int>(i), 0);
        control->Build();
        list->AddNode(control);
    }
    SetNoGapSwitch(AddNoGapSwitch(list, noGap, m_fFontSize));
    list->Reload();
}

bool CCommonEditVideoScene::IsLink() const {
    // False before BuildPage has made the control.
    return m_pVideo && m_pVideo->rsc == kLinkReference;
}

void CCommonEditVideoScene::ShowVideo(vqJson* item) {
    // Playback ends before the control is filled with another item. IsLink is asked after
    // InitFromJson, since before it the answer would describe the previous video.
    m_pVideo->Stop();
    // A link has no size until it gave its video: it is shown all the same.
    if (!m_pVideo->InitFromJson(item, 0) && !IsLink())
        return;
    m_pVideo->gap = m_pVideo->borderGap = m_pVideo->lrBorderGap = m_pVideo->tbBorderGap = 0;
    ShowVideoAgain();
}

void CCommonEditVideoScene::ShowVideoAgain() {
    // The control is built before the list reloads, so the list lays out its new size.
    m_pVideo->Build();
    GetListView()->Reload();
}

void CCommonEditVideoScene::TakeLibraryAnswer() {
    vqSelectedRsc* selected = nullptr;
    // Entering again without an answer, for example after another screen was closed, leaves the
    // page as it is.
    if (vqLibraryPick::TakeAnswer(&selected) != 1 || !selected)
        return;
    // Returning without a video leaves the video as it was.
    if (std::unique_ptr<vqJson> video = vqLibraryPick::TakeVideo(*selected)) {
        ShowVideo(video.get());
        m_bFromLibrary = true;
    }
    // Balances the reference handed out by TakeAnswer, whether or not a video came with it.
    selected->release();
}

bool CCommonEditVideoScene::PickLibraryVideo() {
    return vqLibraryPick::Open(vqLibraryPick::kVideoKinds);
}

void CCommonEditVideoScene::ChooseVideo() {
    // The library mark is tested first, so it wins over the other kinds. A video that is neither
    // from the library nor a link is chosen as a file, and so is the first video on an empty page.
    if (m_bFromLibrary) {
        PickLibraryVideo();
        return;
    }
    if (!IsLink()) {
        OnPickImageStorageClicked2(nullptr, kEnded);
        return;
    }
    // An earlier box is detached before it is let go, so it can no longer report a link once a new
    // one takes its place.
    if (m_pLinkBox) {
        m_pLinkBox->SetHandler(nullptr, nullptr, nullptr);
        m_pLinkBox->release();
    }
    m_pLinkBox = CInputVideoLink::create();
    m_pLinkBox->retain();
    m_pLinkBox->SetHandler(this, event_selector(CCommonEditVideoScene::OnLinkEntered), nullptr);
    m_pLinkBox->Show();
}

bool CCommonEditVideoScene::OnLinkEntered(int event, void*, void* link, void*) {
    if (event != CInputVideoLink::kEntered || !link)
        return false;
    // The link is wrapped in a temporary item so that it takes the same path through ShowVideo as
    // a library video.
    vqJson item;
    item.setInt("type", CCommonEditParamInfo::kVideo);
    WriteLink(&item, static_cast<const char*>(link));
    ShowVideo(&item);
    return true;
}

bool CCommonEditVideoScene::OnMusicEvent(int event, void*, void* value, void*) {
    // The volume travels as a number inside the pointer: 80 percent arrives as the pointer value
    // 80. It is used by the two rate events and ignored for a rebuild.
    const int percent = static_cast<int>(reinterpret_cast<intptr_t>(value));
    switch (event) {
        case CLCBGMusic::kEventRateChanged:
            m_pVideo->SetMusicVolume(percent);
            return true;
        case CLCBGMusic::kEventSecondRateChanged:
            m_pVideo->SetVideoVolume(percent);
            return true;
        case CLCBGMusic::kEventRebuilt:
            // Another music: the video plays again with it from the start.
            m_pVideo->Stop();
            CLCVideo::RemoveFromVideoList(m_pVideo);
            // An emptied music control is passed as null, which takes the music off the video.
            m_pVideo->SetMusic(m_pMusic && !m_pMusic->IsEmpty() ? m_pMusic : nullptr);
            // Stopped, it shows its cover again in place of the last frame.
            ShowVideoAgain();
            return true;
        default:
            return false;
    }
}

void CCommonEditVideoScene::ShowCoverMenu() {
    ShowSourceMenu();
}

// The entry's id comes back to OnButton as kFrameCover, where the frame is captured.
void CCommonEditVideoScene::AddSourceExtras(std::vector<vqEditSource>* sources) {
    // Only a frame on screen can become the cover.
    if (m_pVideo && m_pVideo->frameSprite)
        sources->push_back({kFrameIcon, kFrameCover});
}

bool CCommonEditVideoScene::OnButton(int id) {
    switch (id) {
        case kEditSourcePhoto:
        case kEditSourceAlbum:
        case kEditSourceCapture:
        case kSystemImagesSource:
            // All picture sources run alike here; the picture that comes back through OnReturnFile
            // becomes the cover.
            RunSource(id, false, 1);
            return true;
        case kChooseVideo:
            ChooseVideo();
            return true;
        case kChooseCover:
            ShowCoverMenu();
            return true;
        case kFrameCover:
            // The list is laid out again only when a frame was really captured.
            if (m_pVideo->CaptureCover(true))
                GetListView()->Reload();
            return true;
        case kSave:
            Confirm();
            return true;
        default:
            return CCommonEditFrameScene::OnButton(id);
    }
}

CLCBase* CCommonEditVideoScene::GetEditedControl() {
    return m_pVideo;
}

bool CCommonEditVideoScene::Confirm() {
    if (!m_pVideo || m_pVideo->IsEmpty()) {
        ShowWarning("msg_cmn_empty");
        return false;
    }
    // Applies to links alone: one with a duration of 0.01 or less is refused, one of 12 passes. A
    // file is not held back by its duration.
    if (IsLink() && m_pVideo->duration <= kUnresolvedLink) {
        ShowWarning("msg_cmn_videolink");
        return false;
    }
    return SaveItem(m_pVideo);
}

// The library key is written only when it is 1; BuildPage reads a missing key as 0, so the mark
// survives saving and editing again.
void CCommonEditVideoScene::OnItemSaved(vqJson* json) {
    // The source the video is chosen again from next time.
    if (m_bFromLibrary)
        json->setInt(kFromLibraryKey, 1);
    // A link is its address: the video control does not write it.
    if (IsLink())
        WriteLink(json, m_pVideo->url.c_str());
}

void CCommonEditVideoScene::OnReturnFile(const char* path, int width, int height) {
    // An empty path changes nothing, and a file that comes before the page exists is ignored.
    if (!path || !*path || !m_pVideo)
        return;
    m_pVideo->Stop();
    m_pVideo->SetCover(path, width, height);
    ShowVideoAgain();
}

void CCommonEditVideoScene::OnReturnVideoFile(const char* path) {
    if (!path || !*path || !m_pVideo)
        return;
    m_pVideo->InsertVideo(path);
    // A file replaces the library as the source, so ChooseVideo no longer opens the library and
    // the saved item gets no library mark from this screen.
    m_bFromLibrary = false;
}

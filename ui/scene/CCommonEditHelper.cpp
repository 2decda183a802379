/*
 * Takes an edit record from the choice of a source to a finished pick. StartPick holds the record
 * and shows a menu or goes straight to OnSourceChosen, which starts the work on the current
 * screen, an edit screen, the link box or the library. Picked files come back through the Insert
 * calls, a library answer through a timed check and a link through an event. The closing calls
 * then open an edit screen or build the result. g_current keeps the flow alive until EndCurrent,
 * and once m_pRecord is null late Insert calls do nothing.
 */
#include "ui/scene/CCommonEditHelper.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqResourcePlaceServices.h"
#include "ui/common/CDocInfo.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/CInputVideoLink.h"
#include "ui/scene/vqEditSourceMenu.h"
#include "ui/scene/vqLibraryPick.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <vector>

using namespace cocos2d;

namespace {

CCommonEditHelper* g_current = nullptr;  // one reference

constexpr int kEnded = 2;
// A clip ratio up to this value counts as no clipping, so 0 and tiny rounding leftovers are
// treated alike.
constexpr float kNoClip = 0.01f;

const char* const kRecordIcon = "images/multicontent/audio.png";
const char* const kMp3Icon = "images/multicontent/pickaudio.png";
const char* const kVideoIcon = "images/multicontent/pickvideo.png";
const char* const kLibraryVideoIcon = "images/multicontent/refvideo.png";
const char* const kVideoLinkIcon = "images/multicontent/videolink.png";
const char* const kDocumentIcon = "images/multicontent/pickdoc.png";
const char* const kLibraryDocumentIcon = "images/multicontent/refdoc.png";
}  // namespace

bool CCommonEditHelper::BeginPick(CCommonEditParamInfo* record) {
    EndCurrent();
    auto* helper = new CCommonEditHelper();
    // The autoreleased reference keeps the helper valid for the rest of this call, even if the
    // flow ends inside StartPick; the retained one belongs to g_current and is released by
    // EndCurrent.
    helper->autorelease();
    helper->retain();
    g_current = helper;
    // True also covers a flow that has already ended, as when recording is the lone source and its
    // screen cannot be pushed; GetCurrent is null then.
    if (helper->StartPick(record))
        return true;
    if (g_current == helper)
        EndCurrent();
    return false;
}

CCommonEditHelper* CCommonEditHelper::GetCurrent() {
    return g_current;
}

void CCommonEditHelper::EndCurrent() {
    CCommonEditHelper* helper = g_current;
    if (!helper)
        return;
    // Cleared before the teardown, so a menu event raised while closing does not end the flow
    // again. The release comes last because it may destroy the helper.
    g_current = nullptr;
    helper->StopLibraryCheck();
    helper->CloseMenu();
    helper->ForgetRecord();
    helper->release();
}

CCommonEditHelper::CCommonEditHelper() {
    caps = kCapImage | kCapVoice | kCapDocument | kCapVideo | kCapClipRatio | kCapNeverClip;
}

CCommonEditHelper::~CCommonEditHelper() {
    StopLibraryCheck();
    CloseMenu();
    ForgetRecord();
    if (m_pLinkBox) {
        // The handler names this helper as its target, so it is unset before the reference goes,
        // in case the box lives on.
        m_pLinkBox->SetHandler(nullptr, nullptr, nullptr);
        m_pLinkBox->release();
    }
}

// A flow that ends unfinished ends without a result, so its caller stops checking and lets go.
void CCommonEditHelper::ForgetRecord() {
    if (!m_pRecord)
        return;
    m_pRecord->Finish();
    m_pRecord->release();
    m_pRecord = nullptr;
}

bool CCommonEditHelper::StartPick(CCommonEditParamInfo* record) {
    // The old record is released before the new one is retained, so the caller must hold its own
    // reference if it passes the same record again.
    ForgetRecord();
    record->retain();
    m_pRecord = record;
    // Pictures left from an earlier pick would otherwise end up in the new result.
    record->image.images->removeAllObjects();
    switch (record->contentType) {
        case CCommonEditParamInfo::kAudio: {
            const int sources = record->audio.sources;
            // Equality, not a bit test: a lone source skips the menu, while both bits together
            // fall through to it.
            if (sources == CCommonEditParamExtraInfoAudio::kSourceRecord || sources == CCommonEditParamExtraInfoAudio::kSourceMp3)
                return OnSourceChosen(sources == CCommonEditParamExtraInfoAudio::kSourceRecord ? kRecord : kMp3);
            int ids[2];
            const char* icons[2];
            int count = 0;
            // Both writes hang on the one if. The id is stored before count++ in the second write,
            // so id and icon share an index.
            if (sources & CCommonEditParamExtraInfoAudio::kSourceRecord)
                ids[count] = kRecord, icons[count++] = kRecordIcon;
            if (sources & CCommonEditParamExtraInfoAudio::kSourceMp3)
                ids[count] = kMp3, icons[count++] = kMp3Icon;
            return ShowMenu(ids, icons, count);
        }
        case CCommonEditParamInfo::kImage: {
            const int sources = record->image.sources;
            int ids[4];
            const char* icons[4];
            int count = 0;
            if (sources & CCommonEditParamExtraInfoImage::kSourceCamera)
                ids[count] = kTakePhoto, icons[count++] = vqEditSourceIcon::kPhoto;
            if (sources & CCommonEditParamExtraInfoImage::kSourceAlbum)
                ids[count] = kAlbum, icons[count++] = vqEditSourceIcon::kAlbum;
            if (sources & CCommonEditParamExtraInfoImage::kSourceCapture)
                ids[count] = kCapture, icons[count++] = vqEditSourceIcon::kCapture;
            if (record->flags & CCommonEditParamInfo::kFlagSystemImages)
                ids[count] = kSystemImages, icons[count++] = vqEditSourceIcon::kSystemImages;
            // A lone source needs no menu. The four possible sources exactly fill the arrays.
            if (count == 1)
                return OnSourceChosen(ids[0]);
            return ShowMenu(ids, icons, count);
        }
        case CCommonEditParamInfo::kVideo: {
            int ids[3];
            const char* icons[3];
            int count = 0;
            if (!(record->flags & CCommonEditParamInfo::kFlagNoLocalVideo))
                ids[count] = kLocalVideo, icons[count++] = kVideoIcon;
            if (record->flags & CCommonEditParamInfo::kFlagLibrary)
                ids[count] = kLibraryVideo, icons[count++] = kLibraryVideoIcon;
            if (record->flags & CCommonEditParamInfo::kFlagVideoLink)
                ids[count] = kVideoLink, icons[count++] = kVideoLinkIcon;
            // With at most one source the local video pick runs at once, whichever source that is.
            if (count <= 1)
                return OnSourceChosen(kLocalVideo);
            return ShowMenu(ids, icons, count);
        }
        case CCommonEditParamInfo::kDocuments: {
            if (!(record->flags & CCommonEditParamInfo::kFlagLibrary))
                return OnSourceChosen(kLocalDocuments);
            const int ids[] = {kLocalDocuments, kLibraryDocuments};
            const char* const icons[] = {kDocumentIcon, kLibraryDocumentIcon};
            return ShowMenu(ids, icons, 2);
        }
        default:
            // New image lists come from the single-image flow with more than one picture allowed.
            return false;
    }
}

bool CCommonEditHelper::ShowMenu(const int* ids, const char* const* icons, int count) {
    std::vector<vqEditSource> sources;
    for (int i = 0; i < count; ++i)
        sources.push_back({icons[i], ids[i]});
    CBottomListView* menu = ShowEditSourceMenu(sources, this, event_selector(CCommonEditHelper::OnMenuEvent));
    if (!menu)
        return false;
    // Held so that CloseMenu can still reach the menu after it has left the screen by itself.
    menu->retain();
    m_pMenu = menu;
    return true;
}

bool CCommonEditHelper::OnMenuEvent(int id, void* sender, void* value, void*) {
    if (id == CLCMultiNodeButton::kEventTapped) {
        // The choice may end the flow and drop g_current's reference while this method is still
        // running.
        retain();
        OnSourceChosen(TappedItemValue(sender, value));
        release();
    } else if (id == CPopLayer::kClosed && g_current == this && m_pMenu) {
        // Dismissing the menu gives up.
        EndCurrent();
    }
    return true;
}

void CCommonEditHelper::CloseMenu() {
    CBottomListView* menu = m_pMenu;
    if (!menu)
        return;
    // Cleared before the menu is removed: OnMenuEvent takes a close event with m_pMenu still set
    // as giving up, so closing after a choice must not look like that.
    m_pMenu = nullptr;
    menu->SetHandler(nullptr, nullptr, nullptr);
    menu->removeFromParent();
    menu->release();
}

CEasyScene* CCommonEditHelper::PrepareScreen() {
    CEasyScene* screen = CEasyScene::GetCurrentScene();
    if (screen) {
        screen->SetInsertDelegate(this);
        // Back to one for each pick, so a larger count from an earlier document pick does not
        // linger; the local document case raises it again.
        screen->pickCount = 1;
    }
    return screen;
}

// Returns true for every id, including giving up and an unknown one, so the answer does not tell
// whether a pick is running.
bool CCommonEditHelper::OnSourceChosen(int id) {
    if (id == kGiveUp) {
        if (g_current == this)
            EndCurrent();
        return true;
    }
    CloseMenu();
    CCommonEditParamInfo* record = m_pRecord;
    CEasyScene* screen = PrepareScreen();
    if (!record || !screen)
        return true;
    switch (id) {
        case kTakePhoto:
        case kCapture:
            RunPictureSource(screen, id, record->image.clipRatio > kNoClip, 1);
            break;
        case kAlbum: {
            // Several pictures need the album-many bit or an edit screen to follow. With maxCount
            // 9 and neither of them, one picture is asked for.
            const bool many = (record->image.sources & CCommonEditParamExtraInfoImage::kSourceAlbumMany) ||
                              record->editAfterPick;
            RunPictureSource(screen, id, record->image.clipRatio > kNoClip, many ? record->image.maxCount : 1);
            break;
        }
        case kSystemImages:
            // This source changes the record itself: one picture, and no edit screen after it.
            record->image.maxCount = 1;
            record->editAfterPick = false;
            if (!PushEditScreen(vqEditScreen::SystemImages, record))
                EndCurrent();
            break;
        case kRecord:
            // Nothing has been picked yet, so a failed push ends the flow instead of building a
            // result as EditOrBuild does.
            if (!PushEditScreen(vqEditScreen::Record, record))
                EndCurrent();
            break;
        case kMp3:
            // An MP3 comes back through the same calls as a document; this flag makes
            // InsertDocumentsDone turn it into audio.
            m_bMp3Mode = true;
            screen->OnPickMp3Clicked(nullptr, kEnded);
            break;
        case kLocalVideo:
            screen->OnPickImageStorageClicked2(nullptr, kEnded);
            break;
        case kVideoLink:
            // A second choice of the link source replaces the box, and the old one must no longer
            // report to this helper.
            if (m_pLinkBox) {
                m_pLinkBox->SetHandler(nullptr, nullptr, nullptr);
                m_pLinkBox->release();
            }
            m_pLinkBox = CInputVideoLink::create();
            m_pLinkBox->retain();
            m_pLinkBox->SetHandler(this, event_selector(CCommonEditHelper::OnLinkEntered), nullptr);
            m_pLinkBox->Show();
            break;
        case kLocalDocuments:
            // An MP3 pick that never came back may have left the flag set.
            m_bMp3Mode = false;
            screen->pickCount = record->doc.maxCount;
            screen->PickFile(record->doc.fileFilter.c_str());
            break;
        case kLibraryVideo:
        case kLibraryDocuments:
            OpenLibrary(id == kLibraryVideo);
            break;
        default:
            EndCurrent();
            break;
    }
    return true;
}

void CCommonEditHelper::OpenLibrary(bool video) {
    if (!vqLibraryPick::Open(video ? vqLibraryPick::kVideoKinds : m_pRecord->doc.rscTypes)) {
        // Ending the flow may destroy this helper, so no member is touched after it.
        EndCurrent();
        return;
    }
    m_bLibraryVideo = video;
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(CCommonEditHelper::CheckLibrary), this, vqLibraryPick::kCheckSeconds, kCCRepeatForever,
        vqLibraryPick::kFirstCheckSeconds, false);
}

void CCommonEditHelper::StopLibraryCheck() {
    // At shutdown the director may be gone already, and asking for the shared one would create it
    // anew.
    if (CCDirector::hasSharedDirector())
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CCommonEditHelper::CheckLibrary), this);
}

// A cancel, or a video choice that holds no video, ends the flow without a result.
void CCommonEditHelper::CheckLibrary(float) {
    vqSelectedRsc* selected = nullptr;
    // Zero means no answer yet, so the timer goes on; with any other answer, a null selection is a
    // cancel.
    const int answer = vqLibraryPick::TakeAnswer(&selected);
    if (answer == 0)
        return;
    // Ending the flow may let go of the last reference but the scheduler's.
    retain();
    StopLibraryCheck();
    // Library documents join the path of locally picked ones, including the edit screen if the
    // record wants it.
    if (selected && m_pRecord && !m_bLibraryVideo) {
        vqLibraryPick::TakeDocuments(*selected, &m_pRecord->doc);
        m_bMp3Mode = false;
        InsertDocumentsDone();
    } else {
        // The video's JSON is handed over to the record before the flow ends, so the Finish call
        // in ForgetRecord finds the result in place.
        if (selected && m_pRecord)
            m_pRecord->SetResult(vqLibraryPick::TakeVideo(*selected).release());
        // If another flow has become current, only this helper's record is finished and the other
        // flow is left alone.
        if (g_current == this)
            EndCurrent();
        else
            ForgetRecord();
    }
    // The reference that came with the answer is given back here, on every path.
    if (selected)
        selected->release();
    release();
}

bool CCommonEditHelper::OnLinkEntered(int id, void*, void* link, void*) {
    if (id != CInputVideoLink::kEntered || !m_pRecord || !link)
        return true;
    auto* json = new vqJson();
    json->setInt("type", CCommonEditParamInfo::kVideo);
    json->setString("url", static_cast<const char*>(link));
    json->setString("rsc", "video_link");
    json->setInt("state", 200);
    json->setInt("ext", 1);
    // The result is set before the screen opens. If the push fails, Finish alone is enough;
    // BuildAndFinish would build from picked data, and a link leaves none.
    m_pRecord->SetResult(json);
    if (!PushEditScreen(vqEditScreen::Video, m_pRecord))
        m_pRecord->Finish();
    return true;
}

void CCommonEditHelper::InsertImage(const char* path, int width, int height) {
    if (m_pRecord)
        m_pRecord->image.AddImage(path, width, height);
}

void CCommonEditHelper::InsertImagesDone() {
    CCommonEditParamInfo* record = m_pRecord;
    if (!record)
        return;
    // The allowed count decides, not the number picked: one picture with maxCount 9 still opens
    // the list screen. An empty pick skips editing.
    if (record->image.images->count() > 0 && record->editAfterPick) {
        EditOrBuild(record->image.maxCount == 1 ? vqEditScreen::Image : vqEditScreen::ImageList);
        return;
    }
    BuildAndFinish();
}

void CCommonEditHelper::InsertDocument(const char* path, const char* name) {
    if (m_pRecord)
        m_pRecord->doc.AddDoc(path, name, 1);
}

void CCommonEditHelper::InsertDocumentsDone() {
    CCommonEditParamInfo* record = m_pRecord;
    if (!record)
        return;
    if (!m_bMp3Mode) {
        if (record->editAfterPick)
            EditOrBuild(vqEditScreen::Documents);
        else
            BuildAndFinish();
        return;
    }
    // The flag serves one pick; the next documents are documents again unless MP3 is chosen anew.
    m_bMp3Mode = false;
    // An MP3 pick is an audio item: the first file with its duration.
    if (record->doc.docs->count() == 0) {
        BuildAndFinish();
        return;
    }
    auto* file = static_cast<CDocInfo*>(record->doc.docs->objectAtIndex(0));
    vqUploadPlace place;
    // The duration is read from the local copy when the upload place is found, else from the path
    // itself; the record keeps the original path either way.
    const std::string local =
        GetResourcePlaceServices().LocateUpload(file->path, "", 0, &place) ? place.localPath : file->path;
    const int milliseconds = GetPlatformInterface().GetMediaDuration(local);
    // Dividing by a float keeps the fraction: 2500 ms gives 2.5 s, where integer division would
    // give 2.
    record->audio.SetAudio(milliseconds / 1000.0f, file->path.c_str());
    if (record->editAfterPick)
        EditOrBuild(vqEditScreen::Audio);
    else
        BuildAndFinish();
}

void CCommonEditHelper::InsertVideo(const char* path) {
    CCommonEditParamInfo* record = m_pRecord;
    if (!record)
        return;
    record->video.path = path ? path : "";
    if (record->editAfterPick)
        EditOrBuild(vqEditScreen::Video);
    else
        BuildAndFinish();
}

float CCommonEditHelper::GetClipRatio() {
    return m_pRecord ? m_pRecord->image.clipRatio : 0.0f;
}

// The caller must have checked m_pRecord, as neither this method nor BuildAndFinish does.
void CCommonEditHelper::EditOrBuild(vqEditScreen screen) {
    if (!PushEditScreen(screen, m_pRecord))
        BuildAndFinish();
}

void CCommonEditHelper::BuildAndFinish() {
    // The result is built before Finish marks the record done, since its caller may then read it.
    // The helper stays current and keeps the record until EndCurrent or the next BeginPick, so
    // Finish can run twice on one record.
    m_pRecord->BuildResultFromPicked();
    m_pRecord->Finish();
}

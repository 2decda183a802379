// The whiteboard scene's board set leaving the board: local whiteboard files, saving to the network disk
// and opening from it through the file picker.
#include "features/teachtool/board/scene/CTTWhiteBoardScene.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqDownloadDirCopies.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCSprite.h"
#include "features/teachtool/board/files/CSelectWBFile.h"
#include "features/teachtool/board/scene/CTTBoardResourceFetch.h"
#include "features/teachtool/board/view/CTTWhiteBoardView.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/netdisk/CNDFileInfo.h"
#include "features/teachtool/netdisk/CNDTaskBase.h"
#include "features/teachtool/netdisk/CVQNetDisk.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/CBackgroundTask.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqShellTools.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <cstdint>

namespace {

// Logged as the action number for the picker's events, with the event's own id as the second
// value.
constexpr int kPickerLogAction = 112;
constexpr int kDiskFileKind = 1;

// Each request that shows the box has an answer that takes it down: OnNetFileRemoved,
// OnDownloadEvent or the fetch callback in ReadBoardFileWithResources. A new path that shows it
// needs the same pairing.
void ShowWait() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccColor3B{255, 255, 255},
                                                     cocos2d::ccColor3B{0, 0, 0});
}

// Entries the picker can show: no folders, and a description whose "rsc" names a thumbnail.
bool HasThumbnail(const CNDFileInfo* entry) {
    vqJson description;
    // The tests run in order: an entry of the excluded type is dropped without using its content,
    // and text that does not parse counts as having no thumbnail. An absent "rsc" falls back to an
    // empty string and is dropped as well.
    return entry->type != kDiskFileKind && description.parse(entry->content.c_str()) &&
           *description.getString("rsc", "");
}

}  // namespace

// The settings belong to the menu and the answer is null while no menu exists, so callers ask
// again on each use instead of keeping the pointer.
CTTDrawInfo* CTTWhiteBoardScene::DrawInfo() {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    return menu ? &menu->GetDrawInfo() : nullptr;
}

bool CTTWhiteBoardScene::ExportToLocalFile() {
    CTTDrawInfo* info = DrawInfo();
    if (!info)
        return false;
    if (AllBoardsEmpty()) {
        ShowAutoClearMsg(GetMsgString("@ct_wb_empty", ""));
        return false;
    }
    std::string path = "vqwb" + CTTDrawInfo::MakeTimeStampName(".json");
    // The stamped name is only the proposal; the dialog gets a pointer to it and can put the
    // chosen path there. The null list means no picture references are written into a local file.
    return info->ChooseSaveFile(&path, ".json") && WriteBoardFile(path, nullptr);
}

bool CTTWhiteBoardScene::ImportFromLocalFile() {
    CTTDrawInfo* info = DrawInfo();
    std::string path;
    return info && info->ChooseOpenFile(&path) && ReadBoardFile(path, false);
}

bool CTTWhiteBoardScene::SaveToNetDisk() {
    CTTDrawInfo* info = DrawInfo();
    if (!info || !m_pCurrent)
        return false;
    if (AllBoardsEmpty()) {
        ShowAutoClearMsg(GetMsgString("@ct_wb_empty", ""));
        return false;
    }
    const std::string temporary = vqApp::MakeTempFileName(".json");
    std::vector<std::string> resources;
    std::string cached;
    int64_t size = 0;
    // The steps stop at the first failure, so an empty temporary name is never written to. The
    // copy in the download folder is what gets saved, and its reference in cached becomes the
    // set's identity on the disk.
    const bool written = !temporary.empty() && WriteBoardFile(temporary, &resources) &&
                         DupFileToDownloadDir(temporary, &cached, &size, "imfile", false);
    // A save that fails gives the set back the file it came from, so that the next save still replaces it.
    const std::string former = *m_netFileRef;
    // The answer can arrive after the scene has gone, so it holds the string weakly and does not
    // touch the scene itself.
    std::weak_ptr<std::string> reference = m_netFileRef;
    auto answer = [reference, former, cached](bool saved) {
        std::shared_ptr<std::string> current = reference.lock();
        // With former "A" and cached "B", a failed save turns "B" back into "A". If another file
        // "C" was opened in the meantime, the reference no longer equals "B" and stays "C".
        if (!saved && current && *current == cached)
            *current = former;
    };
    const bool queued =
        written && info->SaveBoardFileToNetDisk(cached, former, m_pCurrent->RenderViewToSprite(),
                                                               &resources, answer);
    // Runs whether or not the save was queued, because the copy has already been made by then and
    // the temporary name is not needed again.
    vqApp::ReleaseTempFileName(temporary);
    if (queued)
        *m_netFileRef = cached;
    return queued;
}

bool CTTWhiteBoardScene::OpenFromNetDisk() {
    CTTDrawInfo* info = DrawInfo();
    return info && info->EnsureNetDisk() &&
           info->GetNetDisk()->GetFileList(this, event_selector(CTTWhiteBoardScene::OnNetFileList));
}

bool CTTWhiteBoardScene::OnNetFileList(int event, void*, void* list, void*) {
    if (event != CNDTaskBase::kListed)
        return false;
    // A list that arrives while the picker is open closes it, so asking for the list a second time
    // works as a toggle.
    if (m_pFileLayer) {
        CloseFilePicker();
        return true;
    }
    std::vector<CNDFileInfo*> kept;
    auto* files = static_cast<cocos2d::CCArray*>(list);
    for (unsigned i = 0; files && i < files->count(); ++i) {
        auto* entry = static_cast<CNDFileInfo*>(files->objectAtIndex(i));
        if (entry && HasThumbnail(entry))
            kept.push_back(entry);
    }
    const cocos2d::CCSize size = cocos2d::CCDirector::sharedDirector()->getWinSize();
    // A window of 1000 by 800 gives a picker of 800 by 572.
    const cocos2d::CCSize pickerSize(0.8f * size.width, 0.715f * size.height);
    CSelectWBFile* picker = CSelectWBFile::create();
    if (!picker || !picker->InitPicker(kept, pickerSize))
        return false;
    m_pFileLayer = OpenModal(picker, pickerSize);
    if (!m_pFileLayer)
        return false;
    picker->SetHandler(this, event_selector(CTTWhiteBoardScene::OnFilePickerEvent), nullptr);
    m_pFilePicker = picker;
    return true;
}

void CTTWhiteBoardScene::CloseFilePicker() {
    if (!m_pFileLayer)
        return;
    // The handler goes first, so nothing the picker sends while its layer closes comes back into
    // OnFilePickerEvent. The picker is a child of that layer, which is why its pointer is cleared
    // along with it.
    m_pFilePicker->ClearHandler();
    CloseModal(&m_pFileLayer);
    m_pFilePicker = nullptr;
}

bool CTTWhiteBoardScene::OnFilePickerEvent(int id, void* p1, void*, void*) {
    auto* entry = static_cast<CNDFileInfo*>(p1);
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->LogAction(kPickerLogAction, id, "");
    switch (id) {
        case CSelectWBFile::kEventOpen:
        case CSelectWBFile::kEventAppend: {
            // Copied before the picker closes, because the entry may not outlive it. A null entry
            // gives an empty reference, which DownloadBoardFile refuses.
            const std::string reference = entry ? entry->resId : std::string();
            CloseFilePicker();
            return DownloadBoardFile(reference, id == CSelectWBFile::kEventOpen ? kOpenReplace : kOpenAppend);
        }
        case CSelectWBFile::kEventDownload:
            // The picker stays open here, since showing the file in its folder leaves the boards
            // unchanged.
            return entry && DownloadBoardFile(entry->resId, kOpenShowFile);
        case CSelectWBFile::kEventDelete: {
            CTTDrawInfo* info = DrawInfo();
            if (!entry || !info || !info->EnsureNetDisk())
                return false;
            // Held until the answer: the picker may let go of it meanwhile.
            entry->retain();
            if (!info->GetNetDisk()->RemoveFile(
                    entry->resId, this, event_selector(CTTWhiteBoardScene::OnNetFileRemoved), entry)) {
                // No answer will come for a refused request, so the reference taken above is given
                // back here. Otherwise OnNetFileRemoved releases it.
                entry->release();
                return false;
            }
            ShowWait();
            return true;
        }
        case kPickerClosed:
            CloseFilePicker();
            return true;
        default:
            return false;
    }
}

bool CTTWhiteBoardScene::OnNetFileRemoved(int result, void*, void*, void* p) {
    auto* entry = static_cast<CNDFileInfo*>(p);
    GetDialogServices().HideWaitingBox();
    if (result == CNDTaskBase::kRemoved) {
        // The picker may have been closed while the request was running.
        if (m_pFilePicker)
            m_pFilePicker->RemoveEntry(entry);
    } else {
        ShowAutoClearMsg(GetMsgString("@nd_delfile_fail", ""));
    }
    // Balances the retain made when the removal was requested. It comes last because RemoveEntry
    // still needs the entry.
    entry->release();
    return true;
}

bool CTTWhiteBoardScene::DownloadBoardFile(const std::string& reference, int mode) {
    // Earlier work is stopped before the new reference is checked, so even a call that returns
    // false ends a running download or picture fetch.
    ReleaseDownload();
    CancelResourceFetch();
    CDownloadTask* task = CDownloadTask::create();
    if (reference.empty() || !task || !task->Init(reference.c_str()))
        return false;
    // Reference and mode are stored before the start because OpenDownloaded reads them from the
    // members once the task reports back.
    m_strDownloadRef = reference;
    m_nDownloadMode = mode;
    m_pDownload = task;
    m_pDownload->retain();
    ShowWait();
    m_pDownload->SetHandler(this, event_selector(CTTWhiteBoardScene::OnDownloadEvent), nullptr);
    m_pDownload->Start();
    return true;
}

bool CTTWhiteBoardScene::OnDownloadEvent(int state, void*, void*, void*) {
    const bool done = state == CBackgroundTask::kDone;
    // Only the three final states go on. Any other report leaves the task running and the waiting
    // box up, as does one arriving after the download was released.
    if (!m_pDownload ||
        (!done && state != CBackgroundTask::kFailed && state != CBackgroundTask::kNotAvailableYet))
        return false;
    GetDialogServices().HideWaitingBox();
    // Taken as a copy now, since the task is released before the path is used.
    const std::string path = done ? m_pDownload->GetLocalPath() : std::string();
    // The task is still reporting: it goes once this frame is over.
    m_pDownload->retain();
    m_pDownload->autorelease();
    ReleaseDownload();
    if (done)
        OpenDownloaded(path);
    else
        GetDialogServices().ShowMsgBox(GetMsgString("@rsc_download_failed", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
    return true;
}

void CTTWhiteBoardScene::OpenDownloaded(const std::string& path) {
    // This mode never reads the boards, so the set and its network-disk reference stay as they
    // are.
    if (m_nDownloadMode == kOpenShowFile) {
        ShowInExplorer(path.c_str());
        return;
    }
    const bool replace = m_nDownloadMode == kOpenReplace;
    // Only a set read whole from the file replaces that file on the next save.
    std::weak_ptr<std::string> current = m_netFileRef;
    // Copied for the callback, because a later download overwrites the member. After an append the
    // set keeps its former reference, so the next save still replaces the file it came from.
    const std::string reference = m_strDownloadRef;
    ReadBoardFileWithResources(path, !replace, [current, reference, replace](bool read) {
        std::shared_ptr<std::string> netFile = current.lock();
        if (read && replace && netFile)
            *netFile = reference;
    });
}

bool CTTWhiteBoardScene::ReadBoardFileWithResources(const std::string& path, bool append,
                                                    std::function<void(bool)> whenRead) {
    // Parsed here only to check the signature and collect the references. ReadBoardFile loads the
    // file again from its path, so it must still be there when the fetch ends.
    vqJson file;
    if (!file.loadFromFile(path.c_str()) || !IsWhiteboardFile(&file))
        return false;
    const std::vector<std::string> references = CTTBoardResourceFetch::References(&file);
    // With nothing to fetch, the read happens at once: whenRead runs before this returns, and both
    // carry the same result.
    if (references.empty()) {
        const bool read = ReadBoardFile(path, append);
        if (whenRead)
            whenRead(read);
        return read;
    }
    CancelResourceFetch();
    if (!m_pFetch) {
        m_pFetch = CTTBoardResourceFetch::create();
        m_pFetch->retain();
    }
    ShowWait();
    // The fetch belongs to the scene, which cancels it before it goes.
    m_pFetch->Start(references, [this, path, append, whenRead](bool allFetched) {
        GetDialogServices().HideWaitingBox();
        // A missing picture is reported but does not stop the read, so whenRead hears whether the
        // boards were read, not whether every picture arrived.
        if (!allFetched)
            ShowAutoClearMsg(GetMsgString("@rsc_download_failed", ""));
        const bool read = ReadBoardFile(path, append);
        if (whenRead)
            whenRead(read);
    });
    // Means the fetch was started; the outcome of the read reaches the caller only through
    // whenRead.
    return true;
}

void CTTWhiteBoardScene::CancelResourceFetch() {
    if (m_pFetch)
        m_pFetch->Cancel();
}

size_t CTTWhiteBoardScene::GetPendingResourceCount() const {
    return m_pFetch ? m_pFetch->GetPendingCount() : 0;
}

void CTTWhiteBoardScene::ReleaseDownload() {
    if (!m_pDownload)
        return;
    // Cleared before the cancel, so a report the cancel might cause cannot re-enter
    // OnDownloadEvent while the task is being dropped.
    m_pDownload->ClearHandler();
    m_pDownload->Cancel();
    m_pDownload->release();
    m_pDownload = nullptr;
}

#include "features/ebook/rsc/CBookRscDownloader.h"

#include "app/public/vqAppSettings.h"
#include "base/vqClock.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/book/vqEbookApi.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "features/ebook/rsc/CRscDownloadHistroyMng.h"
#include "features/ebook/rsc/vqRscDownloadPlan.h"
#include "runtime/CDownloadFiles.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqShellTools.h"

namespace {

constexpr const char* kFolderSetting = "book_rsc_folder";

void Toast(const char* text) {
    GetDialogServices().ShowAutoClearToast(text, 0, 2.0f, cocos2d::ccc3(255, 255, 255),
                                           cocos2d::ccc3(3, 157, 149));
}

bool IsOpenableKind(int kind) {
    return (kind >= 1 && kind <= 5) || (kind >= 10 && kind <= 12);
}

}  // namespace

CBookRscDownloader* CBookRscDownloader::create(CBookInfo* book, uint64_t chapterId) {
    auto* downloader = new CBookRscDownloader();
    downloader->autorelease();
    if (book)
        book->retain();
    downloader->m_pBook = book;
    downloader->m_nChapterId = chapterId;
    return downloader;
}

CBookRscDownloader::~CBookRscDownloader() {
    Cancel();
    vqApp::CancelRequestsOf(this);
    if (m_pBook)
        m_pBook->release();
}

void CBookRscDownloader::Cancel() {
    if (!m_pBatch)
        return;
    m_pBatch->ClearHandler();
    m_pBatch->Clear();
    m_pBatch->release();
    m_pBatch = nullptr;
    m_tasks.clear();
}

bool CBookRscDownloader::OpenDownloadedFile(const std::string& path) {
    if (IsOpenableKind(GetFileTypeByExt(path.c_str())))
        return GetPlatformInterface().OpenDocument(path);
    return ShowInExplorer(path.c_str());
}

bool CBookRscDownloader::DownloadRsc(CBookRscBase* rsc, bool chooseFolder) {
    if (!rsc)
        return false;
    if (!rsc->HasFile())
        return rsc->GetKind() == CBookRscBase::kTest && rsc->Open();
    CRscDownloadHistroyMng& history = CRscDownloadHistroyMng::Get();
    if (CRscDownloadHistroy* known = history.Find(rsc->GetPath())) {
        if (vq_file_exists(known->pathname.c_str()))
            return OpenDownloadedFile(known->pathname);
    }
    std::vector<vqRscDownloadItem> items;
    rsc->CollectDownloads(&items);
    return StartDownload(items, chooseFolder);
}

bool CBookRscDownloader::DownloadGroup(const CBookKPRscGroup* group) {
    if (!group)
        return false;
    std::vector<vqRscDownloadItem> items;
    for (const CBookRscBase* rsc : group->GetResources())
        rsc->CollectDownloads(&items);
    return StartDownload(items, false);
}

std::string CBookRscDownloader::ChooseFolder(bool ask) const {
    vqJson* settings = vqApp::GetShareSettings();
    std::string base = settings ? settings->getChildString("setting", kFolderSetting, "") : "";
    if (base.empty() || ask)
        base = BrowseForFolder(GetRscString("@ctb_dlrsc_folder", ""), kFolderSetting);
    return base;
}

bool CBookRscDownloader::DownloadAddress(const std::string& url) {
    return !url.empty() && StartDownload({{url, std::string()}}, false);
}

bool CBookRscDownloader::StartDownload(const std::vector<vqRscDownloadItem>& items, bool chooseFolder) {
    if (items.empty()) {
        Toast("@ctb_invaliddl");
        return false;
    }
    const std::string base = ChooseFolder(chooseFolder);
    CBookKPInfo* chapter = m_pBook && !base.empty() ? m_pBook->FindChapterById(m_nChapterId) : nullptr;
    const std::string sub = chapter ? vqRscDownloadPlan::BookSubPath(*m_pBook, *chapter) : std::string();
    if (sub.empty()) {
        // No folder chosen is the teacher's own answer; a book or chapter without a usable name is not.
        if (!base.empty())
            Toast("@ctb_dlnoname");
        return false;
    }
    Cancel();
    m_strFolder = base + (base.back() == '/' ? "" : "/") + sub;
    m_tasks = vqRscDownloadPlan::Plan(m_strFolder, items);
    if (m_tasks.empty()) {
        Toast("@ctb_invaliddl");
        return false;
    }
    vq_make_dirs(m_strFolder.c_str());
    m_pBatch = CDownloadFiles::create();
    m_pBatch->retain();
    m_pBatch->SetFolder(m_strFolder.c_str());
    for (const vqRscDownloadItem& task : m_tasks)
        m_pBatch->AddFileUtf8Name(task.url.c_str(), task.name.c_str());
    m_pBatch->SetHandler(this, event_selector(CBookRscDownloader::OnBatchEvent), nullptr);
    Toast("@msg_downloadingrsc");
    m_pBatch->Start();
    return true;
}

bool CBookRscDownloader::OnBatchEvent(int id, void*, void*, void*) {
    if (id == CDownloadFiles::kTaskFailed) {
        // Handled: the batch ends itself at its first failed file.
        ForgetBatch();
        Toast("@msg_downloadingrscfail");
        return true;
    }
    if (id == CDownloadFiles::kAllDone)
        FinishDownload();
    return false;
}

void CBookRscDownloader::FinishDownload() {
    vqJson body;
    std::vector<const char*> paths;
    std::vector<CRscDownloadHistroy*> entries;
    const int64_t now = vq_now();
    for (const vqRscDownloadItem& task : m_tasks) {
        const std::string local = m_strFolder + "/" + task.name;
        if (!vq_file_exists(local.c_str()))
            continue;
        paths.push_back(task.url.c_str());
        if (CRscCountInfo* counter = CRscCountMsg::Get()->GetCounter(task.url.c_str()))
            counter->AddDownload();
        entries.push_back(CRscDownloadHistroy::create(task.url, local, now));
    }
    if (!paths.empty()) {
        body.addStringVector("res_list", &paths);
        body.setInt64("index_id", static_cast<int64_t>(m_nChapterId));
        // The platform's path ends in a blank, sent encoded.
        if (CVQHttpClient* client = EbookApiClient())
            client->RequestJsonBody("/ebook/res_download%20", nullptr, nullptr, nullptr, false, &body);
        CRscDownloadHistroyMng::Get().AddAll(entries);
        CRscDownloadHistroyMng::Get().Save();
        ShowInExplorer(entries.front()->pathname.c_str());
    }
    Toast("@ctb_downloaded");
    ForgetBatch();
    Fire(kFinished, this, nullptr);
}

void CBookRscDownloader::ForgetBatch() {
    if (!m_pBatch)
        return;
    // Released once its own event has returned.
    m_pBatch->ClearHandler();
    m_pBatch->autorelease();
    m_pBatch = nullptr;
    m_tasks.clear();
}

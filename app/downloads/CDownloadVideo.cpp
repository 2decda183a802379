#include "app/downloads/CDownloadVideo.h"

#include "app/public/vqApiSvr.h"
#include "app/services/vqVideoJobServices.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/CDownloadFiles.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqHlsPlaylist.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqUrlKinds.h"

#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr char kCheckUrl[] = "/rest/video/check.ashx?video_id=";
constexpr char kProgressUrl[] = "/uservideo/User/AddDownLoadVideoProgress";
constexpr char kPlaylistEnding[] = ".m3u8";
constexpr int kNoStreamCode = 2;
// A playlist larger than its most segments of the longest lines is refused unread.
constexpr int64_t kMaxPlaylistBytes = static_cast<int64_t>(kHlsMaxSegments) * 2 * (kHlsMaxLineBytes + 2);
constexpr float kToastSeconds = 2.0f;

void* asParam(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int fromParam(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

bool endsWithIgnoringCase(const std::string& text, const char* ending) {
    size_t length = std::char_traits<char>::length(ending);
    return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, ending) == 0;
}

std::string textAfterLastSlash(const std::string& text, const char* slashes) {
    size_t slash = text.find_last_of(slashes);
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// The segment batch's event as a progress value; 0 for the others.
int progressOf(int id, void* p1) {
    switch (id) {
        case CDownloadVideo::kProgress:
            return fromParam(p1);
        case CDownloadVideo::kFailed:
            return CDownloadVideo::kProgressFailed;
        case CDownloadVideo::kCancelled:
            return CDownloadVideo::kProgressCancelled;
        case CDownloadVideo::kComplete:
            return 100;
        default:
            return 0;
    }
}

}  // namespace

CDownloadVideo* CDownloadVideo::create(std::function<CVQHttpClient*()> apiClient) {
    auto* downloader = new (std::nothrow) CDownloadVideo(std::move(apiClient));
    if (downloader)
        downloader->autorelease();
    return downloader;
}

CDownloadVideo::CDownloadVideo(std::function<CVQHttpClient*()> apiClient)
    : m_apiClient(apiClient ? std::move(apiClient) : GetRunningApiClient) {}

CDownloadVideo::~CDownloadVideo() {
    DropBatch();
    if (m_bProgressBox)
        GetDialogServices().CloseMsgBoxOf(this);
    if (CVQHttpClient* client = ApiClient())
        client->CancelRequestsOf(this);
}

CVQHttpClient* CDownloadVideo::ApiClient() {
    return m_apiClient();
}

std::string CDownloadVideo::OutputName(const std::string& name) {
    std::string base = CDownloadDocs::SafeName(name);
    size_t dot = base.find_last_of('.');
    return (dot == std::string::npos ? base : base.substr(0, dot)) + ".mp4";
}

void CDownloadVideo::Start(const char* folder, const char* name, const char* uri, float startPosition,
                           bool showProgress) {
    // An answer about the previous video must not start this one's playlist.
    if (CVQHttpClient* client = ApiClient())
        client->CancelRequestsOf(this);
    DropBatch();
    RemoveProgressBox();
    m_strFolder = folder ? folder : "";
    m_strName = name ? name : "";
    m_strUri = uri ? uri : "";
    m_fStartPosition = startPosition;
    m_bShowProgress = showProgress;
    m_nProgress = 0;
    m_fFirstSegmentOffset = 0;
    m_segments.clear();
    m_strOutputPath.clear();
    if (m_strName.empty()) {
        if (IsWebUrl(m_strUri.c_str())) {
            m_strName = textAfterLastSlash(m_strUri, "/");
        } else {
            m_strName = textAfterLastSlash(m_strUri, "/\\");
            m_strUri.clear();
        }
    }
    if (!m_strUri.empty())
        DownloadPlaylist();
    else
        RequestAddress();
}

void CDownloadVideo::RequestAddress() {
    size_t dot = m_strName.find_last_of('.');
    std::string id = dot == std::string::npos ? m_strName : m_strName.substr(0, dot);
    std::string url = kCheckUrl + vq_url_encode_component(id);
    CVQHttpClient* client = ApiClient();
    if (!client ||
        !client->Request(url.c_str(), this, httpresponse_selector(CDownloadVideo::OnCheckReply), nullptr)) {
        FireValue(kFailed, kProgressFailed);
        return;
    }
    if (m_bShowProgress)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                         cocos2d::ccc3(0, 0, 0));
}

// A reply that fails the common check was already told to the user; the caller still hears the end.
void CDownloadVideo::OnCheckReply(int status, vqHttpResponse* response, void* /*userData*/) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, m_bShowProgress);
    if (m_bShowProgress)
        GetDialogServices().HideWaitingBox();
    if (!reply) {
        FireValue(kFailed, kProgressFailed);
        return;
    }
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    vqJsonNode* node = data && !data->empty() ? data->front() : nullptr;
    vqJson* first = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
    m_strUri = first ? first->getString("uri", "") : "";
    if (!m_strUri.empty()) {
        DownloadPlaylist();
        return;
    }
    if (m_bShowProgress)
        ShowExclamation("@video_open_codingfail");
    FireValue(kNoStream, kNoStreamCode);
}

void CDownloadVideo::DownloadPlaylist() {
    if (m_strUri.size() <= 5 || !endsWithIgnoringCase(m_strUri, kPlaylistEnding)) {
        FireValue(kNotPlaylist, 0);
        if (m_bShowProgress)
            ShowExclamation("@msg_download_video");
        return;
    }
    NewBatch(event_selector(CDownloadVideo::OnPlaylistEvent));
    if (!m_pFiles->AddFileUtf8Name(m_strUri.c_str(), nullptr)) {
        EndStep(kProgressFailed);
        FireValue(kFailed, kProgressFailed);
        return;
    }
    if (m_bShowProgress)
        ShowProgressBox();
    m_pFiles->Start();
}

bool CDownloadVideo::OnPlaylistEvent(int id, void* p1, void* /*p2*/, void* /*userData*/) {
    int progress = progressOf(id, p1);
    if (id == kComplete || (id == kProgress && progress == 100)) {
        m_nProgress = 100;
        if (!m_bParseScheduled) {
            m_bParseScheduled = true;
            RunNextFrame(&CDownloadVideo::ParsePlaylist);
        }
        return true;
    }
    m_nProgress = progress;
    FireValue(id, progress);
    if (progress < 0)
        EndStep(progress);
    else
        SetBoxProgress(progress);
    return true;
}

void CDownloadVideo::ParsePlaylist() {
    m_bParseScheduled = false;
    if (!m_pFiles)
        return;
    m_pFiles->Clear();
    m_segments.clear();
    m_nProgress = 0;
    m_fFirstSegmentOffset = 0;
    std::string path = LocalPathOf(m_strUri);
    int64_t size = path.empty() ? -1 : vq_file_size(path.c_str());
    char* bytes =
        size >= 0 && size <= kMaxPlaylistBytes ? vq_read_file(path.c_str(), &size, 0, 1, 0, 0) : nullptr;
    vqHlsPlaylist playlist;
    std::string error;
    bool parsed = bytes && vqParseHlsPlaylist(std::string(bytes, static_cast<size_t>(size)), m_strUri,
                                              m_fStartPosition, &playlist, &error);
    std::free(bytes);
    if (!parsed) {
        GetAppLogServices().WriteRawLog(error.data(), static_cast<int>(error.size()));
        EndStep(kProgressFailed);
        FireValue(kFailed, kProgressFailed);
        return;
    }
    m_fFirstSegmentOffset = playlist.firstSegmentOffset;
    NewBatch(event_selector(CDownloadVideo::OnSegmentEvent));
    for (const std::string& segment : playlist.segments) {
        if (m_pFiles->AddFile(segment.c_str(), nullptr))
            m_segments.push_back(segment);
    }
    if (m_pFiles->GetPendingCount() == 0) {
        RemoveProgressBox();
        FireValue(kComplete, 100);
        return;
    }
    m_pFiles->Start();
}

bool CDownloadVideo::OnSegmentEvent(int id, void* p1, void* /*p2*/, void* /*userData*/) {
    int progress = progressOf(id, p1);
    if (id != kComplete)
        FireValue(id, progress);
    if (progress < 0) {
        EndStep(progress);
        ReportProgress();
        return true;
    }
    m_nProgress = progress;
    SetBoxProgress(progress);
    if (id == kComplete) {
        RemoveProgressBox();
        ReportProgress();
        RunNextFrame(&CDownloadVideo::Merge);
    }
    return true;
}

void CDownloadVideo::Merge() {
    std::string outputName = OutputName(m_strName);
    if (!m_strFolder.empty()) {
        char last = m_strFolder.back();
        m_strOutputPath = m_strFolder + (last == '/' || last == '\\' ? "" : "/") + outputName;
    } else {
        std::string error;
        m_strOutputPath.clear();
        if (GetPlatformInterface().SaveDocumentAs(outputName, nullptr, 0, &error, &m_strOutputPath) < 1 ||
            m_strOutputPath.empty())
            return;
    }
    vq_remove(m_strOutputPath.c_str());
    std::vector<std::string> paths;
    for (const std::string& segment : m_segments) {
        std::string path = LocalPathOf(segment);
        if (!path.empty())
            paths.push_back(path);
    }
    if (paths.empty())
        return;
    if (m_bShowProgress)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                         cocos2d::ccc3(0, 0, 0));
    // The merge keeps the downloader alive until it has answered.
    std::shared_ptr<CDownloadVideo> self = Hold();
    GetVideoJobServices().MergeVideos(paths, m_strOutputPath, static_cast<int>(m_fFirstSegmentOffset * 1000),
                                      [self](int code, int /*value*/) {
                                          if (code != 1)
                                              self->OnMergeResult(code);
                                      });
}

void CDownloadVideo::OnMergeResult(int code) {
    if (m_bShowProgress)
        GetDialogServices().HideWaitingBox();
    if (code != 0) {
        FireValue(kUserCancelled, 0);
        if (m_bShowProgress)
            GetDialogServices().ShowAutoClearToast("Merage failed.", 0, kToastSeconds,
                                                   cocos2d::ccc3(255, 255, 255), cocos2d::ccc3(0, 0, 0));
        return;
    }
    for (const std::string& segment : m_segments) {
        std::string path = LocalPathOf(segment);
        if (!path.empty())
            vq_remove(path.c_str());
    }
    FireValue(kComplete, 100);
}

bool CDownloadVideo::ReportProgress() {
    CVQHttpClient* client = ApiClient();
    if (!client)
        return false;
    vqJson body;
    body.setStdString("VideoID", m_strName);
    body.setInt("Progress", m_nProgress);
    body.setInt("StartPos", static_cast<int>(m_fStartPosition));
    return client->RequestJsonBody(kProgressUrl, nullptr, nullptr, nullptr, false, &body);
}

void CDownloadVideo::RunNextFrame(void (CDownloadVideo::*work)()) {
    std::shared_ptr<CDownloadVideo> self = Hold();
    cocos2d::CCDirector::sharedDirector()->runOnUIThread([self, work] { (self.get()->*work)(); });
}

// A reference for a callback: let go of when the callback is dropped, whether or not it ever ran.
std::shared_ptr<CDownloadVideo> CDownloadVideo::Hold() {
    retain();
    return std::shared_ptr<CDownloadVideo>(this, [](CDownloadVideo* held) { held->release(); });
}

void CDownloadVideo::NewBatch(SEL_EventHandler handler) {
    DropBatch();
    m_pFiles = CDownloadFiles::create();
    m_pFiles->retain();
    m_pFiles->SetHandler(this, handler, nullptr);
}

void CDownloadVideo::DropBatch() {
    if (!m_pFiles)
        return;
    m_pFiles->ClearHandler();
    m_pFiles->Clear();
    // The batch may be inside its own event right now.
    m_pFiles->autorelease();
    m_pFiles = nullptr;
}

void CDownloadVideo::ShowProgressBox() {
    m_bProgressBox = GetDialogServices().ShowProgressBoxFor(
        "@msg_downloadingrsc", {{"@btntxt_cancel", vqAnswers::kCancel}}, this,
        msgbox_selector(CDownloadVideo::OnProgressBoxAnswer));
}

// A box the user closed some other way no longer shows the download, which goes on without it.
void CDownloadVideo::SetBoxProgress(int percent) {
    if (m_bProgressBox && !GetDialogServices().SetMsgBoxProgress(this, percent))
        m_bProgressBox = false;
}

void CDownloadVideo::RemoveProgressBox() {
    if (m_bProgressBox)
        GetDialogServices().CloseMsgBoxOf(this);
    m_bProgressBox = false;
}

void CDownloadVideo::OnProgressBoxAnswer(int /*eventId*/, int /*buttonId*/, void* /*box*/, void* /*sender*/) {
    m_bProgressBox = false;
    DropBatch();
    FireValue(kUserCancelled, 0);
}

void CDownloadVideo::EndStep(int progress) {
    RemoveProgressBox();
    if (progress == kProgressFailed && m_bShowProgress)
        GetDialogServices().ShowAutoClearToast("@msg_downloadingrscfail", 0, kToastSeconds,
                                               cocos2d::ccc3(255, 255, 255), cocos2d::ccc3(0, 0, 0));
}

void CDownloadVideo::ShowExclamation(const char* textKey) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMsgBox(textKey, "", kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

bool CDownloadVideo::FireValue(int id, int value) {
    return Fire(id, asParam(value), nullptr);
}

std::string CDownloadVideo::LocalPathOf(const std::string& url) {
    vqDownloadPlace place;
    return GetResourcePlaceServices().LocateDownload(url, std::string(), 0, &place) ? place.localPath
                                                                                    : std::string();
}

// The worker's transfers: uploads, downloads and the resource methods of the HTTP module.
#include "browser/bridge/vqAppJsCallObject.h"

#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "browser/bridge/vqAppJsCallDownloadFilesInfo.h"
#include "browser/bridge/vqAppJsCallDownloadVideoInfo.h"
#include "browser/bridge/vqAppJsResourceDownloadInfo.h"
#include "browser/bridge/vqAppJsUploadFilesInfo.h"
#include "browser/server/vqMiniHttpServer.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "runtime/CDownloadImageTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CUploadTask.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqReducedSize.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqTextTables.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

enum : int { kVideoCheck = 1, kPreview = 2 };

vqJson* answer(int code, const char* message) {
    auto* result = new vqJson();
    result->setInt("code", code);
    result->setString("msg", message);
    return result;
}

vqJson* percentAnswer(int code, int percent, const char* message) {
    auto* result = new vqJson();
    result->setInt("code", code);
    result->setInt("percent", percent);
    result->setString("msg", message);
    return result;
}

// The first answer of an upload or a download.
vqJson* transferAnswer(int code, const char* message) {
    vqJson* result = percentAnswer(code, 0, message);
    result->setString("url", "");
    return result;
}

// The first record of a platform reply {"result":0,"data":[...]}; null when there is none.
vqJson* firstRecord(int status, vqJson* body) {
    if (status != 200 || !body || body->getInt("result", -1) != 0)
        return nullptr;
    std::vector<vqJsonNode*>* data = body->getArray("data");
    return data && !data->empty() && (*data)[0]->kind == vqJsonNode::kObject ? (*data)[0]->getObject() : nullptr;
}

std::string typeOf(const std::string& reference) {
    const size_t colon = reference.find(':');
    return colon == std::string::npos ? std::string() : reference.substr(0, colon);
}

}  // namespace

std::string vqAppJsCallObject::ResolveUploadSource(const std::string& resource) const {
    if (resource.empty() || resource.find('\0') != std::string::npos)
        return std::string();
    if (resource[0] == '/') {
        vqMiniHttpServer* server = m_pContext ? m_pContext->GetManager().GetLocalServer() : nullptr;
        return server && server->Handler().IsServable(resource) ? resource : std::string();
    }
    vqDownloadPlace place;
    if (!GetResourcePlaceServices().LocateDownload(resource, "", 0, &place))
        return std::string();
    return place.localPath;
}

bool vqAppJsCallObject::MayWritePath(const std::string& path) const {
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos)
        return false;
    vqMiniHttpServer* server = m_pContext ? m_pContext->GetManager().GetLocalServer() : nullptr;
    if (server && server->Handler().IsServable(path))
        return true;
    // Inside a chosen folder only by plain names: nothing that climbs or repeats a separator.
    const bool plain = path.find("/../") == std::string::npos && path.find("/./") == std::string::npos &&
                       path.find("//") == std::string::npos;
    for (const std::string& chosen : m_chosenPaths) {
        if (path == chosen || (plain && path.compare(0, chosen.size() + 1, chosen + "/") == 0))
            return true;
    }
    return false;
}

void vqAppJsCallObject::DownloadVideo(vqJson* params, const std::string& callback) {
    if (m_pContext)
        m_pContext->GetManager().StartLocalServer();
    ++m_nDownloadCounter;
    auto* download = new vqAppJsCallDownloadVideoInfo(this, callback);
    if (!download->Configure(params)) {
        std::unique_ptr<vqJson> failure(percentAnswer(-1, 0, "Invalid Params"));
        ReturnResult(callback, failure.get());
        download->release();
        return;
    }
    // The download holds itself until its last answer.
    AddDelayCall(download);
}

// "//<the local server's host>" and then its port, a path or nothing.
bool vqAppJsCallObject::IsLocalServerAddress(const std::string& address) const {
    vqMiniHttpServer* server = m_pContext ? m_pContext->GetManager().GetLocalServer() : nullptr;
    if (!server)
        return false;
    const std::string base = server->GetBaseUrl();
    const std::string host = base.substr(5, base.rfind(':') - 5);
    return address.compare(0, host.size(), host) == 0 &&
           (address.size() == host.size() || address[host.size()] == ':' || address[host.size()] == '/');
}

bool vqAppJsCallObject::MayDownload(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return !url.empty();
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

void vqAppJsCallObject::WatchUpload(CUploadTask* task, vqAppJsUploadFilesInfo* job) {
    task->SetHandler(this, event_selector(vqAppJsCallObject::OnUploadEvent), job);
}

void vqAppJsCallObject::Upload(vqJson* params, const std::string& callback) {
    if (m_pContext)
        m_pContext->GetManager().StartLocalServer();
    auto job = std::make_unique<vqAppJsUploadFilesInfo>(this, ++m_nUploadCounter, callback);
    const bool read = job->AddItems(params);
    if (!read || job->StartNext() != 1) {
        std::unique_ptr<vqJson> failure(transferAnswer(-1, "Invalid Params"));
        ReturnResult(callback, failure.get());
        return;
    }
    GetPlatformInterface().SetBusy();
    m_uploads.push_back(std::move(job));
    std::unique_ptr<vqJson> started(transferAnswer(0, "start uploading..."));
    ReturnResult(callback, started.get());
}

bool vqAppJsCallObject::OnUploadEvent(int type, void* value, void*, void* userData) {
    auto* job = static_cast<vqAppJsUploadFilesInfo*>(userData);
    const auto found = std::find_if(m_uploads.begin(), m_uploads.end(), [job](const auto& held) {
        return held.get() == job;
    });
    if (found == m_uploads.end() || job->IsStarting())
        return true;
    if (type == CBackgroundTask::kRunning) {
        std::unique_ptr<vqJson> progress(
            percentAnswer(1, job->GetPercent(static_cast<int>(reinterpret_cast<intptr_t>(value))), "upload doing...!"));
        ReturnResult(job->GetCallback(), progress.get());
    } else if (type == CBackgroundTask::kDone) {
        const int next = job->StartNext();
        if (next == 0) {
            std::unique_ptr<vqJson> done(percentAnswer(2, 100, "success"));
            job->AddUrls(done.get());
            EndUpload(job, done.get());
        } else if (next < 0) {
            EndUpload(job, nullptr);
        }
    } else if (type == CBackgroundTask::kFailed) {
        EndUpload(job, nullptr);
    }
    return true;
}

// The final answer (a failure when null) ends the job.
void vqAppJsCallObject::EndUpload(vqAppJsUploadFilesInfo* job, vqJson* result) {
    std::unique_ptr<vqJson> failure(answer(-2, "upload failed!"));
    ReturnResult(job->GetCallback(), result ? result : failure.get());
    GetPlatformInterface().ClearBusy();
    // The job may hold the last reference to the worker.
    retain();
    m_uploads.erase(std::remove_if(m_uploads.begin(), m_uploads.end(),
                                   [job](const auto& held) { return held.get() == job; }),
                    m_uploads.end());
    release();
}

void vqAppJsCallObject::RegisterUploadedVideo(CUploadTask* task, const std::string& videoId) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client || !task)
        return;
    const std::string id = videoId.substr(0, videoId.find('?'));
    const bool coded = task->IsCompressed();
    char path[512];
    std::snprintf(path, sizeof path,
                  "/rest/video/add.ashx?w=%d&h=%d&duration=%.2f&priority=%d&type=%d&video_id=%s&app_id=%d"
                  "&app_sub_id=%d",
                  coded ? task->GetCompressedWidth() : task->GetWidth(),
                  coded ? task->GetCompressedHeight() : task->GetHeight(), static_cast<double>(task->duration),
                  task->GetPriority(), coded ? 1 : 0, vq_url_encode_component(id).c_str(), task->GetAppId(),
                  task->GetAppSubId());
    client->Request(path, nullptr, nullptr, nullptr);
}

void vqAppJsCallObject::Download(vqJson* params, const std::string& callback) {
    ++m_nDownloadCounter;
    auto* download = new vqAppJsCallDownloadFilesInfo(this, callback);
    vqJsonNode* top = params ? params->getNodeAt(0) : nullptr;
    if (top && !top->key && top->kind == vqJsonNode::kArray) {
        for (vqJsonNode* element : *top->getArray())
            download->AddItem(element->kind == vqJsonNode::kString && element->text ? element->text : "");
    }
    if (download->StartNext() <= 0) {
        std::unique_ptr<vqJson> failure(transferAnswer(-1, "Invalid Params"));
        ReturnResult(callback, failure.get());
        download->release();
        return;
    }
    std::unique_ptr<vqJson> started(transferAnswer(0, "start downloading..."));
    ReturnResult(callback, started.get());
}

bool vqAppJsCallObject::GetResourceLocalUrl(const std::string& resource, int viewWidth, int viewHeight, int width,
                                            int height, const std::string& callback) {
    if (!m_pContext || !m_pContext->HasJsBridge() || callback.empty() || !MayDownload(resource))
        return false;
    const std::string type = typeOf(resource);
    if (strcasecmp(type.c_str(), "http") == 0 && IsLocalServerAddress(resource.substr(type.size() + 1))) {
        std::unique_ptr<vqJson> local(answer(0, "success"));
        local->setStdString("url", resource);
        ReturnResult(callback, local.get());
        return true;
    }
    if (strcasecmp(type.c_str(), "video") == 0) {
        std::string id = resource.substr(type.size() + 1);
        id = id.substr(0, id.rfind('.'));
        if (!QueueApiGet("/rest/video/check.ashx?video_id=" + vq_url_encode_component(id), kVideoCheck, callback,
                         id)) {
            std::unique_ptr<vqJson> failure(answer(2, "invalid res path!"));
            ReturnResult(callback, failure.get());
        }
        return true;
    }
    int level = 0;
    if (viewWidth && viewHeight && width && height && strcasecmp(type.c_str(), "image") == 0) {
        int reducedWidth = 0, reducedHeight = 0;
        std::string reduced;
        ComputeReducedSize(resource, width, height, viewWidth, viewHeight, &reducedWidth, &reducedHeight, &reduced,
                           &level);
    }
    vqDownloadPlace place;
    if (!GetResourcePlaceServices().LocateDownload(resource, "", level, &place))
        return false;
    if (!place.localPath.empty() && vq_file_exists(place.localPath.c_str())) {
        const std::string url = MakeLocalUrl("", place.localPath, PathFrom::Client);
        std::unique_ptr<vqJson> found(url.empty() ? answer(2, "file is not exist") : answer(0, "success"));
        if (!url.empty())
            found->setStdString("url", url);
        ReturnResult(callback, found.get());
        return true;
    }
    if (strcasecmp(type.c_str(), "local") == 0) {
        std::unique_ptr<vqJson> missing(answer(2, "file is not exist"));
        ReturnResult(callback, missing.get());
        return true;
    }
    CDownloadTask* task = nullptr;
    if (level > 0) {
        CDownloadImageTask* image = CDownloadImageTask::create();
        if (!image->InitImage(resource.c_str(), viewWidth, viewHeight, width, height))
            return false;
        task = image;
    } else {
        task = CDownloadTask::create();
        if (!task->Init(resource.c_str()))
            return false;
    }
    ++m_nDownloadCounter;
    vqAppJsResourceDownloadInfo::Start(this, task, resource, level, true, callback);
    return true;
}

bool vqAppJsCallObject::GetResourceData(const std::string& resource, const std::string& callback) {
    if (!m_pContext || !m_pContext->HasJsBridge() || callback.empty() || resource.empty() || !MayDownload(resource))
        return false;
    CDownloadTask* task = CDownloadTask::create();
    if (!task->Init(resource.c_str()))
        return false;
    ++m_nDownloadCounter;
    vqAppJsResourceDownloadInfo::Start(this, task, resource, 0, false, callback);
    return true;
}

bool vqAppJsCallObject::GetUserLogo(int type, int id, const std::string& callback) {
    if (type < 0 || type > 2 || id == 0 || !m_pContext)
        return false;
    static const char* const kFormats[] = {"userlogo:%u", "grouplogo:%u", "applogov18:%d"};
    char resource[64];
    std::snprintf(resource, sizeof resource, kFormats[type], id);
    CDownloadTask* task = CDownloadTask::create();
    if (!task->Init(resource))
        return false;
    ++m_nDownloadCounter;
    vqAppJsResourceDownloadInfo::Start(this, task, resource, 0, true, callback);
    return true;
}

void vqAppJsCallObject::RemoveResourceDownload(vqAppJsResourceDownloadInfo* record) {
    m_resourceDownloads.erase(std::remove(m_resourceDownloads.begin(), m_resourceDownloads.end(), record),
                              m_resourceDownloads.end());
}

void vqAppJsCallObject::QueryPreviewDoc(vqJson* params, const std::string& callback) {
    const std::string name = params ? params->getString("resname", "") : "";
    if (name.empty()) {
        std::unique_ptr<vqJson> failure(answer(1, "Invalid Params"));
        ReturnResult(callback, failure.get());
        return;
    }
    QueueApiGet("/rest/resource/load.ashx?res_id=" + vq_url_encode_component(name), kPreview, callback, name);
}

bool vqAppJsCallObject::QueueApiGet(const std::string& path, int kind, const std::string& callback,
                                    const std::string& name) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return false;
    const int number = ++m_nRequestCounter;
    m_requests[number] = PendingRequest{kind, callback, name};
    if (!client->Request(path.c_str(), this, httpresponse_selector(vqAppJsCallObject::OnApiReply),
                         reinterpret_cast<void*>(static_cast<intptr_t>(number)))) {
        m_requests.erase(number);
        return false;
    }
    return true;
}

void vqAppJsCallObject::OnApiReply(int status, vqHttpResponse* response, void* userData) {
    const auto found = m_requests.find(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    if (found == m_requests.end())
        return;
    const PendingRequest pending = found->second;
    m_requests.erase(found);
    vqJson* body = response ? response->getJson() : nullptr;
    if (pending.kind == kVideoCheck)
        AnswerVideoCheck(status, body, pending.callback);
    else
        AnswerPreview(status, body, pending.callback, pending.name);
}

void vqAppJsCallObject::AnswerVideoCheck(int status, vqJson* body, const std::string& callback) {
    std::unique_ptr<vqJson> result(answer(3, "query video info error!"));
    if (vqJson* video = firstRecord(status, body)) {
        const int state = video->getInt("state", 0);
        const std::string uri = video->getString("uri", "");
        if (state == 101) {
            result.reset(answer(4, "video code error!"));
        } else if (state == 200 && !uri.empty()) {
            result.reset(answer(0, "success"));
            result->setStdString("url", uri);
        } else {
            result.reset(answer(4, "video is coding!"));
        }
    }
    ReturnResult(callback, result.get());
}

void vqAppJsCallObject::AnswerPreview(int status, vqJson* body, const std::string& callback,
                                      const std::string& name) {
    if (!m_pContext || !m_pContext->HasJsBridge())
        return;
    const auto text = [](const char* key) { return std::string(GetMsgString(("@" + std::string(key)).c_str(), key)); };
    vqJson* record = firstRecord(status, body);
    std::unique_ptr<vqJson> result;
    bool convert = false;
    if (!record) {
        result.reset(answer(2, "wait translate ...!"));
        convert = true;
    } else {
        switch (record->getInt("res_state", 2)) {
            case 0:
                result.reset(answer(2, text("docpreview_doing").c_str()));
                break;
            case 1:
            case 3:
                result.reset(answer(4, text("docpreview_notsupport").c_str()));
                break;
            case 4:
                result.reset(answer(2, text("docpreview_doing").c_str()));
                convert = true;
                break;
            case 9:
                result.reset(answer(3, text("docpreview_nosrcfile").c_str()));
                break;
            case 200: {
                result.reset(answer(0, "success"));
                vqJson pages;
                const std::string info = record->getString("img_info", "");
                if (record->getInt("img_pg", 0) > 0 && !info.empty() && pages.parse(("{\"d\":" + info + "}").c_str())) {
                    std::vector<vqJsonNode*>* list = pages.getArray("d");
                    for (vqJsonNode* node : list ? *list : std::vector<vqJsonNode*>()) {
                        vqJson* page = node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
                        if (!page)
                            continue;
                        auto* file = new vqJson();
                        file->setString("res", page->getString("file", ""));
                        file->setInt("width", page->getInt("w", 0));
                        file->setInt("height", page->getInt("h", 0));
                        result->appendObjectToArray("files", file, true);
                    }
                }
                break;
            }
            default:
                result.reset(answer(5, text("docpreview_fail").c_str()));
                break;
        }
    }
    if (convert) {
        if (CVQHttpClient* client = GetApiServerServices().GetApiClient())
            client->Request(("/rest/resource/register.ashx?res_id=" + vq_url_encode_component(name)).c_str(), nullptr,
                            nullptr, nullptr);
    }
    ReturnResult(callback, result.get());
}

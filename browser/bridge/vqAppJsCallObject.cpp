#include "browser/bridge/vqAppJsCallObject.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "browser/modules/vqExportJSHttpInfo.h"
#include "platform/vqWebPageAppServices.h"
#include "runtime/CVQHttpClient.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "base/vqDigest.h"
#include "browser/bridge/vqAppJSOpenDocCallObject.h"
#include "browser/bridge/vqAppJSReturnBufObject.h"
#include "browser/bridge/vqAppJsCallTaoBaoInfo.h"
#include "browser/bridge/vqAppJsCallPickFileInfo.h"
#include "browser/bridge/vqAppJsAudioRecordInfo.h"
#include "browser/bridge/vqCombineAudioVideoDelayCallObject.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/CPlatformInterface.h"
#include "browser/bridge/vqAppJsResourceDownloadInfo.h"
#include "browser/bridge/vqAppJsUploadFilesInfo.h"
#include "browser/server/vqMiniHttpServer.h"
#include "browser/vqJsBridge.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqResourcePlaceServices.h"

#include <strings.h>

#include <cstdint>
#include <memory>

namespace {

vqJson* answer(const char* key, int code, const char* message) {
    auto* result = new vqJson();
    result->setInt(key, code);
    result->setString("msg", message);
    return result;
}

bool hasSeparator(const std::string& path) {
    return path.find_first_of("/\\") != std::string::npos;
}

// The local copy of a cached resource ("<type>:<name>"); "" when there is none.
std::string cachedResource(const std::string& reference) {
    vqDownloadPlace place;
    if (!GetResourcePlaceServices().LocateDownload(reference, "", 0, &place) || place.localPath.empty() ||
        !vq_file_exists(place.localPath.c_str())) {
        return std::string();
    }
    return place.localPath;
}

// The permission kind under which the recording's answer comes back (OnPermissionResult).
constexpr int kAskRecordAudio = 2;

}  // namespace

vqAppJsCallObject::vqAppJsCallObject(vqWebViewContext* context) : m_pContext(context) {}

vqAppJsCallObject::~vqAppJsCallObject() {
    DropPickFile(m_pPickFile);
    for (vqAppJsResourceDownloadInfo* record : m_resourceDownloads)
        record->DetachWorker();
    StopSpeech();
    LeaveVideoChatRoom(nullptr, std::string());
    if (m_pShopLink)
        m_pShopLink->release();
    for (vqAppJSDelayCallObject* call : m_delayCalls) {
        call->release();
    }
    for (vqAppJSReturnBufObject* waiter : m_returnBufWaiters)
        waiter->release();
}

void vqAppJsCallObject::DetachContext() {
    m_pContext = nullptr;
    // Unrun calls hold the worker: they go with the page, or neither would ever be freed.
    std::vector<vqAppJSDelayCallObject*> calls;
    {
        CAutoLock lock(m_lock);
        calls.swap(m_delayCalls);
    }
    for (vqAppJSDelayCallObject* call : calls) {
        call->release();
    }
    // The scheduler holds the worker while it updates; without the page nobody would end the recording.
    UnscheduleUpdate();
    if (m_pRecord && !m_pRecord->IsStopping()) {
        GetPlatformInterface().CancelVoiceRecord();
    }
    m_pRecord.reset();
}

void vqAppJsCallObject::OnAudioRecordPermission(bool granted) {
    if (!m_pRecord) {
        return;
    }
    m_pRecord->Start(granted);
    // Also after a failed start: the update reports nothing until the recorder gives a level.
    ScheduleUpdate();
}

bool vqAppJsCallObject::StartAudioRecord(const std::string& callback) {
    UnscheduleUpdate();
    m_pRecord = std::make_unique<vqAppJsAudioRecordInfo>(this, callback);
    AskPermission("record_audio", kAskRecordAudio);
    return true;
}

void vqAppJsCallObject::ScheduleUpdate() {
    if (m_bUpdating) {
        return;
    }
    m_bUpdating = true;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

void vqAppJsCallObject::UnscheduleUpdate() {
    if (!m_bUpdating) {
        return;
    }
    m_bUpdating = false;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
}

void vqAppJsCallObject::update(float dt) {
    if (m_pRecord && m_pRecord->Step(dt)) {
        UnscheduleUpdate();
        m_pRecord.reset();
    }
}

bool vqAppJsCallObject::IsPagePath(const std::string& path) {
    if (!m_pContext || path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) {
        return false;
    }
    m_pContext->GetManager().StartLocalServer();
    vqMiniHttpServer* server = m_pContext->GetManager().GetLocalServer();
    return server && server->Handler().IsServable(path);
}

void vqAppJsCallObject::SynthesizeAudio(const std::string& video, const std::string& audio,
                                        const std::string& background, const std::string& output,
                                        const std::string& callback) {
    auto job = std::make_shared<vqAppJsCombineJob>();
    job->video = video;
    job->audio = audio;
    job->background = background;
    job->output = output;
    job->callback = callback;
    // The audio file is deleted at the end and the output written: a page names only its own files.
    const bool allowed = IsPagePath(audio) && (video.empty() || (IsPagePath(video) && IsPagePath(output))) &&
                         (background.empty() || IsPagePath(background));
    OnCombineDone(job, allowed && job->EncodeAudio() ? 0 : 2);
}

void vqAppJsCallObject::OnCombineDone(const std::shared_ptr<vqAppJsCombineJob>& job, int status) {
    if (!job || status == 1) {
        return;
    }
    if (job->stage == 1) {
        --m_nCombining;
        job->stage = 2;
    }
    if (status != 0) {
        ReturnResult(job->callback, std::unique_ptr<vqJson>(answer("code", 4, "combine error!")).get());
        return;
    }
    if (job->stage == 0 && !job->video.empty()) {
        job->stage = 1;
        ++m_nCombining;
        AddDelayCall(vqCombineAudioVideoDelayCallObject::create(this, job));
        return;
    }
    std::string name;
    int size = 0;
    GetAppFolderServices().DupFileToDownloadDir(job->EncodedPath(), &name, &size, "imfile", false);
    vq_remove(job->EncodedPath().c_str());
    vq_remove(job->audio.c_str());
    std::unique_ptr<vqJson> result(answer("code", 0, "success"));
    result->setStdString("output", name);
    std::string text = job->output;
    if (!job->video.empty()) {
        char digest[41] = {};
        vq_sha1_file_hex(job->output.c_str(), digest);
        const size_t dot = job->video.rfind('.');
        text = std::string(digest) + (dot == std::string::npos ? std::string() : job->video.substr(dot)) +
               "?local=" + job->output;
    }
    result->setStdString("video", text);
    ReturnResult(job->callback, result.get());
}

void vqAppJsCallObject::AddDelayCall(vqAppJSDelayCallObject* call) {
    if (!call) {
        return;
    }
    call->retain();
    CAutoLock lock(m_lock);
    m_delayCalls.push_back(call);
}

void vqAppJsCallObject::RunDelayCalls() {
    std::vector<vqAppJSDelayCallObject*> calls;
    {
        CAutoLock lock(m_lock);
        calls.swap(m_delayCalls);
    }
    // A call may let the web view go: the worker stays until the pass is over.
    retain();
    for (vqAppJSDelayCallObject* call : calls) {
        call->Run();
        call->release();
    }
    release();
}

void vqAppJsCallObject::AddReturnBufWaiter(vqAppJSReturnBufObject* waiter) {
    if (!waiter)
        return;
    waiter->retain();
    m_returnBufWaiters.push_back(waiter);
}

bool vqAppJsCallObject::ReturnResult(const std::string& callback, vqJson* result) {
    if (!m_pContext || callback.empty()) {
        return false;
    }
    vqJsBridge* bridge = m_pContext->GetJsBridge();
    return bridge && bridge->ReturnResult(callback.c_str(), result);
}

std::string vqAppJsCallObject::MakeLocalUrl(const std::string& prefix, const std::string& path, PathFrom from) {
    if (!m_pContext || path.empty()) {
        return std::string();
    }
    vqWebViewManager& manager = m_pContext->GetManager();
    m_nLocalServerPort = manager.StartLocalServer();
    vqMiniHttpServer* server = manager.GetLocalServer();
    if (m_nLocalServerPort <= 0 || !server) {
        return std::string();
    }
    std::string file;
    bool cached = false;
    if (path[0] == '/') {
        file = path;
    } else if (!hasSeparator(path)) {
        // A name may carry its type already, as the client's own answers give it.
        file = cachedResource(path.find(':') != std::string::npos ? path
                                                                   : (prefix.empty() ? "imfile" : prefix) + ":" + path);
        cached = true;
    }
    if (file.empty() || file.find('\0') != std::string::npos) {
        return std::string();
    }
    // A page names only what the server would serve it anyway; what the client or its cache hands out is
    // granted for this run.
    if (from == PathFrom::Page && !cached && !server->Handler().IsServable(file)) {
        return std::string();
    }
    const size_t slash = file.rfind('/');
    const std::string url = server->GetBaseUrl() + "/getlocal/" + vq_url_encode(file.substr(slash + 1), true) +
                            "?path=" + vq_url_encode(file.substr(0, slash + 1), true) + "&" +
                            vqMiniHttpHandler::kTokenParam + "=" + server->GetToken();
    if (url.size() > kMaxLocalUrlBytes) {
        return std::string();
    }
    if (from == PathFrom::Client || cached) {
        server->Handler().AllowLocalFile(file);
    }
    return url;
}

vqJson* vqAppJsCallObject::GetLocalUrls(vqJson* params) {
    std::vector<vqJsonNode*>* files = params ? params->getArray("files") : nullptr;
    if (!files) {
        return answer("code", 1, "invalid params");
    }
    std::unique_ptr<vqJson> result(answer("code", 0, "success"));
    std::vector<vqJsonNode*> items = *files;
    for (vqJsonNode* item : items) {
        vqJson* file = item->kind == vqJsonNode::kObject ? item->getObject() : nullptr;
        if (!file) {
            continue;
        }
        const std::string type = file->getString("type", "");
        const std::string url = MakeLocalUrl(type, file->getString("name", ""), PathFrom::Page);
        if (url.empty()) {
            return answer("code", 1, "invalid params");
        }
        auto* entry = new vqJson();
        entry->setStdString("type", type);
        entry->setStdString("name", url);
        result->appendObjectToArray("files", entry, true);
    }
    return result.release();
}

vqJson* vqAppJsCallObject::SetValueFromKey(const std::string& key, const std::string& value) {
    m_values.erase(key);
    if (!value.empty()) {
        m_values[key] = value;
    }
    return answer("result", 0, "success");
}

vqJson* vqAppJsCallObject::GetValueFromKey(const std::string& key) {
    vqJson* result = answer("result", 0, "success");
    result->setStdString("value", m_values[key]);
    return result;
}

std::string vqAppJsCallObject::ResolveDocument(const std::string& name) const {
    if (name.empty() || name.find('\0') != std::string::npos) {
        return std::string();
    }
    if (name[0] != '/') {
        if (hasSeparator(name)) {
            return std::string();
        }
        return cachedResource(name.find(':') == std::string::npos ? "imfile:" + name : name);
    }
    vqMiniHttpServer* server = m_pContext ? m_pContext->GetManager().GetLocalServer() : nullptr;
    if (!server || !server->Handler().IsServable(name) || !vq_file_exists(name.c_str())) {
        return std::string();
    }
    return name;
}

vqJson* vqAppJsCallObject::OpenDoc(vqJson* params) {
    const std::string name = params ? params->getString("resName", "") : "";
    if (name.empty()) {
        return answer("result", 1, "invalid params!");
    }
    if (m_pContext) {
        m_pContext->GetManager().StartLocalServer();
    }
    vqMiniHttpServer* server = m_pContext ? m_pContext->GetManager().GetLocalServer() : nullptr;
    if (name[0] == '/' && (!server || !server->Handler().IsServable(name))) {
        return answer("result", 1, "invalid params!");
    }
    if (ResolveDocument(name).empty()) {
        return answer("result", 2, "file is not exist!");
    }
    AddDelayCall(vqAppJSOpenDocCallObject::create(this, name));
    return answer("result", 0, "success");
}

bool vqAppJsCallObject::Fetch(vqFetchRequest fetch, const std::string& callback) {
    std::string host, path, query;
    int port = 0;
    bool secure = false;
    const bool web = strncasecmp(fetch.url.c_str(), "http://", 7) == 0 || strncasecmp(fetch.url.c_str(), "https://", 8) == 0;
    if (!fetch.request || !web || !vq_parse_url(fetch.url.c_str(), &host, &port, &secure, &path, &query) ||
        host.empty()) {
        return false;
    }
    const bool platform = !fetch.local && GetWebPageAppServices().IsServerTableHost(host, port);
    CVQHttpClient* client =
        platform ? GetApiServerServices().GetApiClient() : GetApiServerServices().GetOutsidePageClient();
    if (!client) {
        return false;
    }
    vqHttpRequest* request = fetch.request.release();
    request->setUrl(fetch.url.c_str());
    request->sessionCookie = platform;
    request->refusePrivateAddresses = !platform && !fetch.local;
    const int number = ++m_nRequestCounter;
    m_fetches[number] = PendingFetch{callback, fetch.raw};
    if (!client->Enqueue(request, this, httpresponse_selector(vqAppJsCallObject::OnFetchReply),
                         reinterpret_cast<void*>(static_cast<intptr_t>(number)), CVQHttpClient::kQueueNormal, false)) {
        m_fetches.erase(number);
        return false;
    }
    return true;
}

void vqAppJsCallObject::OnFetchReply(int status, vqHttpResponse* response, void* userData) {
    const auto found = m_fetches.find(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    if (found == m_fetches.end()) {
        return;
    }
    const PendingFetch pending = found->second;
    m_fetches.erase(found);
    std::unique_ptr<vqJson> result(new vqJson());
    vqJson* body = response ? response->getJson() : nullptr;
    if (pending.raw) {
        result->setInt("code", 0);
        result->setString("msg", "success!");
        result->setInt("httpcode", status);
        if (response && !response->body.empty()) {
            result->setStdString("content", response->body);
        }
    } else if (!body) {
        result->setInt("code", 4);
        result->setString("msg", "query error!");
        result->setInt("httpcode", status);
    } else {
        bool hasResult = body->findNode("result", false) != nullptr;
        if (status == 200 && !hasResult) {
            body->setInt("result", body->findNode("code", false) ? body->getInt("code", -1) : -1);
            hasResult = true;
        }
        const int code = body->getInt("result", -1);
        if (status == 200 && code == 0) {
            result->setInt("code", 0);
            result->setString("msg", "success!");
        } else if (hasResult) {
            result->setInt("code", code);
            result->setString("msg", body->getString("msg", ""));
        } else {
            result->setInt("code", 100);
            result->setString("msg", "success!");
        }
        result->setInt("httpcode", status);
        result->setObject("ret", body->clone(), true);
    }
    ReturnResult(pending.callback, result.get());
}

#include "browser/bridge/vqAppJsResourceDownloadInfo.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqResourcePlaceServices.h"

#include <cstdlib>

vqAppJsResourceDownloadInfo* vqAppJsResourceDownloadInfo::Start(vqAppJsCallObject* worker, CDownloadTask* task,
                                                                const std::string& resource, int level,
                                                                bool urlAnswer, const std::string& callback) {
    auto* record = new vqAppJsResourceDownloadInfo(worker, task, resource, level, urlAnswer, callback);
    worker->AddResourceDownload(record);
    task->SetHandler(record, event_selector(vqAppJsResourceDownloadInfo::OnTaskEvent), nullptr);
    // A file already in the cache is done at once.
    if (!task->Start() && task->GetState() != CBackgroundTask::kDone)
        record->Answer(CBackgroundTask::kFailed);
    return record;
}

vqAppJsResourceDownloadInfo::vqAppJsResourceDownloadInfo(vqAppJsCallObject* worker, CDownloadTask* task,
                                                         std::string resource, int level, bool urlAnswer,
                                                         std::string callback)
    : m_pWorker(worker),
      m_pTask(task),
      m_strResource(std::move(resource)),
      m_nLevel(level),
      m_bUrlAnswer(urlAnswer),
      m_strCallback(std::move(callback)) {
    m_pTask->retain();
}

vqAppJsResourceDownloadInfo::~vqAppJsResourceDownloadInfo() {
    m_pTask->ClearHandler();
    m_pTask->release();
}

bool vqAppJsResourceDownloadInfo::OnTaskEvent(int type, void*, void*, void*) {
    if (type == CBackgroundTask::kDone || type == CBackgroundTask::kFailed)
        Answer(type);
    return true;
}

void vqAppJsResourceDownloadInfo::Answer(int type) {
    if (m_bAnswered)
        return;
    m_bAnswered = true;
    vqJson answer;
    vqDownloadPlace place;
    const std::string path = GetResourcePlaceServices().LocateDownload(m_strResource, "", m_nLevel, &place)
                                 ? place.localPath
                                 : std::string();
    const int64_t size = path.empty() ? -1 : vq_file_size(path.c_str());
    std::string url;
    if (type != CBackgroundTask::kDone) {
        answer.setInt("code", 1);
        answer.setString("msg", "download failed!");
    } else if (size < 0) {
        answer.setInt("code", 2);
        answer.setString("msg", "file is not exist!");
    } else if (m_bUrlAnswer) {
        url = m_pWorker ? m_pWorker->MakeLocalUrl("", path, vqAppJsCallObject::PathFrom::Client) : "";
        answer.setInt("code", url.empty() ? 2 : 0);
        answer.setString("msg", url.empty() ? "file is not exist!" : "success");
        if (!url.empty())
            answer.setStdString("url", url);
    } else if (size > kMaxDataBytes) {
        answer.setInt("code", 3);
        answer.setString("msg", "file is too long!");
    } else {
        const char* extension = vq_file_extension(path.c_str());
        const char* type = extension ? vq_mime_type(extension) : nullptr;
        const std::string mime = type ? type : "application/octet-stream";
        const size_t slash = mime.find('/');
        const std::string main = mime.substr(0, slash);
        const std::string sub = slash == std::string::npos ? std::string() : mime.substr(slash + 1);
        char* data = vq_file_to_data_url(path.c_str(), main.c_str(), sub.c_str());
        answer.setInt("code", data ? 0 : 4);
        answer.setString("msg", data ? "success!" : "no enough memory!");
        if (data)
            answer.setString("data", data);
        std::free(data);
    }
    if (m_pWorker) {
        m_pWorker->ReturnResult(m_strCallback, &answer);
        m_pWorker->RemoveResourceDownload(this);
    }
    release();
}

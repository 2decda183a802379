#include "browser/bridge/vqAppJsCallDownloadFilesInfo.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqResourcePlaceServices.h"

#include <cstdint>
#include <memory>

namespace {

vqJson* progress(int code, int percent, const char* message) {
    auto* answer = new vqJson();
    answer->setInt("code", code);
    answer->setInt("percent", percent);
    answer->setString("msg", message);
    return answer;
}

}  // namespace

vqAppJsCallDownloadFilesInfo::vqAppJsCallDownloadFilesInfo(vqAppJsCallObject* worker, std::string callback)
    : m_pWorker(worker), m_strCallback(std::move(callback)) {
    m_pWorker->retain();
}

vqAppJsCallDownloadFilesInfo::~vqAppJsCallDownloadFilesInfo() {
    for (Item& item : m_items) {
        if (item.task) {
            item.task->ClearHandler();
            item.task->release();
        }
    }
    m_pWorker->release();
}

void vqAppJsCallDownloadFilesInfo::AddItem(const std::string& url) {
    m_items.push_back(Item{url, nullptr});
}

int vqAppJsCallDownloadFilesInfo::StartNext() {
    ++m_nIndex;
    if (m_items.empty())
        return -1;
    if (m_nIndex >= static_cast<int>(m_items.size()))
        return 0;
    Item& item = m_items[static_cast<size_t>(m_nIndex)];
    if (!m_pWorker->MayDownload(item.url))
        return -1;
    m_bStarting = true;
    if (!item.task) {
        item.task = CDownloadTask::create();
        item.task->retain();
    }
    bool started = item.task->Init(item.url.c_str());
    if (started) {
        item.task->SetHandler(this, event_selector(vqAppJsCallDownloadFilesInfo::OnTaskEvent), nullptr);
        // A file already in the cache is done at once.
        started = item.task->Start() || item.task->GetState() == CBackgroundTask::kDone;
    }
    m_bStarting = false;
    return started ? 1 : -1;
}

bool vqAppJsCallDownloadFilesInfo::OnTaskEvent(int type, void* value, void*, void*) {
    // Progress before the start answer says nothing.
    if (m_bFinished || (type == CBackgroundTask::kRunning && m_bStarting))
        return true;
    m_nType = type;
    m_nValue = static_cast<int>(reinterpret_cast<intptr_t>(value));
    if ((type == CBackgroundTask::kDone || type == CBackgroundTask::kFailed) && m_bStarting) {
        m_pWorker->AddDelayCall(this);
        return true;
    }
    Run();
    return true;
}

bool vqAppJsCallDownloadFilesInfo::Run() {
    if (m_bFinished || m_items.empty())
        return false;
    const float share = 100.0f / static_cast<float>(m_items.size());
    std::unique_ptr<vqJson> answer;
    if (m_nType == CBackgroundTask::kRunning) {
        const int percent = m_nIndex < 0 ? 0 : static_cast<int>(m_nValue * share / 100 + m_nIndex * share);
        answer.reset(progress(1, percent, "download doing...!"));
        m_pWorker->ReturnResult(m_strCallback, answer.get());
        return true;
    }
    if (m_nType != CBackgroundTask::kDone) {
        if (m_nType == CBackgroundTask::kFailed)
            Finish(nullptr);
        return true;
    }
    const int next = StartNext();
    if (next > 0) {
        answer.reset(progress(1, static_cast<int>(m_nIndex * share), "download doing...!"));
        m_pWorker->ReturnResult(m_strCallback, answer.get());
        return true;
    }
    if (next < 0) {
        Finish(nullptr);
        return true;
    }
    answer.reset(progress(2, 100, "success"));
    for (const Item& item : m_items) {
        vqDownloadPlace place;
        GetResourcePlaceServices().LocateDownload(item.url, "", 0, &place);
        auto* entry = new vqJson();
        entry->setStdString("rscname", item.url);
        entry->setStdString("local", place.localPath);
        entry->setStdString("url", place.url);
        answer->appendObjectToArray("urls", entry, true);
    }
    Finish(answer.get());
    return true;
}

// The final answer (a failure when null) ends the download.
void vqAppJsCallDownloadFilesInfo::Finish(vqJson* answer) {
    m_bFinished = true;
    vqJson failure;
    failure.setInt("code", -2);
    failure.setString("msg", "download failed!");
    m_pWorker->ReturnResult(m_strCallback, answer ? answer : &failure);
    release();
}

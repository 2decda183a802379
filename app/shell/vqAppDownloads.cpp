#include "app/shell/vqAppDownloads.h"

#include "base/vqFileSystem.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"

#include <algorithm>
#include <cstdint>
#include <utility>

class vqAppDownloads::Item : public cocos2d::CCObject {
public:
    Item(vqAppDownloads& owner, int appId, Report report)
        : appId(appId), m_owner(owner), m_report(std::move(report)) {}
    ~Item() override { Stop(); }

    bool Start(const std::string& target) {
        m_pTask = CDownloadTask::create();
        m_pTask->retain();
        if (!m_pTask->Init(target.c_str()))
            return false;
        m_pTask->SetHandler(this, event_selector(Item::OnTaskEvent), nullptr);
        // A start that ends at once (nothing to fetch, or it cannot run) has reported already.
        m_pTask->Start();
        return true;
    }
    // The task may still report on this frame: it no longer reaches the item.
    void Stop() {
        if (!m_pTask)
            return;
        CDownloadTask* task = std::exchange(m_pTask, nullptr);
        task->SetHandler(nullptr, nullptr, nullptr);
        task->Cancel();
        task->release();
    }
    void Tell(int state, int percent) const {
        if (m_report)
            m_report(state, percent);
    }

    const int appId;

private:
    bool OnTaskEvent(int type, void* value, void*, void*) {
        switch (type) {
            case CBackgroundTask::kRunning:
                Tell(kProgress, static_cast<int>(reinterpret_cast<intptr_t>(value)));
                break;
            case CBackgroundTask::kDone:
                m_owner.Finish(this, kDone, 100);
                break;
            case CBackgroundTask::kFailed:
            case CBackgroundTask::kNotAvailableYet:
                m_owner.Finish(this, kFailed, -1);
                break;
            default:
                break;
        }
        return true;
    }

    vqAppDownloads& m_owner;
    Report m_report;
    CDownloadTask* m_pTask = nullptr;
};

vqAppDownloads::~vqAppDownloads() {
    while (!m_items.empty())
        Drop(m_items.front());
}

std::string vqAppDownloads::LocalPathOf(const std::string& target) {
    CDownloadTask* task = CDownloadTask::create();
    return task && task->Init(target.c_str()) ? task->GetLocalPath() : std::string();
}

bool vqAppDownloads::Start(int appId, const std::string& target, Report report) {
    if (target.empty())
        return false;
    const std::string local = LocalPathOf(target);
    if (!local.empty() && vq_file_exists(local.c_str())) {
        if (report)
            report(kDone, 100);
        return true;
    }
    auto* item = new Item(*this, appId, std::move(report));
    m_items.push_back(item);
    if (m_items.size() == 1)
        GetPlatformInterface().SetBusy();
    // The task may finish, and the item leave, while it starts.
    item->retain();
    const bool started = item->Start(target);
    if (!started)
        Drop(item);
    item->release();
    return started;
}

// The item leaves before its report, so a report that starts the app again finds no download running.
void vqAppDownloads::Finish(Item* item, int state, int percent) {
    item->retain();
    item->Stop();
    Drop(item);
    item->Tell(state, percent);
    item->release();
}

int vqAppDownloads::Remove(int appId) {
    auto found = std::find_if(m_items.begin(), m_items.end(), [appId](Item* item) { return item->appId == appId; });
    if (found != m_items.end())
        Drop(*found);
    return static_cast<int>(m_items.size());
}

bool vqAppDownloads::IsDownloading(int appId) const {
    return std::any_of(m_items.begin(), m_items.end(), [appId](Item* item) { return item->appId == appId; });
}

void vqAppDownloads::Drop(Item* item) {
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found == m_items.end())
        return;
    m_items.erase(found);
    item->Stop();
    item->release();
    if (m_items.empty())
        GetPlatformInterface().ClearBusy();
}

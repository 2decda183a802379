/*
 * Downloads app packages in the background, with one item per app that carries its own state.
 * Update moves waiting items on, either to installed or into a download, and the task's events
 * then take them to downloaded or failed. Update passes over failed items, which run again only
 * through a direct call of Start. Items use their owner's environment for the clock and the app
 * lookup, so the owner has to outlive them.
 */
#include "app/shell/vqBackgroundDownloadApp.h"

#include "app/public/CAppInfo.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCCommon.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"

#include <cstdint>
#include <cstring>

namespace {

// Networks a package may come over (the desktop reports 51).
constexpr int kUsableNetworks = 0x04 | 0x20;
constexpr int kMaxRestarts = 3;

}  // namespace

// Copies what it needs and keeps no pointer to the record, which may be replaced while the
// download runs; OnFinished looks the app up again by id.
vqBackgroundDownloadApp::vqDownloadAppItem::vqDownloadAppItem(vqBackgroundDownloadApp& owner, CAppInfo* info)
    : m_nAppId(info->m_nAppId),
      m_strPackageRef(info->m_strInstallURI),
      m_strLaunchURI(info->GetRawLaunchURI()),
      m_owner(owner) {}

vqBackgroundDownloadApp::vqDownloadAppItem::~vqDownloadAppItem() {
    Cancel();
}

bool vqBackgroundDownloadApp::vqDownloadAppItem::Start() {
    // A refusal here changes nothing, so an item without a usable network stays as it was and
    // loses no restart.
    if ((m_nState != kWaiting && m_nState != kFailed) || !m_owner.CanDownload())
        return false;
    // The first start, from waiting, is not counted. Three restarts bring m_nRestarts to 3, and
    // the next call ends here with the item still failed.
    if (m_nState == kFailed) {
        if (m_nRestarts >= kMaxRestarts)
            return false;
        ++m_nRestarts;
    }
    m_nPercent = 0;
    m_nFailTime = 0;
    m_nState = kDownloading;
    ReleaseTask();
    m_pTask = CDownloadTask::create();
    m_pTask->retain();
    if (m_strPackageRef.empty() || !m_pTask->Init(m_strPackageRef.c_str())) {
        ReleaseTask();
        m_nFailTime = m_owner.m_env.now();
        m_nState = kFailed;
        return false;
    }
    const std::string local = m_pTask->GetLocalPath();
    // A package that is already on disk finishes the item at once; the task is never started.
    if (!local.empty() && vq_file_exists(local.c_str())) {
        OnFinished();
        return true;
    }
    // Set before Start so that no early report is missed.
    m_pTask->SetHandler(this, event_selector(vqDownloadAppItem::OnTaskEvent), nullptr);
    m_pTask->Start();
    return true;
}

bool vqBackgroundDownloadApp::vqDownloadAppItem::OnTaskEvent(int type, void* value, void*, void*) {
    switch (type) {
        case CBackgroundTask::kRunning:
            // The percent travels in the pointer itself: 42 percent arrives as the address 42,
            // which must not be dereferenced.
            m_nPercent = static_cast<int>(reinterpret_cast<intptr_t>(value));
            break;
        case CBackgroundTask::kDone:
            OnFinished();
            break;
        case CBackgroundTask::kFailed:
        // A package the server does not have yet is handled like a failure and uses up restarts in
        // the same way.
        case CBackgroundTask::kNotAvailableYet:
            ReleaseTask();
            m_nFailTime = m_owner.m_env.now();
            m_nState = kFailed;
            break;
        default:
            break;
    }
    return true;
}

// A tile without unread things shows a dot for its new package.
void vqBackgroundDownloadApp::vqDownloadAppItem::OnFinished() {
    ReleaseTask();
    m_nState = kDownloaded;
    m_nPercent = 100;
    m_nFailTime = 0;
    // The lookup is optional, and the app may have left the list since the download began; the
    // package then counts as downloaded without a dot.
    CAppInfo* info = m_owner.m_env.findApp ? m_owner.m_env.findApp(m_nAppId) : nullptr;
    if (info && info->GetCount() == 0)
        info->Increase();
}

void vqBackgroundDownloadApp::vqDownloadAppItem::Cancel() {
    if (m_pTask)
        m_pTask->Cancel();
    ReleaseTask();
}

// The task may still report on this frame: it no longer reaches the item.
void vqBackgroundDownloadApp::vqDownloadAppItem::ReleaseTask() {
    if (!m_pTask)
        return;
    CDownloadTask* task = m_pTask;
    // Cleared before the task is touched, so a nested call finds no task and the reference is
    // given up once.
    m_pTask = nullptr;
    task->SetHandler(nullptr, nullptr, nullptr);
    task->release();
}

vqBackgroundDownloadApp::vqBackgroundDownloadApp(Env env) : m_env(std::move(env)) {}

vqBackgroundDownloadApp::~vqBackgroundDownloadApp() {
    Clear();
}

bool vqBackgroundDownloadApp::AddApp(CAppInfo* info) {
    if (!info || FindItem(info->m_nAppId))
        return false;
    // The new object's first reference belongs to m_items, and Clear gives it up.
    m_items.push_back(new vqDownloadAppItem(*this, info));
    return true;
}

void vqBackgroundDownloadApp::Update() {
    for (vqDownloadAppItem* item : m_items) {
        if (item->m_nState != kWaiting || !CanDownload())
            continue;
        const bool outside = std::strncmp(item->m_strLaunchURI.c_str(), "open://", 7) != 0;
        if (outside && m_env.installedVersion && m_env.installedVersion(item->m_strLaunchURI) > 0)
            item->m_nState = kInstalled;
        else
            item->Start();
    }
}

void vqBackgroundDownloadApp::Clear() {
    std::vector<vqDownloadAppItem*> items;
    // Emptied before the cancelling, so a call that comes back in meanwhile finds no item that is
    // about to be released.
    items.swap(m_items);
    for (vqDownloadAppItem* item : items) {
        item->Cancel();
        item->release();
    }
}

vqBackgroundDownloadApp::vqDownloadAppItem* vqBackgroundDownloadApp::FindItem(int appId) const {
    for (vqDownloadAppItem* item : m_items)
        if (item->m_nAppId == appId)
            return item;
    return nullptr;
}

bool vqBackgroundDownloadApp::CanDownload() const {
    // Without a callback the list counts as loaded. The network type is tested as bits: 51 is
    // 0x33, which shares 0x20 with the mask 0x24 and so is usable.
    return (!m_env.isListLoaded || m_env.isListLoaded()) &&
           (GetPlatformInterface().GetNetworkType() & kUsableNetworks) != 0;
}

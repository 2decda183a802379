/*
 * Keeps a list of app ids and, one pass at a time, has the application start each of them hidden.
 * Update picks an id and leaves a placeholder entry, Preload swaps that for an entry with a real
 * web view, and TakeOrOpen hands the web view over and asks for a fresh one. Entries only point at
 * web views, which the registry owns, so closing has to go through the web view and ForgetContext
 * drops the entry of one that is gone.
 */
#include "browser/vqWebViewPreloader.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "platform/vqWebPageAppServices.h"

#include <algorithm>

// The registry passes itself in while its own members are still being built, so only the reference
// may be kept here; nothing may be called on it yet.
vqWebViewPreloader::vqWebViewPreloader(vqWebViewManager& manager) : m_manager(manager) {}

vqWebViewPreloader::~vqWebViewPreloader() = default;

// Entries and failure counts survive a new list: an app that is already preloaded stays so, and
// one with too many failed starts stays passed over.
void vqWebViewPreloader::SetAppIds(const std::vector<int32_t>& appIds) {
    m_appIds.clear();
    m_nLastPreloadTime = 0;
    for (int32_t appId : appIds)
        AddAppId(appId);
}

void vqWebViewPreloader::AddAppId(int32_t appId) {
    if (std::find(m_appIds.begin(), m_appIds.end(), appId) == m_appIds.end())
        m_appIds.push_back(appId);
}

vqWebViewPreloader::Entries::iterator vqWebViewPreloader::Find(int32_t appId) {
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const std::unique_ptr<Entry>& entry) { return entry->appId == appId; });
}

bool vqWebViewPreloader::HasApp(int32_t appId) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const std::unique_ptr<Entry>& entry) { return entry->appId == appId; });
}

bool vqWebViewPreloader::Preload(int32_t appId, const std::string& url, const vqAppWebViewOptions& options) {
    vqWebViewContext* context = m_manager.OpenAppWebView(appId, url, options, false);
    if (!context)
        return false;
    auto entry = std::make_unique<Entry>();
    entry->appId = appId;
    entry->url = url;
    entry->options = options;
    // Opening came first, so a failed opening leaves the earlier entry as it was. The old entry
    // goes before the new one is added, which keeps one entry per app.
    RemoveApp(appId);
    entry->context = context;
    m_entries.push_back(std::move(entry));
    return true;
}

vqWebViewContext* vqWebViewPreloader::TakeOrOpen(int32_t appId, const std::string& url,
                                                 const vqAppWebViewOptions& options) {
    auto found = Find(appId);
    if (found == m_entries.end() || !(*found)->context)
        return m_manager.OpenAppWebView(appId, url, options, true);
    // The entry leaves the list before the app is started again below; otherwise the next Preload
    // for this app would close the web view just handed over.
    const std::unique_ptr<Entry> entry = std::move(*found);
    m_entries.erase(found);
    vqWebViewContext* context = entry->context;
    context->SetUrl(url);
    context->ReturnLaunchUrl(entry->launchCallback.c_str());
    m_manager.ActivateWebView(context->GetBrowserId());
    // A fresh hidden web view waits for the next opening.
    GetWebPageAppServices().StartAppById(appId, true);
    return context;
}

void vqWebViewPreloader::OnLaunchEvent(int64_t browserId, vqJson* params, const char* callback) {
    // Zero makes the next pass due at once instead of after the usual wait.
    m_nLastPreloadTime = 0;
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const std::unique_ptr<Entry>& entry) {
        return entry->context && entry->context->GetBrowserId() == browserId;
    });
    // A hidden page gets no answer yet: its callback is kept until TakeOrOpen knows the address to
    // open. Any other page is answered right away.
    if (found != m_entries.end()) {
        std::string text;
        if (params)
            params->toString(&text);
        (*found)->launchParams = text;
        (*found)->launchCallback = callback ? callback : "";
        return;
    }
    if (vqWebViewContext* context = m_manager.FindContext(browserId))
        context->ReturnLaunchUrl(callback);
}

void vqWebViewPreloader::ForgetContext(vqWebViewContext* context) {
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [&](const std::unique_ptr<Entry>& entry) { return entry->context == context; });
    if (found != m_entries.end())
        m_entries.erase(found);
}

void vqWebViewPreloader::RemoveApp(int32_t appId) {
    auto found = Find(appId);
    if (found == m_entries.end())
        return;
    // Taken out of the list first, so that a ForgetContext call during Close finds nothing and no
    // iterator is left dangling.
    const std::unique_ptr<Entry> entry = std::move(*found);
    m_entries.erase(found);
    if (entry->context)
        entry->context->Close(nullptr);
}

void vqWebViewPreloader::Clear() {
    // Takes the front entry anew each time, because closing a web view may change the list.
    while (!m_entries.empty())
        RemoveApp(m_entries.front()->appId);
    m_appIds.clear();
    m_failedStarts.clear();
    m_nLastPreloadTime = 0;
}

int vqWebViewPreloader::FailedStarts(int32_t appId) const {
    for (const auto& [id, failed] : m_failedStarts) {
        if (id == appId)
            return failed;
    }
    return 0;
}

// The first listed app not yet preloaded; an app whose start failed waits until the others were tried.
int32_t vqWebViewPreloader::PickNext() const {
    // With apps 7, 8 and 9 and one failure for 7, the loop takes 7, then 8 because 0 is below 1,
    // and keeps 8 over 9 because 0 is not below 0. Starting at the limit leaves out apps that
    // reached it; 0 means none.
    int32_t picked = 0;
    int pickedFailures = kMaxFailedStarts;
    for (int32_t appId : m_appIds) {
        const int failed = FailedStarts(appId);
        if (failed < pickedFailures && !HasApp(appId)) {
            picked = appId;
            pickedFailures = failed;
        }
    }
    return picked;
}

void vqWebViewPreloader::Update() {
    vqWebPageAppServices& app = GetWebPageAppServices();
    if (!app.IsUserLoggedIn())
        return;
    const int64_t now = vq_now();
    if (m_nLastPreloadTime != 0 && now - m_nLastPreloadTime <= kPassSeconds)
        return;
    const int32_t appId = app.CanStartApps() ? PickNext() : 0;
    // Set before the start, so that a launch event arriving during the call can still reset it. A
    // pass that finds nothing to start also uses up the wait.
    m_nLastPreloadTime = now;
    if (appId == 0)
        return;
    if (!app.StartAppById(appId, true)) {
        auto failed = std::find_if(m_failedStarts.begin(), m_failedStarts.end(),
                                   [&](const auto& entry) { return entry.first == appId; });
        if (failed == m_failedStarts.end())
            m_failedStarts.emplace_back(appId, 1);
        else
            ++failed->second;
        return;
    }
    // The start may already have led to Preload. If not, the placeholder keeps PickNext from
    // choosing this app again.
    if (!HasApp(appId)) {
        auto entry = std::make_unique<Entry>();
        entry->appId = appId;
        m_entries.push_back(std::move(entry));
    }
}

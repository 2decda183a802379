/*
 * Reads the server's JSON answer of tuning values and spreads it over the client. OnAppExtInfo
 * parses the text and passes its "AppExtInfo" object through the app rules, then the delays and
 * advertising, then the feature switches. Values land in members, in the user's app switches, in
 * the settings document or in a host callback. Events are fired only after all three steps, so a
 * listener that reads the switches finds the new values.
 */
#include "app/switches/vqClientSwitches.h"

#include "app/session/vqSessionState.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqWebViewServices.h"

#include <strings.h>

#include <algorithm>
#include <memory>

namespace {

// Lower bounds for delays the server sends: a positive value below the bound is raised to it, so a
// cache delay of 5 becomes 600. Zero, a negative value or a missing key changes nothing.
constexpr int64_t kShortestCacheDelay = 600;
constexpr int kShortestAnalysisDelay = 100;

// Appends in order and skips what is present, including ids just appended: [1, 2] with [2, 3, 3]
// gives [1, 2, 3].
void addNew(std::vector<int>* ids, const std::vector<int>& more) {
    for (int id : more)
        if (std::find(ids->begin(), ids->end(), id) == ids->end())
            ids->push_back(id);
}

}  // namespace

// Any host callback may be left empty. Each use tests it first, because calling an empty
// std::function throws.
vqClientSwitches::vqClientSwitches(vqClientSwitchHost host) : m_host(std::move(host)) {}

bool vqClientSwitches::ApplyAppRules(vqJson* ext) {
    vqAppSwitches* apps = m_host.appSwitches ? m_host.appSwitches() : nullptr;
    vqJson* settings = m_host.settings ? m_host.settings() : nullptr;
    if (!apps)
        return false;
    // Copied before any change, so that the result reports a real difference and not just that
    // values were sent.
    const vqAppSwitches before = *apps;
    std::vector<int> banned;
    // A given ban list replaces the old one; without entries the current bans stay.
    if (ext->getIntVector("banList", &banned) > 0)
        apps->bannedAppIds = banned;
    std::vector<int> cached;
    ext->getIntVector("cacheapplist", &cached);
    const bool listed = !cached.empty();
    addNew(&m_cachedAppIds, cached);
    if (settings) {
        cached.clear();
        settings->getIntVector("cacheapplist", &cached);
        addNew(&m_cachedAppIds, cached);
    }
    // Ids from the settings alone start no preload, but once the server lists one, the whole
    // merged list is passed on.
    if (listed)
        GetWebViewServices().SetPreloadedApps(m_cachedAppIds);
    const int pay = ext->getInt("enablepay", -1);
    if (pay >= 0)
        apps->paymentsEnabled = pay != 0;
    const int feeApp = ext->getInt("enablefeeapp", -1);
    if (feeApp >= 0) {
        // The key's sense is reversed here: "enablefeeapp" 0 bans paid apps and is stored as
        // "banfeeapp" 1.
        apps->paidAppsBanned = feeApp == 0;
        if (settings)
            settings->setInt("banfeeapp", apps->paidAppsBanned ? 1 : 0);
        if (m_host.saveSettings)
            m_host.saveSettings();
    }
    // A deployment that enables payments locally keeps them whatever the server says.
    if (settings && settings->getInt("enablepay", 0) > 0) {
        // Set after the server's values so that the local setting wins, and before the comparison,
        // so an overridden value does not count as a change.
        apps->paymentsEnabled = true;
        apps->paidAppsBanned = false;
    }
    return apps->bannedAppIds != before.bannedAppIds || apps->paidAppsBanned != before.paidAppsBanned ||
           apps->paymentsEnabled != before.paymentsEnabled;
}

void vqClientSwitches::ApplyDelaysAndAdvertising(vqJson* ext) {
    const int version = m_host.programVersion ? m_host.programVersion() : 0;
    // The lower bound is included and the upper one is not: with 100 and 120, version 119 is
    // offered the update and 120 is not.
    m_bUpdateOffered = ext->getInt("updateminversion", 0) <= version && version < ext->getInt("updatemaxversion", 9999);
    const int64_t cacheDelay = ext->getInt("maxcachedelay", 0);
    if (cacheDelay > 0 && m_host.setNameCacheAge)
        m_host.setNameCacheAge(std::max(cacheDelay, kShortestCacheDelay));
    const int64_t hotDotDelay = ext->getInt("maxhotdotdelay", 0);
    if (hotDotDelay > 0)
        m_nRedDotDelay = std::max(hotDotDelay, kShortestCacheDelay);
    vqJson* settings = m_host.settings ? m_host.settings() : nullptr;
    // A missing "enableLaunchAD" turns launch advertising off, while a missing "applyNewAD" leaves
    // the stored value as it was.
    m_bLaunchAd = ext->getInt("enableLaunchAD", 0) == 1;
    if (settings) {
        settings->setInt("enableLaunchAD", m_bLaunchAd ? 1 : 0);
        const int newAd = ext->getInt("applyNewAD", -1);
        if (newAd >= 0)
            settings->setInt("enableNewAD", newAd);
    }
    if (m_host.saveSettings)
        m_host.saveSettings();
    if (m_host.launchAdvertising)
        m_host.launchAdvertising(m_bLaunchAd);
}

void vqClientSwitches::ApplyFeatureSwitches(vqJson* ext, bool* optionsGiven) {
    m_bOldHomework = ext->getBool("oldhomework", false);
    if (m_host.requestMessageCount)
        m_host.requestMessageCount();
    const int speech = ext->getInt("speechprovider", -1);
    if (speech >= 0)
        m_nSpeechProvider = speech;
    const int commerce = ext->getInt("enablefunccommerce", -1);
    const int rankList = ext->getInt("enableranklist", -1);
    // -1 is passed on as "not given". For the rank list only the lowest bit counts: 3 turns it on,
    // 2 turns it off.
    ApplyAppOptions(commerce < 0 ? -1 : commerce > 0, rankList < 0 ? -1 : rankList & 1);
    *optionsGiven = commerce >= 0 || rankList >= 0;
    // Out-of-range lengths are pulled to the nearest limit: a long video of 900 becomes 600, one
    // of 30 becomes 60.
    m_nLongVideoSeconds = std::clamp(ext->getInt("longvideo_duration", 180), 60, 600);
    m_nShortVideoSeconds = std::clamp(ext->getInt("shortvideo_duration", 15), 10, 60);
    const int analysisDelay = ext->getInt("maxanalysisdelay", 0);
    if (analysisDelay > 0 && m_host.setPageActivityInterval)
        m_host.setPageActivityInterval(std::max(analysisDelay, kShortestAnalysisDelay));
}

void vqClientSwitches::ApplyAppOptions(int commerce, int rankList) {
    if (commerce >= 0)
        m_bCommerce = commerce != 0;
    if (rankList >= 0)
        m_bRankList = rankList != 0;
}

void vqClientSwitches::OnAppExtInfo(int result, void*, const char* text) {
    auto document = std::make_unique<vqJson>();
    if (result == 0 && text && document->parse(text)) {
        bool appsChanged = false;
        bool optionsGiven = false;
        if (vqJson* ext = document->getObject("AppExtInfo", false)) {
            appsChanged = ApplyAppRules(ext);
            ApplyDelaysAndAdvertising(ext);
            ApplyFeatureSwitches(ext, &optionsGiven);
        }
        if (appsChanged)
            CGlobalEvent::Fire(vqEvents::kAppsAllowedChanged, nullptr, nullptr);
        if (optionsGiven)
            CGlobalEvent::Fire(vqEvents::kAppOptionsChanged, nullptr, nullptr);
        if (vqJson* ad = document->getObject("AdExtInfo", false); ad && m_host.mergeAdInfo)
            m_host.mergeAdInfo(ad);
    }
    // Fired on a failed or unreadable answer too, so whoever waits for the switches learns that
    // the attempt is over.
    CGlobalEvent::Fire(vqEvents::kSwitchesRead, nullptr, nullptr);
}

std::string vqClientSwitches::GetAppText(const std::string& name) const {
    for (const auto& [key, value] : m_appTexts)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    return std::string();
}

void vqClientSwitches::SetDefault3tpId(const char* id) {
    m_strDefault3tpId = id ? id : "";
    if (vqJson* settings = m_host.settings ? m_host.settings() : nullptr)
        settings->setStdString("default3tpID", m_strDefault3tpId);
}

bool vqClientSwitches::IsInternalMode() const {
    vqJson* settings = m_host.settings ? m_host.settings() : nullptr;
    return settings && settings->getChildInt("setting", "internal", 0) != 0;
}

#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class vqJson;
struct vqAppSwitches;

// Where the client switches land outside their own values.
struct vqClientSwitchHost {
    // The settings document (null without one) and its saving.
    std::function<vqJson*()> settings;
    std::function<void()> saveSettings;
    // The logged-in user's app switches.
    std::function<vqAppSwitches*()> appSwitches;
    std::function<int()> programVersion;
    std::function<void(int seconds)> setPageActivityInterval;
    std::function<void(int64_t seconds)> setNameCacheAge;
    // Launch advertising was switched on or off.
    std::function<void(bool on)> launchAdvertising;
    // The unread-message count is asked again.
    std::function<void()> requestMessageCount;
    // Members of the advert information to merge into it.
    std::function<void(vqJson* members)> mergeAdInfo;
};

// The switches by which the server tunes the client without a release: a JSON document in the server's
// key-value store, applied to the application object's switches and partly mirrored into the settings.
// Main thread only.
class vqClientSwitches : public cocos2d::CCObject {
public:
    explicit vqClientSwitches(vqClientSwitchHost host);

    // The key-value store's answer for "vqAppInfoExtInfo" and the device kind.
    void OnAppExtInfo(int result, void* userData, const char* text);
    // The app options set these when given (-1: not given).
    void ApplyAppOptions(int commerce, int rankList);

    bool IsUpdateOffered() const { return m_bUpdateOffered; }
    int64_t RedDotDelay() const { return m_nRedDotDelay; }
    bool IsOldHomework() const { return m_bOldHomework; }
    int SpeechProvider() const { return m_nSpeechProvider; }
    bool IsCommerceEnabled() const { return m_bCommerce; }
    bool IsRankListEnabled() const { return m_bRankList; }
    int LongVideoSeconds() const { return m_nLongVideoSeconds; }
    int ShortVideoSeconds() const { return m_nShortVideoSeconds; }
    bool IsLaunchAdvertising() const { return m_bLaunchAd; }

    // The value of the first name/value text whose name matches, ignoring case; "" without one.
    std::string GetAppText(const std::string& name) const;
    void SetAppTexts(std::vector<std::pair<std::string, std::string>> texts) { m_appTexts = std::move(texts); }
    // Kept here and written to the settings as "default3tpID" (saved with them later); null counts as "".
    void SetDefault3tpId(const char* id);
    const std::string& GetDefault3tpId() const { return m_strDefault3tpId; }
    // The settings' "setting"."internal" is on: the feature screens show their extra editing entries.
    bool IsInternalMode() const;
    const std::vector<int>& CachedAppIds() const { return m_cachedAppIds; }

private:
    // Each answers whether it changed which apps the user may use.
    bool ApplyAppRules(vqJson* ext);
    void ApplyDelaysAndAdvertising(vqJson* ext);
    void ApplyFeatureSwitches(vqJson* ext, bool* optionsGiven);

    vqClientSwitchHost m_host;
    bool m_bUpdateOffered = false;
    int64_t m_nRedDotDelay = 86400;
    bool m_bOldHomework = false;
    int m_nSpeechProvider = 3;
    bool m_bCommerce = false;
    bool m_bRankList = false;
    int m_nLongVideoSeconds = 180;
    int m_nShortVideoSeconds = 15;
    bool m_bLaunchAd = false;
    std::vector<int> m_cachedAppIds;
    std::vector<std::pair<std::string, std::string>> m_appTexts;
    std::string m_strDefault3tpId;
};

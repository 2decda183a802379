#pragma once

#include "app/names/vqNameCache.h"
#include "runtime/vqNameServices.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CVQHttpClient;
class vqJson;
class vqNameFetcher;

// What the names need from the running session.
struct vqNameHost {
    std::function<CVQHttpClient*()> apiClient;
    // The logged-in user's id (0 without one) and own display name.
    std::function<int()> userId;
    std::function<std::string()> ownName;
    // Seconds.
    std::function<int64_t()> now;
    // Of the user's school, as the zone list found them.
    std::function<int()> schoolSystemCode;
    std::function<int()> schoolModeFlags;
    // The zone list's display name of a zone; false when the zone is not in the list.
    std::function<bool(int zoneId, std::string* name)> zoneDisplayName;
    // The user's own avatar pictures are made again (a newer profile of the user was stored).
    std::function<void()> refreshOwnLogos;
};

// Display names of users and groups: grade labels, the user's own name, the names the user database
// keeps (with a memory cache in front) and fallback labels, and the batched fetching of names that are
// missing or older than the name-cache age. UI thread only.
class vqDisplayNames : public vqNameServices {
public:
    static constexpr int64_t kDefaultCacheAge = 1728000;

    explicit vqDisplayNames(vqNameHost host);
    ~vqDisplayNames() override;
    vqDisplayNames(const vqDisplayNames&) = delete;
    vqDisplayNames& operator=(const vqDisplayNames&) = delete;

    std::string GetDisplayName(int id, bool isGroup, bool useFallback, bool* outStale) override;
    int64_t GetUserUpdateTime(int id) override;
    bool TakeUserUpdateMark(int id) override;
    void ForgetName(int id, bool isGroup) override { m_cache.Forget(id, isGroup); }
    std::string GetGradeName(int grade) override;
    void FetchIdInfo(int id, bool isGroup, cocos2d::CCObject* target, SEL_vqNameFetched callback,
                     cocos2d::CCObject* userData) override;
    bool FetchNamesForList(const std::vector<int>& ids, bool isGroup, cocos2d::CCObject* list,
                           SEL_vqListNames callback) override;

    // For a group of the user's zone list the zone's own display name, else "#(G<id>)" or "#(U<id>)".
    std::string MakeFallbackIdLabel(int id, bool isGroup);
    int GetPrimarySchoolYears();
    // Stores a user or group object of the server in the user database; true when it was stored.
    bool StoreRecord(vqJson* record, bool isGroup) { return m_cache.Store(record, isGroup); }
    // Seconds after which a stored name is fetched again.
    void SetCacheAgeLimit(int64_t seconds) { m_nCacheAge = seconds; }
    int64_t GetCacheAgeLimit() const { return m_nCacheAge; }

private:
    vqNameHost m_host;
    vqNameCache m_cache;
    vqNameFetcher* m_pFetcher;  // retained
    int64_t m_nCacheAge = kDefaultCacheAge;
};

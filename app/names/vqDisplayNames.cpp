#include "app/names/vqDisplayNames.h"

#include "app/names/CFetchIDInfo.h"
#include "app/names/vqGradeNames.h"
#include "app/names/vqNameFetcher.h"
#include "app/public/vqUserDatabaseServices.h"

vqDisplayNames::vqDisplayNames(vqNameHost host) : m_host(std::move(host)), m_cache(m_host.now) {
    vqNameFetcher::Host fetcherHost;
    fetcherHost.apiClient = m_host.apiClient;
    fetcherHost.store = [this](vqJson* record, bool isGroup) { return m_cache.Store(record, isGroup); };
    fetcherHost.onUserStored = [this](int userId) {
        if (userId != 0 && userId == m_host.userId() && m_host.refreshOwnLogos)
            m_host.refreshOwnLogos();
    };
    m_pFetcher = new vqNameFetcher(std::move(fetcherHost));
}

vqDisplayNames::~vqDisplayNames() {
    m_pFetcher->Stop();
    m_pFetcher->release();
}

std::string vqDisplayNames::GetGradeName(int grade) {
    return vqGradeNames(m_host.schoolSystemCode(), m_host.schoolModeFlags()).GetGradeName(grade);
}

int vqDisplayNames::GetPrimarySchoolYears() {
    return vqGradeNames(m_host.schoolSystemCode(), 0).GetPrimarySchoolYears();
}

std::string vqDisplayNames::MakeFallbackIdLabel(int id, bool isGroup) {
    std::string name;
    if (isGroup && m_host.zoneDisplayName(id, &name))
        return name;
    return std::string("#(") + (isGroup ? 'G' : 'U') + std::to_string(id) + ")";
}

std::string vqDisplayNames::GetDisplayName(int id, bool isGroup, bool useFallback, bool* outStale) {
    if (outStale)
        *outStale = false;
    // Ids of grades and grade groups name grades, for users and groups alike.
    if (vqGradeNames::IsGradeNumber(id)) {
        std::string grade = GetGradeName(id);
        if (!grade.empty())
            return grade;
    }
    if (!isGroup && id != 0 && id == m_host.userId()) {
        std::string own = m_host.ownName();
        if (!own.empty())
            return own;
    }
    const vqNameCache::Row& row = m_cache.Lookup(id, isGroup);
    if (outStale)
        *outStale = row.lastUpdate == 0 || row.lastUpdate < m_host.now() - m_nCacheAge ||
                    (!isGroup && row.updateTime == 0);
    std::string name = row.name;
    if (name.empty() && useFallback)
        name = MakeFallbackIdLabel(id, isGroup);
    std::string zoneName;
    if (isGroup && !name.empty() && name[0] == ' ' && m_host.zoneDisplayName(id, &zoneName))
        return zoneName;
    return name;
}

int64_t vqDisplayNames::GetUserUpdateTime(int id) {
    const vqNameCache::Row& row = m_cache.Lookup(id, false);
    return row.found ? row.updateTime : 0;
}

bool vqDisplayNames::TakeUserUpdateMark(int id) {
    return GetUserDatabaseServices().TakeUserUpdateMark(id);
}

void vqDisplayNames::FetchIdInfo(int id, bool isGroup, cocos2d::CCObject* target, SEL_vqNameFetched callback,
                                 cocos2d::CCObject* userData) {
    m_pFetcher->FetchIdInfo(id, isGroup, target, callback, userData);
}

bool vqDisplayNames::FetchNamesForList(const std::vector<int>& ids, bool isGroup, cocos2d::CCObject* list,
                                       SEL_vqListNames callback) {
    auto* watch = new vqListNameWatch(list, callback);
    bool anyStale = false;
    for (int id : ids) {
        bool stale = false;
        GetDisplayName(id, isGroup, false, &stale);
        if (!stale)
            continue;
        anyStale = true;
        m_pFetcher->FetchForList(id, isGroup, watch);
    }
    if (list && callback && !list->isSingleReference())
        (list->*callback)(anyStale ? -1 : 0);
    watch->release();
    return true;
}

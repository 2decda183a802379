#pragma once

#include "app/public/vqBannerInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPresentWordInfo;
class vqHttpResponse;
class vqJson;

// What the cached lists ask of the rest of the session.
struct vqUserListsHooks {
    // The school ids of the user's classes.
    std::function<std::vector<int>()> bannerSchoolIds;
    // The province, city and county the banners are asked for.
    std::function<void(int* province, int* city, int* county)> bannerArea;
    // Asks the key-value store for the app extension switches.
    std::function<void()> requestAppExtInfo;
    // The app options set the commerce-functions or rank-list flag (-1: not given).
    std::function<void(int commerce, int rankList)> applyAppOptions;
};

// The user's small cached lists besides friends and zones: preset gift words, the comment configuration,
// the banners, the advert information and the app options. A logout or another user's login empties the
// words and banners, so the next user reads his own files. Main thread only.
class vqUserLists : public cocos2d::CCObject {
public:
    static constexpr int kDefaultWordCount = 5;
    // A word file is outside input: past these it is read no further.
    static constexpr int64_t kMaxWordFileBytes = 1 << 20;
    static constexpr size_t kMaxWords = 1000;

    vqUserLists(std::shared_ptr<const vqSessionStoreHost> host, vqUserListsHooks hooks);
    ~vqUserLists() override;
    // The session that filled it ends: what it asked for is dropped and what it holds goes.
    void EndSession();
    vqUserLists(const vqUserLists&) = delete;
    vqUserLists& operator=(const vqUserLists&) = delete;

    // Fills an empty list from the cache, or with the five default words.
    bool LoadPresentWords();
    // Written atomically and readable by the user only.
    bool SavePresentWords();
    // The words become these texts, most recent first (a kept text keeps its time), and are saved.
    bool SetPresentWords(const std::vector<std::string>& texts);
    const std::vector<CPresentWordInfo*>& PresentWords() const { return m_words; }

    // Reads the cache once; asks the server when forced or when the cache has no entries. False without
    // an API client.
    bool LoadCommentConfig(bool force);
    void OnCommentConfigReply(int status, vqHttpResponse* response, void* userData);
    // The app's entry; null without one.
    vqJson* GetCommentConfig(int appId);
    // The address of the app's comment counts; "" without one.
    std::string GetCommentCountUrl(int appId);

    bool ReloadBannerInfo();
    // The first banner group of type 0; null without one.
    vqBannerInfo::vqBannerGroupInfo* GetMainBannerGroup();
    void RequestBanners();
    void OnBannerReply(int status, vqHttpResponse* response, void* userData);

    bool LoadAdInfoFile();
    vqJson* AdInfo() { return m_pAdInfo.get(); }
    // Merges the members into the advert information and saves it; nothing before it was loaded.
    void MergeAdInfo(vqJson* members);

    bool RequestAppOptions();
    void OnAppOptionReply(int status, vqHttpResponse* response, void* userData);

    void Clear();

private:
    void readWordFile();
    std::string UserFile(const char* name) const;
    std::string AdInfoFile() const;
    void TakeOwnership();
    vqBannerInfo& Banners();

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    vqUserListsHooks m_hooks;
    int m_nOwnerUserId = 0;
    std::vector<CPresentWordInfo*> m_words;  // retained
    std::unique_ptr<vqJson> m_pCommentConfig;
    std::unique_ptr<vqBannerInfo> m_pBanners;
    std::unique_ptr<vqJson> m_pAdInfo;
};

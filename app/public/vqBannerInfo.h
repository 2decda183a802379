#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class vqJson;

// One picture banner, published for a province, city, county or school (0: not restricted there).
struct vqBannerItem {
    int province = 0;
    int city = 0;
    int county = 0;
    int schoolId = 0;
    int creatorUserId = 0;
    int type = 0;
    int64_t createTime = 0;
    std::string linkUrl;
    std::string image;
};

// The user's banners, one group per banner type, cached as "bannerlist.json" in the user's folder. A reply
// for a type replaces that type's group. Main thread only.
class vqBannerInfo {
public:
    class vqBannerGroupInfo {
    public:
        virtual ~vqBannerGroupInfo() = default;
        void Clear();

        int type = -1;
        // Most specific first: school, then county, city, province.
        std::vector<vqBannerItem> items;
        int64_t updateTime = 0;
    };

    // userFolder: the logged-in user's folder, ending in '/'; now: seconds.
    vqBannerInfo(std::function<std::string()> userFolder, std::function<int64_t()> now);
    virtual ~vqBannerInfo() = default;

    void Clear();
    // False when the cache cannot be read.
    bool LoadCache();
    void SaveCache();
    // Nothing changes for a reply without banners.
    void SetGroupFromReply(int type, vqJson* reply);
    const std::vector<std::unique_ptr<vqBannerGroupInfo>>& Groups() const { return m_groups; }
    // The first group of that type; null without one.
    vqBannerGroupInfo* FindGroup(int type) const;

private:
    std::string CacheFile() const;

    std::function<std::string()> m_userFolder;
    std::function<int64_t()> m_now;
    std::vector<std::unique_ptr<vqBannerGroupInfo>> m_groups;
};

/*
 * Keeps banners in groups, each for one banner type, with the most specific places first.
 * LoadCache fills the groups from a JSON file in the user's folder, SetGroupFromReply replaces one
 * group with a server reply and saves, and SaveCache writes them all back. The cache and the reply
 * use different key names, so each has its own reader, and both paths end in sortItems. The groups
 * own their items, and a pointer from FindGroup lives only until its group is replaced or the list
 * is cleared.
 */
#include "app/public/vqBannerInfo.h"

#include "app/public/vqObjectElements.h"

#include "base/vqDateTime.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"

#include <algorithm>

namespace {

// How specific a banner is: a school before a county before a city before a province.
int specificity(const vqBannerItem& item) {
    // The narrowest field that is set decides: province 11 with city 3 gives 2, and an item with
    // nothing set gives 0 and sorts last.
    if (item.schoolId != 0)
        return 4;
    if (item.county != 0)
        return 3;
    if (item.city != 0)
        return 2;
    return item.province != 0 ? 1 : 0;
}

void sortItems(std::vector<vqBannerItem>* items) {
    // Stable, so items of equal rank keep the order they arrived in: ranks 1, 4, 2, 4 become 4, 4,
    // 2, 1 with the first 4 still ahead.
    std::stable_sort(items->begin(), items->end(), [](const vqBannerItem& a, const vqBannerItem& b) {
        return specificity(a) > specificity(b);
    });
}

vqBannerItem cachedItem(vqJson* json) {
    vqBannerItem item;
    // These keys must stay the same as those SaveCache writes, or the field loads as 0 or empty.
    item.province = json->getInt("Province", 0);
    item.city = json->getInt("City", 0);
    item.county = json->getInt("County", 0);
    item.schoolId = json->getInt("SchoolID", 0);
    item.creatorUserId = json->getInt("CreateUserID", 0);
    item.type = json->getInt("nType", 0);
    item.createTime = json->getInt("tmCreate", 0);
    item.linkUrl = json->getString("strUrl", "");
    item.image = json->getString("strImage", "");
    return item;
}

vqBannerItem repliedItem(vqJson* json) {
    vqBannerItem item;
    item.province = json->getInt("province", 0);
    item.city = json->getInt("city", 0);
    item.county = json->getInt("county", 0);
    item.creatorUserId = json->getInt("creator_userid", 0);
    item.schoolId = json->getInt("schzone_id", 0);
    item.type = json->getInt("Banner_type", 0);
    item.image = json->getString("img_name", "");
    item.linkUrl = json->getString("banner_url", "");
    // The reply carries the time as date text, while the cache holds the parsed number.
    item.createTime = vq_parse_json_date(json->getString("in_time", ""));
    return item;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    // Blank text has to leave here, because substr throws when its start is npos.
    if (first == std::string::npos)
        return std::string();
    // Both ends are inclusive, hence the + 1: with first at 2 and the last kept character at 4,
    // three characters remain.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void vqBannerInfo::vqBannerGroupInfo::Clear() {
    type = -1;
    updateTime = 0;
    items.clear();
}

vqBannerInfo::vqBannerInfo(std::function<std::string()> userFolder, std::function<int64_t()> now)
    : m_userFolder(std::move(userFolder)), m_now(std::move(now)) {}

void vqBannerInfo::Clear() {
    m_groups.clear();
}

std::string vqBannerInfo::CacheFile() const {
    // The file name is appended without a separator, so the folder must end in one.
    const std::string folder = m_userFolder();
    return folder.empty() ? std::string() : folder + "bannerlist.json";
}

vqBannerInfo::vqBannerGroupInfo* vqBannerInfo::FindGroup(int type) const {
    for (const auto& group : m_groups)
        if (group->type == type)
            return group.get();
    return nullptr;
}

bool vqBannerInfo::LoadCache() {
    // Cleared before the file is tried, so a failed load leaves no groups.
    Clear();
    const std::string file = CacheFile();
    auto cache = std::make_unique<vqJson>();
    if (file.empty() || !cache->loadFromFile(file.c_str()))
        return false;
    // A file that counts no groups is a valid empty cache, hence true.
    if (cache->getInt("nGroupCnt", 0) <= 0)
        return true;
    for (vqJson* object : ObjectElementsOf(cache.get(), "list")) {
        auto group = std::make_unique<vqBannerGroupInfo>();
        group->type = object->getInt("nType", 0);
        group->updateTime = object->getInt("tmUpdate", 0);
        for (vqJson* item : ObjectElementsOf(object, "list"))
            group->items.push_back(cachedItem(item));
        sortItems(&group->items);
        m_groups.push_back(std::move(group));
    }
    return true;
}

void vqBannerInfo::SaveCache() {
    auto document = std::make_unique<vqJson>();
    document->setInt("nGroupCnt", static_cast<int>(m_groups.size()));
    for (const auto& group : m_groups) {
        auto* object = new vqJson();
        object->setInt("nType", group->type);
        object->setInt("tmUpdate", static_cast<int>(group->updateTime));
        object->setInt("size", static_cast<int>(group->items.size()));
        for (vqBannerItem& item : group->items) {
            // Trimmed in the group itself, so the banner in memory changes too, even when there is
            // no folder to save to.
            item.linkUrl = trimmed(item.linkUrl);
            auto* saved = new vqJson();
            saved->setInt("Province", item.province);
            saved->setInt("City", item.city);
            saved->setInt("County", item.county);
            saved->setInt("SchoolID", item.schoolId);
            saved->setInt("CreateUserID", item.creatorUserId);
            saved->setInt("nType", item.type);
            saved->setInt("tmCreate", static_cast<int>(item.createTime));
            saved->setStdString("strUrl", item.linkUrl);
            saved->setStdString("strImage", item.image);
            object->appendObjectToArray("list", saved, true);
        }
        document->appendObjectToArray("list", object, true);
    }
    const std::string file = CacheFile();
    if (file.empty())
        return;
    vq_make_parent_dirs(file.c_str());
    document->saveToFile(file.c_str());
}

void vqBannerInfo::SetGroupFromReply(int type, vqJson* reply) {
    const std::vector<vqJson*> received = ObjectElementsOf(reply, "data");
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // A missing or empty list keeps the old group and the cache file as they are.
    if (!data || data->empty())
        return;
    auto old = std::find_if(m_groups.begin(), m_groups.end(), [type](const auto& group) { return group->type == type; });
    // The old group goes first so that the type does not appear twice. Pointers to the other
    // groups stay good, because the vector holds unique_ptrs.
    if (old != m_groups.end())
        m_groups.erase(old);
    auto group = std::make_unique<vqBannerGroupInfo>();
    group->type = type;
    group->updateTime = m_now();
    for (vqJson* item : received)
        group->items.push_back(repliedItem(item));
    sortItems(&group->items);
    m_groups.push_back(std::move(group));
    SaveCache();
}

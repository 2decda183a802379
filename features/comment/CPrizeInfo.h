#pragma once

#include "engine/core/CCObject.h"

#include <map>
#include <string>
#include <vector>

class vqHttpResponse;
class vqJson;

// The rewards of one content item: who wrote it, how many rewards and points it got and from whom. The
// comment widget keeps one per content item and hears of every change through the change callback.
class CPrizeInfo : public cocos2d::CCObject {
public:
    static constexpr const char* kAddReward = "add_reward";
    static constexpr const char* kGetRewardUsers = "get_reward_users";
    // Rewarders asked for with each list.
    static constexpr int kListCount = 10;

    CPrizeInfo() = default;
    ~CPrizeInfo() override;

    void Set(int appId, const std::string& contentId, int authorId, const std::string& title,
             cocos2d::CCObject* target, cocos2d::SEL_CallFunc onChange);
    void SetModuleUrl(const std::string& method, const std::string& url);
    // The module's address of a method when it may be used: a path on the API server; "" (logged) else.
    std::string ModulePath(const char* method) const;
    // Asks for the reward list; the counts read 0 until it comes.
    void Refresh();
    // "coins", "total" and "list" of the object (nothing of a null one), then the change callback.
    void SetFromJson(vqJson* counts);

    bool IsLoaded() const { return m_bLoaded; }
    int GetAppId() const { return m_nAppId; }
    const std::string& GetContentId() const { return m_strContentId; }
    int GetAuthorId() const { return m_nAuthorId; }
    const std::string& GetTitle() const { return m_strTitle; }
    int GetTotal() const { return m_nTotal; }
    int GetCoins() const { return m_nCoins; }
    const std::vector<int>& GetRewarders() const { return m_rewarders; }

private:
    void OnListReply(int status, vqHttpResponse* response, void* userData);
    void Changed();

    std::map<std::string, std::string> m_moduleUrls;
    bool m_bLoaded = false;
    int m_nAppId = 0;
    std::string m_strContentId;
    int m_nAuthorId = 0;
    std::string m_strTitle;
    int m_nTotal = 0;
    int m_nCoins = 0;
    std::vector<int> m_rewarders;
    cocos2d::CCObject* m_pTarget = nullptr;
    cocos2d::SEL_CallFunc m_pOnChange = nullptr;
};

#pragma once

#include "app/public/vqCallBackParam.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCurrencyInfo;
class CSubNotice;
class vqHttpResponse;
class vqJson;

// What the assets and counters ask of the rest of the session.
struct vqAssetsHooks {
    // The first child of a parent account (a friend of relation mode 201); 0 without one.
    std::function<int()> firstChildId;
    // The logged-in user's balances of gold coins and coins.
    std::function<void(int goldCoins, int coins)> setBalances;
};

// The user's currency balances and the counters the home page shows: gifts, sign-in, the sign-in task
// reward, unread and task messages, and the reminder counters kept in his folder. Loaded from cache files and
// the server, announced by global events. A logout or another user's login empties them. Main thread only.
class vqAssets : public cocos2d::CCObject {
public:
    static constexpr int kRolePupil = 1;
    static constexpr int kRoleParent = 2;

    vqAssets(std::shared_ptr<const vqSessionStoreHost> host, vqAssetsHooks hooks);
    ~vqAssets() override;
    // The session that filled it ends: what it asked for is dropped and what it holds goes.
    void EndSession();
    vqAssets(const vqAssets&) = delete;
    vqAssets& operator=(const vqAssets&) = delete;

    // The first currency with that id; with create, a new empty one is added when there is none.
    CCurrencyInfo* GetCurrency(int currencyId, bool create);
    const std::vector<CCurrencyInfo*>& Currencies() const { return m_currencies; }
    bool LoadUserAssets(bool requestIfMissing);
    bool LoadAssetDefines(bool requestIfMissing);
    // The callback (with target and callback) hears 0 or -1 once. False without an API client.
    bool RequestUserAssets(cocos2d::CCObject* target, SEL_vqCallBack callback, bool showWaiting);
    void OnAssetListReply(int status, vqHttpResponse* response, void* userData);
    void OnAssetReply(int status, vqHttpResponse* response, void* userData);
    // A balances reply of the user logged in now (null response: failed); 0 when taken, else -1.
    int TakeAssetReply(int status, vqHttpResponse* response);
    void ClearAssets();

    bool RequestGiftCount();
    bool RequestSignTaskReward();
    bool RequestSignInInfo();
    bool RequestTaskMessages();
    bool RequestMessageCount();
    void OnGiftCountReply(int status, vqHttpResponse* response, void* userData);
    void OnSignTaskRewardReply(int status, vqHttpResponse* response, void* userData);
    void OnSignInInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnTaskMessagesReply(int status, vqHttpResponse* response, void* userData);
    // Without userData the reply is taken as the logged-in user's.
    void OnNewMessageCountReply(int status, vqHttpResponse* response, void* userData);

    // The reminder counter of that id and exactly that name; created at 0 when asked.
    CSubNotice* GetSubNotice(int id, const std::string& name, bool create);
    // Counts the counter (created when needed) one up and stores it.
    bool IncreaseSubNotice(int id, const std::string& name);
    // Rebuilds the counters from the user's "subnotice.json".
    void LoadSubNotices();

    int GiftCount() const { return m_nGiftCount; }
    int GiftUserId() const { return m_nGiftUserId; }
    int SignTaskReward() const { return m_nSignTaskReward; }
    int SignInCount() const { return m_nSignInCount; }

private:
    std::string UserFile(const char* name) const;
    std::string ShareFile(const char* name) const;
    struct Request;
    bool SendAssetRequest(const char* url, SEL_HttpResponse callback, _vqCallBackParam* param);
    // Fires the record of a finished asset request (none without) and forgets the request.
    void Finish(Request* request, int result);
    // The reply when it came for the user logged in now.
    vqJson* ReplyOfUser(int status, vqHttpResponse* response, void* userData) const;
    void* UserTag() const;
    void TakeOwnership();
    void Clear();

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    vqAssetsHooks m_hooks;
    int m_nOwnerUserId = 0;
    std::vector<CCurrencyInfo*> m_currencies;  // retained
    std::vector<CSubNotice*> m_subNotices;     // retained
    int m_nGiftCount = 0;
    int m_nGiftUserId = 0;
    int m_nSignTaskReward = 0;
    int m_nRewardStudentId = 0;
    int m_nSignInCount = 0;
    std::vector<Request*> m_pending;
};

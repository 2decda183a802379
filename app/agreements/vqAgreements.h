#pragma once

#include "app/public/vqUserRuleInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCObject.h"

#include <memory>
#include <set>
#include <string>

class vqHttpResponse;

// The agreements the user accepts, one cache file per type, refreshed at most once a day and after each
// login. A screen gets the cached text at once and is called back when a newer version arrives.
// Main thread only.
class vqAgreements : public cocos2d::CCObject {
public:
    static constexpr int64_t kRefreshAfter = 86400;

    explicit vqAgreements(std::shared_ptr<const vqSessionStoreHost> host);
    ~vqAgreements() override;
    // The session that filled it ends: what it asked for is dropped and what it holds goes.
    void EndSession();

    // The cached agreement (autoreleased); with a target and callback a due refresh is started.
    vqUserRuleInfo* GetAgreement(int type, cocos2d::CCObject* target, SEL_vqRuleCallBack callback);
    void OnAgreementReply(int status, vqHttpResponse* response, void* userData);

private:
    std::string FileOf(int type) const;
    bool IsDue(const vqUserRuleInfo& rule) const;
    void DropRefreshes();

    void Finish(vqUserRuleInfo* rule);

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    std::set<vqUserRuleInfo*> m_refreshing;  // each retained while its refresh runs
};

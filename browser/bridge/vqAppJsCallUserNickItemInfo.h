#pragma once

#include "browser/bridge/vqAppJSDelayCallObject.h"

#include <string>
#include <vector>

class vqAppJsCallObject;
class vqJson;

// A page's name look-up for lists of group and user ids that waits for the names the client does not
// have yet and answers once, when all are there. It holds its worker until then, and itself while names
// are on their way; names that never come leave the answer unsent.
class vqAppJsCallUserNickItemInfo : public vqAppJSDelayCallObject {
public:
    static vqAppJsCallUserNickItemInfo* create(vqAppJsCallObject* worker, const std::string& callback);
    ~vqAppJsCallUserNickItemInfo() override;

    void SetIds(const std::vector<int>& groups, const std::vector<int>& users);
    bool Run() override;
    // One name request answered (code 100 counts nothing); sends the answer once every id is resolved.
    void OnNameResolved(int code);
    void OnNameFetched(int status, cocos2d::CCObject* userData);

    // Appends {"userid","nickname"} for every group id, then every user id, under "names" (nothing for two
    // empty lists); names missing or stale are fetched for later, except for id 0.
    static void AppendNames(vqJson* answer, const std::vector<int>& groups, const std::vector<int>& users);

    // Ids below this are the platform's own accounts: never waited for.
    static constexpr int kFirstUserId = 1000;

private:
    vqAppJsCallUserNickItemInfo(vqAppJsCallObject* worker, const std::string& callback);
    bool IsResolved(int id, bool isGroup) const;

    vqAppJsCallObject* m_pWorker;  // retained
    std::string m_strCallback;
    std::vector<int> m_groups;
    std::vector<int> m_users;
    size_t m_nResolved = 0;
    bool m_bWaiting = false;
    bool m_bSent = false;
};

#pragma once

#include "app/public/vqCallBackParam.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFriendLabelInfo;
class CFriendQueryBegInfo;
class CFriendUserInfo;
class vqHttpResponse;
class vqJson;

// What the friend lists ask of the rest of the session.
struct vqFriendsHooks {
    // Stores a friend's user object in the user database; true when it was stored.
    std::function<bool(vqJson* user)> storeUser;
    // The user's own profile was stored again: the own avatar pictures are made again.
    std::function<void()> refreshOwnLogos;
    // The gift, sign-in and message counters are asked again.
    std::function<void()> refreshCounters;
};

// The user's friends, friend requests and friend labels, each cached in the user's folder and refreshed
// from the server. A logout or another user's login empties them, so nothing of the previous user shows
// or lands in the next user's files. Main thread only.
class vqFriends : public cocos2d::CCObject {
public:
    vqFriends(std::shared_ptr<const vqSessionStoreHost> host, vqFriendsHooks hooks);
    ~vqFriends() override;
    // The session that filled it ends: what it asked for is dropped and what it holds goes.
    void EndSession();
    vqFriends(const vqFriends&) = delete;
    vqFriends& operator=(const vqFriends&) = delete;

    // The callback (if any) hears 0 or -1 once. False without an API client.
    bool ReadFriendList(cocos2d::CCObject* target, SEL_vqCallBack callback, bool showWaiting);
    void OnFriendListReply(int status, vqHttpResponse* response, void* userData);
    // Rebuilds the list from the cache unless it holds friends of this user and force is not set.
    bool LoadFriendListFromCache(bool storeInUserDb, bool force, bool refreshCounters);

    const std::vector<CFriendUserInfo*>& Friends() const { return m_friends; }
    int ClassFriendCount() const { return m_nClassFriendCount; }
    CFriendUserInfo* FindFriend(int userId) const;
    int GetFriendClassId(int userId) const;
    CFriendUserInfo* FindFriendRelMode1001() const;
    bool IsFriendRelMode201(int userId) const;
    void CollectFriendsRelMode201(std::vector<CFriendUserInfo*>* out) const;
    int GetFirstRelMode201FriendId() const;

    // Asks for the requests since the cached ones; the target is held and hears (0 or -1, 0) once, unless
    // nobody else holds it any more. False without an API client.
    bool ReadFriendRequests(cocos2d::CCObject* target, SEL_vqCallBack callback);
    void OnFriendRequestsReply(int status, vqHttpResponse* response, void* userData);
    bool LoadFriendRequestsFromCache();
    bool SaveFriendRequests();
    int GetFriendRequestsUpdateTime() const;
    const std::vector<CFriendQueryBegInfo*>& FriendRequests() const { return m_requests; }
    CFriendQueryBegInfo* FindFriendRequest(int requestId) const;
    // False when no request has that id; the list is not written.
    bool RemoveFriendRequest(int requestId);

    bool LoadFriendLabels();
    bool SaveFriendLabels();
    const std::vector<CFriendLabelInfo*>& FriendLabels() const { return m_labels; }
    CFriendLabelInfo* FindFriendLabel(int labelId) const;
    // The label (retained) leaves the place of the first label of its id and goes to the end.
    void PutFriendLabel(CFriendLabelInfo* label);
    // False when no label has that id.
    bool RemoveFriendLabel(int labelId);

    void Clear();

private:
    struct Request;
    std::string FileOf(const char* name) const;
    // False when the reply belongs to a user who is no longer logged in.
    bool SameUser(const Request* request) const;
    void TakeOwnership();

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    vqFriendsHooks m_hooks;
    int m_nOwnerUserId = 0;
    std::vector<CFriendUserInfo*> m_friends;       // retained
    std::vector<CFriendQueryBegInfo*> m_requests;  // retained
    std::vector<CFriendLabelInfo*> m_labels;       // retained
    int m_nClassFriendCount = 0;
    std::vector<Request*> m_pending;
};

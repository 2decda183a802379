#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <cstdint>

class vqHttpResponse;
class vqJson;

// One person of a fans or follows list: avatar, name and the follow icon, which follows or unfollows him.
class CBlogUserInfo : public CLCBase {
public:
    static constexpr const char* kAddFollowPath = "/rest/blog/addfollow";
    static constexpr const char* kRemoveFollowPath = "/rest/blog/removefollow";
    enum State { kFollowing = 1, kFollowed = 2, kMutual = 3 };

    static CBlogUserInfo* create();
    ~CBlogUserInfo() override;

    // True when the item names a person ("opp_user_id" not 0).
    bool ParseJson(vqJson* item);
    bool BuildContent() override;
    void OnItemTouch(cocos2d::CCNode* node, int phase) override;
    void OnFollowIconTouched(cocos2d::CCNode* node, int phase);
    void OnFollowReply(int status, vqHttpResponse* response, void* userData);

    // A tap of the list at that point (world space) falls on the follow icon.
    bool HitsFollowIcon(const cocos2d::CCPoint& location) const;
    // The icon the cell shows; null for none.
    const char* IconPath() const;
    bool IsFollowRequestOut() const { return follow_out; }

    int opp_user_id = 0;
    int64_t in_time = 0;
    int follow_state = 0;
    bool own_list = false;
    bool follows_list = false;

private:
    CBlogUserInfo() = default;
    bool follow_out = false;
    cocos2d::CCNode* followIcon = nullptr;  // a child of the content
};

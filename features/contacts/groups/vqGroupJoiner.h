#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

namespace cocos2d {
class CCNode;
}
class vqHttpResponse;

// Joining a chat group for a screen: the join of an open group or the join password, then the group
// notice, the zone list and the group's members, ending in the group's chat in place of the screen. One
// join at a time: from the send until the join failed or the chat opened a waiting box covers the screen,
// so one join request, one notice and one zone-list read go out per join.
class vqGroupJoiner : public cocos2d::CCObject {
public:
    // Told once per join: true when the chat opened, false when the join failed or the screen was no
    // longer the running one.
    using Ended = std::function<void(bool chatOpened)>;

    // Retained by the screen, which detaches it before it goes.
    static vqGroupJoiner* create(cocos2d::CCNode* screen, Ended ended);

    // extraPops: screens below this one that give way to the chat too. False when nothing was sent (a
    // join under way, no API client).
    bool Join(int zoneId, int extraPops);
    bool JoinWithPassword(int zoneId, const std::string& password, int extraPops);
    bool IsJoining() const { return m_nZoneId != 0; }
    // The screen is going: no answer reaches it any more.
    void Detach();

private:
    vqGroupJoiner() = default;
    bool Sent(bool sent, int zoneId, int extraPops);
    void Finish(bool chatOpened);
    void OnJoinReply(int status, vqHttpResponse* response, void* userData);
    void OnZoneListRead(int result, int userData);
    void OnMembersRead(int result, int userData);

    cocos2d::CCNode* m_pScreen = nullptr;
    Ended m_ended;
    int m_nZoneId = 0;
    int m_nExtraPops = 0;
};

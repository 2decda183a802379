#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CGroupInfo;
class CLCEdit;

// Whether the signed-in user is muted in the conversation's group, and what the input bar does about
// it: a grey notice in the editor with the time left, and an editor and bar buttons that take nothing.
class vqWeChatMutedState {
public:
    // Longer mutes read as without end.
    static constexpr int64_t kLongMuteSeconds = 5LL * 365 * 24 * 3600;

    // The notice for a mute until that time (seconds, -1 without end); empty when it is over at now.
    static std::string NoticeFor(int64_t until, int64_t now);
    // The user's mute end in the zone (seconds, -1 without end), 0 when not muted; the zone's muted
    // list is built from its loaded members first. Zones of forms 301 and 330 have no mutes.
    static int64_t MutedUntil(CGroupInfo* zone, int userId);

    void bind(CLCEdit* editor, std::vector<cocos2d::CCNode*> controls);
    // Applies the state for the zone (null: a one-to-one chat) at now; true when muted.
    bool check(CGroupInfo* zone, int userId, int64_t now);
    void set(bool muted, const std::string& notice);
    bool isMuted() const { return m_bMuted; }

private:
    CLCEdit* m_pEditor = nullptr;
    std::vector<cocos2d::CCNode*> m_controls;
    bool m_bMuted = false;
};

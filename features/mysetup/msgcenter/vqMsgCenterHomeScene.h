#pragma once

#include "features/mysetup/vqPoppingPage.h"

#include <cstdint>
#include <vector>

class CLCBase;
class vqHttpResponse;

// The unread count of one kind of message and when the user last read that kind's list.
struct vqMsgKindCount {
    int msgType = 0;
    int unreadCount = 0;
    int64_t lastReadTime = 0;
};

// The message centre's home: one button per kind of message and one for the school notices, each with
// its unread count; a tap opens that kind's list. Every entry asks for the counts again.
class vqMsgCenterHomeScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MsgCenter/message.json";
    static constexpr const char* kNoticeButton = "Button_13";

    static vqMsgCenterHomeScene* create();
    static cocos2d::CCScene* scene();
    ~vqMsgCenterHomeScene() override;

    bool init() override;
    void onEnter() override;

    void onNewMsgCountReply(int status, vqHttpResponse* response, void* userData);
    bool onKindButtonClicked(int id, void* p1, void* p2, void* userData);
    bool onNoticeButtonClicked(int id, void* p1, void* p2, void* userData);

    // The shown count of a kind's button (the notices' for 0); 0 for a kind without one.
    int GetBadgeCount(int kind) const;
    int64_t getLastReadTime(int kind) const;

private:
    vqMsgCenterHomeScene() = default;
    struct Badge {
        int kind;  // 0: the school notices
        CLCBase* button = nullptr;
        int count = 0;
    };
    Badge* badgeOf(int kind);
    void setBadgeCount(Badge& badge, int count);
    // Event 1012 with the sum of the counts.
    void fireTotal() const;
    // A tapped kind is read: its count goes and the total is announced again.
    void clearCount(Badge& badge);

    std::vector<Badge> m_badges;
    std::vector<vqMsgKindCount> m_kinds;
    // Only the reply to the latest count request is applied.
    intptr_t m_nRequest = 0;
};

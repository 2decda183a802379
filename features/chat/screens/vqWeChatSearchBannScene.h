#pragma once

#include "features/chat/screens/vqChatMemberSearchScene.h"

#include <cstdint>
#include <string>

class vqWeChatBannaUseInfo;

// Finds a muted member of the current group chat by user name (bytes, letter case counts): each found
// member with the match in colour and the time left. A tap hands the member to the opener.
class vqWeChatSearchBannScene : public vqChatMemberSearchScene {
public:
    // Mutes ending further ahead than this show as without end.
    static constexpr int64_t kLongestShown = 157680000;

    CREATE_FUNC(vqWeChatSearchBannScene);
    static cocos2d::CCScene* scene();

    bool init() override;
    void onEnter() override;
    // Lists the muted members whose user name holds the text (every one for an empty text).
    void search(const std::string& text) override;

    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;

private:
    vqWeChatSearchBannScene() = default;
    // The rows shown take the times left of the mutes as they are now.
    void RefreshRemainingTimes();
    static void showTimeLeft(cocos2d::CCNode* row, const vqWeChatBannaUseInfo& muted);
};

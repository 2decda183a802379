#pragma once

#include "features/chat/screens/vqChatMemberSearchScene.h"
#include "features/chat/screens/vqChatSearchLine.h"

#include <string>

class CGroupUserInfo;

// The mention picker's search: the members of the current group whose user name, or else card name,
// holds the typed text (letter case counts), each with the match in colour. A tap hands the member's
// id to the target.
class vqWeChatSearchRemindScene : public vqChatMemberSearchScene {
public:
    static constexpr cocos2d::ccColor3B kMatchColour = vqChatSearchLine::kMatchColour;
    // The row's shown name: three labels (before, the match, after) under this tag.
    static constexpr int kMatchLineTag = vqChatSearchLine::kLineTag;

    CREATE_FUNC(vqWeChatSearchRemindScene);
    static cocos2d::CCScene* scene();

    bool init() override;
    void search(const std::string& text) override;
    // The name a member is shown by: the card name when only it holds the text, else the user name (the
    // card name when there is none).
    static std::string shownName(const CGroupUserInfo& member, const std::string& text);
    static bool matches(const CGroupUserInfo& member, const std::string& text);

    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;

private:
    vqWeChatSearchRemindScene() = default;
};

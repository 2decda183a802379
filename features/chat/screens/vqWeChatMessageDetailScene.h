#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCLabelTTF;
class CCScene;
}  // namespace cocos2d
class CLCListView;

// One message's text full screen, black on white: a short text centred, a long one scrolling from its
// top. A tap or the back key returns to the conversation as it was.
class vqWeChatMessageDetailScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/WeChat/check_message.json";

    // The text is shown as characters (line breaks kept); null when the layout cannot be loaded.
    static cocos2d::CCScene* scene(const std::string& text, float fontSize);

    bool initWithText(const std::string& text, float fontSize);
    void keyBackClicked() override;
    cocos2d::CCLabelTTF* label() const { return m_pLabel; }
    CLCListView* textList() const { return m_pList; }

private:
    vqWeChatMessageDetailScene() = default;
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void pop();

    CLCListView* m_pList = nullptr;
    cocos2d::CCLabelTTF* m_pLabel = nullptr;
};

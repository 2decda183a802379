#pragma once

#include "engine/core/ccTypes.h"
#include "features/chat/screens/vqWeChatContentNode.h"

#include <string>

namespace cocos2d {
class CCLabelTTF;
class CCLayerColor;
}  // namespace cocos2d

// A text message in its bubble: the text as plain characters (never read as markup or keys), wrapped
// within the width given, on the bubble's fill with a border.
class vqRichEditTaskNode : public vqWeChatContentNode {
public:
    struct Style {
        float fontSize = 18;
        cocos2d::ccColor3B textColour{0, 0, 0};
        cocos2d::ccColor3B fillColour{255, 255, 255};
        cocos2d::ccColor3B borderColour{220, 220, 220};
        float maxWidth = 600;
    };
    static constexpr const char* kFont = "微软雅黑";

    // The text is shown as it stands once ShownText made it safe.
    static vqRichEditTaskNode* create(const std::string& text, const Style& style);

    const std::string& text() const { return m_strText; }
    cocos2d::CCLabelTTF* label() const { return m_pLabel; }
    cocos2d::CCLayerColor* bubble() const { return m_pBubble; }

private:
    bool initWithText(const std::string& text, const Style& style);

    std::string m_strText;
    cocos2d::CCLabelTTF* m_pLabel = nullptr;
    cocos2d::CCLayerColor* m_pBubble = nullptr;
};

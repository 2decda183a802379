#pragma once

#include "features/chat/screens/vqWeChatContentNode.h"

#include <string>

namespace cocos2d {
class CCLabelTTF;
}

// A command's note across the conversation: white text on a faint dark rounded panel, centred in the cell.
// A tap on a note whose sending failed asks to send it again; any other tap does nothing.
class vqWeChatCommandNode : public vqWeChatContentNode {
public:
    static constexpr const char* kFont = "宋体";

    // The text as it should read (no control characters), the cell's width and the note's font size.
    static vqWeChatCommandNode* create(const std::string& text, float width, float unit);

    cocos2d::CCLabelTTF* textLabel() const { return m_pLabel; }

private:
    bool initWithText(const std::string& text, float width, float unit);

    cocos2d::CCLabelTTF* m_pLabel = nullptr;
};

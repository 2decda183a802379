/*
 * Declares the plain text content, whose text also serves as its searchable summary.
 */
#pragma once

#include "features/chat/core/vqWeChatContentBaseInfor.h"

// {"Type":"text","Text":...}
class vqWeChatContentTxtInfo : public vqWeChatContentBaseInfor {
public:
    bool parse(vqJson* body) override;
    int getChatType() const override { return kChatText; }
    // Returns a copy, while text() gives a reference that lives no longer than this object.
    std::string getText() const override { return m_strText; }
    bool appendResource(vqJson*) const override { return false; }
    int getKind() const override { return kText; }

    const std::string& text() const { return m_strText; }

private:
    std::string m_strText;
};

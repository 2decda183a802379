#pragma once

#include "features/chat/core/vqIMChatBaseItemInfo.h"

#include <string>

class vqJson;

// The typed, read-only view of a message body; one subclass per kind, chosen by the body's "Type".
class vqWeChatContentBaseInfor : public vqIMChatBaseItemInfo {
public:
    // How a record is shown.
    enum ContentKind {
        kNoKind = -1,
        kText = 0,
        kShare = 1,
        kVideo = 2,
        kPicture = 3,
        kVoice = 4,
        kCommand = 5
    };
    // The "chattype" a record stores beside its body.
    enum ChatType { kChatOther = 0, kChatText = 1, kChatPicture = 2, kChatVideo = 3, kChatCommand = 4 };

    // Fills the fields from the body; false only for a body the kind cannot read.
    virtual bool parse(vqJson* body);
    virtual int getChatType() const { return kChatOther; }
    // The searchable summary: the text of a text message, else empty.
    virtual std::string getText() const { return ""; }
    // Appends a description of the message's media to the key-less array of list.
    virtual bool appendResource(vqJson* list) const { return list != nullptr; }
    virtual int getKind() const { return kNoKind; }

    const std::string& typeText() const { return m_strType; }

private:
    std::string m_strType;
};

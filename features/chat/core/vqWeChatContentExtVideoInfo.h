#pragma once

#include "features/chat/core/vqWeChatContentBaseInfor.h"

#include <cstdint>

// A video: a text message with an "ext" object of type 2; its "Text" asks for a newer client.
class vqWeChatContentExtVideoInfo : public vqWeChatContentBaseInfor {
public:
    bool parse(vqJson* body) override;
    int getChatType() const override { return kChatVideo; }
    bool appendResource(vqJson* list) const override;
    int getKind() const override { return kVideo; }

    std::string preview;
    std::string video;
    int32_t width = 0;
    int32_t height = 0;
    float durationSeconds = 0;
};

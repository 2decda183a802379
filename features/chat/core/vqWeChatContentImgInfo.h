#pragma once

#include "features/chat/core/vqWeChatContentBaseInfor.h"

#include <cstdint>

// A picture, a picture with a key and title (action 1) or a document (action 2).
class vqWeChatContentImgInfo : public vqWeChatContentBaseInfor {
public:
    enum Action { kPlain = 0, kKeyed = 1, kDocument = 2 };

    bool parse(vqJson* body) override;
    int getChatType() const override { return kChatPicture; }
    bool appendResource(vqJson* list) const override;
    int getKind() const override { return kPicture; }

    std::string file;
    int32_t width = 0;
    int32_t height = 0;
    int32_t action = kPlain;
    std::string title;
    std::string key;
};

#pragma once

#include "features/chat/core/vqWeChatContentBaseInfor.h"

#include <cstdint>

// A shared link: a text message with an "ext" object of type 1; its "Text" is the fallback.
class vqWeChatContentExtShareInfo : public vqWeChatContentBaseInfor {
public:
    bool parse(vqJson* body) override;
    bool appendResource(vqJson*) const override { return false; }
    int getKind() const override { return kShare; }

    std::string title;
    std::string contentText;
    std::string picture;
    std::string link;
    int32_t subType = 0;
    int32_t width = 0;
    int32_t height = 0;
};

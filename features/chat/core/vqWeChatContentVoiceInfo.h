/*
 * Declares the voice content, which keeps the base's chat type kChatOther and its empty summary.
 */
#pragma once

#include "features/chat/core/vqWeChatContentBaseInfor.h"

#include <cstdint>

// {"Type":"voice","Name":<file reference>,"Duration":<milliseconds>}
class vqWeChatContentVoiceInfo : public vqWeChatContentBaseInfor {
public:
    bool parse(vqJson* body) override;
    // A voice message adds nothing to the list.
    bool appendResource(vqJson*) const override { return false; }
    int getKind() const override { return kVoice; }

    std::string file;
    int32_t durationMs = 0;
};

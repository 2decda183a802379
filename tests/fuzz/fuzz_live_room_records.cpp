// Chat lines and server lines of the live room come from other users and from the room server as they
// are: any text may come. A line is a text, or an attachment or a gift the chat view can show; a server
// line gives at most one command, a viewer count that fits, and never more ids than the line could hold.
#include "features/live/vqLiveChatMessage.h"
#include "features/live/vqLiveRoomControl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const vqLiveVideoV2::vqLiveChatMessage message = vqLiveVideoV2::ClassifyLiveChatMessage(text);
    if (message.kind == vqLiveVideoV2::vqLiveChatMessage::kPicture) {
        if (message.width < 1 || message.height < 1 ||
            message.width > vqLiveVideoV2::vqLiveChatMessage::kMaxPictureSide ||
            message.height > vqLiveVideoV2::vqLiveChatMessage::kMaxPictureSide)
            std::abort();
        float width = 0, height = 0;
        vqLiveVideoV2::FitLiveChatPicture(message.width, message.height, 320, &width, &height);
        if (width > 320.5f || height > 320.5f || width <= 0 || height <= 0)
            std::abort();
    }
    for (const std::string& line : {text, "`" + text}) {
        const vqLiveVideoV2::vqLiveRoomCommand command = vqLiveVideoV2::ParseRoomCommand(line);
        if (command.count < -1 || command.ids.size() > line.size())
            std::abort();
        if (command.kind != vqLiveVideoV2::vqLiveRoomCommand::kNone && line[0] != '`')
            std::abort();
    }
    return 0;
}

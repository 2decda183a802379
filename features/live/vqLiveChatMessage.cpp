/*
 * Sorts a chat line into text, picture, voice, document or gift, and works out how large a picture
 * is shown. The result starts as text and gets another kind only when the line parses as JSON and
 * its "Type" is known, so malformed input falls back to text.
 */
#include "features/live/vqLiveChatMessage.h"

#include "base/vqJson.h"

#include <algorithm>
#include <cstring>

namespace vqLiveVideoV2 {
namespace {

constexpr int kDocumentAction = 2;

bool IsShowableSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= vqLiveChatMessage::kMaxPictureSide &&
           height <= vqLiveChatMessage::kMaxPictureSide;
}

}  // namespace

vqLiveChatMessage ClassifyLiveChatMessage(const std::string& text) {
    vqLiveChatMessage message;
    vqJson json;
    if (text.empty() || text[0] != '{' || !json.parse(text.c_str()))
        return message;
    const char* type = json.getString("Type", "");
    message.name = json.getString("Name", "");
    if (std::strcmp(type, "image") == 0) {
        // A document also comes with the type "image", so the action has to be looked at before
        // the picture's size.
        if (json.getInt("action", 0) == kDocumentAction) {
            message.kind = vqLiveChatMessage::kDocument;
            return message;
        }
        message.width = json.getInt("Width", 0);
        message.height = json.getInt("Height", 0);
        // A picture of no size or an absurd one is shown as the raw line.
        if (IsShowableSize(message.width, message.height))
            message.kind = vqLiveChatMessage::kPicture;
    } else if (std::strcmp(type, "voice") == 0) {
        message.kind = vqLiveChatMessage::kVoice;
        message.durationMs = std::max(0, json.getInt("Duration", 0));
    } else if (std::strcmp(type, "gift") == 0) {
        message.kind = vqLiveChatMessage::kGift;
        message.display = json.getInt("Display", 0);
        message.gif = json.getString("Gif", "");
    }
    return message;
}

void FitLiveChatPicture(int width, int height, int longest, float* shownWidth, float* shownHeight) {
    // 800 by 600 with a longest side of 200 gives a factor of 0.25, so 200 by 150. Smaller
    // pictures are not enlarged, and a size of 0 by 0 takes the first branch and never divides.
    const int larger = std::max(width, height);
    const float factor = larger <= longest ? 1.0f : static_cast<float>(longest) / static_cast<float>(larger);
    *shownWidth = static_cast<float>(width) * factor;
    *shownHeight = static_cast<float>(height) * factor;
}

}  // namespace vqLiveVideoV2

#pragma once

#include <string>

namespace vqLiveVideoV2 {

// What a chat line of the live room holds: a text, or a JSON record of an attachment or a gift.
struct vqLiveChatMessage {
    enum Kind { kText = 0, kPicture = 1, kVoice = 2, kDocument = 3, kGift = 4 };
    // Pictures outside this many pixels a side are not shown as pictures.
    static constexpr int kMaxPictureSide = 16384;

    Kind kind = kText;
    std::string name;
    int width = 0;
    int height = 0;
    int durationMs = 0;
    // Gift animation: 0 none, 1 rise, anything else fade in place.
    int display = 0;
    std::string gif;
};

// A text that is no JSON object, or holds another "Type", stays a text and is shown raw.
vqLiveChatMessage ClassifyLiveChatMessage(const std::string& text);

// The size a picture of width by height is shown at when its longer side may take at most `longest`.
void FitLiveChatPicture(int width, int height, int longest, float* shownWidth, float* shownHeight);

}  // namespace vqLiveVideoV2

#pragma once

#include <cstdint>

namespace vqLiveVideoV2 {

// Picture qualities of the live room.
enum vqLiveQuality { kQualityLow = 0, kQualityMiddle = 1, kQualityHigh = 2 };

// The first quality option ("Button_112") switches between low and middle, the second ("Button_112_0")
// between middle and high.
int32_t QualityAfterLowerOption(int32_t quality);
int32_t QualityAfterHigherOption(int32_t quality);
// The "RscStrings" key naming the quality.
const char* QualityTextKey(int32_t quality);

// The input bar's feature flags of the room's chat: the restricted set, or what the room's settings word
// ("all" of "<zo_chat_cfg>") allows: bit 2 restricts the input, bit 4 forbids voice.
constexpr int32_t kChatInputRestricted = 5;
int32_t ChatInputFlags(int32_t settings);
// The lines a chat view keeps: the app configuration's value within 1 ... 1,000, else 100.
constexpr int32_t kDefaultChatLines = 100;
int32_t ChatLineLimit(int32_t configured, bool present);

// Seconds before the next attempt to play after one more failure: 5, 10, ... up to 30.
int32_t NextStreamRetryDelay(int32_t delay);

// The server's clock as the room keeps it: known from a lesson reply, advanced by whole seconds of frame
// time; the fraction waits for the next frames, so viewers of a recorded broadcast stay together.
class vqLiveServerClock {
public:
    void set(int64_t seconds) {
        m_time = seconds;
        m_gathered = 0;
    }
    // Adds the frame time; true when the clock moved.
    bool advance(float dt);
    int64_t now() const { return m_time; }
    bool known() const { return m_time > 0; }

private:
    int64_t m_time = 0;
    double m_gathered = 0;
};

// The scheduled window of a recorded broadcast.
struct vqLiveBroadcastWindow {
    int64_t begin = 0;
    int64_t end = 0;
    bool isOpenAt(int64_t time) const { return begin < time && time < end; }
    bool isOverAt(int64_t time) const { return time >= end; }
};

}  // namespace vqLiveVideoV2

#pragma once

#include "ui/common/vqVideoPlayerServices.h"

#include <climits>
#include <string>

namespace ff {

// The stream player of the media tools: one URL or file at a time, also the player of the video controls.
// Times are in seconds. Close ends the player state on a thread of its own.
class FFVideo : public vqVideoPlayer {
public:
    // Clamped to 0..1.
    void SetVolume(float volume) override = 0;
    // 0 while nothing is open.
    virtual float GetVolume() = 0;
    virtual std::string GetUrl() = 0;
    virtual bool IsPaused() = 0;
    // A player that does not count its queue never makes a video control wait for it.
    int GetQueuedPackets() override { return INT_MAX; }
    // Players of sound only give no pictures.
    bool FetchVideoFrame(vqVideoFrame* /*frame*/) override { return false; }
    // The size of the last picture decoded: 0 before the first, -1 while nothing is open.
    virtual int GetVideoWidth() { return -1; }
    virtual int GetVideoHeight() { return -1; }
    // The pictures' format: always 2, three 8-bit planes of YUV 4:2:0, which YUVSprite draws.
    int GetPictureFormat() const { return 2; }
    // Closes on the caller's thread and forgets what was open, where Close hands it to a thread of its own.
    virtual void DiscardState() { Close(); }
};

}  // namespace ff

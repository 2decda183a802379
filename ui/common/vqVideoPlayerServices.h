#pragma once

#include "engine/core/Renderer.h"
#include "runtime/vqServiceSlot.h"
#include "ui/common/vqVideoPlane.h"

#include <memory>
#include <string>

// One decoded video picture in YUV 4:2:0: planes top row first, U and V half as wide and high as Y. A
// player's frame shares its planes with the decoded picture: copying the frame copies no pixels.
struct vqVideoFrame {
    int width = 0;
    int height = 0;
    vqVideoPlane planes[3];
    int lineSizes[3] = {};
    // The picture converted ahead as its screen last converted the stream's pictures to (rows bottom first,
    // convertedWidth * 4 bytes each), empty when it was not.
    vqVideoPlane converted;
    int convertedWidth = 0;
    int convertedHeight = 0;
    engine::Renderer::PixelOrder convertedOrder = engine::Renderer::PixelOrder::Rgba;
    // Where the screen tells the player what it converts the stream's pictures to; null when the player
    // does not convert ahead.
    std::shared_ptr<engine::Renderer::DrawnSize> drawnSize;
};

// A stream player as a video control drives it: one URL or file at a time, decoding on threads of its own;
// every operation may be called from the UI thread at any time. Times are in seconds.
class vqVideoPlayer {
public:
    virtual ~vqVideoPlayer() = default;

    virtual bool Open(const std::string& urlOrPath) = 0;
    virtual void Close() = 0;
    virtual double GetPosition() = 0;
    // 0 when unknown.
    virtual double GetDuration() = 0;
    virtual void Seek(double seconds) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsOpened() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsSeeking() = 0;
    virtual bool IsAtEnd() = 0;
    virtual bool HasError() = 0;
    // Packets decoded ahead of the picture shown.
    virtual int GetQueuedPackets() = 0;
    // The next picture due, if one is; false while none is.
    virtual bool FetchVideoFrame(vqVideoFrame* frame) = 0;
    // Both loudspeakers play the mix of the channels (a pupil hears both tracks of a two-track lesson);
    // false when the player cannot.
    virtual bool SetMonoOutput(bool /*mono*/) { return false; }
    // Clamped to 0..1.
    virtual void SetVolume(float /*volume*/) {}
    // How many seconds of the stream to read ahead; false when the player cannot tell.
    virtual bool SetBufferTime(double /*seconds*/) { return false; }
    // The two values a live stream's caller hands the player; their meaning is the player's.
    virtual void SetUserValues(int /*a*/, int /*b*/) {}
    // The most the screen shows of the pictures: their size in pixels and how many a second (0: no
    // bound). A player may decode and convert no more than that; it holds across openings.
    virtual void SetMostShown(int /*width*/, int /*height*/, int /*perSecond*/) {}
};

// Makes the players of the video controls. The media playback subsystem provides it; until then no video
// plays.
class vqVideoPlayerServices {
public:
    static constexpr const char* kServiceName = "vqVideoPlayerServices";
    virtual ~vqVideoPlayerServices() = default;

    virtual std::unique_ptr<vqVideoPlayer> CreateVideoPlayer() { return nullptr; }
};

inline vqVideoPlayerServices& GetVideoPlayerServices() {
    return vqServiceSlot<vqVideoPlayerServices>::get();
}

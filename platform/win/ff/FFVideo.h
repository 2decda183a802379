#pragma once

#include <string>

namespace ff {

// The stream player of the media tools: one URL or file at a time. Times are in seconds.
class FFVideo {
public:
    virtual ~FFVideo() = default;

    virtual bool Open(const std::string& urlOrPath) = 0;
    // Ends the player state on a thread of its own.
    virtual void Close() = 0;
    virtual double GetPosition() = 0;
    // 0 when unknown.
    virtual double GetDuration() = 0;
    virtual void Seek(double seconds) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Clamped to 0..1.
    virtual void SetVolume(float volume) = 0;
    // 0 while nothing is open.
    virtual float GetVolume() = 0;
    virtual std::string GetUrl() = 0;
    virtual bool IsOpened() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsPaused() = 0;
    virtual bool IsSeeking() = 0;
    virtual bool IsAtEnd() = 0;
    virtual bool HasError() = 0;
};

}  // namespace ff

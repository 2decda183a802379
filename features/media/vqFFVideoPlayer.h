#pragma once

#include "platform/win/ff/FFVideo.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class vqPacketQueue;

// A stream player over FFmpeg: a thread of its own opens the file or network stream, reads and decodes it
// a little ahead of the clock, queues the pictures as YUV 4:2:0 and plays the sound on an SDL audio device
// of its own (silently when there is none). Pictures are due by a clock that starts at the first decoded
// picture or sound and stops while paused. Network addresses may only use network protocols; anything
// else names a local file.
class vqFFVideoPlayer : public ff::FFVideo {
public:
    // Seconds of a steady clock; a test gives its own.
    using Clock = std::function<double()>;
    // stallSeconds: how long a network stream may send nothing before it counts as failed.
    explicit vqFFVideoPlayer(Clock clock = nullptr, double stallSeconds = 20);
    ~vqFFVideoPlayer() override;
    vqFFVideoPlayer(const vqFFVideoPlayer&) = delete;
    vqFFVideoPlayer& operator=(const vqFFVideoPlayer&) = delete;

    bool Open(const std::string& urlOrPath) override;
    void Close() override;
    double GetPosition() override;
    double GetDuration() override;
    void Seek(double seconds) override;
    void Pause() override;
    void Resume() override;
    bool IsOpened() override;
    bool IsPlaying() override;
    bool IsSeeking() override;
    bool IsAtEnd() override;
    bool HasError() override;
    // Packets of the picture stream (of the sound without pictures) read and not yet decoded; INT_MAX once
    // reading stopped at the end of the input or with the read-ahead full; -1 without streams.
    int GetQueuedPackets() override;
    // Reads ahead that many seconds of packets (within a bound on their bytes); false without streams or
    // a known rate, and then a fixed count.
    bool SetBufferTime(double seconds) override;
    // The two values of a live stream's caller, kept with the stream.
    void SetUserValues(int a, int b) override;
    bool FetchVideoFrame(vqVideoFrame* frame) override;
    void SetVolume(float volume) override;
    float GetVolume() override;
    std::string GetUrl() override;
    bool IsPaused() override;
    bool SetMonoOutput(bool mono) override;

    // The protocols FFmpeg may use for the address: network ones for a network URL, "file" for a path;
    // empty for an address of another scheme, which is not opened.
    static std::string AllowedProtocols(const std::string& urlOrPath);

private:
    // Packets each stream reads ahead of the decoding until a buffer time is set.
    static constexpr int kDefaultMinPackets = 50;
    struct Decoding;
    struct Picture {
        double pts = 0;
        vqVideoFrame frame;
    };

    void Run(std::string url);
    bool OpenStreams(Decoding& d, const std::string& url);
    void ReadLoop(Decoding& d);
    // Under the lock: packets read from now on belong to a seek to target.
    void StartSerialLocked(double target);
    void DecodeLoop(Decoding& d);
    void FinishDecoding(Decoding& d);
    void Decode(Decoding& d, int stream, const struct AVPacket* packet);
    bool PacketsFullLocked() const;
    void TakePicture(Decoding& d, struct AVFrame* frame);
    void TakeSound(Decoding& d, struct AVFrame* frame);
    // Under the lock: the clock reached pts, so the clock now runs from there.
    void StartClockAt(double pts);
    double PositionLocked() const;
    bool QueueFullLocked() const;
    double QueuedSoundSeconds() const;
    void OpenSoundDevice();
    void CloseSoundDevice();

    Clock m_clock;
    double m_stallSeconds;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<bool> m_closing{false};
    std::deque<Picture> m_pictures;
    std::string m_url;
    bool m_opened = false;
    bool m_error = false;
    bool m_paused = false;
    bool m_endOfInput = false;
    bool m_clockStarted = false;
    bool m_seekPending = false;
    bool m_seeking = false;
    double m_seekTarget = 0;
    double m_duration = 0;
    // The clock: at m_baseTime it showed m_basePosition.
    double m_basePosition = 0;
    double m_baseTime = 0;
    double m_lastPts = 0;
    // Read and not yet decoded; made when the streams open.
    std::unique_ptr<vqPacketQueue> m_packets;
    bool m_inputEnded = false;
    bool m_drained = false;
    // Counts the seeks: the decoders drop what they made for an older one.
    int m_serial = 0;
    double m_serialTarget = 0;
    double m_packetRate = 0;
    std::atomic<int> m_minPackets{kDefaultMinPackets};
    int m_userValues[2] = {};
    std::atomic<float> m_volume{1};
    std::atomic<bool> m_mono{false};
    // Opened and closed on the caller's thread; the player's thread only queues sound on it.
    unsigned int m_audioDevice = 0;
    bool m_hasSound = false;
};

#pragma once

#include "features/media/AudioMixer.h"
#include "features/media/SyncClock.h"
#include "features/media/vqPacketQueue.h"
#include "platform/win/ff/FFVideo.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// One opening of the stream player over FFmpeg, which a closing thread takes over from the player: a
// thread of its own opens the file or network stream and reads it, and a thread per stream decodes it a
// little ahead of the clock, the pictures as YUV 4:2:0. Each picture is due when the one before has lasted
// its time, which the master clock shortens or lengthens: the sound's, timed by what the mixer has taken of
// it, or without sound (or before any is taken) an external clock that starts at the first decoded picture or
// sound, stops while paused and follows the sound and pictures when far from them. Where the pictures' own
// clock is chosen as the master, the sound is stretched or shrunk to keep to it. Its sound goes to the shared
// audio mixer at the player's own volume. Network addresses may only use network protocols; anything else
// names a local file.
namespace ff {

class PlayerState : private AudioMixerClient {
public:
    // Seconds of a steady clock; a test gives its own.
    using Clock = std::function<double()>;
    // stallSeconds: how long a network stream may send nothing before it counts as failed; mixer: where
    // its sound goes (the process's mixer when null), which outlives the state.
    explicit PlayerState(Clock clock = nullptr, double stallSeconds = 15, AudioMixer* mixer = nullptr);
    ~PlayerState();
    // The most the screen shows of the pictures (0: no bound): the decoder is asked for no larger pictures
    // where it can make them smaller, and pictures closer together than the rate allows are dropped
    // before they are filtered and converted.
    struct MostShown {
        int width = 0;
        int height = 0;
        int perSecond = 0;
    };
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    // Before Open.
    void SetMostShown(const MostShown& most) { m_mostShown = most; }
    bool Open(const std::string& urlOrPath);
    // Any thread, without waiting: the state stops reading and decoding and falls silent.
    void RequestClose();
    // Waits for the state's threads and leaves the mixer.
    void Close();
    double GetPosition();
    double GetDuration();
    void Seek(double seconds);
    void Pause();
    void Resume();
    bool IsOpened();
    bool IsPlaying();
    bool IsSeeking();
    bool IsAtEnd();
    bool HasError();
    // Packets of the picture stream (of the sound without pictures) read and not yet decoded; INT_MAX once
    // reading stopped at the end of the input or with the read-ahead full; -1 without streams.
    int GetQueuedPackets();
    // Reads ahead that many seconds of packets (within a bound on their bytes); false without streams or
    // a known rate, and then a fixed count.
    bool SetBufferTime(double seconds);
    bool FetchVideoFrame(vqVideoFrame* frame);
    void SetVolume(float volume);
    float GetVolume();
    std::string GetUrl();
    bool IsPaused();
    bool SetMonoOutput(bool mono);
    // The size of the last picture decoded (at most 16383 wide): 0 before the first, -1 while not open.
    int GetVideoWidth();
    int GetVideoHeight();

    // The protocols FFmpeg may use for the address: network ones for a network URL, "file" for a path;
    // empty for an address of another scheme, which is not opened.
    static std::string AllowedProtocols(const std::string& urlOrPath);
    // The most a live stream may read ahead of its decoding, in bytes (64 MiB unless set).
    static void SetRealtimeQueueLimit(size_t bytes);
    // Which clock the players opened from now on keep to, where their streams allow it (the sound's unless
    // set).
    static void SetMasterClock(MasterClock choice);
    // Inputs that play as they come: rtp, udp and the rtmp family.
    static bool IsRealtimeAddress(const std::string& url);
    // The address without its user information and query, which carry access keys.
    static std::string AddressForLog(const std::string& url);

    // Why the player failed: 0 and "" while it has not; -1 for an input that did not open or read, -12 when
    // FFmpeg had no memory for it.
    int GetErrorCode();
    std::string GetErrorMessage();

private:
    // Packets each stream reads ahead of the decoding until a buffer time is set.
    static constexpr int kDefaultMinPackets = 50;
    // A file's picture ahead of the clock this long is sought to, unless the file ends within the
    // remaining seconds, and not again within the pause.
    static constexpr double kPictureStallSeconds = 1;
    static constexpr double kPictureStallRemaining = 5;
    static constexpr double kPictureStallPause = 11;
    struct Decoding;
    struct StreamDecoding;
    struct FrameFree {
        void operator()(struct AVFrame* frame) const;
    };
    // A decoded picture as the filter gave it, held by reference: when it is shown, the frame handed out
    // holds it.
    struct Picture {
        double pts = 0;
        // One picture's length at the stream's rate, for a picture whose successor is not known.
        double duration = 0;
        int serial = 0;
        std::unique_ptr<struct AVFrame, FrameFree> frame;
        // The picture converted ahead on the decoding thread (see vqVideoFrame), empty when it was not.
        vqVideoPlane converted;
        int convertedWidth = 0;
        int convertedHeight = 0;
        engine::Renderer::PixelOrder convertedOrder = engine::Renderer::PixelOrder::Rgba;
    };
    // A decoded frame of sound in m_sound: where it ends there, and the timestamp of its end.
    struct SoundFrame {
        size_t end = 0;
        double endPts = 0;
    };

    void Run(std::string url);
    bool PlayOnce(const std::string& url);
    static int Interrupted(void* player);
    bool ShouldInterrupt();
    bool OpenStreams(Decoding& d, const std::string& url);
    // The first failure stays; false for the caller to return.
    bool Fail(int code, const char* message);
    void FailLocked(int code, const char* message);
    double ReportedPositionLocked();
    // A read that failed part way shows as the failure once what was read has played.
    void SettleReadFailureLocked();
    void ReadLoop(Decoding& d);
    // Under the lock: packets read from now on belong to a seek to target.
    void StartSerialLocked(double target);
    void SeekLocked(double seconds);
    void CheckPicturesStalledLocked(double position);
    void DecodeLoop(Decoding& d, vqPacketQueue::Kind kind);
    static AVCodecContext* DecoderOf(Decoding& d, vqPacketQueue::Kind kind);
    void FinishDecoding(Decoding& d, StreamDecoding& own, vqPacketQueue::Kind kind);
    void Decode(Decoding& d, StreamDecoding& own, vqPacketQueue::Kind kind, const struct AVPacket* packet);
    void DropSubtitle(Decoding& d, const struct AVPacket* packet);
    bool PacketsFullLocked() const;
    bool TakeLivePacketLocked(const struct AVPacket* packet, int videoStream);
    void OpenLateVideoLocked(Decoding& d, int stream);
    void NoteTransportDelayLocked(const Decoding& d, const struct AVPacket* packet);
    void QueueAttachedPicture(Decoding& d);
    void TakeOverLateVideoLocked(Decoding& d);
    void TakePicture(Decoding& d, StreamDecoding& own, struct AVFrame* decoded);
    void TakeShownPicture(Decoding& d, const StreamDecoding& own, struct AVFrame* frame);
    // Converts the picture as the screen last converted this stream's pictures, while the decoder's output
    // is still in the cache: the screen's own conversion of it, fresh from memory, costs about twice as much.
    void ConvertAhead(Picture& picture) const;
    bool DecodedTooLate(double pts, const StreamDecoding& own);
    // A picture due sooner after the last one kept than the shown rate allows.
    bool AboveShownRate(double pts, StreamDecoding& own) const;
    void TakeSound(Decoding& d, const StreamDecoding& own, struct AVFrame* decoded);
    // The sound's clock less the master's while the sound is not the master; NaN otherwise.
    double SoundGap();
    // Under the lock: the next picture once the frame timer says it is due, late ones dropped on the way.
    bool RefreshLocked(Picture* shown);
    // Under the lock: how long the last picture shown lasts before next.
    double LastPictureSecondsLocked(const Picture& next) const;
    void MarkShownLocked(const Picture& picture);
    void SetClocksPausedLocked(bool paused);
    // Under the lock: the clock reached pts, so the clock now runs from there.
    void StartClockAt(double pts);
    // Under the lock: the external clock shows position and stands (while paused or before it starts).
    void HoldClockAt(double position);
    void AdjustExternalClockLocked();
    double PositionLocked() const;
    MasterClock MasterKindLocked() const;
    // The master clock's reading, NaN while it has none.
    double MasterClockLocked() const;
    // The sound's clock, NaN while none of this serial's sound was taken; under m_soundMutex.
    double AudioClockLocked() const;
    // Every thread of the state looks again at what it waits for.
    void WakeAll();
    std::condition_variable& DecodeWake(vqPacketQueue::Kind kind) {
        return m_decodeWake[static_cast<int>(kind)];
    }
    // Whether that kind's decoded ring is full, so its decoder waits.
    bool RingFullLocked(vqPacketQueue::Kind kind) const;
    void ClearSound();
    void OpenSoundOutput(Decoding& d);
    void LeaveMixer();
    void FillAudio(uint8_t* buffer, int length) override;
    bool IsSeekPending() const override { return m_seekPendingForSound.load(); }
    float Volume() const override { return m_volume.load(); }

    Clock m_clock;
    MostShown m_mostShown;
    // Set by the screen as it draws this player's pictures, read by the decoding thread.
    const std::shared_ptr<engine::Renderer::DrawnSize> m_drawnSize =
        std::make_shared<engine::Renderer::DrawnSize>();
    double m_stallSeconds;
    AudioMixer& m_mixer;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    // The reader waits on its own, each decoder on its kind's: a packet wakes its decoder, a packet taken
    // the reader, a picture shown the pictures' decoder, sound the mixer took the sound's.
    std::condition_variable m_readWake;
    std::condition_variable m_decodeWake[3];
    std::atomic<bool> m_closing{false};
    // A live stream stalled and is being opened again, a reopening's start on the clock, and whether
    // this opening's decoding is to end.
    std::atomic<bool> m_resetting{false};
    std::atomic<bool> m_stalled{false};
    std::atomic<bool> m_attemptOver{false};
    std::atomic<double> m_attemptStart{0};
    // When the last sound packet came (any packet without sound), on the clock; watched on live streams.
    std::atomic<double> m_lastPacketTime{0};
    std::atomic<bool> m_realtimeWatch{false};
    // How much later than its timestamp the last sound packet of a live input came, in seconds; the clock's
    // time of the packet that set the base, and the first sound packet's timestamp.
    std::atomic<double> m_transportDelay{0};
    double m_wallBase = 0;
    int64_t m_firstAudioPts = 0;
    bool m_hasFirstAudioPts = false;
    std::deque<Picture> m_pictures;
    std::string m_url;
    bool m_hasState = false;
    bool m_opened = false;
    int m_errorCode = 0;
    bool m_readFailed = false;
    const char* m_errorMessage = nullptr;
    bool m_pauseAfterFirstPicture = false;
    bool m_realtime = false;
    bool m_waitForKeyPicture = false;
    static std::atomic<size_t> s_realtimeQueueLimit;
    static std::atomic<MasterClock> s_masterClock;
    MasterClock m_masterChoice = MasterClock::Audio;
    bool m_hasVideo = false;
    // An MP3's cover: one picture, which never fills its ring.
    bool m_picturesAreCover = false;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    // The last position reported; -1 when none is.
    double m_lastPosition = -1;
    // Runs from the position at which the decoders drained.
    bool m_endClockRunning = false;
    double m_endClockStart = 0;
    double m_endClockBase = 0;
    bool m_paused = false;
    bool m_endOfInput = false;
    bool m_clockStarted = false;
    bool m_seekPending = false;
    // Since when the next picture waits for the clock to reach it; none while pictures come.
    std::optional<double> m_picturesWaitingSince;
    std::optional<double> m_lastStallSeek;
    bool m_seeking = false;
    bool m_showNextWhilePaused = false;
    double m_seekTarget = 0;
    double m_duration = 0;
    // Runs from the first picture or sound; the master without sound. It follows the sound's clock from
    // the sound's callback, which takes its lock and m_soundMutex but never m_mutex.
    SharedSyncClock m_externalClock;
    double m_lastPts = 0;
    // Read and not yet decoded; made when the streams open.
    std::unique_ptr<vqPacketQueue> m_packets;
    bool m_inputEnded = false;
    // Counts the seeks: the decoders drop what they made for an older one.
    int m_serial = 0;
    double m_serialTarget = 0;
    // Set to each picture shown; the master when chosen.
    SyncClock m_videoClock{&m_serial};
    // When the last picture shown was due; the next is due once it has lasted, as the master allows.
    double m_frameTimer = 0;
    double m_lastShownPts = 0;
    double m_lastShownDuration = 0;
    int m_lastShownSerial = -1;
    // A gap between two pictures' timestamps beyond this is a jump, not the first picture's length.
    double m_maxFrameDuration = 3600;
    double m_packetRate = 0;
    std::atomic<int> m_minPackets{kDefaultMinPackets};
    std::atomic<float> m_volume{1};
    std::atomic<bool> m_mono{false};
    // Converted sound waiting for the mixer, in the device's format; its own lock, as the mixer takes it
    // on SDL's audio thread.
    mutable std::mutex m_soundMutex;
    std::vector<int16_t> m_sound;
    size_t m_soundRead = 0;
    // The frames still waiting for the mixer. The sound's clock is set from what the mixer takes, its
    // serial moving on whenever the sound is cleared; the device's buffer, heard after what it holds.
    std::deque<SoundFrame> m_soundFrames;
    int m_audioSerial = 0;
    SyncClock m_audioClock{&m_audioSerial};
    int m_deviceBufferBytes = 0;
    std::atomic<bool> m_soundPlaying{false};
    std::atomic<bool> m_seekPendingForSound{false};
    std::atomic<bool> m_inMixer{false};
    int m_soundRate = 0;
    int m_soundChannels = 0;
    bool m_hasSound = false;
};

}  // namespace ff

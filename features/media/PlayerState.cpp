#include "features/media/PlayerState.h"

#include "features/media/AudioFilter.h"
#include "features/media/AudioOutput.h"
#include "features/media/VideoFilter.h"
#include "features/media/vqPacketQueue.h"
#include "os/ffmpeg/InitMediaLibrary.h"
#include "runtime/vqMediaLibrary.h"
#include "ui/common/YUVConverter.h"

#include "engine/core/CCCommon.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Decoded ahead of the clock, in pieces as the decoders made them: pictures, and frames of sound.
constexpr size_t kPictureSlots = 6;
constexpr size_t kSampleSlots = 9;
// Packets read ahead of the decoding are bounded in bytes too, for streams of any rate.
constexpr size_t kPacketBytesAtMost = 15u << 20;
// Without a known frame rate a stream reads this many packets ahead.
constexpr int kMinPacketsWithoutRate = 150;
// Each wait is woken for what it waits on; the bound covers the mixer's taking of sound, which wakes the
// sound's decoder without the state's lock and so may come just before it waits.
constexpr auto kIdleWait = std::chrono::milliseconds(50);
constexpr const char* kNetworkProtocols =
    "http,https,tls,tcp,udp,rtp,rtmp,rtmps,rtmpt,rtsp,hls,crypto,httpproxy";
constexpr int kWidestPicture = 16383;
// Longer addresses are refused rather than cut.
constexpr size_t kLongestAddress = 1023;

void Log(const char* text) {
    cocos2d::CCLog("video: %s", text);
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A live stream whose packets stop for longer is opened again; one reopening waits this long.
constexpr double kStallLimit = 5.0;
constexpr double kReopenLimit = 30.0;
constexpr int kResetAttempts = 3;

constexpr const char* kCouldNotOpen = "Could not open input file.";

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Formats whose timestamps may jump hold a picture no longer than this for a jump.
constexpr double kMaxFrameDurationDiscontinuous = 10;
constexpr double kMaxFrameDuration = 3600;
// A filter that took longer was held up by something else: its time is not counted.
constexpr double kFilterDelayAtMost = 1;

// How long a picture at pts lasts before one at nextPts: the gap, unless it is none or a jump.
double PictureSeconds(double pts, double ownDuration, double nextPts, double maxFrameDuration) {
    const double gap = nextPts - pts;
    return std::isnan(gap) || gap <= 0 || gap > maxFrameDuration ? ownDuration : gap;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The scheme of an address ("" for a plain path): a letter, then letters, digits, "+", "-" or ".", then ":".
std::string UrlScheme(const std::string& address) {
    const size_t colon = address.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(address[0])))
        return std::string();
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return std::string();
    }
    return address.substr(0, colon);
}

// The largest reduction the decoder offers that still leaves the pictures at least the shown size.
int ReductionFor(const AVCodec* codec, const AVCodecContext* context, const ff::PlayerState::MostShown& most) {
    if (most.width <= 0 || most.height <= 0)
        return 0;
    int lowres = 0;
    while (lowres < codec->max_lowres && (context->width >> (lowres + 1)) >= most.width &&
           (context->height >> (lowres + 1)) >= most.height)
        ++lowres;
    return lowres;
}

AVCodecContext* OpenDecoder(AVFormatContext* format, AVMediaType type, int* stream,
                            const ff::PlayerState::MostShown& most = {}) {
    const AVCodec* codec = nullptr;
    *stream = av_find_best_stream(format, type, -1, -1, &codec, 0);
    if (*stream < 0 || !codec)
        return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    const bool filled =
        context && avcodec_parameters_to_context(context, format->streams[*stream]->codecpar) >= 0;
    if (filled && type == AVMEDIA_TYPE_VIDEO)
        context->lowres = ReductionFor(codec, context, most);
    if (filled && avcodec_open2(context, codec, nullptr) >= 0)
        return context;
    avcodec_free_context(&context);
    *stream = -1;
    return nullptr;
}

// Packets per second of a stream: its average frame rate, else its frames over its length; 0 when unknown.
double StreamRate(const AVStream* stream) {
    const AVRational rate = stream->avg_frame_rate;
    if (rate.num > 0 && rate.den > 0)
        return av_q2d(rate);
    const double seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    return stream->nb_frames > 0 && seconds > 0 ? static_cast<double>(stream->nb_frames) / seconds : 0;
}

// What the decoding needs of a stream, copied when it opens: the reading may add streams to the input
// meanwhile, which moves the input's stream table.
struct StreamTiming {
    AVRational base{1, 1};
    int64_t start = 0;
    // One picture's length at the stream's own picture rate: the average of a file with a long jump in its
    // timestamps is far below it, and would hold the decoding back as if one picture lasted that long.
    double frameSeconds = 1.0 / 30;

    static StreamTiming Of(const AVStream* stream) {
        StreamTiming timing;
        timing.base = stream->time_base;
        timing.start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        AVRational rate = stream->r_frame_rate;
        if (rate.num <= 0 || rate.den <= 0)
            rate = stream->avg_frame_rate;
        if (rate.num > 0 && rate.den > 0)
            timing.frameSeconds = av_q2d(av_inv_q(rate));
        return timing;
    }
    double Seconds(int64_t pts) const {
        return pts == AV_NOPTS_VALUE ? 0 : static_cast<double>(pts - start) * av_q2d(base);
    }
};

}  // namespace

namespace ff {

// What one stream's decoding thread keeps.
struct PlayerState::StreamDecoding {
    AVFrame* frame = nullptr;
    // The serial of the packets it takes now, under the state's lock; output before dropBefore belongs
    // to the time before that seek's target.
    int serial = 0;
    double dropBefore = 0;
    // The serial at which it drained at the end of the input; -1 while it has not.
    int finished = -1;
    // How long the filter took to give the last picture, in seconds.
    double filterDelay = 0;
    // The last picture kept under the shown rate, and its serial (-1 before one).
    double keptPts = 0;
    int keptSerial = -1;

    ~StreamDecoding() { av_frame_free(&frame); }
};

struct PlayerState::Decoding {
    // A video stream opened by the reading while the decoding runs, which the decoding takes over.
    struct LateVideo {
        AVCodecContext* context = nullptr;
        int stream = -1;
        StreamTiming timing;
        std::unique_ptr<VideoFilter> filter;
    };

    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    // Subtitles are decoded and dropped: the player shows none.
    AVCodecContext* subtitle = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    int subtitleStream = -1;
    StreamTiming videoTiming;
    StreamTiming audioTiming;
    bool videoIsCover = false;  // the picture stream is one attached picture (an MP3's cover)
    std::unique_ptr<VideoFilter> videoFilter;
    std::unique_ptr<AudioFilter> audioFilter;
    // The sound's pace, stretched or shrunk while another clock is the master.
    AudioSyncCorrection soundSync;
    LateVideo lateVideo;  // under the state's lock
    // By vqPacketQueue::Kind.
    StreamDecoding streams[3];

    ~Decoding() {
        videoFilter.reset();
        audioFilter.reset();
        lateVideo.filter.reset();
        avcodec_free_context(&lateVideo.context);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avcodec_free_context(&subtitle);
        avformat_close_input(&format);
    }
};

PlayerState::PlayerState(Clock clock, double stallSeconds, AudioMixer* mixer)
    : m_clock(clock ? std::move(clock) : Clock(&SteadySeconds)),
      m_stallSeconds(stallSeconds),
      m_mixer(mixer ? *mixer : AudioMixer::Instance()) {
    vqInitMediaLibrary();
}

PlayerState::~PlayerState() {
    Close();
}

std::string PlayerState::AllowedProtocols(const std::string& urlOrPath) {
    const std::string scheme = Lower(UrlScheme(urlOrPath));
    if (scheme.empty() || scheme == "file")
        return "file";
    for (const char* network : {"http", "https", "rtmp", "rtmps", "rtmpt", "rtsp", "rtp", "udp", "tcp"})
        if (scheme == network)
            return kNetworkProtocols;
    return std::string();
}

bool PlayerState::IsRealtimeAddress(const std::string& url) {
    const std::string lower = Lower(url.substr(0, 5));
    return lower.rfind("rtp:", 0) == 0 || lower.rfind("udp:", 0) == 0 || lower.rfind("rtmp", 0) == 0;
}

std::string PlayerState::AddressForLog(const std::string& url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return url;
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const size_t hostStart = schemeEnd + 3;
    const size_t at = shown.find('@', hostStart);
    if (at != std::string::npos && at < shown.find('/', hostStart))
        shown.erase(hostStart, at + 1 - hostStart);
    return shown;
}

void PlayerState::FailLocked(int code, const char* message) {
    if (m_errorCode != 0)
        return;
    m_errorCode = code;
    m_errorMessage = message;
}

bool PlayerState::Open(const std::string& urlOrPath) {
    Close();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_url = urlOrPath;
    m_errorCode = 0;
    m_errorMessage = nullptr;
    m_readFailed = false;
    m_resetting = false;
    m_pauseAfterFirstPicture = true;
    m_realtime = false;
    m_waitForKeyPicture = false;
    m_lastPosition = -1;
    m_endClockRunning = false;
    m_picturesWaitingSince.reset();
    m_lastStallSeek.reset();
    m_opened = m_paused = m_endOfInput = m_clockStarted = m_seekPending = m_seeking = false;
    m_showNextWhilePaused = false;
    m_seekPendingForSound = false;
    m_duration = m_lastPts = 0;
    m_externalClock.With([](SyncClock& external) { external = SyncClock(); });
    HoldClockAt(0);
    m_masterChoice = s_masterClock;
    m_videoClock = SyncClock(&m_serial);
    m_lastShownSerial = -1;
    m_pictureWidth = m_pictureHeight = 0;
    m_pictures.clear();
    m_packets.reset();
    m_inputEnded = false;
    m_serial = 0;
    m_serialTarget = 0;
    m_minPackets = kDefaultMinPackets;
    if (urlOrPath.size() > kLongestAddress || urlOrPath.find('\0') != std::string::npos) {
        Log("not opened, the address is too long or holds a NUL");
        FailLocked(-1, kCouldNotOpen);
        return false;
    }
    if (urlOrPath.empty() || AllowedProtocols(urlOrPath).empty()) {
        Log("not opened, an address of another kind");
        FailLocked(-1, kCouldNotOpen);
        return false;
    }
    m_closing = false;
    m_hasState = true;
    m_thread = std::thread(&PlayerState::Run, this, urlOrPath);
    return true;
}

void PlayerState::RequestClose() {
    m_closing = true;
    WakeAll();
}

void PlayerState::WakeAll() {
    m_readWake.notify_all();
    for (std::condition_variable& wake : m_decodeWake)
        wake.notify_all();
}

void PlayerState::Close() {
    RequestClose();
    if (m_thread.joinable())
        m_thread.join();
    LeaveMixer();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hasState = false;
    m_opened = false;
    m_errorCode = 0;
    m_errorMessage = nullptr;
    m_pictures.clear();
    m_packets.reset();
}

// The reading runs on this thread and the decoding on one of its own, so that a network read that waits
// for data never holds back the pictures and sound of the packets already read.
void PlayerState::Run(std::string url) {
    // Opening the sound leaves SDL's per-thread state on this thread, which SDL frees only on its own.
    struct ReleaseSdlThreadState {
        ~ReleaseSdlThreadState() { SDL_TLSCleanup(); }
    } releaseSdlThreadState;
    int attempts = 0;
    for (;;) {
        const bool stalled = PlayOnce(url);
        if (m_closing)
            return;
        if (!m_resetting && !stalled)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_resetting) {
            Log("begin stream_reset...");
            m_resetting = true;
            attempts = 0;
        }
        if (++attempts > kResetAttempts) {
            m_resetting = false;
            m_errorCode = 0;
            FailLocked(-19, "Connection timeout");
            return;
        }
        Log("stream_resetting...");
        // The volume and mono the caller set are the player's own and stay.
        m_errorCode = 0;
        m_errorMessage = nullptr;
        m_readFailed = false;
        m_pictures.clear();
        m_clockStarted = false;
        // The sound of the stalled opening goes first, so the callback no longer follows its clock.
        ClearSound();
        HoldClockAt(0);
        m_videoClock = SyncClock(&m_serial);
        m_lastShownSerial = -1;
        m_inputEnded = m_endOfInput = false;
        m_attemptStart = m_clock();
    }
}

// One opening of the input and its reading to the end; true when a live stream stalled.
bool PlayerState::PlayOnce(const std::string& url) {
    Decoding d;
    m_stalled = false;
    if (!OpenStreams(d, url))
        return false;
    m_attemptOver = false;
    // Pictures and sound decode each on their own, so that each fills its own ring: a late video stream
    // may still come, and a stream without sound drains at once.
    std::vector<std::thread> decoders;
    decoders.emplace_back(&PlayerState::DecodeLoop, this, std::ref(d), vqPacketQueue::Kind::Video);
    decoders.emplace_back(&PlayerState::DecodeLoop, this, std::ref(d), vqPacketQueue::Kind::Audio);
    if (d.subtitle)
        decoders.emplace_back(&PlayerState::DecodeLoop, this, std::ref(d), vqPacketQueue::Kind::Subtitle);
    ReadLoop(d);
    m_attemptOver = true;
    WakeAll();
    for (std::thread& decoder : decoders)
        decoder.join();
    return m_stalled;
}

int PlayerState::Interrupted(void* player) {
    return static_cast<PlayerState*>(player)->ShouldInterrupt() ? 1 : 0;
}

// Called while FFmpeg waits for the input: on closing, for a live stream whose packets stopped, and for a
// reopening that has waited too long.
bool PlayerState::ShouldInterrupt() {
    if (m_closing)
        return true;
    const double now = m_clock();
    if (m_resetting && now - m_attemptStart > kReopenLimit)
        return true;
    const double last = m_lastPacketTime;
    const double delay = m_transportDelay;
    if (m_realtimeWatch && last > 0 && (now - last > kStallLimit || delay > kStallLimit)) {
        if (!m_stalled.exchange(true)) {
            char line[256];
            std::snprintf(line, sizeof line,
                          "realtime:%d , seek_req:%d , paused:%d , stream_resetting:%d , abort_request:%d "
                          ",lastTransportDelay:%f",
                          1, 0, 0, m_resetting ? 1 : 0, m_closing ? 1 : 0, delay);
            Log(line);
        }
        return true;
    }
    return false;
}

// Under the lock, for each sound packet of a live input: how much later than its timestamp says it came.
// The base follows the earliest packet, so the delay is never below 0; one that grows past the stall
// limit (the sender's stream falls ever further behind) has the stream opened again, as a silent one.
void PlayerState::NoteTransportDelayLocked(const Decoding& d, const AVPacket* packet) {
    if (!m_realtime || packet->stream_index != d.audioStream || packet->pts == AV_NOPTS_VALUE)
        return;
    const double now = m_clock();
    if (!m_hasFirstAudioPts) {
        m_firstAudioPts = packet->pts;
        m_hasFirstAudioPts = true;
    }
    if (m_wallBase == 0)
        m_wallBase = now;
    double delay =
        (now - m_wallBase) - d.audioTiming.Seconds(packet->pts) + d.audioTiming.Seconds(m_firstAudioPts);
    if (delay < 0) {
        m_wallBase += delay;
        delay = 0;
    }
    m_transportDelay = delay;
}

// The mixer's device takes the stream's own format when it is the first; otherwise the sound is converted
// to the format the device has. Without a device or a free slot the player plays without sound.
void PlayerState::OpenSoundOutput(Decoding& d) {
    // A reopened stream keeps its place in the mixer.
    if (!m_inMixer) {
        SDL_AudioSpec device{};
        if (!ff::OpenAudioOutput(m_mixer, this, d.audio->sample_rate, d.audio->ch_layout.nb_channels,
                                 &device))
            return;
        m_inMixer = true;
        m_soundRate = device.freq;
        m_soundChannels = device.channels;
        std::lock_guard<std::mutex> lock(m_soundMutex);
        m_deviceBufferBytes = device.samples * device.channels * static_cast<int>(sizeof(int16_t));
    }
    d.audioFilter = std::make_unique<AudioFilter>(m_soundRate, m_soundChannels);
    // A gap within the device buffer's length is not worth correcting.
    std::lock_guard<std::mutex> lock(m_soundMutex);
    const double bytesPerSecond = static_cast<double>(m_soundRate) * m_soundChannels * sizeof(int16_t);
    d.soundSync = AudioSyncCorrection(m_deviceBufferBytes / bytesPerSecond);
}

void PlayerState::LeaveMixer() {
    if (m_inMixer.exchange(false))
        m_mixer.Close(this);
    std::lock_guard<std::mutex> lock(m_soundMutex);
    m_sound.clear();
    m_soundRead = 0;
    m_soundFrames.clear();
    m_soundPlaying = false;
}

void PlayerState::FillAudio(uint8_t* buffer, int length) {
    // A closing state is silent at once, while its threads still wind down.
    if (!m_soundPlaying || m_closing)
        return;
    std::lock_guard<std::mutex> lock(m_soundMutex);
    const size_t wanted = static_cast<size_t>(length) / sizeof(int16_t);
    const size_t taken = std::min(wanted, m_sound.size() - m_soundRead);
    // The rest of the pass stays silent until more is decoded; the sound's clock runs on meanwhile.
    if (taken == 0)
        return;
    std::memcpy(buffer, m_sound.data() + m_soundRead, taken * sizeof(int16_t));
    m_soundRead += taken;
    // Every loudspeaker carries the first channel, from the moment it is asked for.
    const size_t channels = static_cast<size_t>(m_soundChannels);
    if (m_mono && channels > 1) {
        auto* samples = reinterpret_cast<int16_t*>(buffer);
        for (size_t i = 0; i + channels <= taken; i += channels)
            std::fill(samples + i + 1, samples + i + channels, samples[i]);
    }
    // The frame being played ends at its timestamp, after the rest of it; what was taken is heard after the
    // device's buffer and this pass have played.
    const auto playing = std::find_if(m_soundFrames.begin(), m_soundFrames.end(),
                                      [&](const SoundFrame& sound) { return sound.end >= m_soundRead; });
    if (playing != m_soundFrames.end()) {
        const double now = m_clock();
        const double bytesPerSecond = static_cast<double>(m_soundRate) * m_soundChannels * sizeof(int16_t);
        const double rest = static_cast<double>((playing->end - m_soundRead) / channels) / m_soundRate;
        m_audioClock.Set(playing->endPts - rest - (2.0 * m_deviceBufferBytes) / bytesPerSecond, m_audioSerial,
                         now);
        m_externalClock.With([&](SyncClock& external) {
            // Looked at under the clock's lock: a seek that holds the clock at its target comes after this
            // step, or this pass sees it pending and what it took is of the sound before the seek.
            if (!m_seekPendingForSound)
                external.Follow(m_audioClock, now);
        });
    }
    const size_t waiting = m_soundFrames.size();
    while (!m_soundFrames.empty() && m_soundFrames.front().end <= m_soundRead)
        m_soundFrames.pop_front();
    // The decoder looks again within its idle wait where this comes just before it waits.
    if (m_soundFrames.size() < waiting)
        DecodeWake(vqPacketQueue::Kind::Audio).notify_one();
    if (m_soundRead == m_sound.size()) {
        m_sound.clear();
        m_soundRead = 0;
    }
}

bool PlayerState::Fail(int code, const char* message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    FailLocked(code, message);
    return false;
}

bool PlayerState::OpenStreams(Decoding& d, const std::string& url) {
    d.format = avformat_alloc_context();
    if (!d.format)
        return Fail(-12, "Could not allocate context.");
    m_realtimeWatch = false;
    m_lastPacketTime = 0;
    d.format->interrupt_callback = AVIOInterruptCB{&PlayerState::Interrupted, this};
    AVDictionary* options = nullptr;
    const std::string protocols = AllowedProtocols(url);
    av_dict_set(&options, "protocol_whitelist", protocols.c_str(), 0);
    // Without it a server that stops answering keeps the stream opening or reading for good.
    if (protocols != "file")
        av_dict_set_int(&options, "rw_timeout", static_cast<int64_t>(m_stallSeconds * 1e6), 0);
    const int opened = avformat_open_input(&d.format, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(opened, reason, sizeof reason);
        Log((std::string("ffmpeg error msg:") + reason).c_str());
        return Fail(-1, kCouldNotOpen);
    }
    if (avformat_find_stream_info(d.format, nullptr) < 0) {
        Log((AddressForLog(url) + ": could not find codec parameters").c_str());
        return Fail(-1, "Option not found");
    }
    const char* demuxer = d.format->iformat ? d.format->iformat->name : "";
    const bool realtime = std::strcmp(demuxer, "rtp") == 0 || std::strcmp(demuxer, "rtsp") == 0 ||
                          std::strcmp(demuxer, "sdp") == 0 || (d.format->pb && IsRealtimeAddress(url));
    d.video = OpenDecoder(d.format, AVMEDIA_TYPE_VIDEO, &d.videoStream, m_mostShown);
    if (d.video) {
        d.videoFilter = std::make_unique<VideoFilter>(d.format, d.videoStream);
        d.videoTiming = StreamTiming::Of(d.format->streams[d.videoStream]);
        d.videoIsCover = (d.format->streams[d.videoStream]->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
    }
    d.audio = OpenDecoder(d.format, AVMEDIA_TYPE_AUDIO, &d.audioStream);
    if (d.audio)
        d.audioTiming = StreamTiming::Of(d.format->streams[d.audioStream]);
    d.subtitle = OpenDecoder(d.format, AVMEDIA_TYPE_SUBTITLE, &d.subtitleStream);
    bool framesMade = true;
    for (StreamDecoding& stream : d.streams)
        framesMade = (stream.frame = av_frame_alloc()) != nullptr && framesMade;
    if ((!d.video && !d.audio) || !framesMade) {
        Log(("Failed to open file '" + AddressForLog(url) + "' or configure filtergraph").c_str());
        return Fail(-1, "Failed to open file or configure filtergraph");
    }
    if (d.audio)
        OpenSoundOutput(d);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hasSound = d.audioFilter != nullptr;
    m_packets = std::make_unique<vqPacketQueue>(d.videoStream, d.audioStream, d.videoIsCover);
    m_packets->SetSubtitleStream(d.subtitleStream);
    // The decoders begin as after a seek, with the flush marker.
    m_packets->Flush(m_serial);
    m_realtime = realtime;
    m_hasVideo = d.videoStream >= 0;
    m_picturesAreCover = d.videoIsCover;
    m_packetRate = 0;
    for (int stream : {d.videoStream, d.audioStream})
        if (stream >= 0 && m_packetRate <= 0)
            m_packetRate = StreamRate(d.format->streams[stream]);
    m_duration = d.format->duration > 0 ? static_cast<double>(d.format->duration) / AV_TIME_BASE : 0;
    m_maxFrameDuration = d.format->iformat && (d.format->iformat->flags & AVFMT_TS_DISCONT)
                             ? kMaxFrameDurationDiscontinuous
                             : kMaxFrameDuration;
    m_opened = true;
    m_lastPacketTime = m_clock();
    m_wallBase = 0;
    m_hasFirstAudioPts = false;
    m_transportDelay = 0;
    m_realtimeWatch = realtime;
    return true;
}

void PlayerState::ReadLoop(Decoding& d) {
    AVPacket* packet = av_packet_alloc();
    while (!m_closing && packet) {
        double seekTo = -1;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            while (!m_closing && !m_seekPending && (m_inputEnded || PacketsFullLocked())) {
                m_readWake.wait_for(lock, kIdleWait);
                // Waiting while the read-ahead is full is no stall.
                m_lastPacketTime = m_clock();
            }
            if (m_closing)
                break;
            if (m_seekPending) {
                seekTo = m_seekTarget;
                // The sound before the seek is gone before the callback may follow the sound's clock again.
                StartSerialLocked(seekTo);
                m_seekPending = m_seekPendingForSound = false;
            }
        }
        if (seekTo >= 0) {
            if (av_seek_frame(d.format, -1, static_cast<int64_t>(seekTo * AV_TIME_BASE),
                              AVSEEK_FLAG_BACKWARD) < 0)
                Log("the seek did not land, reading on");
            QueueAttachedPicture(d);
            continue;
        }
        const int read = av_read_frame(d.format, packet);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (read < 0) {
            // A failed read also marks the input at its end; only one that did not fail ends the clip.
            const bool ended = read == AVERROR_EOF ||
                               (d.format->pb && d.format->pb->eof_reached && d.format->pb->error == 0);
            m_inputEnded = true;
            if (m_stalled)
                break;
            // What was read still plays; the failure shows once it has.
            if (!ended && !m_closing)
                m_readFailed = true;
            WakeAll();
        } else if (!m_seekPending) {
            // The first packet of a reopened stream ends its reset.
            m_resetting = false;
            if (packet->stream_index == d.audioStream || d.audioStream < 0)
                m_lastPacketTime = m_clock();
            NoteTransportDelayLocked(d, packet);
            if (d.videoStream < 0 && !d.lateVideo.context)
                OpenLateVideoLocked(d, packet->stream_index);
            if (TakeLivePacketLocked(packet, d.videoStream))
                if (const auto kind = m_packets->Push(av_packet_clone(packet), m_serial))
                    DecodeWake(*kind).notify_one();
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
}

// A video stream whose first packet comes after the opening (a live stream that starts its pictures later)
// opens when that packet comes; the decoding takes it over with its next packet.
void PlayerState::OpenLateVideoLocked(Decoding& d, int stream) {
    if (stream < 0 || static_cast<unsigned>(stream) >= d.format->nb_streams)
        return;
    const AVStream* found = d.format->streams[stream];
    if (found->codecpar->codec_type != AVMEDIA_TYPE_VIDEO ||
        (found->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return;
    int best = -1;
    AVCodecContext* video = OpenDecoder(d.format, AVMEDIA_TYPE_VIDEO, &best, m_mostShown);
    if (!video)
        return;
    Log("a video stream began after the start; its pictures play from now on");
    d.lateVideo.context = video;
    d.lateVideo.stream = best;
    d.lateVideo.timing = StreamTiming::Of(d.format->streams[best]);
    d.lateVideo.filter = std::make_unique<VideoFilter>(d.format, best);
    m_packets->SetVideoStream(best);
    m_hasVideo = true;
    if (m_packetRate <= 0)
        m_packetRate = StreamRate(d.format->streams[best]);
}

void PlayerState::TakeOverLateVideoLocked(Decoding& d) {
    d.video = d.lateVideo.context;
    d.videoStream = d.lateVideo.stream;
    d.videoTiming = d.lateVideo.timing;
    d.videoFilter = std::move(d.lateVideo.filter);
    d.lateVideo = Decoding::LateVideo();
}

// A cover picture (an MP3's) comes once at the start of the input: after a seek it is queued again, so it
// shows again.
void PlayerState::QueueAttachedPicture(Decoding& d) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (d.videoStream < 0)
        return;
    const AVStream* video = d.format->streams[d.videoStream];
    if (d.videoIsCover && video->attached_pic.size > 0 &&
        m_packets->Push(av_packet_clone(&video->attached_pic), m_serial))
        DecodeWake(vqPacketQueue::Kind::Video).notify_one();
}

void PlayerState::StartSerialLocked(double target) {
    // The decoders start again at the next serial, dropping what comes before the target.
    ++m_serial;
    m_packets->Flush(m_serial);
    m_serialTarget = target;
    m_wallBase = 0;
    ClearSound();
    m_inputEnded = m_endOfInput = false;
    WakeAll();
}

void PlayerState::DecodeLoop(Decoding& d, vqPacketQueue::Kind kind) {
    StreamDecoding& own = d.streams[static_cast<int>(kind)];
    while (!m_closing && !m_attemptOver) {
        AVPacket* packet = nullptr;
        AVCodecContext* decoder = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            while (!m_closing && !m_attemptOver &&
                   (RingFullLocked(kind) ||
                    (m_packets->Empty(kind) && (!m_inputEnded || own.finished == own.serial))))
                DecodeWake(kind).wait_for(lock, kIdleWait);
            if (m_closing || m_attemptOver)
                return;
            int serial = m_serial;
            packet = m_packets->Pop(kind, &serial);
            if (kind == vqPacketQueue::Kind::Video && d.lateVideo.context)
                TakeOverLateVideoLocked(d);
            decoder = DecoderOf(d, kind);
            if (ff::IsFlushMarker(packet)) {
                // What the decoder holds belongs to the packets before a seek or a drop.
                own.serial = serial;
                own.dropBefore = m_serialTarget;
                own.finished = -1;
            }
            m_readWake.notify_one();
        }
        if (ff::IsFlushMarker(packet)) {
            if (decoder)
                avcodec_flush_buffers(decoder);
        } else if (packet) {
            Decode(d, own, kind, packet);
            av_packet_free(&packet);
        } else {
            FinishDecoding(d, own, kind);
        }
    }
}

AVCodecContext* PlayerState::DecoderOf(Decoding& d, vqPacketQueue::Kind kind) {
    switch (kind) {
        case vqPacketQueue::Kind::Video:
            return d.video;
        case vqPacketQueue::Kind::Audio:
            return d.audio;
        case vqPacketQueue::Kind::Subtitle:
            break;
    }
    return d.subtitle;
}

// A decoder gives up the pictures it holds back (B-frames) only when told that the input ended; the
// input has played out once pictures and sound have both drained.
void PlayerState::FinishDecoding(Decoding& d, StreamDecoding& own, vqPacketQueue::Kind kind) {
    if (kind != vqPacketQueue::Kind::Subtitle)
        Decode(d, own, kind, nullptr);
    std::lock_guard<std::mutex> lock(m_mutex);
    own.finished = own.serial;
    for (vqPacketQueue::Kind played : {vqPacketQueue::Kind::Video, vqPacketQueue::Kind::Audio})
        if (d.streams[static_cast<int>(played)].finished != m_serial)
            return;
    if (m_seekPending)
        return;
    m_endOfInput = true;
    // Nothing came at or after the seek's target: the seek ends there, and with it the clip.
    if (m_seeking)
        m_seeking = false;
    WakeAll();
}

void PlayerState::Decode(Decoding& d, StreamDecoding& own, vqPacketQueue::Kind kind, const AVPacket* packet) {
    if (kind == vqPacketQueue::Kind::Subtitle) {
        DropSubtitle(d, packet);
        return;
    }
    AVCodecContext* decoder = DecoderOf(d, kind);
    if (!decoder || avcodec_send_packet(decoder, packet) < 0)
        return;
    while (!m_closing && avcodec_receive_frame(decoder, own.frame) >= 0) {
        if (kind == vqPacketQueue::Kind::Video)
            TakePicture(d, own, own.frame);
        else
            TakeSound(d, own, own.frame);
        av_frame_unref(own.frame);
    }
}

void PlayerState::DropSubtitle(Decoding& d, const AVPacket* packet) {
    if (!packet || !d.subtitle)
        return;
    AVSubtitle subtitle{};
    int got = 0;
    // The packet is only read: the call takes a non-const one.
    if (avcodec_decode_subtitle2(d.subtitle, &subtitle, &got, const_cast<AVPacket*>(packet)) >= 0 && got)
        avsubtitle_free(&subtitle);
}

// A live stream is read as it comes, whatever the decoding takes; its bound is of another kind (below).
bool PlayerState::PacketsFullLocked() const {
    return !m_realtime && m_packets->Full(m_minPackets, kPacketBytesAtMost);
}

std::atomic<size_t> PlayerState::s_realtimeQueueLimit{64u << 20};
std::atomic<MasterClock> PlayerState::s_masterClock{MasterClock::Audio};

void PlayerState::SetMasterClock(MasterClock choice) {
    s_masterClock = choice;
}

void PlayerState::SetRealtimeQueueLimit(size_t bytes) {
    s_realtimeQueueLimit = bytes;
}

// Under the lock: a live stream read far ahead of its decoding loses what it holds and goes on from its
// next key picture, rather than holding ever more memory.
bool PlayerState::TakeLivePacketLocked(const AVPacket* packet, int videoStream) {
    if (m_realtime && m_packets->Bytes() > s_realtimeQueueLimit) {
        Log("the live stream's read-ahead passed its bound; going on from the next key picture");
        ++m_serial;
        m_packets->Flush(m_serial);
        m_serialTarget = 0;
        m_waitForKeyPicture = videoStream >= 0;
    }
    if (!m_waitForKeyPicture)
        return true;
    if (packet->stream_index != videoStream || !(packet->flags & AV_PKT_FLAG_KEY))
        return false;
    m_waitForKeyPicture = false;
    return true;
}

void PlayerState::FrameFree::operator()(AVFrame* frame) const {
    av_frame_free(&frame);
}

namespace {

// The planes of a shown picture, rows top first: shared with the decoded picture, which the frame holds
// from then on, so nothing is copied for display; a flipped picture runs upwards in memory and is copied.
void HandOverPlanes(std::shared_ptr<const AVFrame> picture, vqVideoFrame* out) {
    out->width = picture->width;
    out->height = picture->height;
    for (int i = 0; i < 3; ++i) {
        const int rows = i == 0 ? out->height : out->height / 2;
        const int line = picture->linesize[i];
        if (line > 0) {
            out->lineSizes[i] = line;
            out->planes[i].Share(picture, picture->data[i], static_cast<size_t>(line) * rows);
            continue;
        }
        const int width = i == 0 ? out->width : out->width / 2;
        std::string upright(static_cast<size_t>(width) * rows, '\0');
        for (int row = 0; row < rows; ++row)
            std::memcpy(upright.data() + static_cast<size_t>(row) * width,
                        picture->data[i] + static_cast<ptrdiff_t>(row) * line, static_cast<size_t>(width));
        out->lineSizes[i] = width;
        out->planes[i].assign(std::move(upright));
    }
}

bool IsPlanar420(const AVFrame& frame) {
    return frame.format == AV_PIX_FMT_YUV420P && frame.linesize[0] > 0 && frame.linesize[1] > 0 &&
           frame.linesize[2] > 0;
}

}  // namespace

// Pictures come out of the video filter upright, of even sides and in YUV 4:2:0.
void PlayerState::TakePicture(Decoding& d, StreamDecoding& own, AVFrame* decoded) {
    decoded->pts = decoded->best_effort_timestamp;
    const double pts = d.videoTiming.Seconds(decoded->pts);
    if (!d.videoIsCover && (DecodedTooLate(pts, own) || AboveShownRate(pts, own)))
        return;
    const double start = m_clock();
    bool first = true;
    d.videoFilter->Filter(decoded, own.serial, [&](AVFrame* frame) {
        if (first) {
            const double delay = m_clock() - start;
            own.filterDelay = delay > kFilterDelayAtMost ? 0 : delay;
            first = false;
        }
        TakeShownPicture(d, own, frame);
    });
}

// A picture decoded behind the master (by more than the filter would take) while more packets wait is
// dropped before the filter: the decoding has fallen behind, and would only show it late. Not when the
// pictures are the master, nor before a picture of this serial was shown.
bool PlayerState::DecodedTooLate(double pts, const StreamDecoding& own) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (MasterKindLocked() == MasterClock::Video || !m_clockStarted || m_seekPending ||
        m_videoClock.Serial() != own.serial || m_packets->Count() == 0)
        return false;
    const double behind = pts - MasterClockLocked();
    return !std::isnan(behind) && std::fabs(behind) < kNoSyncThreshold && behind - own.filterDelay < 0;
}

bool PlayerState::AboveShownRate(double pts, StreamDecoding& own) const {
    if (m_mostShown.perSecond <= 0)
        return false;
    // A little short of the interval: timestamps of a stream at exactly the shown rate jitter.
    const double interval = 0.9 / m_mostShown.perSecond;
    if (own.keptSerial == own.serial && pts >= own.keptPts && pts - own.keptPts < interval)
        return true;
    own.keptSerial = own.serial;
    own.keptPts = pts;
    return false;
}

void PlayerState::TakeShownPicture(Decoding& d, const StreamDecoding& own, AVFrame* frame) {
    double pts = d.videoTiming.Seconds(frame->pts);
    // A cover picture belongs to every position: after a seek it shows at the target.
    if (d.videoIsCover)
        pts = std::max(pts, own.dropBefore);
    if (pts + 0.001 < own.dropBefore || frame->width < 2 || frame->height < 2)
        return;
    Picture picture;
    picture.pts = pts;
    picture.duration = d.videoTiming.frameSeconds;
    picture.serial = own.serial;
    picture.frame.reset(av_frame_clone(frame));
    if (!picture.frame)
        return;
    ConvertAhead(picture);
    const double frameSeconds = d.videoTiming.frameSeconds;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_seekPending || own.serial != m_serial)
        return;
    m_pictureWidth = std::min(frame->width, kWidestPicture);
    m_pictureHeight = frame->height;
    m_pictures.push_back(std::move(picture));
    m_lastPts = std::max(m_lastPts, pts + frameSeconds);
    if (!m_clockStarted)
        StartClockAt(pts);
}

void PlayerState::ConvertAhead(Picture& picture) const {
    int width = 0, height = 0;
    engine::Renderer::PixelOrder order = engine::Renderer::PixelOrder::Rgba;
    const AVFrame& frame = *picture.frame;
    if (!m_drawnSize->get(width, height, order) || !IsPlanar420(frame) || width < 1 || height < 1 ||
        width > frame.width || height > frame.height)
        return;
    engine::Renderer::YuvPicture yuv;
    yuv.width = frame.width;
    yuv.height = frame.height;
    for (int i = 0; i < 3; ++i) {
        yuv.planes[i] = frame.data[i];
        yuv.lineSizes[i] = frame.linesize[i];
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    const size_t bytes = stride * static_cast<size_t>(height);
    std::shared_ptr<unsigned char[]> rows = std::make_shared_for_overwrite<unsigned char[]>(bytes);
    // The picture's first row goes last, as GL keeps rows.
    if (!YUVConverter::ToRGBA(yuv, rows.get() + (bytes - stride), -static_cast<int>(stride), width, height,
                              order))
        return;
    unsigned char* start = rows.get();
    picture.converted.Share(std::move(rows), start, bytes);
    picture.convertedWidth = width;
    picture.convertedHeight = height;
    picture.convertedOrder = order;
}

// Sound comes out of the audio filter in the device's format; it is timed by the decoded frame's pts.
void PlayerState::TakeSound(Decoding& d, const StreamDecoding& own, AVFrame* decoded) {
    const double pts = d.audioTiming.Seconds(decoded->best_effort_timestamp);
    if (!d.audioFilter || pts + 0.001 < own.dropBefore)
        return;
    const size_t channels = static_cast<size_t>(m_soundChannels);
    const double gap = SoundGap();
    const double endPts = decoded->sample_rate > 0
                              ? pts + static_cast<double>(decoded->nb_samples) / decoded->sample_rate
                              : pts;
    std::vector<int16_t> samples;
    d.audioFilter->Filter(decoded, own.serial, [&](AVFrame* frame) {
        const int wanted = d.soundSync.WantedSamples(frame->nb_samples, m_soundRate, gap);
        d.audioFilter->Append(frame, wanted, &samples);
    });
    const size_t made = samples.size() / channels;
    if (made == 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_seekPending || own.serial != m_serial)
        return;
    {
        std::lock_guard<std::mutex> soundLock(m_soundMutex);
        m_sound.insert(m_sound.end(), samples.begin(), samples.end());
        m_soundFrames.push_back(SoundFrame{m_sound.size(), endPts});
    }
    m_lastPts = std::max(m_lastPts, endPts);
    if (!m_clockStarted)
        StartClockAt(pts);
}

// The sound closes on the master at its own pace: the gap is taken as each frame is decoded.
double PlayerState::SoundGap() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (MasterKindLocked() == MasterClock::Audio || !m_clockStarted || m_seekPending)
        return kNaN;
    const double master = MasterClockLocked();
    std::lock_guard<std::mutex> soundLock(m_soundMutex);
    return AudioClockLocked() - master;
}

void PlayerState::StartClockAt(double pts) {
    m_clockStarted = true;
    m_seeking = false;
    const double now = m_clock();
    m_externalClock.With([&](SyncClock& external) {
        external.Set(pts, 0, now);
        external.SetPaused(m_paused, now);
    });
    m_soundPlaying = !m_paused;
}

// A live stream without sound plays by the external clock, which slows while its packets run low and
// hurries while they pile up, so that playback keeps to the sender's pace.
void PlayerState::AdjustExternalClockLocked() {
    if (!m_realtime || m_paused || MasterKindLocked() != MasterClock::External || !m_clockStarted ||
        !m_packets)
        return;
    const int pictures = m_hasVideo ? m_packets->Count() : -1;
    const double now = m_clock();
    m_externalClock.With([&](SyncClock& external) {
        const double speed = ExternalClockSpeed(external.Speed(), pictures, -1, m_minPackets);
        if (speed != external.Speed())
            external.SetSpeed(speed, now);
    });
}

void PlayerState::HoldClockAt(double position) {
    const double now = m_clock();
    m_externalClock.With([&](SyncClock& external) {
        external.Set(position, 0, now);
        external.SetPaused(true, now);
    });
}

// The master leads once it reads (the sound's once the mixer has taken some of this serial's, the
// pictures' once one was shown); until then, or when it stops, the external clock stands in, which goes
// with it.
double PlayerState::PositionLocked() const {
    double position = m_externalClock.Get(m_clock());
    if (m_clockStarted && !m_seekPending) {
        const double master = MasterClockLocked();
        if (!std::isnan(master))
            position = master;
    }
    return m_duration > 0 ? std::min(position, m_duration) : position;
}

MasterClock PlayerState::MasterKindLocked() const {
    return MasterClockKind(m_masterChoice, m_hasVideo && !m_picturesAreCover, m_hasSound);
}

double PlayerState::MasterClockLocked() const {
    switch (MasterKindLocked()) {
        case MasterClock::Video:
            return m_videoClock.Get(m_clock());
        case MasterClock::Audio: {
            std::lock_guard<std::mutex> lock(m_soundMutex);
            return AudioClockLocked();
        }
        case MasterClock::External:
            break;
    }
    return m_externalClock.Get(m_clock());
}

double PlayerState::AudioClockLocked() const {
    return m_audioClock.Get(m_clock());
}

void PlayerState::SetClocksPausedLocked(bool paused) {
    const double now = m_clock();
    // The frame timer runs on from where the pause stopped it.
    if (!paused)
        m_frameTimer += now - m_videoClock.LastUpdated();
    m_videoClock.SetPaused(paused, now);
    std::lock_guard<std::mutex> lock(m_soundMutex);
    m_audioClock.SetPaused(paused, now);
}

void PlayerState::ClearSound() {
    std::lock_guard<std::mutex> lock(m_soundMutex);
    m_sound.clear();
    m_soundRead = 0;
    m_soundFrames.clear();
    ++m_audioSerial;
}

// A cover is one picture, which never fills its ring; subtitles are dropped as they come.
bool PlayerState::RingFullLocked(vqPacketQueue::Kind kind) const {
    switch (kind) {
        case vqPacketQueue::Kind::Video:
            return !m_picturesAreCover && m_pictures.size() >= kPictureSlots;
        case vqPacketQueue::Kind::Audio: {
            std::lock_guard<std::mutex> lock(m_soundMutex);
            return m_soundFrames.size() >= kSampleSlots;
        }
        case vqPacketQueue::Kind::Subtitle:
            break;
    }
    return false;
}

double PlayerState::GetPosition() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_hasState)
        return -1.0;
    return ReportedPositionLocked();
}

// Never past the duration (so 0 without one); backward moves of up to a second, which the clocks make
// when they settle, are not reported.
double PlayerState::ReportedPositionLocked() {
    double position = PositionLocked();
    // Once the decoders of a file have drained, the position runs on by the clock up to the duration.
    if (m_endOfInput && !m_realtime && !m_paused && m_pictures.empty()) {
        if (m_endClockRunning) {
            position = m_endClockBase + (m_clock() - m_endClockStart);
        } else {
            m_endClockRunning = true;
            m_endClockStart = m_clock();
            m_endClockBase = position;
        }
    } else {
        m_endClockRunning = false;
    }
    if (m_duration <= std::max(position, 0.0))
        position = m_duration;
    else if (position <= 0)
        position = 0;
    const double moved = position - m_lastPosition;
    if (m_lastPosition < 0 || moved > 0 || moved < -1)
        m_lastPosition = position;
    return m_lastPosition;
}

double PlayerState::GetDuration() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_duration;
}

void PlayerState::Seek(double seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    SeekLocked(seconds);
}

void PlayerState::SeekLocked(double seconds) {
    // A seek asked for while another waits is dropped.
    if (!m_opened || m_seekPending)
        return;
    m_picturesWaitingSince.reset();
    m_seekPending = m_seeking = m_seekPendingForSound = true;
    // Paused, the first picture the seek finds shows, wherever between two pictures the target lies.
    m_showNextWhilePaused = m_paused;
    m_lastPosition = -1;
    m_seekTarget = std::clamp(seconds, 0.0, m_duration);
    m_pictures.clear();
    m_endOfInput = m_clockStarted = false;
    HoldClockAt(m_seekTarget);
    m_lastPts = m_seekTarget;
    WakeAll();
}

void PlayerState::Pause() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_opened || m_paused || m_seekPending)
        return;
    m_pauseAfterFirstPicture = false;
    m_showNextWhilePaused = false;
    m_lastPosition = -1;
    m_endClockRunning = false;
    HoldClockAt(PositionLocked());
    SetClocksPausedLocked(true);
    m_paused = true;
    m_soundPlaying = false;
}

void PlayerState::Resume() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_opened || !m_paused || m_seekPending)
        return;
    m_pauseAfterFirstPicture = false;
    m_showNextWhilePaused = false;
    m_lastPosition = -1;
    m_endClockRunning = false;
    m_paused = false;
    m_picturesWaitingSince.reset();
    if (m_clockStarted)
        m_externalClock.With([now = m_clock()](SyncClock& external) { external.SetPaused(false, now); });
    SetClocksPausedLocked(false);
    m_soundPlaying = m_clockStarted;
    WakeAll();
}

bool PlayerState::IsOpened() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened && (m_errorCode == 0 || m_resetting);
}

bool PlayerState::IsPlaying() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened && !m_paused;
}

bool PlayerState::IsPaused() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paused;
}

bool PlayerState::IsSeeking() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seeking || (m_opened && m_resetting);
}

// A file ends once its decoders have drained and the position has run on to its duration; an "rtmp:"
// stream as soon as its input ends.
void PlayerState::SettleReadFailureLocked() {
    if (m_readFailed && m_endOfInput && m_pictures.empty())
        FailLocked(-1, "Could not read the input.");
}

bool PlayerState::IsAtEnd() {
    std::lock_guard<std::mutex> lock(m_mutex);
    SettleReadFailureLocked();
    if (!m_opened || m_errorCode != 0)
        return false;
    if (m_inputEnded && Lower(m_url.substr(0, 5)) == "rtmp:")
        return true;
    if (m_paused || !m_endOfInput || m_seeking || !m_pictures.empty())
        return false;
    return ReportedPositionLocked() >= m_duration;
}

bool PlayerState::HasError() {
    std::lock_guard<std::mutex> lock(m_mutex);
    SettleReadFailureLocked();
    // A reset hides the failure of an attempt until the attempts are over.
    return m_errorCode != 0 && !m_resetting;
}

int PlayerState::GetErrorCode() {
    std::lock_guard<std::mutex> lock(m_mutex);
    SettleReadFailureLocked();
    return m_errorCode;
}

std::string PlayerState::GetErrorMessage() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errorMessage ? m_errorMessage : "";
}

int PlayerState::GetQueuedPackets() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_packets || m_errorCode != 0)
        return -1;
    // Reading that stopped (at the end of the input, or with the read-ahead full) brings nothing more
    // before playing on: a caller waiting for more packets would wait for good.
    return m_inputEnded || PacketsFullLocked() ? INT_MAX : m_packets->Count();
}

bool PlayerState::SetBufferTime(double seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_packets || seconds < 0 || !m_hasVideo)
        return false;
    if (m_packetRate <= 0) {
        m_minPackets = kMinPacketsWithoutRate;
        return false;
    }
    // An absurd rate a container claims neither overflows nor stops the reading.
    m_minPackets = static_cast<int>(std::clamp(m_packetRate * seconds, 1.0, 10000.0));
    m_readWake.notify_all();
    return true;
}

bool PlayerState::FetchVideoFrame(vqVideoFrame* frame) {
    Picture shown;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_seeking || m_resetting)
            return false;
        AdjustExternalClockLocked();
        const size_t waiting = m_pictures.size();
        const bool found = RefreshLocked(&shown);
        if (m_pictures.size() < waiting)
            DecodeWake(vqPacketQueue::Kind::Video).notify_one();
        if (!found)
            return false;
        // A file shows its first picture and waits for Resume; a live stream plays on.
        if (m_pauseAfterFirstPicture && !m_realtime && !m_paused) {
            m_pauseAfterFirstPicture = false;
            HoldClockAt(PositionLocked());
            SetClocksPausedLocked(true);
            m_paused = true;
            m_soundPlaying = false;
        }
    }
    HandOverPlanes(std::shared_ptr<const AVFrame>(std::move(shown.frame)), frame);
    frame->converted = std::move(shown.converted);
    frame->convertedWidth = shown.convertedWidth;
    frame->convertedHeight = shown.convertedHeight;
    frame->convertedOrder = shown.convertedOrder;
    frame->drawnSize = m_drawnSize;
    return true;
}

// The next picture is due when the last one has lasted its time, which the master clock shortens while the
// pictures are behind it and lengthens while they are ahead; pictures the frame timer has passed already
// are dropped unless the pictures are the master. A seek made while paused shows its first picture at once.
bool PlayerState::RefreshLocked(Picture* shown) {
    // Paused, the frame timer stands with the clocks.
    if (m_paused && !m_showNextWhilePaused)
        return false;
    const double now = m_clock();
    const MasterClock master = MasterKindLocked();
    while (!m_pictures.empty()) {
        Picture& next = m_pictures.front();
        if (next.serial != m_serial) {
            m_pictures.pop_front();
            continue;
        }
        if (next.serial != m_lastShownSerial)
            m_frameTimer = now;
        const bool stepping = m_showNextWhilePaused;
        if (!stepping) {
            const double last = LastPictureSecondsLocked(next);
            const double delay =
                master == MasterClock::Video
                    ? last
                    : TargetDelay(last, m_videoClock.Get(now), PositionLocked(), m_maxFrameDuration);
            if (now < m_frameTimer + delay) {
                CheckPicturesStalledLocked(PositionLocked());
                return false;
            }
            m_frameTimer += delay;
            if (delay > 0 && now - m_frameTimer > kSyncThresholdMax)
                m_frameTimer = now;
        }
        m_picturesWaitingSince.reset();
        m_videoClock.Set(next.pts, next.serial, now);
        m_externalClock.With([&](SyncClock& external) { external.Follow(m_videoClock, now); });
        const bool late = !stepping && master != MasterClock::Video && m_pictures.size() > 1 &&
                          now > m_frameTimer + PictureSeconds(next.pts, next.duration, m_pictures[1].pts,
                                                              m_maxFrameDuration);
        MarkShownLocked(next);
        if (late) {
            m_pictures.pop_front();
            continue;
        }
        m_showNextWhilePaused = false;
        *shown = std::move(next);
        m_pictures.pop_front();
        return true;
    }
    return false;
}

double PlayerState::LastPictureSecondsLocked(const Picture& next) const {
    if (next.serial != m_lastShownSerial)
        return 0;
    return PictureSeconds(m_lastShownPts, m_lastShownDuration, next.pts, m_maxFrameDuration);
}

void PlayerState::MarkShownLocked(const Picture& picture) {
    m_lastShownPts = picture.pts;
    m_lastShownDuration = picture.duration;
    m_lastShownSerial = picture.serial;
}

// A file's next picture that stays ahead of the clock for over a second (its timestamps jumped) is
// sought to where the clock is, and the clock goes on from the picture the seek finds; never twice
// within 11 s, so a seek that does not help is not repeated on end.
void PlayerState::CheckPicturesStalledLocked(double position) {
    if (m_realtime || m_paused)
        return;
    const double now = m_clock();
    if (!m_picturesWaitingSince)
        m_picturesWaitingSince = now;
    if (now - *m_picturesWaitingSince <= kPictureStallSeconds ||
        (m_lastStallSeek && now < *m_lastStallSeek + kPictureStallPause))
        return;
    if (position > 0 && m_duration > position + kPictureStallRemaining && !m_seekPending) {
        Log("the pictures stopped advancing, seeking to the clock's position");
        m_lastStallSeek = now;
        SeekLocked(position);
    }
}

void PlayerState::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
}

// Known from the Open on: the platform's player reads it right after, while the stream still opens.
float PlayerState::GetVolume() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_url.empty() || m_errorCode != 0 ? 0.0f : m_volume.load();
}

std::string PlayerState::GetUrl() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_url;
}

bool PlayerState::SetMonoOutput(bool mono) {
    m_mono = mono;
    return true;
}

int PlayerState::GetVideoWidth() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened && (m_errorCode == 0 || m_resetting) ? m_pictureWidth : -1;
}

int PlayerState::GetVideoHeight() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened && (m_errorCode == 0 || m_resetting) ? m_pictureHeight : -1;
}

}  // namespace ff

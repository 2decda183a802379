#include "features/media/vqFFVideoPlayer.h"

#include "features/media/vqPacketQueue.h"

#include "engine/core/CCCommon.h"
#include "runtime/vqMediaProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr int kSoundRate = 44100;
constexpr int kSoundChannels = 2;
// Decoded ahead of the clock: enough for smooth playback, little enough to stay small at 1080p.
constexpr size_t kPicturesAhead = 12;
constexpr size_t kPicturesAtMost = 48;
constexpr double kSoundAhead = 0.5;
constexpr double kDecodedAhead = 1.0;
// Packets read ahead of the decoding are bounded in bytes too, for streams of any rate.
constexpr size_t kPacketBytesAtMost = 15u << 20;
// Without a known frame rate a stream reads this many packets ahead.
constexpr int kMinPacketsWithoutRate = 150;
constexpr auto kIdleWait = std::chrono::milliseconds(10);
constexpr const char* kNetworkProtocols = "http,https,tcp,tls,crypto,hls,rtmp,rtmps,rtmpt,rtmpts,httpproxy";

void Log(const char* text) {
    cocos2d::CCLog("video: %s", text);
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int Interrupted(void* closing) {
    return static_cast<std::atomic<bool>*>(closing)->load() ? 1 : 0;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

AVCodecContext* OpenDecoder(AVFormatContext* format, AVMediaType type, int* stream) {
    const AVCodec* codec = nullptr;
    *stream = av_find_best_stream(format, type, -1, -1, &codec, 0);
    if (*stream < 0 || !codec)
        return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context && avcodec_parameters_to_context(context, format->streams[*stream]->codecpar) >= 0 &&
        avcodec_open2(context, codec, nullptr) >= 0)
        return context;
    avcodec_free_context(&context);
    *stream = -1;
    return nullptr;
}

// Packets per second of a stream: its average frame rate, else its base rate (all a live stream tells), else
// its frames over its length; 0 when unknown.
double StreamRate(const AVStream* stream) {
    for (const AVRational& rate : {stream->avg_frame_rate, stream->r_frame_rate})
        if (rate.num > 0 && rate.den > 0)
            return av_q2d(rate);
    const double seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    return stream->nb_frames > 0 && seconds > 0 ? static_cast<double>(stream->nb_frames) / seconds : 0;
}

// One plane of w x h turned clockwise by quarter turns, rows packed.
std::string TurnPlane(const std::string& plane, int line, int w, int h, int turns) {
    const bool sideways = turns % 2 != 0;
    const int outW = sideways ? h : w;
    const int outH = sideways ? w : h;
    std::string out(static_cast<size_t>(outW) * outH, '\0');
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            int sx = x, sy = y;
            if (turns == 1) {
                sx = y;
                sy = h - 1 - x;
            } else if (turns == 2) {
                sx = w - 1 - x;
                sy = h - 1 - y;
            } else if (turns == 3) {
                sx = w - 1 - y;
                sy = x;
            }
            out[static_cast<size_t>(y) * outW + x] = plane[static_cast<size_t>(sy) * line + sx];
        }
    }
    return out;
}

// The picture as it is to be shown: a stream filmed turned comes upright.
void TurnUpright(vqVideoFrame* frame, int turns) {
    const int w = frame->width & ~1;
    const int h = frame->height & ~1;
    for (int i = 0; i < 3; ++i) {
        const int pw = i == 0 ? w : w / 2;
        const int ph = i == 0 ? h : h / 2;
        frame->planes[i] = TurnPlane(frame->planes[i], frame->lineSizes[i], pw, ph, turns);
        frame->lineSizes[i] = turns % 2 != 0 ? ph : pw;
    }
    frame->width = turns % 2 != 0 ? h : w;
    frame->height = turns % 2 != 0 ? w : h;
}

}  // namespace

struct vqFFVideoPlayer::Decoding {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = nullptr;
    // The serial of the packets the decoders take now; output before dropBefore belongs to the time
    // before that seek's target.
    int serial = 0;
    double dropBefore = 0;
    // Quarter turns clockwise that show the pictures upright.
    int turns = 0;

    ~Decoding() {
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_frame_free(&frame);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&format);
    }
    double Seconds(int stream, int64_t pts) const {
        const AVStream* s = format->streams[stream];
        const int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
        return pts == AV_NOPTS_VALUE ? 0 : static_cast<double>(pts - start) * av_q2d(s->time_base);
    }
};

vqFFVideoPlayer::vqFFVideoPlayer(Clock clock, double stallSeconds)
    : m_clock(clock ? std::move(clock) : Clock(&SteadySeconds)), m_stallSeconds(stallSeconds) {}

vqFFVideoPlayer::~vqFFVideoPlayer() {
    Close();
}

std::string vqFFVideoPlayer::AllowedProtocols(const std::string& urlOrPath) {
    const size_t schemeEnd = urlOrPath.find("://");
    if (schemeEnd == std::string::npos)
        return "file";
    const std::string scheme = Lower(urlOrPath.substr(0, schemeEnd));
    for (const char* network : {"http", "https", "rtmp", "rtmps", "rtmpt", "rtmpts"})
        if (scheme == network)
            return kNetworkProtocols;
    return std::string();
}

bool vqFFVideoPlayer::Open(const std::string& urlOrPath) {
    Close();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_url = urlOrPath;
    m_opened = m_error = m_paused = m_endOfInput = m_clockStarted = m_seekPending = m_seeking = false;
    m_duration = m_basePosition = m_lastPts = 0;
    m_pictures.clear();
    m_packets.reset();
    m_inputEnded = m_drained = false;
    m_serial = 0;
    m_serialTarget = 0;
    m_minPackets = kDefaultMinPackets;
    if (urlOrPath.empty() || AllowedProtocols(urlOrPath).empty()) {
        Log("not opened, an address of another kind");
        m_error = true;
        return false;
    }
    m_closing = false;
    OpenSoundDevice();
    m_thread = std::thread(&vqFFVideoPlayer::Run, this, urlOrPath);
    return true;
}

void vqFFVideoPlayer::Close() {
    m_closing = true;
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseSoundDevice();
    m_opened = false;
    m_pictures.clear();
    m_packets.reset();
}

// The reading runs on this thread and the decoding on one of its own, so that a network read that waits
// for data never holds back the pictures and sound of the packets already read.
void vqFFVideoPlayer::Run(std::string url) {
    Decoding d;
    if (!OpenStreams(d, url)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_error = true;
        return;
    }
    std::thread decoder(&vqFFVideoPlayer::DecodeLoop, this, std::ref(d));
    ReadLoop(d);
    m_wake.notify_all();
    decoder.join();
}

// SDL is set up and taken down on the caller's thread: its per-thread state would outlive the player's
// thread.
void vqFFVideoPlayer::OpenSoundDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log("no sound, playing without it");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSoundRate;
    want.format = AUDIO_S16SYS;
    want.channels = kSoundChannels;
    want.samples = 1024;
    m_audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (m_audioDevice == 0) {
        Log("no sound device, playing without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void vqFFVideoPlayer::CloseSoundDevice() {
    if (m_audioDevice == 0)
        return;
    SDL_CloseAudioDevice(m_audioDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_audioDevice = 0;
}

bool vqFFVideoPlayer::OpenStreams(Decoding& d, const std::string& url) {
    d.format = avformat_alloc_context();
    if (!d.format)
        return false;
    d.format->interrupt_callback = AVIOInterruptCB{&Interrupted, &m_closing};
    AVDictionary* options = nullptr;
    const std::string protocols = AllowedProtocols(url);
    av_dict_set(&options, "protocol_whitelist", protocols.c_str(), 0);
    // Without it a server that stops answering keeps the stream opening or reading for good.
    if (protocols != "file")
        av_dict_set_int(&options, "rw_timeout", static_cast<int64_t>(m_stallSeconds * 1e6), 0);
    const int opened = avformat_open_input(&d.format, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        Log("the stream does not open");
        return false;
    }
    if (avformat_find_stream_info(d.format, nullptr) < 0)
        return false;
    d.video = OpenDecoder(d.format, AVMEDIA_TYPE_VIDEO, &d.videoStream);
    d.turns = d.videoStream >= 0 ? vqStreamQuarterTurns(d.format->streams[d.videoStream]) : 0;
    d.audio = OpenDecoder(d.format, AVMEDIA_TYPE_AUDIO, &d.audioStream);
    d.frame = av_frame_alloc();
    if ((!d.video && !d.audio) || !d.frame) {
        Log("no picture or sound that can be decoded");
        return false;
    }
    if (d.audio) {
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        AVChannelLayout input;
        if (d.audio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&input, std::max(1, d.audio->ch_layout.nb_channels));
        else
            av_channel_layout_copy(&input, &d.audio->ch_layout);
        if (swr_alloc_set_opts2(&d.resampler, &stereo, AV_SAMPLE_FMT_S16, kSoundRate, &input, d.audio->sample_fmt,
                                d.audio->sample_rate, 0, nullptr) < 0 ||
            swr_init(d.resampler) < 0)
            swr_free(&d.resampler);
        av_channel_layout_uninit(&input);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hasSound = d.resampler != nullptr;
    m_packets = std::make_unique<vqPacketQueue>(d.videoStream, d.audioStream);
    m_packetRate = 0;
    for (int stream : {d.videoStream, d.audioStream})
        if (stream >= 0 && m_packetRate <= 0)
            m_packetRate = StreamRate(d.format->streams[stream]);
    m_duration = d.format->duration > 0 ? static_cast<double>(d.format->duration) / AV_TIME_BASE : 0;
    m_opened = true;
    return true;
}

void vqFFVideoPlayer::ReadLoop(Decoding& d) {
    AVPacket* packet = av_packet_alloc();
    while (!m_closing && packet) {
        double seekTo = -1;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            while (!m_closing && !m_seekPending && (m_inputEnded || PacketsFullLocked()))
                m_wake.wait_for(lock, kIdleWait);
            if (m_closing)
                break;
            if (m_seekPending) {
                m_seekPending = false;
                seekTo = m_seekTarget;
                StartSerialLocked(seekTo);
            }
        }
        if (seekTo >= 0) {
            if (av_seek_frame(d.format, -1, static_cast<int64_t>(seekTo * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD) < 0)
                Log("the seek did not land, reading on");
            continue;
        }
        const int read = av_read_frame(d.format, packet);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (read < 0) {
            // A failed read also marks the input at its end; only one that did not fail ends the clip.
            const bool ended =
                read == AVERROR_EOF || (d.format->pb && d.format->pb->eof_reached && d.format->pb->error == 0);
            m_inputEnded = true;
            m_error = m_error || (!ended && !m_closing);
        } else if (!m_seekPending) {
            m_packets->Push(av_packet_clone(packet), m_serial);
        }
        av_packet_unref(packet);
        m_wake.notify_all();
    }
    av_packet_free(&packet);
}

void vqFFVideoPlayer::StartSerialLocked(double target) {
    m_packets->Clear();
    // The decoders start again at the next serial, dropping what comes before the target.
    ++m_serial;
    m_serialTarget = target;
    if (m_audioDevice != 0)
        SDL_ClearQueuedAudio(m_audioDevice);
    m_inputEnded = m_drained = m_endOfInput = false;
    m_wake.notify_all();
}

void vqFFVideoPlayer::DecodeLoop(Decoding& d) {
    while (!m_closing) {
        AVPacket* packet = nullptr;
        int serial = 0;
        double target = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            while (!m_closing && (QueueFullLocked() || (m_packets->Empty() && (!m_inputEnded || m_drained))))
                m_wake.wait_for(lock, kIdleWait);
            if (m_closing)
                return;
            packet = m_packets->Pop(&serial);
            if (!packet)
                serial = m_serial;
            target = m_serialTarget;
            m_wake.notify_all();
        }
        if (serial != d.serial) {
            for (AVCodecContext* decoder : {d.video, d.audio})
                if (decoder)
                    avcodec_flush_buffers(decoder);
            d.serial = serial;
            d.dropBefore = target;
        }
        if (packet) {
            Decode(d, packet->stream_index, packet);
            av_packet_free(&packet);
        } else {
            FinishDecoding(d);
        }
    }
}

// The decoders give up the pictures they hold back (B-frames) only when told that the input ended.
void vqFFVideoPlayer::FinishDecoding(Decoding& d) {
    Decode(d, d.videoStream, nullptr);
    Decode(d, d.audioStream, nullptr);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (d.serial != m_serial || m_seekPending)
        return;
    m_drained = m_endOfInput = true;
    // Nothing came at or after the seek's target: the seek ends there, and with it the clip.
    if (m_seeking && !m_seekPending)
        m_seeking = false;
}

void vqFFVideoPlayer::Decode(Decoding& d, int stream, const AVPacket* packet) {
    AVCodecContext* decoder = stream < 0 ? nullptr : stream == d.videoStream ? d.video : stream == d.audioStream ? d.audio : nullptr;
    if (!decoder || avcodec_send_packet(decoder, packet) < 0)
        return;
    while (!m_closing && avcodec_receive_frame(decoder, d.frame) >= 0) {
        if (decoder == d.video)
            TakePicture(d, d.frame);
        else
            TakeSound(d, d.frame);
        av_frame_unref(d.frame);
    }
}

bool vqFFVideoPlayer::PacketsFullLocked() const {
    return m_packets->Full(m_minPackets, kPacketBytesAtMost);
}

void vqFFVideoPlayer::TakePicture(Decoding& d, AVFrame* frame) {
    const double pts = d.Seconds(d.videoStream, frame->best_effort_timestamp);
    if (pts + 0.001 < d.dropBefore || frame->width < 2 || frame->height < 2)
        return;
    Picture picture;
    picture.pts = pts;
    vqVideoFrame& out = picture.frame;
    const bool direct = (frame->format == AV_PIX_FMT_YUV420P || frame->format == AV_PIX_FMT_YUVJ420P) &&
                        frame->linesize[0] > 0 && frame->linesize[1] > 0 && frame->linesize[2] > 0;
    out.width = direct ? frame->width : frame->width & ~1;
    out.height = direct ? frame->height : frame->height & ~1;
    if (direct) {
        for (int i = 0; i < 3; ++i) {
            const int rows = i == 0 ? out.height : out.height / 2;
            out.lineSizes[i] = frame->linesize[i];
            out.planes[i].assign(reinterpret_cast<const char*>(frame->data[i]),
                                 static_cast<size_t>(frame->linesize[i]) * rows);
        }
    } else {
        d.scaler = sws_getCachedContext(d.scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                        out.width, out.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                        nullptr);
        if (!d.scaler)
            return;
        uint8_t* planes[4] = {};
        int lines[4] = {FFALIGN(out.width, 32), FFALIGN(out.width / 2, 32), FFALIGN(out.width / 2, 32), 0};
        for (int i = 0; i < 3; ++i) {
            out.lineSizes[i] = lines[i];
            out.planes[i].assign(static_cast<size_t>(lines[i]) * (i == 0 ? out.height : out.height / 2), '\0');
            planes[i] = reinterpret_cast<uint8_t*>(out.planes[i].data());
        }
        sws_scale(d.scaler, frame->data, frame->linesize, 0, frame->height, planes, lines);
    }
    if (d.turns != 0)
        TurnUpright(&out, d.turns);
    const AVRational rate = d.format->streams[d.videoStream]->avg_frame_rate;
    const double frameSeconds = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_seekPending || d.serial != m_serial)
        return;
    m_pictures.push_back(std::move(picture));
    m_lastPts = std::max(m_lastPts, pts + frameSeconds);
    if (!m_clockStarted)
        StartClockAt(pts);
}

void vqFFVideoPlayer::TakeSound(Decoding& d, AVFrame* frame) {
    const double pts = d.Seconds(d.audioStream, frame->best_effort_timestamp);
    if (!d.resampler || pts + 0.001 < d.dropBefore)
        return;
    const int capacity = swr_get_out_samples(d.resampler, frame->nb_samples);
    if (capacity <= 0)
        return;
    std::vector<int16_t> samples(static_cast<size_t>(capacity) * kSoundChannels);
    auto* out = reinterpret_cast<uint8_t*>(samples.data());
    const int made = swr_convert(d.resampler, &out, capacity, const_cast<const uint8_t**>(frame->extended_data),
                                 frame->nb_samples);
    if (made <= 0)
        return;
    samples.resize(static_cast<size_t>(made) * kSoundChannels);
    const float volume = m_volume;
    const bool mono = m_mono;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        float left = samples[i] * volume;
        float right = samples[i + 1] * volume;
        if (mono)
            left = right = (left + right) / 2;
        samples[i] = static_cast<int16_t>(std::clamp(left, -32768.0f, 32767.0f));
        samples[i + 1] = static_cast<int16_t>(std::clamp(right, -32768.0f, 32767.0f));
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_seekPending || d.serial != m_serial)
        return;
    if (m_audioDevice != 0)
        SDL_QueueAudio(m_audioDevice, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    m_lastPts = std::max(m_lastPts, pts + static_cast<double>(made) / kSoundRate);
    if (!m_clockStarted)
        StartClockAt(pts);
}

void vqFFVideoPlayer::StartClockAt(double pts) {
    m_clockStarted = true;
    m_seeking = false;
    m_basePosition = pts;
    m_baseTime = m_clock();
    if (m_audioDevice != 0 && !m_paused)
        SDL_PauseAudioDevice(m_audioDevice, 0);
}

double vqFFVideoPlayer::PositionLocked() const {
    double position = m_basePosition;
    if (m_clockStarted && !m_paused)
        position += m_clock() - m_baseTime;
    return m_duration > 0 ? std::min(position, m_duration) : position;
}

double vqFFVideoPlayer::QueuedSoundSeconds() const {
    constexpr double kBytesPerSecond = kSoundRate * kSoundChannels * sizeof(int16_t);
    return m_audioDevice == 0 ? 0 : SDL_GetQueuedAudioSize(m_audioDevice) / kBytesPerSecond;
}

bool vqFFVideoPlayer::QueueFullLocked() const {
    if (m_pictures.size() >= kPicturesAtMost)
        return true;
    const bool enoughPictures = m_pictures.size() >= kPicturesAhead || m_lastPts - PositionLocked() >= kDecodedAhead;
    const bool enoughSound = m_audioDevice != 0 && m_hasSound ? QueuedSoundSeconds() >= kSoundAhead
                                                : m_lastPts - PositionLocked() >= kDecodedAhead;
    return enoughPictures && enoughSound;
}

double vqFFVideoPlayer::GetPosition() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return PositionLocked();
}

double vqFFVideoPlayer::GetDuration() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_duration;
}

void vqFFVideoPlayer::Seek(double seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_opened)
        return;
    m_seekPending = m_seeking = true;
    m_seekTarget = std::max(0.0, m_duration > 0 ? std::min(seconds, m_duration) : seconds);
    m_pictures.clear();
    m_endOfInput = m_clockStarted = false;
    m_basePosition = m_seekTarget;
    m_lastPts = m_seekTarget;
    m_wake.notify_all();
}

void vqFFVideoPlayer::Pause() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_paused)
        return;
    m_basePosition = PositionLocked();
    m_paused = true;
    if (m_audioDevice != 0)
        SDL_PauseAudioDevice(m_audioDevice, 1);
}

void vqFFVideoPlayer::Resume() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_paused)
        return;
    m_paused = false;
    m_baseTime = m_clock();
    if (m_audioDevice != 0 && m_clockStarted)
        SDL_PauseAudioDevice(m_audioDevice, 0);
    m_wake.notify_all();
}

bool vqFFVideoPlayer::IsOpened() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened && !m_error;
}

bool vqFFVideoPlayer::IsPlaying() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened && !m_paused;
}

bool vqFFVideoPlayer::IsPaused() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paused;
}

bool vqFFVideoPlayer::IsSeeking() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seeking;
}

bool vqFFVideoPlayer::IsAtEnd() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened && m_endOfInput && !m_seeking && m_pictures.empty() && PositionLocked() + 0.05 >= m_lastPts;
}

bool vqFFVideoPlayer::HasError() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

int vqFFVideoPlayer::GetQueuedPackets() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_packets || m_error)
        return -1;
    // Reading that stopped (at the end of the input, or with the read-ahead full) brings nothing more
    // before playing on: a caller waiting for more packets would wait for good.
    return m_inputEnded || PacketsFullLocked() ? INT_MAX : m_packets->Count();
}

bool vqFFVideoPlayer::SetBufferTime(double seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_packets || seconds < 0)
        return false;
    if (m_packetRate <= 0) {
        m_minPackets = kMinPacketsWithoutRate;
        return false;
    }
    m_minPackets = static_cast<int>(std::min(m_packetRate * seconds, 1e6));
    m_wake.notify_all();
    return true;
}

void vqFFVideoPlayer::SetUserValues(int a, int b) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userValues[0] = a;
    m_userValues[1] = b;
}

bool vqFFVideoPlayer::FetchVideoFrame(vqVideoFrame* frame) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pictures.empty() || m_seeking)
        return false;
    const double position = PositionLocked();
    if (m_pictures.front().pts > position + 0.001)
        return false;
    // Pictures that are already late are skipped: the newest one due is shown.
    while (m_pictures.size() > 1 && m_pictures[1].pts <= position + 0.001)
        m_pictures.pop_front();
    *frame = std::move(m_pictures.front().frame);
    m_pictures.pop_front();
    m_wake.notify_all();
    return true;
}

void vqFFVideoPlayer::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
}

// Known from the Open on: the platform's player reads it right after, while the stream still opens.
float vqFFVideoPlayer::GetVolume() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_url.empty() || m_error ? 0.0f : m_volume.load();
}

std::string vqFFVideoPlayer::GetUrl() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_url;
}

bool vqFFVideoPlayer::SetMonoOutput(bool mono) {
    m_mono = mono;
    return true;
}

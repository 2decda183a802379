#include "platform/win/devices/CDynaVoiceEncoder.h"

#include "base/vqFile.h"
#include "base/vqWaveFile.h"
#include "platform/win/vqAmrPcm.h"
#include "runtime/vqAppFolderServices.h"

#include <lame/lame.h>
#include <opencore-amrnb/interf_enc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr int kRates[] = {11025, 12000, 8000, 16000, 22050, 44100, 48000, 32000};
constexpr char kAmrMagic[] = "#!AMR\n";
// 20 ms at 8000 Hz mono.
constexpr size_t kAmrFrameBytes = 320;
constexpr int kAmrFrameSamples = 160;
// The largest AMR-NB frame (12.2 kbit/s) with its header byte.
constexpr int kAmrMaxFrame = 32;
constexpr int kMp3Quality = 2;
constexpr int kMp3ChunkSeconds = 2;
// Bytes read from a transcoding source at a time.
constexpr size_t kSourceBlock = 32768;
// How much the queue keeps consumed before it moves the rest to its start.
constexpr size_t kCompactAfter = 64 * 1024;

bool IsValidFormat(int channels, int sampleRate, int bits) {
    return (channels == 1 || channels == 2) && bits == 16 && IsVoiceRecordRate(sampleRate);
}

}  // namespace

int VoiceLevelOf(int sample) {
    const int a = std::clamp(std::abs(sample) - 50, 1, 20000);
    return static_cast<int>((std::sqrt(std::sqrt(static_cast<double>(a))) - 1) * 10000 / 10.892);
}

bool IsVoiceRecordRate(int sampleRate) {
    return std::find(std::begin(kRates), std::end(kRates), sampleRate) != std::end(kRates);
}

CDynaVoiceEncoder::CDynaVoiceEncoder() = default;

CDynaVoiceEncoder::~CDynaVoiceEncoder() {
    Stop();
    ReleaseOutputName();
}

void CDynaVoiceEncoder::ReleaseOutputName() {
    if (m_outputPath.empty())
        return;
    GetAppFolderServices().ReturnTempName(m_outputPath);
    m_outputPath.clear();
}

bool CDynaVoiceEncoder::StartLive(int channels, int sampleRate, int bits, int amrCode,
                                  std::unique_ptr<vqWaveFile> source) {
    Stop();
    ReleaseOutputName();
    m_level = 0;
    if (!IsValidFormat(channels, sampleRate, bits))
        return false;
    const int mode = amrCode == kMp3 ? -1 : AmrModeOfRate(amrCode);
    if (amrCode != kMp3 && mode < 0)
        return false;
    m_outputPath = GetAppFolderServices().MakeTempName(amrCode == kMp3 ? ".mp3" : ".amr");
    if (m_outputPath.empty())
        return false;
    m_output = vq_fopen(m_outputPath.c_str(), "wb+");
    if (!m_output)
        return false;
    m_channels = channels;
    m_sampleRate = sampleRate;
    m_amrMode = mode;
    m_encodedRate = mode < 0 ? sampleRate : 8000;
    m_failed = false;
    if (mode >= 0 && !Write(kAmrMagic, sizeof kAmrMagic - 1)) {
        vq_fclose(m_output);
        m_output = nullptr;
        return false;
    }
    if (!source)
        m_duration = 0;
    m_source = std::move(source);
    m_sourceSize = m_source ? m_source->dataSize() : 0;
    m_sourceRead = 0;
    m_queue.clear();
    m_readOffset = 0;
    m_stopRequested = false;
    m_progress = 0;
    m_framesEncoded = 0;
    m_running = true;
    try {
        m_thread = std::thread(&CDynaVoiceEncoder::Run, this);
    } catch (const std::system_error&) {
        m_running = false;
        vq_fclose(m_output);
        m_output = nullptr;
        return false;
    }
    return true;
}

bool CDynaVoiceEncoder::TranscodeFile(const std::string& wavPath, int amrCode) {
    auto source = std::make_unique<vqWaveFile>();
    int rate = 0, bits = 0, channels = 0;
    if (!source->open(wavPath.c_str(), false) || !source->getFormat(&rate, &bits, &channels))
        return false;
    m_duration = source->getDuration();
    return StartLive(channels, rate, bits, amrCode, std::move(source));
}

bool CDynaVoiceEncoder::Push(const void* pcm, int length, int sampleRate) {
    // Less than one sample holds nothing to encode.
    if (length < 2)
        return true;
    // A device may deliver at another rate than it was opened with; the conversion follows the block.
    const int rate = sampleRate != 0 ? sampleRate : m_sampleRate;
    std::vector<int16_t> samples(static_cast<size_t>(length) / 2);
    std::memcpy(samples.data(), pcm, samples.size() * 2);
    int bytes = static_cast<int>(samples.size() * 2);
    if (m_amrMode >= 0)
        bytes = ConvertToAmrPcm(samples.data(), bytes, m_channels, rate);
    if (bytes >= 2)
        m_level = VoiceLevelOf(samples[static_cast<size_t>(bytes) / 2 - 1]);
    try {
        Append(reinterpret_cast<const uint8_t*>(samples.data()), static_cast<size_t>(bytes));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CDynaVoiceEncoder::Append(const uint8_t* data, size_t length) {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_readOffset >= kCompactAfter || m_readOffset == m_queue.size()) {
            m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(m_readOffset));
            m_readOffset = 0;
        }
        m_queue.insert(m_queue.end(), data, data + length);
    }
    m_wake.notify_one();
}

bool CDynaVoiceEncoder::Stop() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stopRequested = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    m_source.reset();
    return !m_failed;
}

double CDynaVoiceEncoder::GetElapsed() const {
    return static_cast<double>(m_framesEncoded) / m_encodedRate;
}

void CDynaVoiceEncoder::Refill(size_t want) {
    const int64_t left = m_sourceSize - m_sourceRead;
    if (left <= 0)
        return;
    std::vector<uint8_t> block(static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(want))));
    const int read = m_source->read(block.data(), static_cast<int>(block.size()));
    if (read <= 0) {
        // A file shorter than its header says ends here; a failing read fails the run.
        if (read < 0)
            m_failed = true;
        m_sourceRead = m_sourceSize;
        return;
    }
    m_sourceRead += read;
    m_progress = static_cast<int>(std::min<int64_t>(m_sourceRead * 100 / m_sourceSize, 99));
    if (!Push(block.data(), read, 0))
        m_failed = true;
}

std::vector<uint8_t> CDynaVoiceEncoder::Take(size_t want) {
    for (;;) {
        std::unique_lock<std::mutex> hold(m_lock);
        const size_t queued = m_queue.size() - m_readOffset;
        const bool ended = m_stopRequested || (m_source && m_sourceRead >= m_sourceSize);
        if (queued >= want || ended) {
            const size_t n = std::min(queued, want);
            std::vector<uint8_t> out(m_queue.begin() + static_cast<std::ptrdiff_t>(m_readOffset),
                                     m_queue.begin() + static_cast<std::ptrdiff_t>(m_readOffset + n));
            m_readOffset += n;
            return out;
        }
        if (m_source) {
            hold.unlock();
            Refill(std::max(want, kSourceBlock));
            continue;
        }
        m_wake.wait(hold);
    }
}

bool CDynaVoiceEncoder::Write(const void* data, size_t length) {
    if (length == 0)
        return true;
    if (vq_fwrite(data, 1, static_cast<int64_t>(length), m_output) != static_cast<int64_t>(length)) {
        m_failed = true;
        return false;
    }
    return true;
}

void CDynaVoiceEncoder::Run() {
    if (m_amrMode >= 0)
        RunAmr();
    else
        RunMp3();
    if (!vq_fclose(m_output))
        m_failed = true;
    m_output = nullptr;
    if (m_source && !m_failed && m_sourceRead >= m_sourceSize)
        m_progress = 100;
    m_running = false;
}

void CDynaVoiceEncoder::RunAmr() {
    void* state = Encoder_Interface_init(0);
    if (!state) {
        m_failed = true;
        return;
    }
    for (;;) {
        std::vector<uint8_t> frame = Take(kAmrFrameBytes);
        if (frame.empty())
            break;
        // Only the last frame is short: it is filled to a whole 20 ms with silence.
        frame.resize(kAmrFrameBytes, 0);
        short speech[kAmrFrameSamples];
        std::memcpy(speech, frame.data(), sizeof speech);
        unsigned char out[kAmrMaxFrame * 2];
        const int n = Encoder_Interface_Encode(state, static_cast<Mode>(m_amrMode), speech, out, 0);
        if (n < 0 || !Write(out, static_cast<size_t>(n)))
            break;
        m_framesEncoded += kAmrFrameSamples;
    }
    Encoder_Interface_exit(state);
}

void CDynaVoiceEncoder::RunMp3() {
    lame_t lame = lame_init();
    if (!lame) {
        m_failed = true;
        return;
    }
    lame_set_in_samplerate(lame, m_sampleRate);
    lame_set_out_samplerate(lame, m_sampleRate);
    lame_set_num_channels(lame, m_channels);
    lame_set_quality(lame, kMp3Quality);
    if (lame_init_params(lame) < 0) {
        m_failed = true;
        lame_close(lame);
        return;
    }
    const size_t frames = static_cast<size_t>(m_sampleRate) * kMp3ChunkSeconds;
    const size_t frameBytes = static_cast<size_t>(m_channels) * 2;
    std::vector<short> left(frames), right(frames);
    std::vector<unsigned char> out(frames * 5 / 4 + 7200);
    for (;;) {
        std::vector<uint8_t> chunk = Take(frames * frameBytes);
        const size_t count = chunk.size() / frameBytes;
        if (count == 0)
            break;
        for (size_t i = 0; i < count; ++i) {
            std::memcpy(&left[i], &chunk[i * frameBytes], 2);
            std::memcpy(&right[i], &chunk[i * frameBytes + (m_channels == 2 ? 2 : 0)], 2);
        }
        const int n = lame_encode_buffer(lame, left.data(), right.data(), static_cast<int>(count), out.data(),
                                         static_cast<int>(out.size()));
        if (n < 0 || !Write(out.data(), static_cast<size_t>(n)))
            break;
        m_framesEncoded += static_cast<int64_t>(count);
    }
    const int tail = lame_encode_flush(lame, out.data(), static_cast<int>(out.size()));
    if (tail < 0)
        m_failed = true;
    else
        Write(out.data(), static_cast<size_t>(tail));
    // The info frame at the start tells players the true length, without the encoder's padding.
    unsigned char tag[2880];
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= sizeof tag && (vq_fseek(m_output, 0, SEEK_SET) != 0 || !Write(tag, tagSize)))
        m_failed = true;
    lame_close(lame);
}

/*
 * Turns captured PCM into a finished recording, either through a live encoder or through a WAV
 * file that is transcoded after Stop. Start prepares the sink and then opens the device; OnData
 * feeds the sink until Stop, Cancel, Pause or Abort closes the device first and then deals with
 * the output. In WAV mode m_lock guards the file and the level queue, which the capture thread
 * fills and the UI thread drains. A write failure is only noted in m_writeFailed and decides the
 * result at Stop.
 */
#include "platform/win/devices/CVoiceRecordBase.h"

#include "base/vqFile.h"
#include "base/vqWaveFile.h"
#include "runtime/vqAppFolderServices.h"

#include <algorithm>
#include <cstring>

namespace {

// The copy allows any byte offset, where a direct int16_t access would need alignment.
int SampleAt(const uint8_t* pcm, int offset) {
    int16_t sample;
    std::memcpy(&sample, pcm + offset, sizeof sample);
    return sample;
}

}  // namespace

CVoiceRecordBase::CVoiceRecordBase() = default;

CVoiceRecordBase::~CVoiceRecordBase() {
    // Virtual calls made from here reach only this class's CloseDevice, so a derived class must
    // stop its own device in its own destructor.
    Abort();
}

void CVoiceRecordBase::SetCallback(Callback callback, void* userData) {
    m_callback = callback;
    m_userData = userData;
}

// OnData calls this on the capture thread, so the callback must be ready to run there.
void CVoiceRecordBase::Fire(int event, const void* data, int length) {
    if (m_callback)
        m_callback(m_userData, event, data, length);
}

bool CVoiceRecordBase::Init() {
    m_deviceOpen = false;
    return true;
}

bool CVoiceRecordBase::Start(int channels, int sampleRate, int bits, bool mp3Flag, bool wavMode) {
    // This comes before the checks, so even a rejected format ends the recording in progress.
    Abort();
    if ((channels != 1 && channels != 2) || bits != 16 || !IsVoiceRecordRate(sampleRate))
        return false;
    m_channels = channels;
    m_sampleRate = sampleRate;
    m_bits = bits;
    m_mp3 = mp3Flag;
    m_wavMode = wavMode;
    m_writeFailed = false;
    if (wavMode) {
        m_waveFile = std::make_unique<vqWaveFile>();
        m_wavPath = GetAppFolderServices().MakeTempName(".wav");
        // Without a file the levels still flow.
        if (m_wavPath.empty() || !m_waveFile->create(m_wavPath.c_str(), sampleRate, 16, channels)) {
            m_waveFile.reset();
            m_wavPath.clear();
        }
    } else {
        if (!m_encoder)
            m_encoder = std::make_unique<CDynaVoiceEncoder>();
        if (!m_encoder->StartLive(channels, sampleRate, 16, mp3Flag ? CDynaVoiceEncoder::kMp3 : m_amrRate,
                                  nullptr)) {
            m_encoder.reset();
            return false;
        }
    }
    // The device opens last because blocks can arrive before this call returns, and they need the
    // file or encoder in place.
    const bool opened = OpenDevice(channels, sampleRate, bits);
    // The callback hears only the device's outcome; a rejected format or an encoder that does not
    // start shows just in the return value.
    Fire(opened ? kStarted : kStartFailed, nullptr, 0);
    return opened;
}

bool CVoiceRecordBase::Stop(std::string* outPath) {
    if (!outPath)
        return Cancel();
    // Closing first means that no further block changes the sink while it is being finished.
    if (!CloseDevice())
        return false;
    outPath->clear();
    if (!m_wavMode) {
        // The device is already closed, so Abort finishes the encoder without firing kAborted.
        const bool encoded = Abort();
        if (encoded && m_encoder)
            *outPath = m_encoder->GetOutputPath();
        return encoded && m_encoder;
    }
    bool written = !m_writeFailed;
    {
        std::lock_guard<std::recursive_mutex> hold(m_lock);
        // The close stands first in the expression so that it runs even after a failed write.
        if (m_waveFile)
            written = m_waveFile->close() && written;
        m_waveFile.reset();
    }
    if (!written || m_wavPath.empty())
        return false;
    if (!m_encoder)
        m_encoder = std::make_unique<CDynaVoiceEncoder>();
    // The WAV file stays on disk as the source; GetEncodeProgress drops it once the conversion has
    // succeeded.
    if (!m_encoder->TranscodeFile(m_wavPath, m_mp3 ? CDynaVoiceEncoder::kMp3 : m_amrRate)) {
        m_encoder.reset();
        return false;
    }
    return true;
}

bool CVoiceRecordBase::Cancel() {
    if (!CloseDevice())
        return false;
    if (m_wavMode) {
        DropWaveFile();
    } else if (m_encoder) {
        m_encoder->Stop();
        vq_remove(m_encoder->GetOutputPath().c_str());
    }
    return true;
}

bool CVoiceRecordBase::OnData(const void* pcm, int length, int sampleRate) {
    // The callback gets the block even while paused; the pause holds back only the encoder, the
    // file and the levels.
    Fire(kBlock, pcm, length);
    if (!m_wavMode) {
        if (m_encoder && !m_paused)
            m_encoder->Push(pcm, length, sampleRate);
        return true;
    }
    if (m_paused || length <= 0)
        return true;
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    std::vector<Level> levels;
    Meter(static_cast<const uint8_t*>(pcm), length, &levels);
    m_levels.insert(m_levels.end(), levels.begin(), levels.end());
    // A short write counts as a failure, but recording and metering go on.
    if (m_waveFile && m_waveFile->write(pcm, length) != length)
        m_writeFailed = true;
    return true;
}

// Takes one sample per step and carries an unfinished step into the next block. At 16 kHz mono a
// step is 3200 bytes: the first 2048 byte block gives no level and leaves its first sample
// carried; the second completes the step, starts the next at offset 1152 and carries 896 bytes.
// Runs under m_lock.
void CVoiceRecordBase::Meter(const uint8_t* pcm, int length, std::vector<Level>* out) {
    const int bytesPerSecond = m_bits * m_sampleRate * m_channels / 8;
    const int align = m_channels * m_bits / 8;
    // One level per 100 ms, each read from a whole sample even where a tenth of a second is an odd
    // number of bytes (11025 Hz mono).
    const int step = bytesPerSecond / 10 / align * align;
    const int count = (m_carriedBytes + length) / step;
    int at = 0;
    for (int i = 0; i < count; ++i) {
        int sample;
        if (i == 0 && m_carriedBytes > 0) {
            sample = m_carriedSample;
            at += step - m_carriedBytes;
        } else {
            sample = SampleAt(pcm, at);
            at += step;
        }
        // The time is that of the step's start, so the first level is at 0 and the second at about
        // 0.1 seconds.
        out->push_back(Level{static_cast<float>(m_bytePosition) / static_cast<float>(bytesPerSecond),
                             VoiceLevelOf(sample)});
        m_bytePosition += step;
    }
    // A step that begins in this block is measured by its first sample; one that began earlier keeps its own.
    const bool stepBeginsHere = count > 0 || m_carriedBytes == 0;
    m_carriedBytes = (m_carriedBytes + length) % step;
    if (m_carriedBytes > 0 && stepBeginsHere && at + 2 <= length)
        m_carriedSample = SampleAt(pcm, at);
}

// The wave object and its path are kept after the close, so that Resume can reopen the same file.
bool CVoiceRecordBase::Pause(std::string* outPath) {
    if (!CloseDevice())
        return false;
    m_paused = true;
    if (outPath)
        outPath->clear();
    if (m_wavMode && outPath && m_waveFile && !m_wavPath.empty()) {
        std::lock_guard<std::recursive_mutex> hold(m_lock);
        if (!m_waveFile->close())
            m_writeFailed = true;
        *outPath = m_wavPath;
    }
    return true;
}

bool CVoiceRecordBase::Resume() {
    // The file is open again before the first block can arrive.
    if (m_wavMode && m_waveFile && !m_wavPath.empty()) {
        std::lock_guard<std::recursive_mutex> hold(m_lock);
        if (!m_waveFile->open(m_wavPath.c_str(), true))
            m_writeFailed = true;
    }
    // If the device does not open, m_paused stays set.
    if (!OpenDevice(m_channels, m_sampleRate, m_bits))
        return false;
    m_paused = false;
    return true;
}

bool CVoiceRecordBase::Reset() {
    if (m_wavMode)
        Abort();
    return true;
}

bool CVoiceRecordBase::SetPosition(float seconds) {
    if (!m_wavMode)
        return true;
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    // A step begun at the old position must not be completed with audio from the new one; the
    // queued levels go for the same reason.
    ClearCarry();
    if (m_waveFile && !m_wavPath.empty()) {
        if (!m_waveFile->open(m_wavPath.c_str(), true) || !m_waveFile->seekTime(seconds, false))
            m_writeFailed = true;
        m_bytePosition = m_waveFile->getDataSize();
        m_levels.clear();
    }
    m_paused = false;
    return true;
}

// In WAV mode each call removes the record it returns, so a caller polls until -1. In encoder mode
// the time stays 0 while paused.
bool CVoiceRecordBase::GetLevel(float* outTime, int* outLevel) {
    *outTime = 0;
    *outLevel = 0;
    if (m_wavMode) {
        std::lock_guard<std::recursive_mutex> hold(m_lock);
        if (m_levels.empty()) {
            *outLevel = -1;
        } else {
            *outTime = m_levels.front().time;
            *outLevel = m_levels.front().level;
            m_levels.pop_front();
        }
        return true;
    }
    if (!m_encoder)
        return false;
    *outLevel = m_encoder->GetLevel();
    if (!m_paused)
        *outTime = static_cast<float>(m_encoder->GetElapsed());
    return true;
}

bool CVoiceRecordBase::GetEncodeProgress(int* outPercent, std::string* outPath, float* outDuration) {
    *outPercent = -1;
    *outDuration = 0;
    if (outPath)
        outPath->clear();
    if (!m_encoder)
        return true;
    *outDuration = static_cast<float>(m_encoder->GetDuration());
    // A running conversion is capped at 99, so 100 is seen only after its result has been checked.
    if (m_encoder->IsRunning()) {
        *outPercent = std::min(m_encoder->GetProgress(), 99);
        return true;
    }
    // A WAV conversion must also have reached 100 percent, so one that stopped early counts as
    // failed. Dropping the encoder makes later calls answer -1.
    if (!m_encoder->Stop() || (m_wavMode && m_encoder->GetProgress() != 100)) {
        // The recording stays on disk: only a finished conversion replaces it.
        m_encoder.reset();
        return true;
    }
    *outPercent = 100;
    // In WAV mode this deletes the source recording. The encoder object survives it and still
    // supplies the path.
    Abort();
    if (outPath)
        *outPath = m_encoder->GetOutputPath();
    return true;
}

bool CVoiceRecordBase::Abort() {
    // Remembered first because CloseDevice clears the flag, and the event is due only if a
    // recording was cut off.
    const bool wasOpen = m_deviceOpen;
    if (wasOpen)
        CloseDevice();
    m_paused = false;
    const bool encoded = m_encoder ? m_encoder->Stop() : true;
    if (m_wavMode)
        DropWaveFile();
    ClearCarry();
    if (wasOpen && m_callback) {
        Callback callback = m_callback;
        // Cleared before the call, so the event cannot fire twice if the callback leads back here.
        // A later recording needs SetCallback again.
        m_callback = nullptr;
        callback(m_userData, kAborted, nullptr, 0);
    }
    return encoded;
}

// The wave object is released before its file is removed. With the path cleared, a repeated call
// removes nothing more.
void CVoiceRecordBase::DropWaveFile() {
    {
        std::lock_guard<std::recursive_mutex> hold(m_lock);
        m_levels.clear();
        m_bytePosition = 0;
        m_waveFile.reset();
    }
    if (m_wavPath.empty())
        return;
    vq_remove(m_wavPath.c_str());
    GetAppFolderServices().ReturnTempName(m_wavPath);
    m_wavPath.clear();
}

// With no carried bytes, Meter starts its next step at the first sample of the next block.
void CVoiceRecordBase::ClearCarry() {
    m_carriedBytes = 0;
    m_carriedSample = 0;
}

// The base versions only keep the flag. CVoiceRecord calls this one last, so the flag is set only
// once its capture thread exists.
bool CVoiceRecordBase::OpenDevice(int /*channels*/, int /*sampleRate*/, int /*bits*/) {
    m_deviceOpen = true;
    return true;
}

bool CVoiceRecordBase::CloseDevice() {
    m_deviceOpen = false;
    return true;
}

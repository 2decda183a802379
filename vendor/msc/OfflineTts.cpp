/*
 * Turns text into 16 kHz speech with espeak-ng through a begin, put, get and end sequence of
 * calls. The four calls share one process-wide Engine and hold its mutex for their whole run, so a
 * synthesis on one thread makes the others wait. Begin starts the library on first use and reads
 * voice, rate and volume from the parameters; put stores the text; the first get after it
 * synthesises and resamples everything at once and hands out a pointer into the engine's buffer.
 * End frees the single session slot, without which the next begin is refused as busy.
 */
#include "vendor/msc/OfflineTts.h"

#include "vendor/msc/MscLibrary.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace vendor::msc {
namespace {

constexpr int kOutputRate = 16000;
// Longer texts are refused rather than synthesised into an unbounded buffer.
constexpr unsigned kMaxTextBytes = 64 * 1024;

// One instance serves the whole process because espeak-ng keeps its own state globally; everything
// but the mutex is read and written with lock held.
struct Engine {
    std::mutex lock;
    bool initialised = false;
    int sampleRate = 0;
    std::string session;  // empty: no session open
    // Goes up with each session begun, so the id of an ended session does not match a later one.
    int sessions = 0;
    std::string voice;
    int rate = espeakRATE_NORMAL;
    int volume = 100;
    std::string text;
    // Set by the get that synthesised the text. Until a new text is put, further gets answer
    // "complete" with no audio.
    bool delivered = false;
    std::vector<int16_t> synthesised;  // at the engine's own rate
    std::vector<int16_t> audio;        // at kOutputRate, kept until the next call
};

Engine& engine() {
    static Engine e;
    return e;
}

// The library calls this with successive chunks while espeak_Synth runs, and with null samples at
// the end, hence the check. It takes no lock: the get that started the synthesis already holds it,
// and locking again would deadlock. Returning 0 lets the synthesis go on.
int collect(short* samples, int count, espeak_EVENT*) {
    if (samples && count > 0)
        engine().synthesised.insert(engine().synthesised.end(), samples, samples + count);
    return 0;
}

bool initialise(Engine& e) {
    if (e.initialised)
        return true;
    // Synchronous output plays nothing and runs the callback before espeak_Synth returns. The
    // result is the sample rate in Hz, or an error when not positive; initialised then stays
    // false, so the next session begin tries again.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate <= 0)
        return false;
    espeak_SetSynthCallback(collect);
    e.sampleRate = rate;
    e.initialised = true;
    return true;
}

// The number after "name =" in the parameter text, clamped to 0..100; fallback when absent.
int number(const std::string& params, const char* name, int fallback) {
    const size_t at = params.find(name);
    if (at == std::string::npos)
        return fallback;
    const size_t equals = params.find('=', at);
    if (equals == std::string::npos)
        return fallback;
    // atoi skips the blanks and stops at the first non-digit: "speed = 70, volume = 50" gives 70
    // for "speed". A value without digits reads as 0, not as the fallback.
    return std::clamp(std::atoi(params.c_str() + equals + 1), 0, 100);
}

std::string voiceOf(const std::string& params) {
    return params.find("xiaofeng") != std::string::npos ? "cmn+m3" : "cmn+f3";
}

// Linear interpolation from the engine's rate to the output rate.
std::vector<int16_t> resample(const std::vector<int16_t>& in, int fromRate) {
    if (in.empty() || fromRate == kOutputRate)
        return in;
    // The product is formed in 64 bits so that long audio does not overflow. At an engine rate of
    // 22050, 441 input samples give 441 * 16000 / 22050 = 320 output samples.
    const size_t outCount = static_cast<size_t>(static_cast<int64_t>(in.size()) * kOutputRate / fromRate);
    std::vector<int16_t> out(outCount);
    const double step = static_cast<double>(fromRate) / kOutputRate;
    for (size_t i = 0; i < outCount; ++i) {
        const double position = static_cast<double>(i) * step;
        const size_t left = static_cast<size_t>(position);
        // Near the end there may be no sample to the right, so the last one is used twice. From
        // 8000 Hz, 2 samples become 4, and the last lies at position 1.5: left is 1, and right is
        // held at 1 instead of 2.
        const size_t right = std::min(left + 1, in.size() - 1);
        const double weight = position - static_cast<double>(left);
        out[i] = static_cast<int16_t>(in[left] * (1.0 - weight) + in[right] * weight);
    }
    return out;
}

// An empty stored id means no session is open, so it must not match even an empty id from the
// caller.
bool isSession(const Engine& e, const char* sessionId) {
    return sessionId && !e.session.empty() && e.session == sessionId;
}

}  // namespace

const char* OfflineTtsSessionBegin(const char* params, int* errorCode) {
    Engine& e = engine();
    std::lock_guard<std::mutex> hold(e.lock);
    int error = 0;
    if (!initialise(e))
        error = kTtsNotInitialised;
    else if (!e.session.empty())
        error = kTtsBusy;
    if (errorCode)
        *errorCode = error;
    if (error)
        return nullptr;
    const std::string text = params ? params : "";
    e.voice = voiceOf(text);
    // Speed 50 is the engine's normal rate; 0 and 100 are its slowest and a fast one.
    e.rate =
        espeakRATE_MINIMUM + number(text, "speed", 50) * (2 * (espeakRATE_NORMAL - espeakRATE_MINIMUM)) / 100;
    // The engine's normal volume is 100, so the middle setting 50 maps to it and 100 maps to 200.
    e.volume = number(text, "volume", 50) * 2;
    e.session = "tts-" + std::to_string(++e.sessions);
    e.text.clear();
    e.delivered = false;
    // This points into the session string itself, which SessionEnd clears; a caller that needs the
    // id beyond that must copy it.
    return e.session.c_str();
}

// Replaces the text instead of adding to it, and makes the next get synthesise again, so one
// session can speak several texts in turn. The length counts bytes: 65536 are accepted, 65537 are
// refused.
int OfflineTtsTextPut(const char* sessionId, const char* text, unsigned int length, const char*) {
    Engine& e = engine();
    std::lock_guard<std::mutex> hold(e.lock);
    if (!isSession(e, sessionId))
        return kTtsNoSession;
    if (!text || length == 0 || length > kMaxTextBytes)
        return kTtsNoText;
    e.text.assign(text, length);
    e.delivered = false;
    return 0;
}

const void* OfflineTtsAudioGet(const char* sessionId, unsigned int* length, int* synthStatus,
                               int* errorCode) {
    Engine& e = engine();
    std::lock_guard<std::mutex> hold(e.lock);
    // Fills whichever results the caller asked for. Failures report the complete status too, so a
    // caller that loops until completion ends.
    auto answer = [&](int error, unsigned bytes, int status) {
        if (length)
            *length = bytes;
        if (synthStatus)
            *synthStatus = status;
        if (errorCode)
            *errorCode = error;
    };
    if (!isSession(e, sessionId)) {
        answer(kTtsNoSession, 0, kTtsAudioComplete);
        return nullptr;
    }
    // Comes before the synthesis because the text is kept after delivery; without this check each
    // further get would speak it again.
    if (e.delivered) {
        answer(0, 0, kTtsAudioComplete);
        return nullptr;
    }
    if (e.text.empty()) {
        answer(kTtsNoText, 0, kTtsAudioComplete);
        return nullptr;
    }
    e.synthesised.clear();
    // The chain stops at the first call that fails. The size passed includes the terminating null
    // of the text.
    const bool spoken = espeak_SetVoiceByName(e.voice.c_str()) == EE_OK &&
                        espeak_SetParameter(espeakRATE, e.rate, 0) == EE_OK &&
                        espeak_SetParameter(espeakVOLUME, e.volume, 0) == EE_OK &&
                        espeak_Synth(e.text.c_str(), e.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                     nullptr, nullptr) == EE_OK &&
                        espeak_Synchronize() == EE_OK;
    // The text stays and delivered is still false, so another get tries the synthesis again.
    if (!spoken) {
        answer(kTtsSynthesisFailed, 0, kTtsAudioComplete);
        return nullptr;
    }
    e.audio = resample(e.synthesised, e.sampleRate);
    e.synthesised.clear();
    e.delivered = true;
    // The length is in bytes, not samples: one second of audio is 16000 samples and reports 32000.
    answer(0, static_cast<unsigned>(e.audio.size() * sizeof(int16_t)), kTtsAudioComplete);
    return e.audio.empty() ? nullptr : e.audio.data();
}

// Leaves the audio buffer alone, so the last pointer handed out stays good until a later get
// synthesises again. Ending a session twice gives kTtsNoSession.
int OfflineTtsSessionEnd(const char* sessionId, const char*) {
    Engine& e = engine();
    std::lock_guard<std::mutex> hold(e.lock);
    if (!isSession(e, sessionId))
        return kTtsNoSession;
    e.session.clear();
    e.text.clear();
    return 0;
}

}  // namespace vendor::msc

#pragma once

#include "platform/win/devices/CDynaVoiceEncoder.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class vqWaveFile;

// The device-independent half of every voice recorder: it takes 16-bit PCM blocks from a capture device
// (OnData), meters them and writes them to a WAV file (WAV mode) or streams them through the encoder
// into MP3 or AMR. A finished WAV file is transcoded on Stop; its end shows in GetEncodeProgress. The
// platform object owns the one installed with SetSpeechRecorder. Calls come on the UI thread, OnData on
// the capture thread.
class CVoiceRecordBase {
public:
    // userData, event, data, length. Events: 1 started, -1 start failed, 2 stopped by Abort while
    // recording, 3 a captured block.
    using Callback = void (*)(void*, int, const void*, int);
    enum Event { kStarted = 1, kStartFailed = -1, kAborted = 2, kBlock = 3 };

    CVoiceRecordBase();
    virtual ~CVoiceRecordBase();
    CVoiceRecordBase(const CVoiceRecordBase&) = delete;
    CVoiceRecordBase& operator=(const CVoiceRecordBase&) = delete;

    void SetCallback(Callback callback, void* userData);

    virtual bool Init();
    virtual bool Start(int channels, int sampleRate, int bits, bool mp3Flag, bool wavMode);
    // Encoder mode: the finished file's path. WAV mode: starts transcoding (the path comes from
    // GetEncodeProgress). False when the recording or its encoding failed. Without outPath, Cancel.
    virtual bool Stop(std::string* outPath);
    virtual bool Cancel();
    virtual bool OnData(const void* pcm, int length, int sampleRate);
    // WAV mode: the WAV file so far, complete on disk.
    virtual bool Pause(std::string* outPath);
    virtual bool Resume();
    virtual bool Reset();
    // WAV mode: later audio overwrites the recording from that time on.
    virtual bool SetPosition(float seconds);
    // WAV mode: the oldest level record (level -1 when none is queued). Encoder mode: the last level and
    // the seconds encoded.
    virtual bool GetLevel(float* outTime, int* outLevel);
    // Percent -1 without an encoder or after a failure; 0..99 while transcoding; 100 once with the path.
    virtual bool GetEncodeProgress(int* outPercent, std::string* outPath, float* outDuration);
    virtual bool Abort();
    virtual bool OpenDevice(int channels, int sampleRate, int bits);
    virtual bool CloseDevice();

protected:
    bool IsDeviceOpen() const { return m_deviceOpen; }
    void Fire(int event, const void* data, int length);

private:
    struct Level {
        float time;
        int level;
    };
    void Meter(const uint8_t* pcm, int length, std::vector<Level>* out);
    void ClearCarry();
    // Deletes the recording's WAV file and gives its name back.
    void DropWaveFile();

    int m_amrRate = 122;
    // Read by the capture thread.
    std::atomic<bool> m_paused{false};
    std::unique_ptr<CDynaVoiceEncoder> m_encoder;
    std::unique_ptr<vqWaveFile> m_waveFile;
    int m_channels = 1;
    int m_sampleRate = 16000;
    int m_bits = 16;
    bool m_mp3 = false;
    bool m_wavMode = false;
    std::atomic<bool> m_deviceOpen{false};
    std::atomic<bool> m_writeFailed{false};
    std::string m_wavPath;
    std::recursive_mutex m_lock;
    std::deque<Level> m_levels;
    Callback m_callback = nullptr;
    void* m_userData = nullptr;
    int64_t m_bytePosition = 0;
    int m_carriedSample = 0;
    int m_carriedBytes = 0;
};

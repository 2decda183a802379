#pragma once

#include "platform/win/devices/CVoiceRecordBase.h"
#include "platform/win/devices/vqAudioCapture.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// The recorder of the client: the system's default microphone feeds the base recorder in blocks of
// exactly 2048 bytes, read by a capture thread of its own.
class CVoiceRecord : public CVoiceRecordBase {
public:
    static constexpr int kBlockBytes = 2048;

    CVoiceRecord() = default;
    ~CVoiceRecord() override;

    bool OpenDevice(int channels, int sampleRate, int bits) override;
    // From the capture thread itself (an evaluation that ends at the end of speech) it only asks the
    // thread to stop; the thread closes the device after its loop. From any other thread it waits.
    bool CloseDevice() override;
    // Every captured block, on the capture thread; false for a block that is not 2048 bytes.
    virtual bool OnBuffer(const uint8_t* block, int length);

protected:
    bool IsCaptureThread() const { return std::this_thread::get_id() == m_captureThread; }
    // The microphone went away while recording, on the capture thread after the device was closed:
    // the audio so far is kept and the callback hears event 2.
    virtual void OnDeviceLost();

private:
    void Capture();
    void JoinCapture();

    vqAudioCapture m_capture;
    std::thread m_thread;
    std::atomic<std::thread::id> m_captureThread{};
    std::atomic<bool> m_stop{false};
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
};

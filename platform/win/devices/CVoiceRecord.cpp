/*
 * Moves microphone data to OnBuffer on a capture thread that lives from OpenDevice to CloseDevice.
 * The thread gathers reads into full blocks, rests when there is no data, and closes the device
 * itself when m_stop is set or the device is lost.
 */
#include "platform/win/devices/CVoiceRecord.h"

#include "engine/core/CCCommon.h"

#include <chrono>
#include <system_error>

namespace {

// How long the capture thread rests when the device has nothing: well under one block (64 ms at
// 16 kHz mono).
constexpr auto kIdleWait = std::chrono::milliseconds(5);

}  // namespace

CVoiceRecord::~CVoiceRecord() {
    // Abort closes only a device marked open, so the two calls after it cover a thread still left;
    // destroying a joinable std::thread would end the program.
    Abort();
    CloseDevice();
    JoinCapture();
}

bool CVoiceRecord::OpenDevice(int channels, int sampleRate, int bits) {
    // A thread that was stopped from within itself is finished but still joinable, and assigning
    // over it would end the program.
    JoinCapture();
    if (!m_capture.Open(channels, sampleRate))
        return false;
    m_stop = false;
    try {
        m_thread = std::thread(&CVoiceRecord::Capture, this);
    } catch (const std::system_error& error) {
        cocos2d::CCLog("Can't create WAVE recording thread! -- %08X\n", static_cast<unsigned>(error.code().value()));
        m_capture.Close();
        return false;
    }
    return CVoiceRecordBase::OpenDevice(channels, sampleRate, bits);
}

bool CVoiceRecord::CloseDevice() {
    {
        // Setting the flag under the lock keeps the wake-up from falling between the waiter's
        // check and its sleep.
        std::lock_guard<std::mutex> hold(m_wakeLock);
        m_stop = true;
    }
    m_wake.notify_all();
    if (!IsCaptureThread())
        JoinCapture();
    return CVoiceRecordBase::CloseDevice();
}

void CVoiceRecord::JoinCapture() {
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool CVoiceRecord::OnBuffer(const uint8_t* block, int length) {
    if (length != kBlockBytes)
        return false;
    return OnData(block, length, 0);
}

void CVoiceRecord::OnDeviceLost() {
    Fire(kAborted, nullptr, 0);
}

void CVoiceRecord::Capture() {
    // Set by the thread itself before any block, so IsCaptureThread already holds inside the
    // callbacks.
    m_captureThread = std::this_thread::get_id();
    uint8_t block[kBlockBytes];
    int filled = 0;
    bool lost = false;
    while (!m_stop) {
        // Reads may be short: 1500 bytes and then 548 make one block.
        const int read = m_capture.Read(block + filled, kBlockBytes - filled);
        filled += read;
        if (filled == kBlockBytes) {
            OnBuffer(block, kBlockBytes);
            filled = 0;
            continue;
        }
        if (read > 0)
            continue;
        if (m_capture.IsLost()) {
            lost = true;
            break;
        }
        std::unique_lock<std::mutex> hold(m_wakeLock);
        m_wake.wait_for(hold, kIdleWait, [this] { return m_stop.load(); });
    }
    // A part-block at the end is dropped.
    m_capture.Close();
    if (lost)
        OnDeviceLost();
    m_captureThread = std::thread::id();
}

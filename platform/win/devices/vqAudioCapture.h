#pragma once

#include <cstdint>

// A capture device of the system's audio (SDL2, queue mode): signed 16-bit samples at the asked rate
// and channel count, read without waiting. Not shared between threads at once.
class vqAudioCapture {
public:
    vqAudioCapture() = default;
    ~vqAudioCapture();
    vqAudioCapture(const vqAudioCapture&) = delete;
    vqAudioCapture& operator=(const vqAudioCapture&) = delete;

    // The default capture device; false (and a log line) when there is none or it refuses the format.
    bool Open(int channels, int sampleRate);
    // Up to size bytes of what was captured so far, in whole samples; 0 when nothing is waiting.
    int Read(void* buffer, int size);
    // The device went away while open (unplugged).
    bool IsLost() const;
    void Close();
    bool IsOpen() const { return m_device != 0; }

private:
    uint32_t m_device = 0;
    int m_frameBytes = 2;
};

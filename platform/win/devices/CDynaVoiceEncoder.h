#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class vqWaveFile;
struct VQFILE;

// The loudness of one 16-bit sample on the meter's scale: 0 for |s| <= 50, 10000 from |s| >= 20050.
int VoiceLevelOf(int sample);

// True for the sample rates a recording may have.
bool IsVoiceRecordRate(int sampleRate);

// Encodes 16-bit PCM into MP3 (LAME, quality 2) or AMR-NB on a thread of its own, either as it is pushed
// during a recording or from a finished WAV file (transcoding). The output goes to a temporary file of
// the application. The encoder thread never holds the queue's lock while encoding or writing.
class CDynaVoiceEncoder {
public:
    // The AMR rate code that asks for MP3 instead.
    static constexpr int kMp3 = 0;

    CDynaVoiceEncoder();
    ~CDynaVoiceEncoder();
    CDynaVoiceEncoder(const CDynaVoiceEncoder&) = delete;
    CDynaVoiceEncoder& operator=(const CDynaVoiceEncoder&) = delete;

    // Starts encoding into a new temporary file; amrCode is a rate code (122 for 12.2 kbit/s) or kMp3.
    // With a source the audio is read from it, else it comes by Push.
    bool StartLive(int channels, int sampleRate, int bits, int amrCode, std::unique_ptr<vqWaveFile> source);
    // False when the file is not a PCM WAV of 1 or 2 channels, 16 bits and a recording rate.
    bool TranscodeFile(const std::string& wavPath, int amrCode);
    // Queues a block of the recording; false when the queue cannot take it.
    bool Push(const void* pcm, int length, int sampleRate);
    // Ends the run, encoding what a live recording queued to its end, and waits for the thread.
    // False when anything of the run failed.
    bool Stop();

    bool IsRunning() const { return m_running; }
    // A write, read or encoder failure happened in this run.
    bool HasFailed() const { return m_failed; }
    // Percent of a transcoded source read: 0..99 while running, 100 once it was encoded to its end.
    int GetProgress() const { return m_progress; }
    // Seconds of the transcoding source.
    double GetDuration() const { return m_duration; }
    int GetLevel() const { return m_level; }
    // Seconds of audio encoded so far.
    double GetElapsed() const;
    const std::string& GetOutputPath() const { return m_outputPath; }

private:
    void Run();
    void RunAmr();
    void RunMp3();
    // Takes `want` bytes of queued audio, refilling from the source, waiting for them until the run ends;
    // then what is left, and empty at the very end.
    std::vector<uint8_t> Take(size_t want);
    void Refill(size_t want);
    void Append(const uint8_t* data, size_t length);
    bool Write(const void* data, size_t length);
    void ReleaseOutputName();

    int m_channels = 1;
    int m_sampleRate = 16000;
    int m_amrMode = -1;  // -1 for MP3
    std::unique_ptr<vqWaveFile> m_source;
    int64_t m_sourceSize = 0;
    int64_t m_sourceRead = 0;
    double m_duration = 0;
    VQFILE* m_output = nullptr;
    std::string m_outputPath;

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<uint8_t> m_queue;
    size_t m_readOffset = 0;
    bool m_stopRequested = false;

    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_failed{false};
    std::atomic<int> m_progress{0};
    std::atomic<int> m_level{0};
    std::atomic<int64_t> m_framesEncoded{0};
    int m_encodedRate = 8000;
};

#pragma once

#include "app/public/vqSpeechServices.h"
#include "platform/win/speech/vqSpeechSegments.h"
#include "platform/win/speech/vqSpeechVoiceCache.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDownloadTask;
class vqHttpResponse;
namespace ff {
class FFVideo;
}

// Reads texts aloud with the speech server's clips: splits the text into clips and pauses, asks the
// server for the clips it does not know, downloads them into the resource cache and plays them one after
// another through the media player. The index of known clips lives in "speechvoice/settings.dat" of the
// share folder. UI thread only.
class vqServerSpeechVoice : public vqSpeechVoice {
public:
    using MonotonicClock = std::function<int64_t()>;  // microseconds
    // A clip that has not started playing after this long is given up.
    static constexpr int64_t kDefaultStartLimitMicros = 5'000'000;

    // Autoreleased.
    static vqServerSpeechVoice* create(MonotonicClock monotonic = nullptr, vqSpeechVoiceCache::Clock unixTime = nullptr);
    ~vqServerSpeechVoice() override;

    int LoadVoiceList() override;
    void RequestVoiceList(int version) override;
    void SetFinishedHandler(std::function<void(bool failed)> handler) override { m_finished = std::move(handler); }
    int GetQueueCount() override { return static_cast<int>(m_segments.size()); }
    void ClearCurrentItem() override { m_current = -1; }
    void SpeakFirstQueued() override;
    bool Speak(const std::string& text) override;
    void Stop() override;

    bool IsSpeaking() const { return m_current >= 0; }
    const vqSpeechVoiceCache& Cache() const { return m_cache; }

    void OnClipReply(int status, vqHttpResponse* response, void* userData);
    void OnPreloadReply(int status, vqHttpResponse* response, void* userData);
    bool OnDownloadEvent(int state, void* progress, void* task, void* userData);
    void Tick(float dt);

private:
    struct Segment;

    vqServerSpeechVoice(MonotonicClock monotonic, vqSpeechVoiceCache::Clock unixTime);
    std::string CachePath() const;
    // The speech server's address of a path.
    static std::string ServerUrl(const char* path);
    // The local file of a clip named by the server; empty for a name that could leave the cache.
    static std::string ClipPath(const std::string& file, std::string* remoteUrl);
    void Prepare(int result);
    bool StartDownload(Segment& segment, size_t index);
    void Play();
    void Begin(size_t index);
    void OpenPlayer(Segment& segment);
    bool HasStarted(Segment& segment);
    bool HasFinished(Segment& segment);
    // The clip cannot play: its file and record go, and the voice goes on.
    void DropClip(Segment& segment);
    void Advance();
    void EndSegments();
    void Finish(int result);

    MonotonicClock m_monotonic;
    vqSpeechVoiceCache m_cache;
    std::vector<std::unique_ptr<Segment>> m_segments;
    int m_current = -1;
    int m_clipsPending = 0;
    int m_downloadsPending = 0;
    unsigned m_generation = 0;
    bool m_ticking = false;
    std::function<void(bool)> m_finished;
};

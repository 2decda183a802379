#include "app/public/vqSpeechServices.h"
#include "testing/AppTestFixture.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A voice that records what the application object asks of it.
class RecordingVoice : public vqSpeechVoice {
public:
    bool Speak(const std::string& text) override {
        calls.push_back("say " + text);
        return true;
    }
    void Stop() override { calls.push_back("stop"); }
    int LoadVoiceList() override { return cachedVersion; }
    void RequestVoiceList(int version) override { calls.push_back("request " + std::to_string(version)); }
    void SetFinishedHandler(std::function<void(bool)> handler) override { finished = std::move(handler); }
    int GetQueueCount() override { return queued; }
    void ClearCurrentItem() override { calls.push_back("clear"); }
    void SpeakFirstQueued() override {
        calls.push_back("speak");
        --queued;
    }

    int cachedVersion = 12;
    int queued = 0;
    std::vector<std::string> calls;
    std::function<void(bool)> finished;
};

class RecordingSpeech : public vqSpeechServices {
public:
    vqSpeechVoice* CreateVoice() override {
        ++made;
        auto* voice = new RecordingVoice();
        voice->autorelease();
        last = voice;
        return voice;
    }
    int made = 0;
    RecordingVoice* last = nullptr;
};

using SpeechVoice = vqtest::AppTestFixture;

// The voice is made once, loads its cached list and asks for the preload list of that version; after an
// utterance that finished it speaks the next queued item, after a failed one or with an empty queue it
// waits.
TEST_F(SpeechVoice, IsMadeOnceAndGoesOnWithItsQueueAfterEachFinishedUtterance) {
    RecordingSpeech speech;
    vqtest::ScopedService<vqSpeechServices> registered{speech};
    {
        vqtest::TestAppBase app;
        vqSpeechVoice* voice = app.GetSpeech().GetSpeechVoice();
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(app.GetSpeech().GetSpeechVoice(), voice);
        EXPECT_EQ(speech.made, 1);
        RecordingVoice& recorded = *speech.last;
        EXPECT_EQ(recorded.calls, std::vector<std::string>{"request 12"});

        recorded.calls.clear();
        recorded.queued = 2;
        recorded.finished(true);
        EXPECT_TRUE(recorded.calls.empty()) << "a failed utterance stops the queue";
        recorded.finished(false);
        recorded.finished(false);
        recorded.finished(false);
        EXPECT_EQ(recorded.calls, (std::vector<std::string>{"clear", "speak", "clear", "speak"}));
        voice->retain();
    }
    // The application object let its voice go and no longer hears it.
    EXPECT_FALSE(speech.last->finished);
    speech.last->release();
}

TEST_F(SpeechVoice, WithoutSpeechServicesThereIsNoVoice) {
    vqtest::TestAppBase app;
    EXPECT_EQ(app.GetSpeech().GetSpeechVoice(), nullptr);
    app.GetSpeech().OnSpeechFinished(false);
}

}  // namespace

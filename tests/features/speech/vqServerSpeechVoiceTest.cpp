#include "features/speech/vqServerSpeechVoice.h"

#include "app/start/CDirMng.h"
#include "base/vqJson.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqDownloadCache.h"
#include "testing/ScopedService.h"
#include "testing/ScriptedPlayers.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ServerSpeechVoice : public vqtest::SignedInScreenFixture {
protected:
    ServerSpeechVoice() {
        launch(app, server,
               R"({"setting":{"SpeechServer":")" + server.baseUrl() + R"(","IMFileServer":")" +
                   server.baseUrl() + R"("}})",
               PlatformAnswer::None);
        app.GetServerEntries().Load(app.GetShareSettings());
        // Downloads land through the launch mode's temporary folder.
        EXPECT_TRUE(CDirMng::Get()->SetLoginFolder("speechtest"));
        EXPECT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
        server.on("POST", "/speech/voice/getTextVoice", [this](const vqtest::RecordedRequest& request) {
            vqJson asked;
            asked.parse(request.body.c_str());
            const std::string text = asked.getString("text", "");
            auto named = clipNames.find(text);
            const std::string file = named != clipNames.end() ? named->second : "clip-" + text + ".wav";
            return vqtest::CannedReply{200, "application/json",
                                       R"({"result":0,"text":")" + text + R"(","audio":")" + file + R"(","type":1})"};
        });
        voice = vqServerSpeechVoice::create([this] { return now; }, [] { return int64_t{1700000000}; });
        voice->retain();
        voice->SetFinishedHandler([this](bool failed) { finished.push_back(failed); });
    }
    ~ServerSpeechVoice() override {
        voice->release();
        CBackgroundThread::DestroyBackgroundThread();
    }

    void serveClip(const std::string& file) {
        server.on("GET", "/rest/speech/" + file, vqtest::CannedReply{200, "audio/wav", "RIFF" + file});
    }
    bool prepared() {
        return harness.stepUntil([&] { return !finished.empty(); });
    }
    std::vector<std::string> clipRequests() {
        std::vector<std::string> texts;
        for (const auto& request : server.requests()) {
            vqJson asked;
            if (request.path == "/speech/voice/getTextVoice" && asked.parse(request.body.c_str()))
                texts.push_back(asked.getString("text", ""));
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    // Plays the current clip to its end.
    void endClip(const std::string& file) {
        vqtest::ScriptedPlayers::State* state = players.clip(file);
        ASSERT_NE(state, nullptr) << file;
        state->duration = 1.5;
        harness.step();
        state->position = 1.5;
        harness.step();
    }

    std::map<std::string, std::string> clipNames;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::ScriptedPlayers players;
    vqtest::ScopedService<vqMediaToolsServices> playersRegistration{players};
    int64_t now = 1'000'000;
    vqServerSpeechVoice* voice = nullptr;
    std::vector<bool> finished;
};

// Each text is asked for once, its clip downloaded and played in order with the pause its bars ask for;
// the cache keeps the clips, and a text it knows with its file on disk plays without any request.
TEST_F(ServerSpeechVoice, ClipsAreAskedForDownloadedAndPlayedInOrderWithTheirPauses) {
    serveClip("clip-Good.wav");
    serveClip("clip-morning.wav");
    ASSERT_TRUE(voice->Speak("|Good||morning"));
    ASSERT_TRUE(prepared());
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(clipRequests(), (std::vector<std::string>{"Good", "morning"}));
    ASSERT_EQ(voice->GetQueueCount(), 3);

    voice->ClearCurrentItem();
    voice->SpeakFirstQueued();
    EXPECT_EQ(players.events, std::vector<std::string>{"open clip-Good.wav"});
    endClip("clip-Good.wav");
    EXPECT_TRUE(players.clip("clip-Good.wav")->closed);
    harness.steps(2);
    EXPECT_EQ(players.events, (std::vector<std::string>{"open clip-Good.wav", "open clip-morning.wav"}))
        << "the next clip is opened during the pause";
    ASSERT_TRUE(players.clip("clip-morning.wav")->paused) << "and kept ready";
    now += 100'000;
    harness.step();
    EXPECT_TRUE(players.clip("clip-morning.wav")->paused) << "0.1 s have not passed yet";
    now += 1;
    harness.step();
    EXPECT_FALSE(players.clip("clip-morning.wav")->paused);
    endClip("clip-morning.wav");
    EXPECT_FALSE(voice->IsSpeaking());
    ASSERT_NE(voice->Cache().Records().size(), 0u);

    const size_t asked = server.requests().size();
    finished.clear();
    ASSERT_TRUE(voice->Speak("morning"));
    EXPECT_EQ(finished, std::vector<bool>{false}) << "ready at once";
    EXPECT_EQ(server.requests().size(), asked);
}

// Texts of 8192 bytes or more are not read; the longest is.
TEST_F(ServerSpeechVoice, ReadsTextsUpTo8191Bytes) {
    EXPECT_FALSE(voice->Speak(std::string(8192, 'a')));
    EXPECT_FALSE(voice->Speak(""));
    clipNames[std::string(8191, 'a')] = "long.wav";
    serveClip("long.wav");
    EXPECT_TRUE(voice->Speak(std::string(8191, 'a')));
    ASSERT_TRUE(prepared());
    EXPECT_EQ(finished, std::vector<bool>{false});
}

// A clip name from the server that could reach outside the cache fails the text; nothing is fetched.
TEST_F(ServerSpeechVoice, AClipNameThatCouldLeaveTheCacheFailsTheText) {
    for (const char* name : {"../../settings.wav", "/etc/passwd", "a\\..\\b.wav", "x/../../y.wav", ""}) {
        finished.clear();
        clipNames["word"] = name;
        ASSERT_TRUE(voice->Speak("word"));
        ASSERT_TRUE(prepared()) << name;
        EXPECT_EQ(finished, std::vector<bool>{true}) << name;
    }
    for (const auto& request : server.requests())
        EXPECT_EQ(request.path, "/speech/voice/getTextVoice");
    EXPECT_TRUE(voice->Cache().Records().empty());
}

// A newer text wins: the answers for the one it replaced are ignored.
TEST_F(ServerSpeechVoice, AnswersForAReplacedTextAreIgnored) {
    serveClip("clip-two.wav");
    ASSERT_TRUE(voice->Speak("one"));
    ASSERT_TRUE(voice->Speak("two"));
    ASSERT_TRUE(prepared());
    harness.steps(5);
    EXPECT_EQ(finished, std::vector<bool>{false});
    ASSERT_EQ(voice->Cache().Records().size(), 1u);
    EXPECT_EQ(voice->Cache().Records()[0].text, "two");
}

// A clip whose player reports an error, or that has not started within 5 s, ends at once: its file and
// record go and the voice goes on with the next segment.
TEST_F(ServerSpeechVoice, AClipThatCannotPlayIsDroppedAndTheVoiceGoesOn) {
    serveClip("clip-bad.wav");
    serveClip("clip-slow.wav");
    serveClip("clip-fine.wav");
    ASSERT_TRUE(voice->Speak("bad|slow|fine"));
    ASSERT_TRUE(prepared());
    voice->SpeakFirstQueued();
    vqtest::ScriptedPlayers::State* bad = players.clip("clip-bad.wav");
    ASSERT_NE(bad, nullptr);
    const std::string badFile = bad->path;
    EXPECT_TRUE(fs::exists(badFile));
    bad->error = true;
    harness.step();
    EXPECT_FALSE(fs::exists(badFile));
    ASSERT_NE(players.clip("clip-slow.wav"), nullptr);
    now += vqServerSpeechVoice::kDefaultStartLimitMicros;
    harness.step();
    EXPECT_EQ(players.clip("clip-fine.wav"), nullptr) << "5 s are not over yet";
    now += 1;
    harness.step();
    EXPECT_NE(players.clip("clip-fine.wav"), nullptr);
    endClip("clip-fine.wav");
    EXPECT_FALSE(voice->IsSpeaking());
    ASSERT_EQ(voice->Cache().Records().size(), 1u);
    EXPECT_EQ(voice->Cache().Records()[0].text, "fine");
}

// The preload list replaces the earlier preload clips; entries with hostile names are skipped; the
// cache is saved where the next start reads it.
TEST_F(ServerSpeechVoice, ThePreloadListIsKeptInTheShareFolder) {
    server.on("POST", "/speech/voice/getPreloadVoiceList",
              vqtest::CannedReply{200, "application/json",
                                  R"({"result":0,"version":4,"list":[{"text":"Well done","audio":"w.wav","type":1},)"
                                  R"({"text":"evil","audio":"../x.wav"},"junk",{"text":"","audio":"e.wav"}]})"});
    voice->RequestVoiceList(voice->LoadVoiceList());
    ASSERT_TRUE(harness.stepUntil([&] { return voice->Cache().Version() == 4; }));
    ASSERT_EQ(voice->Cache().Records().size(), 1u);
    EXPECT_EQ(voice->Cache().Records()[0].file, "w.wav");
    vqtest::RecordedRequest asked = server.requests().back();
    EXPECT_EQ(asked.body, R"({"version":0})");

    vqServerSpeechVoice* again = vqServerSpeechVoice::create();
    EXPECT_EQ(again->LoadVoiceList(), 4);
    EXPECT_TRUE(fs::exists(fs::path(app.GetShareDir()) / "speechvoice" / "settings.dat"));
}

}  // namespace

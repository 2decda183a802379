#include "app/public/CResourceRef.h"
#include "app/public/vqSpeechServices.h"
#include "engine/core/CCScene.h"
#include "features/speech/vqSpeechFeature.h"
#include "testing/ScriptedPlayers.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The pupil's client reads a text aloud with the platform's speech server: its clips are synthesised by
// the server, downloaded into the cache and played one after another.
class DemoSpeechVoice : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        DemoPlatformSession::SetUp();
        ASSERT_TRUE(signIn("pupil01", "pupil123"));
        harness.director().runWithScene(cocos2d::CCScene::create());
    }

    std::string header(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        char bytes[12] = {0};
        in.read(bytes, sizeof bytes);
        return std::string(bytes, 4) + std::string(bytes + 8, 4);
    }
    // Plays the clip the player has open to its end.
    void endClip(vqtest::ScriptedPlayers::State* clip) {
        ASSERT_NE(clip, nullptr);
        clip->duration = 0.8;
        harness.step();
        clip->position = 0.8;
        harness.step();
    }

    vqSpeechFeature speech;
    vqtest::ScopedService<vqSpeechServices> speechRegistration{speech};
    vqtest::ScriptedPlayers players;
    vqtest::ScopedService<vqMediaToolsServices> playersRegistration{players};
};

// The voice takes the platform's preload list at its start; a text of a preload clip and a new one is
// read: only the new one is asked for, both clips come down as real WAV speech and play in order.
TEST_F(DemoSpeechVoice, APupilsClientReadsATextAloudWithThePlatformsClips) {
    vqSpeechVoice* voice = app.GetSpeech().GetSpeechVoice();
    ASSERT_NE(voice, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] {
        return std::filesystem::exists(std::filesystem::path(app.GetShareDir()) / "speechvoice" / "settings.dat");
    }));

    ASSERT_TRUE(voice->Speak("Good morning|Pupils of class one"));
    ASSERT_TRUE(harness.stepUntil([&] { return players.clip("preload-good-morning.wav") != nullptr; }))
        << "the application object starts the voice once its clips are ready";
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM speech_clips WHERE text = ?", {std::string("Pupils of class one")}),
              "1");
    const std::string firstFile = players.clip("preload-good-morning.wav")->path;
    EXPECT_EQ(header(firstFile), "RIFFWAVE");

    endClip(players.clip("preload-good-morning.wav"));
    const std::string second =
        dbValue("SELECT file FROM speech_clips WHERE text = ?", {std::string("Pupils of class one")});
    ASSERT_TRUE(harness.stepUntil([&] { return players.clip(second) != nullptr; }));
    EXPECT_EQ(header(players.clip(second)->path), "RIFFWAVE");
    EXPECT_GT(std::filesystem::file_size(players.clip(second)->path), 10000u) << "speech, not a stub";
    endClip(players.clip(second));
    EXPECT_TRUE(players.clip(second)->closed);
    EXPECT_EQ(players.events.size(), 2u);
}

}  // namespace

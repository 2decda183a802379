#include "platform/win/vqMediaPlayback.h"

#include "base/vqWaveFile.h"
#include "engine/core/CCNode.h"
#include "testing/EngineHarness.h"
#include "testing/FakeResourcePlaces.h"
#include "testing/RecordingPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What a test sets and reads of one player.
struct PlayerState {
    bool opens = true;
    std::string url;
    bool opened = false, closed = false, playing = true, paused = false, seeking = false, atEnd = false,
         error = false;
    double position = 0, duration = 60;
    float volume = 0.8f;
    std::vector<double> seeks;
};

class FakePlayer : public ff::FFVideo {
public:
    explicit FakePlayer(PlayerState& state) : s_(state) {}
    bool Open(const std::string& url) override {
        s_.url = url;
        s_.opened = s_.opens;
        return s_.opens;
    }
    void Close() override { s_.closed = true; }
    double GetPosition() override { return s_.position; }
    double GetDuration() override { return s_.duration; }
    void Seek(double seconds) override { s_.seeks.push_back(seconds); }
    void Pause() override { s_.paused = true, s_.playing = false; }
    void Resume() override { s_.paused = false, s_.playing = true; }
    void SetVolume(float volume) override { s_.volume = volume; }
    float GetVolume() override { return s_.volume; }
    std::string GetUrl() override { return s_.url; }
    bool IsOpened() override { return s_.opened; }
    bool IsPlaying() override { return s_.playing; }
    bool IsPaused() override { return s_.paused; }
    bool IsSeeking() override { return s_.seeking; }
    bool IsAtEnd() override { return s_.atEnd; }
    bool HasError() override { return s_.error; }

private:
    PlayerState& s_;
};

class MediaPlayback : public ::testing::Test {
protected:
    // Resource references resolve to a file of the same name in the cache.
    MediaPlayback() {
        cache.cacheDir = "/cache";
        cache.notCached = {"missing"};
    }

    // Every player made gets the next state: the main stream first, then the accompaniment.
    vqMediaPlayback::PlayerFactory Factory() {
        return [this] { return std::make_unique<FakePlayer>(states[made++]); };
    }

    vqtest::EngineHarness engine;
    vqtest::FakeResourcePlaces cache;
    vqtest::RecordingPlatform platform;
    PlayerState states[8];
    int made = 0;
    vqMediaPlayback playback{platform, Factory()};
    cocos2d::CCNode owner;
};

TEST_F(MediaPlayback, AStartOffsetMutesSeeksAndRestoresTheVolumeOnTheNextFrame) {
    ASSERT_TRUE(playback.PlayMedia(&owner, "voice.mp3", 12, 0, "", 1));
    bool atStart = true;
    EXPECT_EQ(12000, playback.GetMediaPosition(&atStart));
    EXPECT_FALSE(atStart);

    engine.step();
    ASSERT_EQ(std::vector<double>{12}, states[0].seeks);
    EXPECT_EQ(0, states[0].volume);
    states[0].position = 12;
    engine.step();
    EXPECT_FLOAT_EQ(0.8f, states[0].volume);
    EXPECT_EQ(12000, playback.GetMediaPosition(&atStart));
    EXPECT_TRUE(atStart);
}

TEST_F(MediaPlayback, AStartOfAHundredthOfASecondOrLessIsTheStreamsStart) {
    ASSERT_TRUE(playback.PlayMedia(&owner, "voice.mp3", 0.01f, 0, "", 1));
    bool atStart = false;
    EXPECT_EQ(0, playback.GetMediaPosition(&atStart));
    EXPECT_TRUE(atStart);
    engine.steps(3);
    EXPECT_TRUE(states[0].seeks.empty());
}

TEST_F(MediaPlayback, ReachingTheEndPositionStopsAndClearsTheOwner) {
    ASSERT_TRUE(playback.PlayMedia(&owner, "lesson.mp3", 0, 3, "", 1));
    EXPECT_TRUE(platform.busy);
    states[0].position = 2.99;
    engine.step();
    EXPECT_TRUE(playback.IsMediaOwner(&owner));
    EXPECT_TRUE(playback.IsMediaPlaying("lesson.mp3"));
    states[0].position = 3;
    engine.step();
    EXPECT_EQ(nullptr, playback.GetMediaOwner());
    EXPECT_TRUE(states[0].closed);
    EXPECT_FALSE(playback.IsMediaOpen(nullptr));
    EXPECT_TRUE(playback.IsMediaAtEnd());
    EXPECT_FALSE(platform.busy);
}

TEST_F(MediaPlayback, TheStreamsEndStopsPlayback) {
    ASSERT_TRUE(playback.PlayMedia(&owner, "lesson.mp3", 0, 0, "", 1));
    states[0].atEnd = true;
    engine.step();
    EXPECT_EQ(nullptr, playback.GetMediaOwner());
    EXPECT_TRUE(states[0].closed);
}

TEST_F(MediaPlayback, TheAccompanimentFadesOnlyInsideTheLastFiveSeconds) {
    struct Case {
        double remaining;
        float volume;
    };
    const Case cases[] = {{5.0, 0.5f}, {4.9, 0.49f}, {2.5, 0.25f}, {0.09, 0.25f}, {0.05, 0.25f}};
    ASSERT_TRUE(playback.PlayMedia(&owner, "recital.mp3", 0, 0, "music.mp3", 0.5f));
    PlayerState& music = states[1];
    EXPECT_EQ("/cache/music.mp3", music.url);
    EXPECT_FLOAT_EQ(0.5f, music.volume);
    for (const Case& c : cases) {
        states[0].position = states[0].duration - c.remaining;
        engine.step();
        EXPECT_NEAR(c.volume, music.volume, 1e-4) << "remaining " << c.remaining;
    }
}

TEST_F(MediaPlayback, AShorterAccompanimentLoopsInStepWithTheMainStream) {
    ASSERT_TRUE(playback.PlayMedia(&owner, "recital.mp3", 0, 0, "music.mp3", 1));
    PlayerState& music = states[1];
    music.duration = 2.5;
    states[0].position = 7.3;
    engine.step();
    EXPECT_TRUE(music.seeks.empty());
    music.atEnd = true;
    engine.step();
    ASSERT_EQ(1u, music.seeks.size());
    EXPECT_NEAR(2.3, music.seeks[0], 1e-9);

    // A seek of the main stream takes the accompaniment to the same place of its loop.
    music.atEnd = false;
    playback.SeekMedia(6000);
    EXPECT_EQ(6.0, states[0].seeks.back());
    EXPECT_NEAR(1.0, music.seeks.back(), 1e-9);
}

TEST_F(MediaPlayback, ANegativeAccompanimentVolumePlaysItAtAFifth) {
    ASSERT_TRUE(playback.PlayMedia(&owner, "recital.mp3", 0, 0, "music.mp3", -1));
    EXPECT_FLOAT_EQ(0.2f, states[1].volume);
}

TEST_F(MediaPlayback, AFailedOpenLeavesNothingPlayingAndNoOwner) {
    struct Case {
        const char* name;
        int failing;  // which player of the call fails to open
        std::string accompaniment;
    };
    const Case cases[] = {{"main stream", 0, ""}, {"accompaniment", 1, "music.mp3"}};
    for (const Case& c : cases) {
        cocos2d::CCNode previous;
        ASSERT_TRUE(playback.PlayMedia(&previous, "before.mp3", 0, 0, "", 1)) << c.name;
        const int first = made;
        states[first + c.failing].opens = false;
        EXPECT_FALSE(playback.PlayMedia(&owner, "voice.mp3", 0, 0, c.accompaniment, 1)) << c.name;
        EXPECT_TRUE(states[first - 1].closed) << c.name;
        EXPECT_EQ(nullptr, playback.GetMediaOwner()) << c.name;
        EXPECT_FALSE(playback.IsMediaOpen(nullptr)) << c.name;
        if (c.failing == 1) {
            EXPECT_TRUE(states[first].closed) << c.name;
        }
        made = first + 2;
    }
}

TEST_F(MediaPlayback, ANewPlayReplacesTheOwnerAndAReferenceWithoutAFilePlaysTheStreamAlone) {
    cocos2d::CCNode other;
    ASSERT_TRUE(playback.PlayMedia(&other, "a.mp3", 0, 0, "", 1));
    ASSERT_TRUE(playback.PlayMedia(&owner, "b.mp3", 0, 0, "missing", 1));
    EXPECT_TRUE(states[0].closed);
    EXPECT_EQ(2, made);
    EXPECT_TRUE(playback.IsMediaOwner(&owner));
    EXPECT_FALSE(playback.IsMediaOwner(&other));
    EXPECT_TRUE(playback.IsMediaOpen("b.mp3"));
    EXPECT_FALSE(playback.IsMediaOpen("a.mp3"));
}

TEST_F(MediaPlayback, ASeekWhilePausedResumesOnlyAfterItLanded) {
    ASSERT_TRUE(playback.PlayMedia(&owner, "recital.mp3", 0, 0, "music.mp3", 1));
    playback.ToggleMediaPause();
    EXPECT_TRUE(states[0].paused);
    EXPECT_TRUE(states[1].paused);
    playback.SeekMedia(30000);
    states[0].paused = false;  // the player plays on while it seeks
    states[0].seeking = true;
    engine.step();
    EXPECT_FALSE(states[0].playing);
    states[0].seeking = false;
    engine.step();
    EXPECT_TRUE(states[0].playing);
    EXPECT_TRUE(states[1].playing);
}

TEST_F(MediaPlayback, PausingTheMainStreamHoldsTheAccompaniment) {
    ASSERT_TRUE(playback.PlayMedia(&owner, "recital.mp3", 0, 0, "music.mp3", 1));
    states[0].paused = true;
    states[0].playing = false;
    engine.step();
    EXPECT_TRUE(states[1].paused);
    EXPECT_TRUE(playback.IsMediaPaused());
    EXPECT_FALSE(playback.IsMediaPlaying(nullptr));
}

TEST(MediaDuration, TheContainerTellsTheDurationAndAnUnreadableFileGivesZero) {
    vqtest::TempHome home;
    const std::string wav = (home.root() / "second.wav").string();
    vqWaveFile file;
    ASSERT_TRUE(file.create(wav.c_str(), 16000, 16, 1));
    const std::vector<char> silence(32000 * 3 / 2);
    ASSERT_EQ(static_cast<int>(silence.size()), file.write(silence.data(), static_cast<int>(silence.size())));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(1500, vqMediaPlayback::GetMediaDuration(wav));

    const std::string text = home.writeFile("note.txt", "not a sound").string();
    EXPECT_EQ(0, vqMediaPlayback::GetMediaDuration(text));
    EXPECT_EQ(0, vqMediaPlayback::GetMediaDuration((home.root() / "none.mp3").string()));
}

}  // namespace

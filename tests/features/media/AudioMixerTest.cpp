#include "features/media/AudioMixer.h"
#include "features/media/AudioOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

TEST(AudioMixerSum, AddsEachSampleScaledByTheVolumeAndHoldsItWithin16Bits) {
    const struct {
        int16_t out;
        int16_t in;
        float volume;
        int16_t mixed;
    } cases[] = {
        {0, 1000, 1.0f, 1000},     {100, 1000, 0.5f, 600},      {0, 999, 0.5f, 499},
        {0, -999, 0.5f, -499},     {30000, 10000, 1.0f, 32767}, {-30000, -10000, 1.0f, -32768},
        {-32768, 32767, 1.0f, -1}, {1234, 32767, 0.0f, 1234},
    };
    for (const auto& c : cases) {
        int16_t out = c.out;
        ff::AudioMixer::AddScaled(&out, &c.in, 1, c.volume);
        EXPECT_EQ(out, c.mixed) << c.out << " + " << c.in << " x " << c.volume;
    }
}

TEST(AudioOutputFormat, FallsBackThroughTheChannelTableThenLowerRates) {
    const int nextChannels[][2] = {{1, 0}, {2, 1}, {3, 6}, {4, 2}, {5, 6}, {6, 4}, {7, 6}, {8, 0}, {0, 0}};
    for (const auto& c : nextChannels)
        EXPECT_EQ(ff::NextAudioChannels(c[0]), c[1]) << c[0];
    const int lowerRates[][2] = {{192001, 192000}, {192000, 96000}, {48000, 44100}, {44100, 0}, {22050, 0}};
    for (const auto& c : lowerRates)
        EXPECT_EQ(ff::NextLowerAudioRate(c[0]), c[1]) << c[0];
    const int bufferSamples[][2] = {{44100, 2048}, {48000, 2048}, {8000, 512}, {96000, 4096}, {192000, 8192}};
    for (const auto& c : bufferSamples)
        EXPECT_EQ(ff::AudioBufferSamples(c[0]), c[1]) << c[0];
}

// A client that plays one steady sample value.
class SteadyTone : public ff::AudioMixerClient {
public:
    explicit SteadyTone(int16_t value, float volume = 1.0f) : m_value(value), m_volume(volume) {}
    void FillAudio(uint8_t* buffer, int length) override {
        auto* samples = reinterpret_cast<int16_t*>(buffer);
        for (int i = 0; i < length / 2; ++i)
            samples[i] = m_value;
    }
    bool IsSeekPending() const override { return seeking.load(); }
    float Volume() const override { return m_volume; }
    std::atomic<bool> seeking{false};

private:
    int16_t m_value;
    float m_volume;
};

class AudioMixerDevice : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // The tones outlive their slots: SDL's thread may be mixing them until they are closed.
    void TearDown() override {
        for (SteadyTone* tone : opened)
            ff::AudioMixer::Instance().Close(tone);
    }
    SteadyTone* Tone(int16_t value, float volume = 1.0f) {
        tones.push_back(std::make_unique<SteadyTone>(value, volume));
        return tones.back().get();
    }
    bool Open(SteadyTone* tone, int rate = 44100, int channels = 2) {
        SDL_AudioSpec wanted{};
        wanted.freq = rate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = static_cast<Uint8>(channels);
        wanted.samples = 1024;
        if (!ff::AudioMixer::Instance().Open(tone, wanted, &obtained, nullptr))
            return false;
        opened.push_back(tone);
        return true;
    }
    std::vector<int16_t> MixOnce() {
        std::vector<int16_t> out(256);
        ff::AudioMixer::Instance().Mix(reinterpret_cast<uint8_t*>(out.data()), 512);
        return out;
    }
    SDL_AudioSpec obtained{};
    std::vector<std::unique_ptr<SteadyTone>> tones;
    std::vector<SteadyTone*> opened;
};

// Two players are heard together, each at its own volume; one waiting for its seek is not heard.
TEST_F(AudioMixerDevice, MixesEveryPlayerAtItsVolumeAndLeavesOutOneThatSeeks) {
    SteadyTone* loud = Tone(1000, 1.0f);
    SteadyTone* soft = Tone(1000, 0.25f);
    ASSERT_TRUE(Open(loud));
    ASSERT_TRUE(Open(soft));
    EXPECT_EQ(MixOnce().front(), 1250);
    loud->seeking = true;
    EXPECT_EQ(MixOnce().back(), 250);
    ff::AudioMixer::Instance().Close(soft);
    loud->seeking = false;
    ff::AudioMixer::Instance().Close(loud);
    EXPECT_EQ(MixOnce().front(), 0);
}

// The device keeps the first player's format: a later player of another format is told that one.
TEST_F(AudioMixerDevice, ALaterPlayerIsGivenTheFormatTheDeviceOpenedWith) {
    ASSERT_TRUE(Open(Tone(1)));
    const SDL_AudioSpec device = obtained;
    ASSERT_TRUE(Open(Tone(1), 22050, 1));
    EXPECT_EQ(obtained.freq, device.freq);
    EXPECT_EQ(obtained.channels, device.channels);
    EXPECT_EQ(obtained.format, AUDIO_S16LSB);
}

TEST_F(AudioMixerDevice, SixteenPlayersAtMostShareTheDevice) {
    const int before = ff::AudioMixer::Instance().ClientCount();
    for (int i = before; i < ff::AudioMixer::kClients; ++i)
        ASSERT_TRUE(Open(Tone(0))) << i;
    EXPECT_FALSE(Open(Tone(0)));
    EXPECT_EQ(ff::AudioMixer::Instance().ClientCount(), ff::AudioMixer::kClients);
}

}  // namespace

// The shared audio mixer and the transcode runner, each in the same run as what they come down to:
// sixteen players of generated tones mixed for one second of sound beside one SDL callback copying one
// stream (CPU time), and an FFmpeg command line run through the runner beside the ffmpeg program started
// directly with the same arguments (wall time; `x_ratio`: theirs over ours, aim at least 0.95).
#include "bench/AlternatingRounds.h"
#include "features/media/AudioMixer.h"
#include "features/media/vqTranscodeRunner.h"
#include "os/Process.h"
#include "testing/FfmpegProgram.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kCallbackBytes = 2048 * 2 * 2;

// A player's sound: a tone of its own pitch, generated as the mixer asks for it.
class Tone : public ff::AudioMixerClient {
public:
    explicit Tone(double pitch) : m_step(pitch * 2 * M_PI / kRate) {}
    void FillAudio(uint8_t* buffer, int length) override {
        auto* samples = reinterpret_cast<int16_t*>(buffer);
        for (int i = 0; i + 1 < length / 2; i += 2) {
            samples[i] = samples[i + 1] = static_cast<int16_t>(4000 * std::sin(m_phase));
            m_phase += m_step;
        }
    }
    bool IsSeekPending() const override { return false; }
    float Volume() const override { return 0.5f; }

private:
    double m_step;
    double m_phase = 0;
};

void BM_MixSixteenPlayers(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::unique_ptr<Tone>> tones;
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 2048;
    SDL_AudioSpec obtained{};
    for (int i = 0; i < ff::AudioMixer::kClients; ++i) {
        tones.push_back(std::make_unique<Tone>(220.0 + 20 * i));
        if (!ff::AudioMixer::Instance().Open(tones.back().get(), wanted, &obtained, nullptr)) {
            state.SkipWithError("no audio device");
            return;
        }
    }
    const int callbacks = kRate * 4 / kCallbackBytes + 1;
    std::vector<uint8_t> out(kCallbackBytes);
    Tone one(440);
    std::vector<uint8_t> stream(kCallbackBytes);
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state,
        [&] {
            for (int i = 0; i < callbacks; ++i)
                ff::AudioMixer::Instance().Mix(out.data(), kCallbackBytes);
            benchmark::DoNotOptimize(out.data());
        },
        [&] {
            for (int i = 0; i < callbacks; ++i) {
                one.FillAudio(stream.data(), kCallbackBytes);
                std::memcpy(out.data(), stream.data(), kCallbackBytes);
            }
            benchmark::DoNotOptimize(out.data());
        },
        bench::RoundOptions{bench::RoundClock::ThreadCpu, nullptr});
    for (auto& tone : tones)
        ff::AudioMixer::Instance().Close(tone.get());
    state.counters["ms_cpu_a_second_16_players"] = medians.ours * 1000;
    state.counters["ms_cpu_a_second_one_copy"] = medians.theirs * 1000;
}

void BM_TranscodeRunner(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vq-transcode-bench";
    std::filesystem::create_directories(folder);
    const std::string in = (folder / "in.mp4").string();
    if (!vqtest::RunFfmpeg(
            {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=30", "-t", "10", "-c:v", "mpeg4", in})) {
        state.SkipWithError("no test clip");
        return;
    }
    const std::vector<std::string> args = {"-i",   in,  "-c:v", "mpeg4",
                                           "-q:v", "5", "-y",   (folder / "out.mp4").string()};
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state, [&] { RunTranscodeCommand(args, [](int, float) { return 0; }); },
        [&] {
            std::vector<std::string> direct = {"-nostdin", "-nostats", "-loglevel", "error"};
            direct.insert(direct.end(), args.begin(), args.end());
            std::string error;
            os::Process::waitForExitStatus(os::Process::spawn("ffmpeg", direct, &error));
        });
    state.counters["x_ratio"] = medians.speedup;
}

}  // namespace

BENCHMARK(BM_MixSixteenPlayers)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TranscodeRunner)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK_MAIN();

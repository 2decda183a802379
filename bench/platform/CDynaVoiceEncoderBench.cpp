// Transcoding ten minutes of 16 kHz mono speech-like audio to MP3 (quality 2) and AMR-NB 12.2 through
// the voice encoder, against the lame program on the same WAV; and the WAV recorder's level metering
// against a bare loop over the same samples. "audio_s_per_s" is the real-time factor.
#include "base/vqWaveFile.h"
#include "os/Process.h"
#include "platform/win/devices/CDynaVoiceEncoder.h"
#include "platform/win/devices/CVoiceRecordBase.h"
#include "runtime/vqAppFolderServices.h"
#include "testing/ScopedAppServices.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// With kSeconds this gives 16000 * 600 = 9,600,000 samples, or 19,200,000 bytes at two bytes each,
// which still fits the int lengths used below.
constexpr int kRate = 16000;
constexpr double kSeconds = 600;

// Application services for the benchmarks: names come from a counter, so no two outputs of one run
// share a path, and the names flag turns naming off.
class BenchNames : public vqAppFolderServices {
public:
    // The counter rises before use, so a first call with ".mp3" ends in out1.mp3. With names off
    // the result is empty and the counter stays put.
    std::string MakeTempName(const char* extension) override {
        return names ? (Folder() / ("out" + std::to_string(++count) + extension)).string() : std::string();
    }
    static const std::filesystem::path& Folder() {
        // Created on first use and then reused. The process id keeps runs going on at the same
        // time in separate folders.
        static const std::filesystem::path folder = [] {
            auto path = std::filesystem::temp_directory_path() / ("vq-voice-bench-" + std::to_string(getpid()));
            std::filesystem::create_directories(path);
            return path;
        }();
        return folder;
    }
    bool names = true;
    int count = 0;
};

BenchNames& Names() {
    static BenchNames names;
    // Declared after names, so it is destroyed first and its pointer never outlives the object.
    static vqtest::ScopedAppServices registered(&names);
    return names;
}

const std::vector<int16_t>& Samples() {
    static const std::vector<int16_t> samples = [] {
        std::vector<int16_t> out(static_cast<size_t>(kRate * kSeconds));
        uint32_t noise = 1;
        for (size_t i = 0; i < out.size(); ++i) {
            // The fixed seed and wrapping unsigned arithmetic give the same noise in every run, so
            // results can be compared.
            noise = noise * 1664525u + 1013904223u;
            const double t = static_cast<double>(i) / kRate;
            const double voice = std::sin(2 * M_PI * (180 + 60 * std::sin(t)) * t) * (0.5 + 0.5 * std::sin(3 * t));
            // voice stays within -1 to 1 and the top noise byte less 128 within -128 to 127, so
            // samples lie between -9128 and 9127 and the cast cannot overflow.
            out[i] = static_cast<int16_t>(9000 * voice + static_cast<int>(noise >> 24) - 128);
        }
        return out;
    }();
    return samples;
}

// The first call writes the file and later ones only return its path, so callers fetch it before
// their timed loop.
const std::string& WavPath() {
    static const std::string path = [] {
        const std::string wav = (BenchNames::Folder() / "ten-minutes.wav").string();
        vqWaveFile file;
        file.create(wav.c_str(), kRate, 16, 1);
        file.write(Samples().data(), static_cast<int>(Samples().size() * 2));
        file.close();
        return wav;
    }();
    return path;
}

void Transcode(benchmark::State& state, int code) {
    Names();
    const std::string& wav = WavPath();
    for (auto _ : state) {
        CDynaVoiceEncoder encoder;
        if (!encoder.TranscodeFile(wav, code)) {
            state.SkipWithError("transcoding did not start");
            return;
        }
        // Polls until the encoder is done, so the iteration covers the whole transcoding and not
        // just its start.
        while (encoder.IsRunning())
            std::this_thread::yield();
        if (!encoder.Stop() || encoder.GetProgress() != 100)
            state.SkipWithError("transcoding failed");
        std::filesystem::remove(encoder.GetOutputPath());
    }
    // kIsRate divides by the elapsed time: three iterations are 1800 s of audio, so 6 s of running
    // would report 300.
    state.counters["audio_s_per_s"] = benchmark::Counter(kSeconds * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_TranscodeMp3(benchmark::State& state) {
    Transcode(state, CDynaVoiceEncoder::kMp3);
}

void BM_TranscodeAmr122(benchmark::State& state) {
    Transcode(state, 122);
}

void BM_LameProgramQ2(benchmark::State& state) {
    const std::string& wav = WavPath();
    const std::string mp3 = (BenchNames::Folder() / "lame.mp3").string();
    for (auto _ : state) {
        std::string error;
        const pid_t child = os::Process::spawn("lame", {"--quiet", "-q", "2", wav, mp3}, &error);
        // The pid is tested first, so a failed spawn is never waited for.
        if (child <= 0 || os::Process::waitForExitStatus(child) != 0)
            state.SkipWithError("the lame program did not run");
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(kSeconds * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_WavLevelMetering(benchmark::State& state) {
    BenchNames& names = Names();
    const auto* bytes = reinterpret_cast<const uint8_t*>(Samples().data());
    const int total = static_cast<int>(Samples().size() * 2);
    int64_t levels = 0;
    for (auto _ : state) {
        names.names = false;  // no WAV file: the recorder only meters
        CVoiceRecordBase recorder;
        recorder.Start(1, kRate, 16, false, true);
        // The object is shared with the other benchmarks, so naming goes back on once Start has
        // run.
        names.names = true;
        // A block is 1024 samples, or 64 ms; the audio divides into exactly 9375 of them, so no
        // tail is dropped.
        for (int at = 0; at + 2048 <= total; at += 2048) {
            recorder.OnData(bytes + at, 2048, 0);
            float time = 0;
            int level = 0;
            // Empties the recorder's levels after each block; a negative level also ends the loop
            // and is not counted.
            while (recorder.GetLevel(&time, &level) && level >= 0)
                ++levels;
        }
    }
    benchmark::DoNotOptimize(levels);
    state.counters["audio_s_per_s"] = benchmark::Counter(kSeconds * state.iterations(), benchmark::Counter::kIsRate);
}

// The same levels read straight from the samples: one every 1600 samples.
void BM_BareLevelLoop(benchmark::State& state) {
    const std::vector<int16_t>& samples = Samples();
    int64_t sum = 0;
    for (auto _ : state) {
        // Steps 1600 samples, so one pass makes 6000 level calls.
        for (size_t i = 0; i < samples.size(); i += kRate / 10)
            sum += VoiceLevelOf(samples[i]);
    }
    // Keeps the sum in use, so the compiler cannot drop the loop.
    benchmark::DoNotOptimize(sum);
    state.counters["audio_s_per_s"] = benchmark::Counter(kSeconds * state.iterations(), benchmark::Counter::kIsRate);
}

// Wall time is needed for the lame comparison, because a child process's work does not show in
// this thread's CPU time.
BENCHMARK(BM_TranscodeMp3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LameProgramQ2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TranscodeAmr122)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WavLevelMetering)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLevelLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The digest of a picked video before its upload: SHA-1 of a 1 GB file through CSha1BackgroundWorker
// (its thread, the answer handed to the UI thread by engine frames) against the `openssl dgst -sha1`
// program on the same file, in turns. The file is written once before the rounds, so both read it from
// the page cache: what is compared is the reading and hashing, not the disk.
//
// BM_Sha1OfOneGigabyteFile reports MB/s of each and `speed_vs_openssl` (the median of openssl's time
// over ours, round by round; the aim is at least 0.9). BM_Sha1ReadBlock/<KiB> hashes the same file
// through the file layer with reads of that size, which is what the worker's fixed 1 MiB block stands
// for: MB/s per block size.
#include "runtime/CSha1BackgroundWorker.h"

#include "base/vqFile.h"
#include "bench/AlternatingRounds.h"
#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int64_t kFileBytes = int64_t{1} << 30;
constexpr double kMegabytes = kFileBytes / 1e6;

// The 1 GB file of pseudo-random bytes, removed when the program ends.
class BigFile {
public:
    BigFile()
        : path_((std::filesystem::temp_directory_path() / ("vq_sha1_bench_" + std::to_string(getpid()) + ".bin"))
                    .string()) {
        std::vector<unsigned char> block(1 << 20);
        unsigned x = 1;
        VQFILE* file = vq_fopen(path_.c_str(), "wb");
        for (int64_t written = 0; file && written < kFileBytes; written += block.size()) {
            for (auto& b : block) {
                x = x * 1103515245u + 12345u;
                b = static_cast<unsigned char>(x >> 24);
            }
            vq_fwrite(block.data(), 1, static_cast<int64_t>(block.size()), file);
        }
        if (file)
            vq_fclose(file);
    }
    ~BigFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const BigFile& bigFile() {
    static const BigFile file;
    return file;
}

class DigestAnswer : public cocos2d::CCObject {
public:
    void OnDigest(const char* digest, void*) {
        text = digest ? digest : "";
        done = true;
    }
    std::string text;
    bool done = false;
};

std::string oursDigest(vqtest::EngineHarness& harness) {
    DigestAnswer* answer = new DigestAnswer();
    if (!CSha1BackgroundWorker::Start(bigFile().path(), answer, sha1digest_selector(DigestAnswer::OnDigest),
                                      nullptr)) {
        answer->release();
        return "";
    }
    while (!answer->done)
        harness.step();
    std::string digest = answer->text;
    answer->release();
    return digest;
}

std::string opensslDigest() {
    std::string command = "openssl dgst -sha1 -r '" + bigFile().path() + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    char line[256] = {0};
    if (!pipe || !std::fgets(line, sizeof line, pipe.get()))
        return "";
    return std::string(line, 40);
}

void BM_Sha1OfOneGigabyteFile(benchmark::State& state) {
    bigFile();
    vqtest::EngineHarness harness;
    vqtest::FakeApp app;
    vqtest::ScopedAppServices registered(app);
    std::string ours, theirs;
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state, [&] { ours = oursDigest(harness); }, [&] { theirs = opensslDigest(); });
    if (ours.empty() || ours != theirs)
        state.SkipWithError(("digests differ: " + ours + " / " + theirs).c_str());
    state.counters["ours_MB_per_s"] = kMegabytes / medians.ours;
    state.counters["openssl_MB_per_s"] = kMegabytes / medians.theirs;
    state.counters["speed_vs_openssl"] = medians.speedup;
}
BENCHMARK(BM_Sha1OfOneGigabyteFile)->Iterations(6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sha1ReadBlock(benchmark::State& state) {
    const int64_t blockBytes = state.range(0) * 1024;
    std::vector<unsigned char> block(static_cast<size_t>(blockBytes));
    for (auto _ : state) {
        VQFILE* file = vq_fopen(bigFile().path().c_str(), "rb");
        if (!file) {
            state.SkipWithError("no file");
            return;
        }
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr);
        int64_t got;
        while ((got = vq_fread(block.data(), 1, blockBytes, file)) > 0)
            EVP_DigestUpdate(context.get(), block.data(), static_cast<size_t>(got));
        vq_fclose(file);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context.get(), digest, &length);
        benchmark::DoNotOptimize(digest[0]);
    }
    state.counters["MB_per_s"] =
        benchmark::Counter(kMegabytes * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Sha1ReadBlock)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096)->Iterations(3)->Unit(
    benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

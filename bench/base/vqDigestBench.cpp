// MD5, SHA-1 and Base64 of 64 MB against OpenSSL's own calls on the same bytes. Each of ours reports
// `speed_vs_openssl`: OpenSSL's time divided by ours (1.0 is as fast, the aim is at least 0.5).
#include "base/vqBase64.h"
#include "base/vqDigest.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Times each operation and its OpenSSL counterpart one after the other in every iteration, over
// one shared buffer. compare() runs the two callables through secondsOf(), adds up each side's
// seconds and divides the sums, so a long iteration weighs more than a short one. The benchmark
// functions supply the callables, and the decoding one also prepares its text beforehand.
constexpr int kSize = 64 * 1024 * 1024;

const std::vector<unsigned char>& data() {
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> out(kSize);
        unsigned x = 1;
        for (auto& b : out) {
            // The multiplication wraps at 32 bits, and the top byte is taken because the low bits
            // of such a generator repeat after short periods. The first step gives 1103527590,
            // whose top byte is 65.
            x = x * 1103515245u + 12345u;
            b = static_cast<unsigned char>(x >> 24);
        }
        return out;
    }();
    return bytes;
}

template <typename Work>
double secondsOf(Work work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename Ours, typename Theirs>
void compare(benchmark::State& state, Ours ours, Theirs theirs) {
    // Fills the buffer before the loop; otherwise our first timed call would pay for it.
    data();
    double oursTotal = 0;
    double theirsTotal = 0;
    for (auto _ : state) {
        oursTotal += secondsOf(ours);
        theirsTotal += secondsOf(theirs);
    }
    // With 200 ms for ours and 150 ms for OpenSSL this gives 0.75.
    state.counters["speed_vs_openssl"] = theirsTotal / oursTotal;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

void openSslDigest(const EVP_MD* kind) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data().data(), data().size(), digest, &length, kind, nullptr);
    benchmark::DoNotOptimize(digest[0]);
}

void BM_Md5(benchmark::State& state) {
    compare(
        state,
        [] {
            // 32 hex digits and the closing zero.
            char out[33];
            benchmark::DoNotOptimize(vq_md5_hex(data().data(), kSize, out));
        },
        [] { openSslDigest(EVP_md5()); });
}
BENCHMARK(BM_Md5)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Sha1(benchmark::State& state) {
    compare(
        state,
        [] {
            char out[41];
            benchmark::DoNotOptimize(vq_sha1_hex(data().data(), kSize, out));
        },
        [] { openSslDigest(EVP_sha1()); });
}
BENCHMARK(BM_Sha1)->Unit(benchmark::kMillisecond)->Iterations(5);

// OpenSSL's block calls write into a buffer the caller provides; it is allocated per call here as ours
// is, so both pay for fresh memory.
void BM_Base64Encode(benchmark::State& state) {
    compare(
        state,
        [] {
            int size = kSize;
            char* text = vq_base64_encode(data().data(), &size);
            benchmark::DoNotOptimize(text);
            std::free(text);
        },
        [] {
            // 67,108,864 / 3 * 4 is 89,478,484 after the whole-number division. The padded text
            // needs 89,478,488 bytes and a closing zero, so the 8 extra bytes cover the last
            // group.
            auto* out = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(kSize) / 3 * 4 + 8));
            benchmark::DoNotOptimize(EVP_EncodeBlock(out, data().data(), kSize));
            std::free(out);
        });
}
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Base64Decode(benchmark::State& state) {
    // Goes in as the number of bytes and comes back as the length of the text, which both decoders
    // then take.
    int textSize = kSize;
    char* text = vq_base64_encode(data().data(), &textSize);
    compare(
        state,
        [text, textSize] {
            // A fresh copy for each call, since the decoder gets a pointer to it and the captured
            // length must stay as it is.
            int size = textSize;
            char* bytes = vq_base64_decode(text, &size);
            benchmark::DoNotOptimize(bytes);
            std::free(bytes);
        },
        [text, textSize] {
            // Four characters decode to three bytes, so a buffer as long as the text is enough.
            auto* out = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(textSize)));
            benchmark::DoNotOptimize(
                EVP_DecodeBlock(out, reinterpret_cast<const unsigned char*>(text), textSize));
            std::free(out);
        });
    // Both callables read this text, so it is freed only after compare() has returned.
    std::free(text);
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

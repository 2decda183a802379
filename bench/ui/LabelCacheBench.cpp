// The label cache against rendering every label anew with the engine's label, in the same run: 20,000
// one-character requests over a 3,000-character Chinese text with mixed bold and italic, drawn with the
// installed CJK font. Reports the time per request, the hit rate and the ratio, and the look-up cost with a
// full recent list and a sorted list as long as it grows before it is cut (2,244 labels). Goal: a hit at
// least 50 times cheaper than a render (x_hit >= 50).
#include "bench/AlternatingRounds.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/text/FreeTypeFontProvider.h"
#include "testing/EngineHarness.h"
#include "ui/common/vqLabelCache.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kTextChars = 3000;
constexpr int kRequests = 20000;

std::string Character(int index) {
    const char32_t code = 0x4E00 + index;
    std::string text;
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
    return text;
}

// A text whose characters repeat as in prose: a few hundred common ones most of the time.
struct Request {
    std::string text;
    int style;
};

std::vector<Request> Requests() {
    std::mt19937 random(5115);
    std::geometric_distribution<int> common(0.01);
    std::vector<std::string> text;
    for (int i = 0; i < kTextChars; ++i)
        text.push_back(Character(common(random) % 2000));
    std::vector<Request> requests;
    for (int i = 0; i < kRequests; ++i)
        requests.push_back({text[i % kTextChars], (i / 7) % 4});
    return requests;
}

void UseRealFont() {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    text::setFontProvider(
        std::make_shared<text::FreeTypeFontProvider>(std::string(source ? source : ".") + "/res/fonts.conf"));
}

void BM_LabelCacheAgainstRendering(benchmark::State& state) {
    vqtest::EngineHarness harness;
    UseRealFont();
    const std::vector<Request> requests = Requests();
    vqLabelCache::Counts counts;
    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            vqLabelCache cache;
            for (const Request& request : requests)
                benchmark::DoNotOptimize(cache.GetSprite(request.text.c_str(), "宋体", 30, request.style));
            counts = cache.GetCounts();
            CCPoolManager::sharedPoolManager()->pop();
        },
        [&] {
            for (const Request& request : requests) {
                benchmark::DoNotOptimize(CCLabelTTF::create(request.text.c_str(), "宋体", 30,
                                                            (request.style & kLabelStyleBold) != 0,
                                                            (request.style & kLabelStyleItalic) != 0, 700));
            }
            CCPoolManager::sharedPoolManager()->pop();
        });
    state.counters["cached_us_per_request"] = medians.ours * 1e6 / kRequests;
    state.counters["render_us_per_request"] = medians.theirs * 1e6 / kRequests;
    state.counters["hit_rate"] = static_cast<double>(counts.hits) / static_cast<double>(counts.requests);
    state.counters["x_cache"] = medians.speedup;
}

// Hits only: labels of a full cache (50 recent, 2,244 sorted) asked again, against rendering each. The two
// run in separate passes: taken in turn, the renders' allocations would be charged to the hits that follow.
void BM_LabelCacheHit(benchmark::State& state) {
    vqtest::EngineHarness harness;
    UseRealFont();
    vqLabelCache cache;
    for (int i = 0; i < 44 * 51; ++i)
        cache.GetSprite(Character(i).c_str(), "宋体", 30, 0);
    for (int i = 0; i < 50; ++i)
        cache.GetSprite(Character(5000 + i).c_str(), "宋体", 30, 0);
    CCPoolManager::sharedPoolManager()->pop();
    constexpr int kLookups = 2000;
    std::vector<std::string> keys;
    for (int i = 0; i < kLookups; ++i)
        keys.push_back(Character((i * 7) % 2244));
    std::vector<double> hits;
    std::vector<double> renders;
    for (auto _ : state) {
        hits.push_back(bench::secondsOf([&] {
            for (const std::string& key : keys)
                benchmark::DoNotOptimize(cache.GetSprite(key.c_str(), "宋体", 30, 0));
            CCPoolManager::sharedPoolManager()->pop();
        }));
    }
    for (int round = 0; round < 3; ++round) {
        renders.push_back(bench::secondsOf([&] {
            for (const std::string& key : keys)
                benchmark::DoNotOptimize(CCLabelTTF::create(key.c_str(), "宋体", 30));
            CCPoolManager::sharedPoolManager()->pop();
        }));
    }
    state.counters["recent"] = static_cast<double>(cache.GetCounts().recent);
    state.counters["sorted"] = static_cast<double>(cache.GetCounts().main);
    state.counters["hit_us"] = bench::median(hits) * 1e6 / kLookups;
    state.counters["render_us"] = bench::median(renders) * 1e6 / kLookups;
    state.counters["x_hit"] = bench::median(renders) / bench::median(hits);
}

}  // namespace

BENCHMARK(BM_LabelCacheAgainstRendering)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelCacheHit)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

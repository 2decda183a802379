// The chat home's order of 2,000 sessions (500 of them on top): the screen's way (each row's on-top time and
// session looked up by key once, then its comparison of them), beside std::sort of the same rows on keys
// computed beforehand.
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/screens/vqChatHomeOrder.h"
#include "features/chat/screens/vqWeChatScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

// Builds one set of session rows, then times two ways of ordering it in alternating rounds. One
// side fills a vqChatHomeOrder and sorts key pointers through its Compare; the other builds tuples
// whose natural order gives the wanted order and sorts those. Both read the same Rows, which must
// stay unchanged while the rounds run because both keep pointers to its keys.
constexpr int kSessions = 2000;
constexpr int kOnTop = 500;

struct Rows {
    Rows() {
        for (int i = 0; i < kSessions; ++i) {
            const std::string key = "3-" + std::to_string(100 + i);
            vqJson json;
            json.setStdString("session_id", key);
            // 7919 shares no factor with 100000, so the 2,000 times are distinct and out of order:
            // i = 12 gives 95028, i = 13 wraps to 2947.
            json.setInt64("last_ts", 1700000000000 + (i * 7919) % 100000);
            vqIMSessionItemInfo* session = vqIMSessionItemInfo::create(nullptr, &json);
            // Balanced by the release in the destructor; the map holds plain pointers.
            session->retain();
            sessions[key] = session;
            // 2000 / 500 = 4, so rows 0, 4, 8 and so on are on top.
            if (i % (kSessions / kOnTop) == 0)
                stick[key] = 1700000000 + i;
            keys.push_back(key);
        }
    }
    ~Rows() {
        for (auto& [key, session] : sessions)
            session->release();
    }
    // Zero stands for a row not on top, which sorts below any stored time.
    int64_t stickOf(const std::string& key) const {
        auto found = stick.find(key);
        return found == stick.end() ? 0 : found->second;
    }
    std::vector<std::string> keys;
    std::unordered_map<std::string, vqIMSessionItemInfo*> sessions;
    std::unordered_map<std::string, int64_t> stick;
};

void BM_ChatHomeOrderAgainstPrecomputedSort(benchmark::State& state) {
    Rows rows;
    std::vector<const std::string*> shown;
    vqChatHomeOrder order;
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state,
        [&] {
            shown.clear();
            order.Reserve(rows.keys.size());
            for (const std::string& key : rows.keys) {
                order.Take(&key, rows.stickOf(key), rows.sessions.at(key));
                shown.push_back(&key);
            }
            // A comparison without a value counts as equal, so neither row goes before the other.
            std::sort(shown.begin(), shown.end(),
                      [&](const std::string* a, const std::string* b) { return order.Compare(a, b).value_or(0) < 0; });
            // Within the timed round, so the next Reserve and Take start from an empty order.
            order.Clear();
            benchmark::DoNotOptimize(shown.data());
        },
        [&] {
            using Key = std::tuple<int64_t, int64_t, unsigned, const std::string*>;
            std::vector<Key> keyed;
            keyed.reserve(rows.keys.size());
            for (const std::string& key : rows.keys) {
                vqIMSessionItemInfo* session = rows.sessions.at(key);
                // Negated times put the largest first in an ascending sort: -1700000004 comes
                // before -1700000000, and both before 0. The hash and then the pointer settle
                // ties.
                keyed.emplace_back(-rows.stickOf(key), -session->m_nLastTs, session->sessionIdHash(), &key);
            }
            std::sort(keyed.begin(), keyed.end());
            benchmark::DoNotOptimize(keyed.data());
        },
        {.clock = bench::RoundClock::ThreadCpu});
    state.counters["ours_us"] = medians.ours * 1e6;
    state.counters["precomputed_us"] = medians.theirs * 1e6;
    state.counters["times_precomputed"] = 1 / medians.speedup;
}
BENCHMARK(BM_ChatHomeOrderAgainstPrecomputedSort)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

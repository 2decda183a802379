// A card reply of 10,000 stored-value cards read into the order, ordered and summed as the payment scene
// does, beside parsing the same reply and sorting plain keys taken from the JSON tree.
#include "app/public/vqVorinDingdanInfo.h"
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "features/mall/payment/vqVorinPayRules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One generated reply feeds both sides, and each parses it afresh in every round. Ours goes
// through the order object and the payment rules, while the other side builds tuples straight from
// the JSON nodes and sorts them, which gives a floor for the same work.
constexpr int kCards = 10000;

std::string CardReply() {
    std::string text = R"({"result":0,"data":[)";
    for (int i = 0; i < kCards; ++i) {
        text += i ? "," : "";
        // Every third card, from card 0, belongs to app 1154. The products stay within int for
        // this count; more than 20506 cards would overflow the one for end_time.
        text += R"({"c_id":"C)" + std::to_string(i) + R"(","app_id":)" + std::to_string(i % 3 ? 1165 : 1154) +
                R"(,"amount":)" + std::to_string(1 + (i * 7919) % 50000) + R"(,"in_amount":50000,"out_amount":)" +
                std::to_string(i % 5) + R"(,"status":0,"begin_time":0,"end_time":)" +
                std::to_string(2000000000 + (i * 104729) % 1000000) + "}";
    }
    return text + "]}";
}

void BM_PaymentCardsAgainstPlainSort(benchmark::State& state) {
    const std::string reply = CardReply();
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state,
        [&] {
            vqJson json;
            json.parse(reply.c_str());
            auto* order = new vqVorinDingdanInfo([] { return int64_t{1700000000}; });
            // Set before sorting, since SortCards takes the app id from it.
            order->m_nAppId = 1165;
            order->ParseCards(&json);
            vqVorinPay::SortCards(&order->m_cards, order->m_nAppId);
            benchmark::DoNotOptimize(vqVorinPay::CardTotal(order->m_cards));
            // The order is reference counted, so it is given up by release, not delete.
            order->release();
        },
        [&] {
            vqJson json;
            json.parse(reply.c_str());
            using Key = std::tuple<bool, int64_t, int, bool, std::string>;
            std::vector<Key> keys;
            keys.reserve(kCards);
            int64_t total = 0;
            for (vqJsonNode* node : *json.getArray("data")) {
                vqJson* card = node->value.object;
                const int amount = card->getInt("amount", 0);
                total += amount;
                // False sorts before true, so cards of app 1165 lead, then the earliest end. Card
                // 1 (1165, ending 2000104729) goes before card 0 (1154, ending 2000000000). End
                // times do not repeat here, so the later fields decide nothing.
                keys.emplace_back(card->getInt("app_id", 0) != 1165, card->getInt64("end_time", 0), amount,
                                  card->getInt("out_amount", 0) <= 0, card->getString("c_id", ""));
            }
            std::sort(keys.begin(), keys.end());
            // Keeps the compiler from dropping the sum as unused.
            benchmark::DoNotOptimize(total);
            benchmark::DoNotOptimize(keys.data());
        },
        {.clock = bench::RoundClock::ThreadCpu});
    state.counters["ours_us"] = medians.ours * 1e6;
    state.counters["plain_us"] = medians.theirs * 1e6;
    state.counters["times_plain"] = 1 / medians.speedup;
}
BENCHMARK(BM_PaymentCardsAgainstPlainSort)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

// The user picker over 5,000 candidates of mixed Chinese and Latin names: one keystroke in its search (match
// positions for every candidate, the stable sort and the first 25 rows made against the fixed-metrics font
// provider), beside a plain loop of case-insensitive substring searches over the same UTF-8 names and a
// std::stable_sort of the matches, in the same run.
#include "bench/EngineStage.h"
#include "features/rewards/pickers/vqSelectUserScene.h"
#include "ui/widgets/CListView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

// Types into the search of one picker filled with 5,000 made-up names and times it beside a plain
// search. `Picker` gives the names to an `Opener`, has the scene made from it and keeps its own
// copy of the names for the plain loop, so both sides search the same candidates in the same
// order. The picker is made once and shared, so each round starts from the search text the
// previous one left.
constexpr int kCandidates = 5000;
constexpr const char* kSurnames[] = {"张", "李", "王", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
constexpr const char* kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋"};
constexpr const char* kLatin[] = {"Amy", "Ben", "Chloe", "David", "Emma", "Felix", "Grace", "Henry", "Ivy", "Jack"};

class Opener : public cocos2d::CCObject, public vqSelectUserOpener {
public:
    int GetPickerSourceKind() override { return kPlainPick; }
    std::unique_ptr<vqSelectUserParam> CreatePickerParam(int) override {
        auto param = std::make_unique<vqSelectUserParam>();
        // The parameter only points into the opener, which must therefore outlive whoever uses it;
        // `Picker` holds a reference for that.
        param->selectedIds = &selected;
        param->candidates = &candidates;
        return param;
    }
    std::vector<int> selected;
    std::vector<vqSelectUserItem> candidates;
};

std::string NameOf(int i) {
    // Every third candidate is Latin and ends in its number: 123 gives "David Chloe123". The
    // others repeat, as they have no number: 124 and 1124 both give "陈娜芳".
    if (i % 3 == 0)
        return std::string(kLatin[i % 10]) + " " + kLatin[(i / 10) % 10] + std::to_string(i);
    return std::string(kSurnames[i % 10]) + kGiven[(i / 10) % 10] + kGiven[(i / 100) % 10];
}

struct Picker {
    bench::EngineStage stage;
    Opener* opener = new Opener();
    vqSelectUserScene* picker = nullptr;
    std::vector<std::string> names;

    Picker() {
        for (int i = 0; i < kCandidates; ++i) {
            vqSelectUserItem item;
            item.userId = 100000 + i;
            item.name = NameOf(i);
            // The name is copied here because the next line moves the item away.
            names.push_back(item.name);
            opener->candidates.push_back(std::move(item));
        }
        // The candidates are complete before the scene is made from the opener.
        cocos2d::CCScene* scene = vqSelectUserScene::sceneFor(opener);
        stage.push(scene);
        picker = static_cast<vqSelectUserScene*>(scene->getUserData());
    }
    ~Picker() { opener->release(); }
};

// Kept to the end of the process: the engine's services go before statics would be destroyed.
Picker& Shared() {
    static Picker* picker = new Picker();
    return *picker;
}

std::string Lowered(const std::string& text) {
    std::string lowered = text;
    // The cast avoids passing negative values to `tolower`, which is undefined. In the default C
    // locale only A to Z change, so the bytes of Chinese characters pass through and byte
    // positions stay the same.
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_PickerKeystroke(benchmark::State& state) {
    Picker& shared = Shared();
    const char* texts[] = {"e", "em"};
    double ours = 0, peer = 0, worst = 0;
    int round = 0;
    for (auto _ : state) {
        // Switching between "e" and "em" gives the picker a different text in each round. "Ben
        // Emma141" matches both, at position 1 for "e" and 4 for "em".
        const std::string search = texts[round++ % 2];
        const Clock::time_point start = Clock::now();
        shared.picker->SetSearchText(search);
        const Clock::time_point typed = Clock::now();
        const std::string folded = Lowered(search);
        std::vector<std::pair<size_t, int>> matches;
        for (size_t i = 0; i < shared.names.size(); ++i) {
            // Each name is lowered anew in each round, so folding the case is part of the plain
            // side's time.
            const size_t at = Lowered(shared.names[i]).find(folded);
            if (at != std::string::npos)
                matches.push_back({at, static_cast<int>(i)});
        }
        // Compares positions only; being stable, the sort leaves equal positions in candidate
        // order.
        std::stable_sort(matches.begin(), matches.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(matches.data());
        const Clock::time_point walked = Clock::now();
        ours += Ms(typed - start);
        peer += Ms(walked - typed);
        worst = std::max(worst, Ms(typed - start));
        // Ending the frame falls outside both measured spans.
        bench::EngineStage::endFrame();
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["ms_ours"] = ours / rounds;
    state.counters["peer_ms"] = peer / rounds;
    state.counters["x_peer"] = peer > 0 ? ours / peer : 0;
    state.counters["worst_ms"] = worst;
    // Read after the last round, so it counts the rows for whichever text came last.
    state.counters["rows"] = static_cast<double>(shared.picker->list()->GetCellCount());
}
BENCHMARK(BM_PickerKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

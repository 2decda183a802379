// The first-design homework:
//
// BM_PupilViewAgainstParse: the pupil's view of a 200-item homework (choices, fill-ins, uploads) made from
// its detail reply: parsed into records, each item's rows made by AddContentRows with its inputs, and the
// rows ordered by their keys, beside vqJson::parse of the same reply. `times_parse` is the median of ours
// over the parse alone; `ours_ms` the time (the aim is under 100 ms).
// BM_RowSortAgainstStableSort: 10,000 list rows of 2,000 homework (several sent in the same second) ordered
// with CHWPageListView::CompareRows, beside std::stable_sort of the same (group, index) pairs. `times_pairs`
// is the median of ours over the pairs' sort (the aim is at most 2).
#include "bench/AlternatingRounds.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/homework_v1/lists/CHWPageListView.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/records/CRHWInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Detail(int items) {
    std::string text = R"({"result":0,"hw_class_array":[{"class_id":7,"cnt_stu":40}],"item_array":[)";
    for (int i = 0; i < items; ++i) {
        const int type = i % 3 == 0 ? 4 : (i % 3 == 1 ? 6 : 2);
        text += (i ? "," : "") + std::string(R"({"item_id":)") + std::to_string(i + 1) + R"(,"item_type":)" +
                std::to_string(type) + R"(,"priority":)" + std::to_string(i + 1) +
                R"(,"options_count":4,"correct_answer":"a|b","item_context":"{\"list\":[{\"type\":1,\"text\":\"Question )" +
                std::to_string(i) + R"( about the animals of the farm\"}],\"extra\":\"1\"}"})";
    }
    return text + "]}";
}

void BM_PupilViewAgainstParse(benchmark::State& state) {
    const std::string reply = Detail(200);
    size_t sink = 0;
    const auto ours = [&] {
        vqJson json;
        json.parse(reply.c_str());
        CRHWInfo* record = CRHWInfo::create();
        record->class_id = 7;
        record->ParseDetail(&json, false);
        cocos2d::CCArray* rows = cocos2d::CCArray::create();
        int group = 0;
        for (cocos2d::CCObject* object : *record->items) {
            int order = 0;
            ++group;
            static_cast<CHWItemInfo*>(object)->AddContentRows(rows, &group, &order,
                                                              CHWItemInfo::kShowContent | CHWItemInfo::kShowInputs);
        }
        std::vector<cocos2d::CCNode*> nodes;
        for (cocos2d::CCObject* row : *rows)
            nodes.push_back(static_cast<cocos2d::CCNode*>(row));
        std::stable_sort(nodes.begin(), nodes.end(),
                         [](cocos2d::CCNode* a, cocos2d::CCNode* b) { return CompareControlOrder(&a, &b) < 0; });
        sink += nodes.size();
        for (cocos2d::CCObject* object : *record->items)
            static_cast<CHWItemInfo*>(object)->ReleaseControls();
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    };
    const auto theirs = [&] {
        vqJson json;
        sink += json.parse(reply.c_str()) ? 1 : 0;
    };
    const bench::RoundMedians medians = bench::runAlternatingRounds(state, ours, theirs, {bench::RoundClock::ThreadCpu, nullptr});
    benchmark::DoNotOptimize(sink);
    state.counters["ours_ms"] = medians.ours * 1e3;
    state.counters["parse_ms"] = medians.theirs * 1e3;
    state.counters["times_parse"] = 1 / medians.speedup;
}
BENCHMARK(BM_PupilViewAgainstParse)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RowSortAgainstStableSort(benchmark::State& state) {
    constexpr int kRows = 10000;
    std::vector<cocos2d::CCNode*> rows;
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < kRows; ++i) {
        CLCEmpty* row = CLCEmpty::create();
        row->retain();
        // Five rows a homework; groups spread over both signs, ties between homework of one second.
        row->layoutOrder = ((i / 5) * 7919 % 4001 - 2000) * 1000003;
        row->layoutSubOrder = (i % 5) + (i / 10) % 3 * 8;
        row->setTag(i / 5);
        rows.push_back(row);
        pairs.emplace_back(row->layoutOrder, row->layoutSubOrder);
    }
    std::vector<cocos2d::CCNode*> shuffled = rows;
    std::reverse(shuffled.begin(), shuffled.end());
    size_t sink = 0;
    const auto ours = [&] {
        std::vector<cocos2d::CCNode*> order = shuffled;
        std::qsort(order.data(), order.size(), sizeof(cocos2d::CCNode*), [](const void* a, const void* b) {
            return CHWPageListView::CompareRows(static_cast<cocos2d::CCNode**>(const_cast<void*>(a)),
                                                static_cast<cocos2d::CCNode**>(const_cast<void*>(b)));
        });
        sink += order.front() != nullptr;
    };
    const auto theirs = [&] {
        std::vector<std::pair<int, int>> order(pairs.rbegin(), pairs.rend());
        std::stable_sort(order.begin(), order.end());
        sink += order.front().first != 0;
    };
    const bench::RoundMedians medians = bench::runAlternatingRounds(state, ours, theirs, {bench::RoundClock::ThreadCpu, nullptr});
    benchmark::DoNotOptimize(sink);
    for (cocos2d::CCNode* row : rows)
        row->release();
    state.counters["ours_ms"] = medians.ours * 1e3;
    state.counters["pairs_ms"] = medians.theirs * 1e3;
    state.counters["times_pairs"] = 1 / medians.speedup;
}
BENCHMARK(BM_RowSortAgainstStableSort)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

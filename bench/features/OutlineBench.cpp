// The question-bank outline beside vqJson alone, in the same run:
//
// BM_VolumeIndexAgainstBareJson: a "/base/index" reply of 5,000 items (chapters, sections, small and tiny
// sections) parsed and built into a volume's index, beside parsing it and reading every item's fields.
// BM_KnowledgeTreeAgainstBareJson: a "/base/knowledge" reply of 20,000 items on six levels parsed and built
// into a tree, beside parsing it and reading every item's fields. `times_bare_json` is the median of ours
// over theirs (the aim is at most 2: items are grouped by parent in one pass).
// BM_PathQueryFromMemory: a volume listing answered from a tree of 50 stages x 20 subjects x 10 publishers
// x 20 volumes held in memory; `query_us` is the median of one query.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "bench/AlternatingRounds.h"
#include "features/homework/outline/vqKnowledgeTree.h"
#include "features/homework/outline/vqOutlineBaseItem.h"
#include "features/homework/outline/vqOutlineIndex.h"
#include "features/homework/outline/vqTikuOutline.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string Text(vqJson* json) {
    std::string text;
    json->toString(&text);
    return text;
}

void AddItem(vqJson* reply, std::initializer_list<std::pair<const char*, int64_t>> fields, const std::string& name) {
    auto* item = new vqJson();
    for (const auto& [key, value] : fields)
        item->setInt64(key, value);
    item->setStdString("name", name);
    reply->appendObjectToArray("data", item, true);
}

// 100 chapters of 10 sections of 2 small sections of 2 tiny sections: 5,000 items, lowest levels first.
std::string IndexReply() {
    vqJson reply;
    reply.setInt("result", 0);
    for (int c = 1; c <= 100; ++c) {
        for (int s = 1; s <= 10; ++s) {
            for (int p = 1; p <= 2; ++p) {
                for (int t = 1; t <= 2; ++t)
                    AddItem(&reply, {{"chapter", c}, {"section", s}, {"part", p}, {"part2", t}, {"index_id", c * 1000 + s * 10 + p}},
                            "Tiny section");
                AddItem(&reply, {{"chapter", c}, {"section", s}, {"part", p}, {"part2", 0}, {"index_id", c * 100 + s}}, "Small section");
            }
            AddItem(&reply, {{"chapter", c}, {"section", s}, {"part", 0}, {"part2", 0}, {"index_id", c * 10 + s}}, "Section");
        }
        AddItem(&reply, {{"chapter", c}, {"section", 0}, {"part", 0}, {"part2", 0}, {"index_id", c}}, "Chapter");
    }
    return Text(&reply);
}

// Six levels: 20 points, then each level's points have their parents spread over the level above.
std::string KnowledgeReply() {
    vqJson reply;
    reply.setInt("result", 0);
    const int perLevel[] = {20, 200, 1000, 3000, 6000, 9780};
    int64_t first = 1;
    int64_t above = 0;
    int64_t aboveCount = 0;
    for (int level = 0; level < 6; ++level) {
        for (int i = 0; i < perLevel[level]; ++i) {
            const int64_t parent = level == 0 ? 0 : above + i % aboveCount;
            AddItem(&reply, {{"knowledge_id", first + i}, {"level", level + 1}, {"parent_id", parent}}, "Knowledge point");
        }
        above = first;
        aboveCount = perLevel[level];
        first += perLevel[level];
    }
    return Text(&reply);
}

std::vector<vqJson*> ItemsOf(vqJson* reply) {
    std::vector<vqJson*> items;
    for (vqJsonNode* node : *reply->getArray("data"))
        items.push_back(node->getObject());
    return items;
}

// The JSON tree alone: parsed, and every item's fields read.
int64_t BareRound(const std::string& text, std::initializer_list<const char*> keys) {
    vqJson reply;
    reply.parse(text.c_str());
    int64_t sum = 0;
    for (vqJson* item : ItemsOf(&reply)) {
        for (const char* key : keys)
            sum += item->getInt64(key, 0);
        sum += static_cast<int64_t>(std::string(item->getString("name", "")).size());
    }
    return sum;
}

void Report(benchmark::State& state, const bench::RoundMedians& medians) {
    state.counters["ours_ms"] = medians.ours * 1e3;
    state.counters["bare_ms"] = medians.theirs * 1e3;
    state.counters["times_bare_json"] = 1 / medians.speedup;
}

void BM_VolumeIndexAgainstBareJson(benchmark::State& state) {
    const std::string text = IndexReply();
    int64_t sink = 0;
    Report(state, bench::runAlternatingRounds(
                      state,
                      [&] {
                          vqJson reply;
                          reply.parse(text.c_str());
                          std::unique_ptr<vqOutlineBaseItem> root = vqOutlineBaseItem::CreateRoot(7);
                          vqOutlineBaseItem* volume = root->addChild(vqOutlineBaseItem::kVolume, 31, 310, "Book");
                          vqOutlineIndex::Rebuild(volume, ItemsOf(&reply));
                          sink += static_cast<int64_t>(volume->getChildren().size());
                      },
                      [&] { sink += BareRound(text, {"chapter", "section", "part", "part2", "index_id"}); },
                      {bench::RoundClock::ThreadCpu, nullptr}));
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_VolumeIndexAgainstBareJson)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_KnowledgeTreeAgainstBareJson(benchmark::State& state) {
    const std::string text = KnowledgeReply();
    int64_t sink = 0;
    Report(state, bench::runAlternatingRounds(
                      state,
                      [&] {
                          vqJson reply;
                          reply.parse(text.c_str());
                          vqKnowledgeTree tree(0, 2, 11);
                          tree.Build(ItemsOf(&reply), 1);
                          sink += static_cast<int64_t>(tree.GetItems().getChildren().size());
                      },
                      [&] { sink += BareRound(text, {"knowledge_id", "level", "parent_id"}); },
                      {bench::RoundClock::ThreadCpu, nullptr}));
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_KnowledgeTreeAgainstBareJson)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_PathQueryFromMemory(benchmark::State& state) {
    constexpr int64_t kNow = 1798000000;
    vqTikuOutline* outline = vqTikuOutline::create(7, "/nonexistent/", [] { return kNow; });
    outline->retain();
    vqOutlineBaseItem* root = outline->GetRoot();
    root->setUpdate(kNow);
    for (int s = 1; s <= 50; ++s) {
        vqOutlineBaseItem* stage = root->addChild(vqOutlineBaseItem::kSchoolStage, s, 0, "Stage");
        stage->setUpdate(kNow);
        for (int j = 1; j <= 20; ++j) {
            vqOutlineBaseItem* subject = stage->addChild(vqOutlineBaseItem::kSubject, j, 0, "Subject");
            subject->setUpdate(kNow);
            for (int p = 1; p <= 10; ++p) {
                vqOutlineBaseItem* publisher = subject->addChild(vqOutlineBaseItem::kPublisher, p, 0, "Publisher");
                publisher->setUpdate(kNow);
                for (int v = 1; v <= 20; ++v)
                    publisher->addChild(vqOutlineBaseItem::kVolume, v, v * 10, "Volume");
            }
        }
    }
    vqOutlineRequest request;
    request.stage = 50;
    request.subject = 20;
    request.publisher = 10;
    std::vector<double> times;
    size_t answered = 0;
    for (auto _ : state) {
        times.push_back(bench::secondsOf(
            [&] { outline->queryOutline(request, [&answered](const std::string& text) { answered += text.size(); }); }));
    }
    benchmark::DoNotOptimize(answered);
    if (answered == 0)
        state.SkipWithError("no answer from memory");
    state.counters["query_us"] = bench::median(times) * 1e6;
    outline->release();
}
BENCHMARK(BM_PathQueryFromMemory)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

// Moments:
//
// BM_PageOfPostsAgainstParse: a page reply of 15 posts, each with nine pictures and a 2,000-character text
// with tags, parsed and converted into post items, beside vqJson::parse of the same reply alone.
// `times_parse` is the median of ours over the parse alone (the aim is at most 2).
//
// BM_FiftiethPageAgainstFirst: the feed of a signed-in client with 50 pages of such posts cached shows them 15
// at a time; the 50th page of cells appended beside the first. `first_ms` and `fiftieth_ms` are the
// medians, `times_first` their ratio (the aim is at most 3, and the 50th below a frame of 16 ms).
#include "bench/AlternatingRounds.h"
#include "bench/SignedInStage.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/moments/screens/vqMomentsScene.h"
#include "features/moments/records/vqMomentsPictureList.h"
#include "features/moments/records/vqMomentsPost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

std::string PageReply() {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "word <b>bold</b> ";
    text.resize(2000);
    std::string pictures;
    for (int i = 0; i < 9; ++i)
        pictures += (i ? "|" : "") + std::string("http://127.0.0.1/rest/dl/picture") + std::to_string(i) + ".jpg,640,480";
    vqJson content;
    content.setStdString("cont", text);
    content.setStdString("mume", pictures);
    std::string contentText;
    content.toString(&contentText);
    vqJson reply;
    reply.setInt("result", 0);
    for (int i = 0; i < 15; ++i) {
        auto* entry = new vqJson();
        entry->setInt("sns_id", 1000 - i);
        entry->setInt("user_id", 3001 + i);
        entry->setInt("sns_type", 3);
        entry->setStdString("sns_cont", contentText);
        entry->setInt64("in_time", 1798700000 + i);
        entry->setInt("cnt_good", i);
        reply.appendObjectToArray("data", entry, true);
    }
    std::string out;
    reply.toString(&out);
    return out;
}

void BM_PageOfPostsAgainstParse(benchmark::State& state) {
    const std::string reply = PageReply();
    size_t sink = 0;
    const auto ours = [&] {
        vqJson json;
        json.parse(reply.c_str());
        vqMomentsPostCache cache;
        sink += static_cast<size_t>(cache.AppendReply(&json));
        for (const vqMomentsPostCache::Item& item : cache.Items())
            sink += ReadMomentsPictures((*item->getArray("object"))[0]->value.object->getString("images", "")).size();
    };
    const auto theirs = [&] {
        vqJson json;
        sink += json.parse(reply.c_str()) ? 1 : 0;
    };
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, ours, theirs, {bench::RoundClock::ThreadCpu, nullptr});
    benchmark::DoNotOptimize(sink);
    state.counters["ours_us"] = medians.ours * 1e6;
    state.counters["parse_us"] = medians.theirs * 1e6;
    state.counters["times_parse"] = 1 / medians.speedup;
}
BENCHMARK(BM_PageOfPostsAgainstParse)->Unit(benchmark::kMicrosecond)->Iterations(200);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A signed-in client whose frames the benchmark steps.
class FeedStage : public vqbench::SignedInStage {
public:
    void Step() { harness.step(); }
};

void BM_FiftiethPageAgainstFirst(benchmark::State& state) {
    FeedStage stage;
    stage.Start();
    vqJson page;
    page.parse(PageReply().c_str());
    std::vector<double> first, fiftieth;
    using Clock = std::chrono::steady_clock;
    const auto timed = [](vqMomentsScene* feed) {
        const Clock::time_point start = Clock::now();
        feed->showNext();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        vqMomentsScene* feed = vqMomentsScene::create();
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(feed));
        stage.Step();
        feed->GetCache()->Clear();
        for (int i = 0; i < 50; ++i) {
            // Each page its own post ids, as the server's pages are.
            for (vqJsonNode* node : *page.getArray("data"))
                node->value.object->setInt("sns_id", node->value.object->getInt("sns_id", 0) + 15);
            feed->GetCache()->AppendReply(&page);
        }
        first.push_back(timed(feed));
        for (int i = 1; i < 49; ++i)
            feed->showNext();
        fiftieth.push_back(timed(feed));
        cocos2d::CCDirector::sharedDirector()->popScene();
        stage.Step();
    }
    state.counters["first_ms"] = Median(first);
    state.counters["fiftieth_ms"] = Median(fiftieth);
    state.counters["times_first"] = Median(fiftieth) / std::max(Median(first), 1e-9);
}
BENCHMARK(BM_FiftiethPageAgainstFirst)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

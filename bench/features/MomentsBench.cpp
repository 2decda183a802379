// Moments:
//
// BM_PageOfPostsAgainstParse: a page reply of 15 posts, each with nine pictures and a 2,000-character text
// with tags, parsed and converted into post items, beside vqJson::parse of the same reply alone.
// `times_parse` is the median of ours over the parse alone (the aim is at most 2).
#include "bench/AlternatingRounds.h"
#include "base/vqJson.h"
#include "features/moments/records/vqMomentsPictureList.h"
#include "features/moments/records/vqMomentsPost.h"

#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace

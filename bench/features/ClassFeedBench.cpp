// A class feed page of 5 posts with 9 pictures each and an activity page of 5 works, turned into feed
// items and the cells' picture lists, beside parsing the same reply bytes with vqJson alone. Both sides
// parse the bytes themselves; the items and lists are freed within their round.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "bench/AlternatingRounds.h"
#include "features/classmoments/CClassMomentsActivityInfo.h"
#include "features/classmoments/vqClassFeedItems.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRepeats = 20;

std::string SpacePage() {
    vqJson reply;
    reply.setInt("c", 200);
    vqJson* v = reply.getObject("v", true);
    for (int i = 0; i < 5; ++i) {
        std::string pictures;
        for (int p = 0; p < 9; ++p)
            pictures += (p ? "|" : "") + std::string("class/601/photo-") + std::to_string(i * 9 + p) +
                        ".jpg,1280,960";
        vqJson content;
        content.setString("content", "Our sports day: the relay, the long jump and the picnic after it.");
        content.setStdString("img", pictures);
        std::string contentText;
        content.toString(&contentText);
        auto* post = new vqJson();
        post->setInt("row_id", 1000 - i);
        post->setInt("user_id", 2001 + i);
        post->setInt("class_id", 601);
        post->setString("in_time", "2026-12-01 10:00:00.000");
        post->setInt("thumb_up_num", 3);
        std::vector<int> likers{2001, 2002, 2003};
        post->addIntVector("thumb_up_list", &likers);
        post->setInt("comments_num", 4);
        post->setInt("category", 201);
        post->setStdString("content_value", contentText);
        v->appendObjectToArray("v1", post, true);
    }
    std::string text;
    reply.toString(&text);
    return text;
}

std::string ActivityPage() {
    std::string works;
    for (int i = 0; i < 5; ++i) {
        works +=
            (i ? "," : "") + std::string(R"({"ua_id":)") + std::to_string(300 + i) +
            R"(,"active_id":7,"user_id":2001,"good":2,"cnt_comment":1,"active_name":"Spring","submit_time":1798711200,)"
            R"("ua_content":"{\"name\":\"My garden\",\"main\":{\"type\":20,\"rsc\":\"m.png\",\"w\":300,\"h\":200},)"
            R"(\"attachment\":{\"imagelist\":[{\"rsc\":\"a.png\",\"w\":50,\"h\":60},{\"rsc\":\"b.png\",\"w\":70,\"h\":80}]}}"})";
    }
    return R"({"result":0,"data":[)" + works + "]}";
}

const std::string& spacePage() {
    static const std::string page = SpacePage();
    return page;
}

const std::string& activityPage() {
    static const std::string page = ActivityPage();
    return page;
}

void FeedItems() {
    for (int round = 0; round < kRepeats; ++round) {
        vqJson cache;
        cache.setEmptyArray("list");
        vqJson reply;
        reply.parse(spacePage().c_str());
        for (vqJsonNode* node : *reply.getObject("v", false)->getArray("v1")) {
            std::unique_ptr<vqJson> item = vqClassFeed::MakePostItem(node->getObject());
            vqJson* pictures = item->getArray("object")->back()->getObject();
            benchmark::DoNotOptimize(vqClassFeed::ParsePictures(pictures->getString("images", "")));
            cache.appendObjectToArray("list", item.release(), true);
        }
        vqJson works;
        works.parse(activityPage().c_str());
        for (vqJsonNode* node : *works.getArray("data")) {
            CClassMomentsActivityInfo work;
            if (work.ParseJson(node->getObject()))
                work.AppendToFeedList(&cache);
        }
        benchmark::DoNotOptimize(cache.getArray("list")->size());
    }
}

void ParseAlone() {
    for (int round = 0; round < kRepeats; ++round) {
        vqJson space;
        benchmark::DoNotOptimize(space.parse(spacePage().c_str()));
        vqJson works;
        benchmark::DoNotOptimize(works.parse(activityPage().c_str()));
    }
}

void BM_ClassFeedItemsAgainstBareParse(benchmark::State& state) {
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, FeedItems, ParseAlone, {.clock = bench::RoundClock::ThreadCpu});
    state.counters["us_per_page_pair"] = medians.ours * 1e6 / kRepeats;
    state.counters["bare_parse_us_per_page_pair"] = medians.theirs * 1e6 / kRepeats;
    state.counters["times_the_bare_parse"] = 1 / medians.speedup;
}
BENCHMARK(BM_ClassFeedItemsAgainstBareParse)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

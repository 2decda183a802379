// 50 reply pages of 20 comments (one id in ten repeated from the page before, replies counted under a
// quarter of them) fed to a comment controller, then 200 comments added at the front, beside parsing the
// same reply bytes with vqJson alone; and the cells of one page built in the full layout on the headless
// engine. The replies reach the controller as the HTTP layer hands them over, parsed by neither side yet; the
// responses and the controller's cache are freed within its round, as the bare parse frees its documents.
// Both sides are timed on the thread's CPU clock.
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "bench/CannedReply.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/comment/vqComment.h"
#include "features/comment/vqCommentController.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingCommentManager.h"
#include "testing/ScopedService.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 50;
constexpr int kPerPage = 20;
constexpr int kAdded = 200;

std::string Comment(int id, int replies) {
    return R"({"id":)" + std::to_string(id) + R"(,"from_user":)" + std::to_string(1000 + id % 37) +
           R"(,"to_user":0,"comment":"A comment about the sports day, number )" + std::to_string(id) +
           R"(","rec_time":"2026-12-01 10:20","level":0,"comment_cnt":)" + std::to_string(replies) +
           R"(,"thumb_cnt":)" + std::to_string(id % 7) + R"(,"my_thumb_cnt":0})";
}

struct Replies {
    std::vector<std::string> pages;
    std::vector<std::string> added;

    Replies() {
        int id = 1000000;
        for (int page = 0; page < kPages; ++page) {
            std::string body = R"({"result":0,"ret":{"list":[)";
            for (int i = 0; i < kPerPage; ++i) {
                // Every tenth comment is one the page before already held.
                const int shown = i % 10 == 9 && page > 0 ? id + 5 : --id;
                body += (i ? "," : "") + Comment(shown, i % 4 == 0 ? 2 : 0);
            }
            pages.push_back(body + "]}}");
        }
        for (int i = 0; i < kAdded; ++i)
            added.push_back(R"({"result":0,"ret":{"comment":)" + Comment(2000000 + i, 0) + "}}");
    }
};

const Replies& replies() {
    static Replies shared;
    return shared;
}

// The responses of one round, made by the HTTP layer on its own thread before the controller sees them.
struct Responses {
    std::vector<std::unique_ptr<vqHttpResponse>> pages;
    std::vector<std::unique_ptr<vqHttpResponse>> added;

    void prepare() {
        pages.clear();
        added.clear();
        for (const std::string& page : replies().pages)
            pages.push_back(bench::jsonReply(page));
        for (const std::string& add : replies().added)
            added.push_back(bench::jsonReply(add));
    }
};

void FeedController(Responses& responses) {
    vqtest::RecordingCommentManager manager;
    manager.appId = 1041;
    manager.tweetId = "news-1";
    manager.pageSize = kPerPage;
    vqCommentController* controller = vqCommentController::create();
    controller->retain();
    controller->execute(&manager, 0, vqCommentController::kReset, 0);
    // Each response goes right after its handler, as the HTTP client lets it go.
    for (auto& response : responses.pages) {
        controller->onCommentsCallback(200, response.get(), nullptr);
        response.reset();
    }
    for (auto& response : responses.added) {
        controller->onAddCommentCallback(200, response.get(), nullptr);
        response.reset();
    }
    benchmark::DoNotOptimize(controller->getCount(4));
    controller->ClearListener(&manager);
    controller->release();
    // The end of the frame: the controller goes with its cache.
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

void ParseAlone() {
    for (const std::string& page : replies().pages) {
        vqJson json;
        benchmark::DoNotOptimize(json.parse(page.c_str()));
    }
    for (const std::string& add : replies().added) {
        vqJson json;
        benchmark::DoNotOptimize(json.parse(add.c_str()));
    }
}

// A running client has long since freed picture-sized buffers, which lifts glibc's thresholds for handing
// memory back to the system (they follow the largest mapped block freed). In a fresh process the cache's
// pages would go back to the system after every round and be faulted in again; one picture freed here
// gives the bench the state of the program.
void AsInARunningClient() {
    void* picture = std::malloc(1920 * 1080 * 4);
    benchmark::DoNotOptimize(picture);
    std::free(picture);
}

void BM_CommentPagesAgainstBareParse(benchmark::State& state) {
    AsInARunningClient();
    // The controller's log lines go to a sink as in the program, not to a terminal.
    long logLines = 0;
    engine::setLogSink([&logLines](const std::string&) { ++logLines; });
    Responses responses;
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state, [&responses] { FeedController(responses); }, ParseAlone,
        {.clock = bench::RoundClock::ThreadCpu, .prepare = [&responses] { responses.prepare(); }});
    engine::setLogSink(nullptr);
    benchmark::DoNotOptimize(logLines);
    state.counters["us_per_page"] = medians.ours * 1e6 / kPages;
    state.counters["bare_parse_us_per_page"] = medians.theirs * 1e6 / kPages;
    state.counters["times_the_bare_parse"] = 1 / medians.speedup;
}
BENCHMARK(BM_CommentPagesAgainstBareParse)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_BuildOnePageOfCells(benchmark::State& state) {
    vqtest::EngineHarness harness;
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    harness.step();
    vqtest::RecordingCommentManager manager;
    manager.appId = 1041;
    manager.tweetId = "news-1";
    manager.pageSize = kPerPage;
    vqCommentController* controller = vqCommentController::create();
    controller->retain();
    controller->execute(&manager, 0, vqCommentController::kReset, 0);
    auto response = bench::jsonReply(replies().pages.front());
    controller->onCommentsCallback(200, response.get(), nullptr);
    controller->ClearListener(&manager);
    for (auto _ : state) {
        // Made and entered as an owner shows it; the cells of the first page are what is timed with it.
        vqComment* widget = vqComment::create(0, vqComment::kFull, 1080, 7, 0);
        widget->pageSize = kPerPage;
        widget->setDelegate(controller);
        scene->addChild(widget);
        widget->onCommentEvent(0, vqCommentController::kRootPageEvent, 0, kPerPage);
        benchmark::DoNotOptimize(widget->GetShownCount());
        state.PauseTiming();
        widget->removeFromParent();
        harness.step();
        state.ResumeTiming();
    }
    controller->release();
}
BENCHMARK(BM_BuildOnePageOfCells)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The teacher's published list after some pages (10 homework of three classes each a page, about 80 rows a
// page) merging one more page, beside parsing the same reply with vqJson alone, in the same run. The view is
// built on the headless engine from the shipped layouts; its earlier pages are merged untimed before each
// round. `times_bare_json` is the median of ours over theirs: the aim is at most 3 after 50 pages, so that a
// page costs no more however many came before.
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/homework/teacher/vqHWTeacherView.h"
#include "testing/EngineHarness.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kPerPage = 10;

std::string PageText(int page) {
    std::string data;
    for (int i = 0; i < kPerPage; ++i) {
        const int id = page * 100 + i;
        std::string classes;
        for (int c = 0; c < 3; ++c) {
            classes += (c ? "," : "") + std::string(R"({"class_id":)") + std::to_string(601 + c) +
                       R"(,"cnt_stu":40,"cnt_read":)" + std::to_string(10 + c) + R"(,"cnt_submit":)" +
                       std::to_string(5 + c) + "}";
        }
        data += (i ? "," : "") + std::string(R"({"hw_id":"hw)") + std::to_string(id) +
                R"(","hw_name":"Homework of the week )" + std::to_string(id) +
                R"(","hw_type":4,"owner_user":1001,"expire_time":)" + std::to_string(1700000000 + id) +
                R"(,"tag_behf":41,"classarray":[)" + classes + "]}";
    }
    return R"({"result":0,"data":[)" + data + "]}";
}

class TeacherListBench {
public:
    explicit TeacherListBench(int loaded) : loaded_(loaded) {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
        scene_ = cocos2d::CCScene::create();
        harness_.director().runWithScene(scene_);
        harness_.step();
        for (int page = 1; page <= loaded + 1; ++page)
            pages_.push_back(PageText(page));
    }
    ~TeacherListBench() { drop(); }

    // A new view with the earlier pages merged.
    void prepare() {
        drop();
        auto* root = CLCBase::AsControl(LoadLayoutControlTree("ui/NewHomeWork/zy.json"));
        view_ = vqHWTeacherView::create(root, cocos2d::CCArray::create(), 0, 0);
        view_->retain();
        scene_->addChild(root);
        scene_->addChild(view_);
        view_->ShowPage(view_->PageIndexOfKind(vqHWTeacherView::kPublishedTab));
        for (int page = 1; page <= loaded_; ++page)
            merge(page);
    }
    void mergeNext() { merge(loaded_ + 1); }
    void parseNext() {
        vqJson json;
        benchmark::DoNotOptimize(json.parse(pages_[static_cast<size_t>(loaded_)].c_str()));
    }

private:
    void merge(int page) {
        vqJson json;
        json.parse(pages_[static_cast<size_t>(page - 1)].c_str());
        view_->MergeListPage(vqHWTeacherView::kPublishedTab, false, page, &json);
    }
    void drop() {
        if (!view_)
            return;
        scene_->removeAllChildren();
        view_->release();
        view_ = nullptr;
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }

    vqtest::EngineHarness harness_;
    cocos2d::CCScene* scene_ = nullptr;
    vqHWTeacherView* view_ = nullptr;
    std::vector<std::string> pages_;
    int loaded_;
};

void BM_TeacherListPageAgainstBareJson(benchmark::State& state) {
    TeacherListBench bench(static_cast<int>(state.range(0)) - 1);
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state, [&bench] { bench.mergeNext(); }, [&bench] { bench.parseNext(); },
        {.clock = bench::RoundClock::ThreadCpu, .prepare = [&bench] { bench.prepare(); }});
    state.counters["ours_us"] = medians.ours * 1e6;
    state.counters["bare_us"] = medians.theirs * 1e6;
    state.counters["times_bare_json"] = 1 / medians.speedup;
}
BENCHMARK(BM_TeacherListPageAgainstBareJson)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

// The course list's change polling, in the same run:
//
// BM_CourseListFramePolling: one frame of a list of 1,000 course cells (each its own cached course), 12 of
// them in view, with every visible cell due for its check, against the same frame when no cell is due.
// `times_no_polling` is the median of the first over the second (the aim is at most 1.1);
// `fingerprinted_per_frame` counts the cells checked in one such frame, never more than `visible_rows`
// (the rows in view, a partly shown one included): cells out of view are never fingerprinted.
//
// BM_FingerprintAgainstJson: the fingerprint of one course against writing it with vqJson and serialising
// the tree; `times_json` is ours over theirs.
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/mooc/list/CMoocRec.h"
#include "features/mooc/records/CMoocInfo.h"
#include "testing/EngineHarness.h"
#include "ui/widgets/CListView.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kCells = 1000;
constexpr int kVisible = 12;

CMoocInfo* Course(int i) {
    CMoocInfo* course = CMoocInfo::create();
    course->id = i + 1;
    course->title = "Fractions made easy, part " + std::to_string(i);
    course->abs = "Halves, thirds and quarters with paper strips.";
    course->cnt = 8;
    course->teacher.name = "Li Ming";
    course->costPrice = 1990;
    course->sellPrice = 990;
    course->vipPrice = 990;
    course->cntView = 1200 + i;
    return course;
}

void BM_CourseListFramePolling(benchmark::State& state) {
    vqtest::EngineHarness harness;
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    harness.step();
    CMoocRec* first = CMoocRec::create();
    cocos2d::CCRetained<CMoocInfo> probe(Course(0));
    first->SetCourse(probe.get(), 1080);
    first->Build();
    const float rowHeight = first->getContentSize().height + 1;
    CListView* list = CListView::create();
    list->InitWithViewSize(cocos2d::CCSize(1080, rowHeight * kVisible - 2), CListView::kDirectionVertical,
                           -1);
    for (int i = 0; i < kCells; ++i) {
        CMoocRec* cell = CMoocRec::create();
        cell->SetCourse(Course(i), 1080);
        cell->Build();
        list->AddNode(cell);
    }
    scene->addChild(list);
    list->Reload();
    harness.step();
    const int visible = list->GetLastVisible() - list->GetFirstVisible() + 1;
    int framesOn = 0;
    int checks = 0;
    // Every visible cell is due after a frame of the whole check interval, none after a short one.
    auto on = [&] {
        const int before = CMoocRec::FingerprintsTaken();
        harness.step(CMoocRec::kCheckSeconds);
        checks += CMoocRec::FingerprintsTaken() - before;
        ++framesOn;
    };
    auto off = [&] { harness.step(0); };
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, on, off, {bench::RoundClock::ThreadCpu, nullptr});
    state.counters["frame_on_ms"] = medians.ours * 1e3;
    state.counters["frame_off_ms"] = medians.theirs * 1e3;
    state.counters["times_no_polling"] = 1 / medians.speedup;
    state.counters["visible_rows"] = visible;
    state.counters["fingerprinted_per_frame"] = framesOn ? static_cast<double>(checks) / framesOn : 0;
}

void BM_FingerprintAgainstJson(benchmark::State& state) {
    cocos2d::CCRetained<CMoocInfo> course(Course(7));
    constexpr int kRepeats = 1000;
    unsigned sink = 0;
    auto ours = [&] {
        for (int i = 0; i < kRepeats; ++i)
            sink += course->GetFingerprint();
    };
    auto theirs = [&] {
        for (int i = 0; i < kRepeats; ++i) {
            vqJson json;
            course->SaveToEditJson(&json);
            std::string text;
            json.toString(&text);
            sink += static_cast<unsigned>(text.size());
        }
    };
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, ours, theirs, {bench::RoundClock::ThreadCpu, nullptr});
    benchmark::DoNotOptimize(sink);
    state.counters["fingerprint_ns"] = medians.ours * 1e9 / kRepeats;
    state.counters["json_ns"] = medians.theirs * 1e9 / kRepeats;
    state.counters["times_json"] = 1 / medians.speedup;
}

}  // namespace

BENCHMARK(BM_CourseListFramePolling)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_FingerprintAgainstJson)->Unit(benchmark::kMillisecond)->Iterations(50);

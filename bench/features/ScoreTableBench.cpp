// The class score table of the class exam detail, built from the shipped layout's templates:
//
// BM_ScoreTableSidewaysStep: a class of 60 pupils with 20 subjects and comments (25 columns), every row
// shown: one sideways step of the header and all rows' strips (vqScrollStrips::ScrollColumnsBy), beside
// moving one container node of the same size by the same step. `step_ms` is the median step (the aim is
// under 0.5 ms), `times_node` ours over the single node's.
// BM_ScoreTableSortAndFirstScreen: 1,000 pupils sorted by their total (vqStudentRecord::Sort), beside
// sorting the same totals as plain floats (`times_plain`, the aim is at most 3), and the sort followed by
// the first screenful of 19 rows (`screen_ms`).
#include "bench/AlternatingRounds.h"
#include "bench/EngineStage.h"
#include "engine/core/CCNode.h"
#include "features/scores/stats/vqClassScoreTable.h"
#include "features/scores/stats/vqStudentRecord.h"
#include "features/scores/vqScrollStrips.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kSubjects = 20;
constexpr int kFirstScreen = 19;

vqJson* Subjects() {
    auto* store = new vqJson();
    store->setEmptyArray("subjects");
    for (int s = 0; s < kSubjects; ++s) {
        auto* subject = new vqJson();
        subject->setInt("id", 10 + s);
        subject->setString("name", ("Subject " + std::to_string(s)).c_str());
        subject->setInt("type", 1);
        store->appendObjectToArray("subjects", subject, true);
    }
    return store;
}

// n pupils with a score in every subject, totals spread without order and with ties.
std::vector<vqStudentRecord*> Pupils(int n) {
    std::vector<vqStudentRecord*> records;
    for (int i = 0; i < n; ++i) {
        vqJson element;
        vqJson* info = element.getObject("info", true);
        info->setInt("student_id", 1000 + i);
        info->setString("student_name", ("Pupil " + std::to_string(i)).c_str());
        info->setDouble("exam_score", (i * 7919) % 750 + 0.5 * (i % 2), 1);
        info->setInt("class_ranking", i + 1);
        info->setString("exam_comment", "Works steadily and helps the others.");
        element.setEmptyArray("score");
        for (int s = 0; s < kSubjects; ++s) {
            auto* score = new vqJson();
            score->setInt("subject_id", 10 + s);
            score->setInt("score_type", 1);
            score->setDouble("exam_score", (i * 31 + s * 17) % 100, 1);
            element.appendObjectToArray("score", score, true);
        }
        vqStudentRecord* record = vqStudentRecord::FromReply(&element);
        record->retain();
        records.push_back(record);
    }
    return records;
}

struct Table {
    bench::EngineStage stage;
    CEasyScene* screen = nullptr;
    vqClassScoreTable* table = nullptr;
    vqJson* subjects = Subjects();

    bool Load() {
        screen = CEasyScene::create();
        if (!screen || !screen->LoadLayoutAsControls("ui/ScoreQuery/bjxq.json"))
            return false;
        screen->retain();
        table = vqClassScoreTable::create(CLCBase::AsControl(screen->FindControl("Panel_55_0")),
                                          CLCBase::AsControl(screen->FindControl("Panel_47_0_2")), 20);
        if (table)
            table->retain();
        return table != nullptr;
    }
    ~Table() {
        if (table)
            table->release();
        if (screen)
            screen->release();
        delete subjects;
    }
};

void BM_ScoreTableSidewaysStep(benchmark::State& state) {
    Table t;
    if (!t.Load()) {
        state.SkipWithError("the layout's templates are missing");
        return;
    }
    std::vector<vqStudentRecord*> records = Pupils(60);
    t.table->BuildScoreHeader(t.subjects, records, true);
    cocos2d::CCNode* holder = cocos2d::CCNode::create();
    holder->retain();
    for (vqStudentRecord* record : records)
        holder->addChild(t.table->CreateStudentRow(record));
    cocos2d::CCNode* single = cocos2d::CCNode::create();
    single->retain();
    single->setContentSize(cocos2d::CCSize(t.table->contentWidth(), 100));
    t.table->strips()->ScrollColumnsBy(-200);
    float direction = 1;
    const auto ours = [&] {
        direction = -direction;
        t.table->strips()->ScrollColumnsBy(direction);
    };
    const auto theirs = [&] {
        direction = -direction;
        single->setPosition(single->getPosition() + cocos2d::CCPoint(direction, 0));
    };
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, ours, theirs, {bench::RoundClock::ThreadCpu, nullptr});
    state.counters["step_ms"] = medians.ours * 1e3;
    state.counters["node_ms"] = medians.theirs * 1e3;
    state.counters["times_node"] = 1 / medians.speedup;
    holder->release();
    single->release();
    for (vqStudentRecord* record : records)
        record->release();
}
BENCHMARK(BM_ScoreTableSidewaysStep)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ScoreTableSortAndFirstScreen(benchmark::State& state) {
    Table t;
    if (!t.Load()) {
        state.SkipWithError("the layout's templates are missing");
        return;
    }
    std::vector<vqStudentRecord*> records = Pupils(1000);
    t.table->BuildScoreHeader(t.subjects, records, true);
    std::vector<float> totals;
    for (vqStudentRecord* record : records)
        totals.push_back(record->data()->getFloat("score", 0));
    bool ascending = false;
    float sink = 0;
    const auto ours = [&] {
        ascending = !ascending;
        vqStudentRecord::Sort(&records, vqStudentRecord::kTotal, ascending);
    };
    const auto theirs = [&] {
        std::vector<float> values = totals;
        std::stable_sort(values.begin(), values.end());
        sink += values.front();
    };
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, ours, theirs, {bench::RoundClock::ThreadCpu, nullptr});
    benchmark::DoNotOptimize(sink);
    std::vector<double> screens;
    for (int round = 0; round < 10; ++round) {
        cocos2d::CCNode* holder = cocos2d::CCNode::create();
        holder->retain();
        t.table->ForgetRows();
        screens.push_back(bench::cpuSecondsOf([&] {
            vqStudentRecord::Sort(&records, vqStudentRecord::kTotal, round % 2 == 0);
            for (int i = 0; i < kFirstScreen; ++i)
                holder->addChild(t.table->CreateStudentRow(records[i]));
        }));
        holder->release();
        bench::EngineStage::endFrame();
    }
    state.counters["sort_ms"] = medians.ours * 1e3;
    state.counters["plain_ms"] = medians.theirs * 1e3;
    state.counters["times_plain"] = 1 / medians.speedup;
    state.counters["screen_ms"] = bench::median(screens) * 1e3;
    for (vqStudentRecord* record : records)
        record->release();
}
BENCHMARK(BM_ScoreTableSortAndFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

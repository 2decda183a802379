// The class score table of the class exam detail, built from the shipped layout's templates:
//
// BM_ScoreTableSidewaysStep: a class of 60 pupils with 20 subjects and comments (25 columns), every row
// shown: one sideways step of the header and all rows' strips (vqScrollStrips::ScrollColumnsBy), beside
// moving one container node of the same size by the same step. `step_ms` is the median step (the aim is
// under 0.5 ms), `times_node` ours over the single node's.
// BM_ScoreTableSortAndFirstScreen: 1,000 pupils sorted by their total (vqStudentRecord::Sort), beside
// sorting the same totals as plain floats (`times_plain`, the aim is at most 3), and the sort followed by
// the first screenful of 19 rows (`screen_ms`).
// BM_ScorePreviewBuild: the score upload's preview of a checked sheet of 2,000 rows and 30 columns
// (vqScorePreviewTable::Build: column widths, strips and cell labels against the fixed-metrics font
// provider), beside measuring the same texts with the font provider alone (`measure_ms`); `build_ms` (the aim
// is under 1 s) and `times_measure`.
// BM_ScorePreviewSidewaysStep: one sideways step of all 2,001 strips of that preview, beside moving one
// container node (`step_ms`, the aim is under 1 ms, and `times_node`).
#include "bench/AlternatingRounds.h"
#include "bench/EngineStage.h"
#include "engine/core/CCNode.h"
#include "features/scores/stats/vqClassScoreTable.h"
#include "features/scores/stats/vqStudentRecord.h"
#include "features/scores/upload/vqScoreCheckResult.h"
#include "features/scores/upload/vqScorePreviewTable.h"
#include "features/scores/vqTableText.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/vqScrollStrips.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Times the class score table and the upload preview against minimal counterparts. Table and
// Preview each load a layout and own the table made from its templates, and Load must succeed
// before anything else in them is used. Subjects, Pupils and Sheet make the input before the timed
// closures run. Each benchmark then hands two closures, ours and theirs, to the same round runner
// and turns the two medians into counters.
constexpr int kSubjects = 20;
constexpr int kFirstScreen = 19;

// Returns a heap object that the caller must delete; Table does so in its destructor. The ids run
// from 10 to 29 and must match the subject_id values that Pupils writes, or scores and columns
// would not belong together.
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
        // Pupil 1 gets 7919 % 750 + 0.5 = 419.5 and pupil 2 gets 15838 % 750 = 88, so neighbours
        // are far apart. The values repeat after 750 pupils: among 1,000, pupils 0 to 249 tie with
        // 750 to 999, while a class of 60 has no ties.
        info->setDouble("exam_score", (i * 7919) % 750 + 0.5 * (i % 2), 1);
        info->setInt("class_ranking", i + 1);
        info->setString("exam_comment", "Works steadily and helps the others.");
        element.setEmptyArray("score");
        for (int s = 0; s < kSubjects; ++s) {
            auto* score = new vqJson();
            score->setInt("subject_id", 10 + s);
            score->setInt("score_type", 1);
            // Gives whole scores from 0 to 99; pupil 2 in subject 1 gets (62 + 17) % 100 = 79.
            score->setDouble("exam_score", (i * 31 + s * 17) % 100, 1);
            element.appendObjectToArray("score", score, true);
        }
        vqStudentRecord* record = vqStudentRecord::FromReply(&element);
        // The caller receives one reference to each record and has to release it, as both score
        // table benchmarks do at their end.
        record->retain();
        records.push_back(record);
    }
    return records;
}

struct Table {
    // Declared first, so it is set up before the other members and destroyed last, after the
    // destructor body has let go of the table and the screen.
    bench::EngineStage stage;
    CEasyScene* screen = nullptr;
    vqClassScoreTable* table = nullptr;
    vqJson* subjects = Subjects();

    bool Load() {
        screen = CEasyScene::create();
        if (!screen || !screen->LoadLayoutAsControls("ui/ScoreQuery/bjxq.json"))
            return false;
        screen->retain();
        // Both templates are looked up in the loaded screen, so this has to come after the layout.
        table = vqClassScoreTable::create(CLCBase::AsControl(screen->FindControl("Panel_55_0")),
                                          CLCBase::AsControl(screen->FindControl("Panel_47_0_2")), 20);
        if (table)
            table->retain();
        return table != nullptr;
    }
    // The table goes before the screen that supplied its templates.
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
    // The header is built before any row is created, and contentWidth is read only after it.
    t.table->BuildScoreHeader(t.subjects, records, true);
    cocos2d::CCNode* holder = cocos2d::CCNode::create();
    // The extra reference keeps the holder, and with it the attached rows, alive through all
    // rounds.
    holder->retain();
    for (vqStudentRecord* record : records)
        holder->addChild(t.table->CreateStudentRow(record));
    cocos2d::CCNode* single = cocos2d::CCNode::create();
    single->retain();
    single->setContentSize(cocos2d::CCSize(t.table->contentWidth(), 100));
    // Moves the columns off their starting position first, so that the one-unit steps to either
    // side happen in mid-range and not at an edge.
    t.table->strips()->ScrollColumnsBy(-200);
    // Both closures flip this one sign. With one call of each per round and the order swapped from
    // round to round, ours steps by -1 then +1 and the node by +1 then -1, so both return to where
    // they began every two rounds. With a fixed order, each side would drift in one direction.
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
    // The medians are in seconds, hence the factor 1e3 for milliseconds.
    state.counters["step_ms"] = medians.ours * 1e3;
    state.counters["node_ms"] = medians.theirs * 1e3;
    // The speedup is their time over ours, so its inverse says how many times longer ours takes:
    // 0.05 becomes 20.
    state.counters["times_node"] = 1 / medians.speedup;
    holder->release();
    single->release();
    for (vqStudentRecord* record : records)
        record->release();
}
// A fixed iteration count turns off the library's own search for one, so the costly setup above is
// not repeated for trial runs.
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
        // The sort works in place, so the order carries over to the next call. Flipping the
        // direction makes each later call reorder a list sorted the other way instead of meeting
        // one that is already in order.
        ascending = !ascending;
        vqStudentRecord::Sort(&records, vqStudentRecord::kTotal, ascending);
    };
    const auto theirs = [&] {
        // Sorts a fresh copy, since sorting the totals themselves would hand every later round
        // sorted input. The copying is part of the measured time.
        std::vector<float> values = totals;
        std::stable_sort(values.begin(), values.end());
        // Using a result of the sort, together with DoNotOptimize after the rounds, keeps the
        // compiler from dropping the work.
        sink += values.front();
    };
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, ours, theirs, {bench::RoundClock::ThreadCpu, nullptr});
    benchmark::DoNotOptimize(sink);
    std::vector<double> screens;
    for (int round = 0; round < 10; ++round) {
        cocos2d::CCNode* holder = cocos2d::CCNode::create();
        holder->retain();
        // Called before the clock starts, so that clearing the previous round's rows does not
        // count towards the screen time.
        t.table->ForgetRows();
        screens.push_back(bench::cpuSecondsOf([&] {
            // Even rounds sort ascending and odd ones descending, so from the second round on the
            // list always arrives in the opposite order.
            vqStudentRecord::Sort(&records, vqStudentRecord::kTotal, round % 2 == 0);
            // Indexes the records without a check, so the pupil count above must stay at or above
            // kFirstScreen.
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

// A checked sheet of rows x columns: the header's captions, then pupils' names and scores.
vqScoreCheckResult Sheet(int rows, int columns) {
    // Sheet(2, 2) yields the rows ["Subject 0","Subject 1"] and ["Pupil 1","20"], the score being
    // (7 + 13) % 101. The row count includes the captions, so 2,000 rows hold 1,999 pupils.
    std::string text = R"({"err_type":1,"Rows":[)";
    for (int r = 0; r < rows; ++r) {
        text += r ? ",[" : "[";
        for (int c = 0; c < columns; ++c) {
            // The row test comes first, so the corner cell is a caption and not a name. Texts go
            // into the JSON unescaped and must therefore contain no quotes or backslashes.
            const std::string cell = r == 0 ? "Subject " + std::to_string(c) : c == 0 ? "Pupil " + std::to_string(r)
                                                                                    : std::to_string((r * 7 + c * 13) % 101);
            text += std::string(c ? "," : "") + "\"" + cell + "\"";
        }
        text += "]";
    }
    vqScoreCheckResult result;
    // The closing brackets are added in a temporary string that lives until the end of this
    // statement, so the pointer is valid only during the call.
    result.ReadItem((text + "]}").c_str());
    return result;
}

struct Preview {
    bench::EngineStage stage;
    CEasyScene* screen = nullptr;
    vqScorePreviewTable* table = nullptr;

    bool Load() {
        screen = CEasyScene::create();
        if (!screen || !screen->LoadLayoutAsControls("ui/ScoreQuery/sccj03.json"))
            return false;
        screen->retain();
        table = vqScorePreviewTable::create(CLCBase::AsControl(screen->FindControl("Panel_166_0")),
                                            CLCBase::AsControl(screen->FindControl("Panel_74")), 1);
        if (table)
            table->retain();
        return table != nullptr;
    }
    // Finds the label whose style the plain measuring uses. Call it only after Load has succeeded,
    // as it goes through the screen; it gives null if the control found is not a CLCText.
    CLCText* Style() const {
        return dynamic_cast<CLCText*>(CLCBase::AsControl(screen->FindControl("Panel_74"))->FindByName("Label_169_0_0_1"));
    }
    ~Preview() {
        if (table)
            table->release();
        if (screen)
            screen->release();
    }
};

void BM_ScorePreviewBuild(benchmark::State& state) {
    Preview p;
    if (!p.Load()) {
        state.SkipWithError("the layout's templates are missing");
        return;
    }
    const vqScoreCheckResult sheet = Sheet(2000, 30);
    CLCText* style = p.Style();
    float sink = 0;
    const auto ours = [&] {
        p.table->Build(sheet);
        // Stands inside the closure, so the cost of ending the frame counts towards build_ms.
        bench::EngineStage::endFrame();
    };
    const auto theirs = [&] {
        // Measures each cell once, 2,000 x 30 = 60,000 texts a round.
        for (const std::vector<std::string>& row : sheet.rows())
            for (const std::string& cell : row)
                sink += vqTableText::Width(style, cell, true);
    };
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, ours, theirs, {bench::RoundClock::ThreadCpu, nullptr});
    benchmark::DoNotOptimize(sink);
    state.counters["build_ms"] = medians.ours * 1e3;
    state.counters["measure_ms"] = medians.theirs * 1e3;
    state.counters["times_measure"] = 1 / medians.speedup;
}
BENCHMARK(BM_ScorePreviewBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScorePreviewSidewaysStep(benchmark::State& state) {
    Preview p;
    // The order of the tests matters: the table is touched only once Load has returned true.
    if (!p.Load() || !p.table->Build(Sheet(2000, 30))) {
        state.SkipWithError("the layout's templates are missing");
        return;
    }
    cocos2d::CCNode* single = cocos2d::CCNode::create();
    single->retain();
    p.table->strips()->ScrollColumnsBy(-200);
    // Shared by both closures for the same reason as in the score table's sideways step.
    float direction = 1;
    const auto ours = [&] {
        direction = -direction;
        p.table->strips()->ScrollColumnsBy(direction);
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
    single->release();
}
BENCHMARK(BM_ScorePreviewSidewaysStep)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

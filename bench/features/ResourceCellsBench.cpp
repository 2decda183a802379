// The resources home's list cells beside bare copies of the cell template, in the same run:
//
// BM_ResourceCellsAgainstBareTemplate: the cells of 300 resource records (two kind tags, an author and a
// reviser, a rating and the in-audit panel each) are built from the home's template "Button_31" on the
// headless engine, as the virtualised list builds them while it scrolls; the bare side clones the template
// and sets its title 300 times.
//
// Rounds alternate which goes first; `cell_ms` is ours per cell (the aim is under 2), `times_bare_clone`
// the median of ours over the bare copies.
#include "app/public/CNewRscInfo.h"
#include "bench/AlternatingRounds.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "features/teaching_resources/home/vqNewRscScene.h"
#include "features/teaching_resources/home/vqRscListCell.h"
#include "testing/EngineHarness.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kCells = 300;

std::vector<CNewRscInfo*> Records() {
    std::vector<CNewRscInfo*> records;
    for (int i = 0; i < kCells; ++i) {
        auto* record = new CNewRscInfo();
        record->template_id = 1000 + i;
        record->template_type = 16 | 256;
        record->title = "Numbers to 10,000, part " + std::to_string(i);
        record->course = 2;
        record->book_version = 201;
        record->author = 1001;
        record->cnt_revise = 1;
        record->revise_user_id = 1002;
        record->in_time = 1798000000 + i;
        record->revise_time = 1798100000 + i;
        record->sum_score = 36;
        record->cnt_score = 4;
        record->template_state = 1;
        record->row_index = i;
        records.push_back(record);
    }
    return records;
}

void BM_ResourceCellsAgainstBareTemplate(benchmark::State& state) {
    vqtest::EngineHarness harness;
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
    CEasyScene* screen = CEasyScene::create();
    screen->retain();
    if (!screen->LoadLayoutAsControls(vqNewRscScene::kLayout)) {
        state.SkipWithError("the home's layout does not load");
        return;
    }
    CLCBase* cellTemplate =
        CLCBase::TakeOut(static_cast<CLCBase*>(screen->rootControl)->FindByName("Button_31"));
    if (!cellTemplate) {
        state.SkipWithError("the layout has no cell template");
        return;
    }
    std::vector<CNewRscInfo*> records = Records();
    vqRscListCell::Home home;
    home.cellTemplate = cellTemplate;
    auto ours = [&] {
        for (CNewRscInfo* record : records)
            benchmark::DoNotOptimize(vqRscListCell::Build(record, home, false));
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    };
    auto bare = [&] {
        for (CNewRscInfo* record : records) {
            CLCBase* copy = CLCBase::Clone(cellTemplate);
            if (auto* title = dynamic_cast<CLCText*>(copy ? copy->FindByName("Label_33") : nullptr))
                title->SetText(record->title.c_str());
            benchmark::DoNotOptimize(copy);
        }
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    };
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, ours, bare, {bench::RoundClock::ThreadCpu, nullptr});
    state.counters["cell_ms"] = medians.ours * 1e3 / kCells;
    state.counters["bare_cell_ms"] = medians.theirs * 1e3 / kCells;
    state.counters["times_bare_clone"] = 1 / medians.speedup;
    for (CNewRscInfo* record : records)
        record->release();
    cellTemplate->release();
    screen->release();
}

}  // namespace

BENCHMARK(BM_ResourceCellsAgainstBareTemplate)->Unit(benchmark::kMillisecond)->Iterations(10);

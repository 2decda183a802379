// The weekly timetable grid rebuilt whole, as every change rebuilds it, beside bare copies of its templates
// in the same run:
//
// BM_FullRebuildAgainstBareCopies: the grid of the timetable screen's layout on the headless engine is
// handed a full week of 20 sections (140 lessons, the most it shows) and rebuilds its rows, cells and add
// row; the bare side clones the layout's row template 20 times and its cell template (with its label only)
// 140 times, sets each cell's text and places them on a plain layout.
//
// Rounds alternate which goes first; `rebuild_ms` is ours per rebuild (the aim is one frame, 16 ms),
// `times_bare` the median of ours over the bare copies.
#include "bench/AlternatingRounds.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "features/timetable/grid/vqScheduleSectionChanges.h"
#include "features/timetable/grid/vqScheduleShowView.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/screen/vqScheduleScene.h"
#include "testing/EngineHarness.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kSections = vqScheduleSectionChanges::kMostSections;
constexpr int kDays = vqScheduleShowView::kDayCount;

std::string Clock(int minutes) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 24, minutes % 60);
    return text;
}

// Every slot of the week taken, each section 45 minutes from 07:00 with 5 minutes between.
cocos2d::CCArray* FullWeek() {
    cocos2d::CCArray* lessons = cocos2d::CCArray::create();
    for (int section = 1; section <= kSections; ++section) {
        for (int week = 1; week <= kDays; ++week) {
            vqScheduleLessonInfo* lesson = vqScheduleLessonInfo::create();
            lesson->week = week;
            lesson->section = section;
            lesson->subject = "Mathematics " + std::to_string(section);
            lesson->className = "Class " + std::to_string(week);
            lesson->startTime = Clock(7 * 60 + (section - 1) * 50);
            lesson->endTime = Clock(7 * 60 + (section - 1) * 50 + 45);
            lesson->exists = true;
            lessons->addObject(lesson);
        }
    }
    return lessons;
}

CEasyScene* LoadScreen() {
    CEasyScene* screen = CEasyScene::create();
    if (!screen || !screen->LoadLayoutAsControls(vqScheduleScene::kLayout))
        return nullptr;
    screen->retain();
    return screen;
}

// The same number of row and cell copies the grid shows, each cell's text set, on a plain layout.
void BareCopies(CLCBase* rowTemplate, CLCBase* cellTemplate, cocos2d::CCArray* lessons) {
    CLCLayout* holder = CLCLayout::create();
    float y = 0;
    cocos2d::CCObject* item = nullptr;
    CLCBase* row = nullptr;
    CCARRAY_FOREACH(lessons, item) {
        auto* lesson = static_cast<vqScheduleLessonInfo*>(item);
        if (lesson->week == 1) {
            row = CLCBase::Clone(rowTemplate);
            row->setPosition(cocos2d::CCPoint(0, y));
            y += row->getContentSize().height;
            holder->addChild(row);
        }
        CLCBase* cell = CLCBase::Clone(cellTemplate);
        if (auto* label = dynamic_cast<CLCText*>(cell->FindByName("Label_91")))
            label->SetText(lesson->subject.c_str());
        cell->setPosition(
            cocos2d::CCPoint(static_cast<float>(lesson->week) * cell->getContentSize().width, 0));
        row->addChild(cell);
    }
    benchmark::DoNotOptimize(holder);
}

void BM_FullRebuildAgainstBareCopies(benchmark::State& state) {
    vqtest::EngineHarness harness;
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
    CEasyScene* screen = LoadScreen();
    CEasyScene* bareScreen = LoadScreen();
    if (!screen || !bareScreen) {
        state.SkipWithError("the timetable screen's layout does not load");
        return;
    }
    // Placed as the timetable screen places it.
    auto* root = static_cast<CLCBase*>(screen->rootControl);
    CLCBase* host = root->FindByName("ListView_130");
    CListView* list = CListView::create();
    list->retain();
    vqScheduleShowView* grid = nullptr;
    if (host && list->InitWithViewSize(host->getContentSize(), CListView::kDirectionVertical, 0)) {
        grid = vqScheduleShowView::create(host, root, list);
        if (grid)
            list->AddNode(grid);
    }
    auto* bareHost = static_cast<CLCBase*>(bareScreen->rootControl)->FindByName("ListView_130");
    CLCBase* rowTemplate = CLCBase::TakeTemplate(bareHost, "Panel_courses");
    CLCBase* cellTemplate = CLCBase::TakeTemplate(bareHost, "Button_monday");
    // Only the cell's label kept, so that a copy carries what a shown lesson's cell does.
    for (const char* unused : {"Image_add", "CheckBox_66"}) {
        if (CLCBase* part = CLCBase::TakeTemplate(cellTemplate, unused))
            part->release();
    }
    if (!grid || !rowTemplate || !cellTemplate) {
        state.SkipWithError("the layout lacks the grid's templates");
        return;
    }
    cocos2d::CCArray* lessons = FullWeek();
    lessons->retain();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();

    auto ours = [&] {
        grid->LoadFromArray(lessons);
        benchmark::DoNotOptimize(grid->Rows().data());
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    };
    auto bare = [&] {
        BareCopies(rowTemplate, cellTemplate, lessons);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    };
    ours();
    if (grid->Rows().size() != static_cast<size_t>(kSections) || !grid->CellAt(kDays, kSections)) {
        state.SkipWithError("the grid did not show the full week");
        return;
    }
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, ours, bare, {bench::RoundClock::ThreadCpu, nullptr});
    state.counters["rebuild_ms"] = medians.ours * 1e3;
    state.counters["bare_ms"] = medians.theirs * 1e3;
    state.counters["times_bare"] = 1 / medians.speedup;
    state.counters["cells"] = kSections * kDays;

    lessons->release();
    rowTemplate->release();
    cellTemplate->release();
    list->release();
    screen->release();
    bareScreen->release();
}

}  // namespace

BENCHMARK(BM_FullRebuildAgainstBareCopies)->Unit(benchmark::kMillisecond)->Iterations(50);

// The textbook resource picker's selection tab holding 2,000 resources in 8 groups, beside the widget
// library's list of 2,000 plain image cells, in the same run:
//
// BM_SelectionTabAgainstPlainList: building the list (the rows of every group and their tile grids, as the
// tab's reload builds them), then scrolling it from top to bottom at 60 frames a second of simulated time
// while the platform's counters arrive in batches of 100 every tenth frame, so that the tab's counter
// check reloads it as it would on screen. The plain side adds 2,000 cells of one picture each and scrolls
// them the same way.
//
// Rounds alternate which goes first. `build_ms` is the tab's build, `p99_ms` its 99th percentile frame
// (the aim is under 16), `x_plain` that frame over the plain list's (the aim is at most 1.5).
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "base/vqJson.h"
#include "bench/FrameTimes.h"
#include "bench/SignedInStage.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/picker/CBookRscSelectLayer.h"
#include "features/ebook/picker/CBookRscSelectListView.h"
#include "features/ebook/rsc/CBookKPRscFromKV.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kGroups = 8;
constexpr int kPerGroup = 250;
constexpr int kBatch = 100;
constexpr int kFramesPerBatch = 10;
constexpr float kFrame = 1.0f / 60;
const CCSize kView(1000, 1600);

using Clock = vqbench::FrameClock;
using vqbench::MsSince;
using vqbench::P99;

std::string PathOf(int i) {
    return "rsc/" + std::to_string(i) + (i % 2 ? ".doc" : ".pdf");
}

// 2,000 documents of a chapter's selection, 250 in each of its 8 groups.
CBookKPRscFromKV* Selection() {
    CBookKPRscFromKV* selection = CBookKPRscFromKV::create();
    for (int i = 0; i < kGroups * kPerGroup; ++i) {
        vqJson form;
        const std::string text =
            R"({"medtype":1,"rsc":")" + PathOf(i) + R"(","name":"Resource )" + std::to_string(i) + R"("})";
        if (!form.parse(text.c_str()))
            continue;
        if (CBookRscBase* rsc = CBookRscBase::CreateFromJson(form, false))
            selection->FindGroup(1 + i / kPerGroup, true)->AddUnique(rsc);
    }
    selection->loaded = true;
    return selection;
}

class PlainCells : public vqListViewCellDelegate {
public:
    float GetCellHeight(vqListViewCellNodeData*) override { return 200; }
    CCNode* CreateCellNode(vqListViewCellNodeData*) override {
        CCSprite* picture = CCSprite::create("images/doc/pdf.png");
        CCNode* cell = CCNode::create();
        cell->setContentSize(CCSize(kView.width, 200));
        if (picture) {
            picture->setPosition(ccp(100, 100));
            cell->addChild(picture);
        }
        return cell;
    }
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }
};

// A signed-in teacher's client showing one list at a time.
class PickerStage : public vqbench::SignedInStage {
public:
    // Scrolls the list top to bottom, half a view a frame; between frames `between` runs (untimed).
    std::vector<double> Scroll(CListView* list, const std::function<void(int)>& between) {
        std::vector<double> frames;
        list->setContentOffset(list->minContainerOffset(), false);
        for (int frame = 0;; ++frame) {
            const CCPoint offset = list->getContentOffset();
            if (offset.y >= 0 || frame > 100000)
                break;
            between(frame);
            const Clock::time_point start = Clock::now();
            list->setContentOffset(CCPoint(0, std::min(0.0f, offset.y + kView.height / 2)), false);
            harness.step(kFrame);
            frames.push_back(MsSince(start));
        }
        return frames;
    }
    struct Figures {
        double buildMs = 0;
        double p99 = 0;
    };
    Figures Tab(CBookKPRscFromKV* selection, CBookInfo* book) {
        Figures figures;
        const Clock::time_point start = Clock::now();
        CBookRscSelectListView* list = CBookRscSelectListView::create();
        list->Setup(selection, book, CBookRscSelectLayer::kTabSelected, true);
        list->InitWithViewSize(kView, 1, 0);
        scene()->addChild(list);
        list->Reload();
        figures.buildMs = MsSince(start);
        int next = 0;
        figures.p99 = P99(Scroll(list, [&](int frame) {
            if (frame % kFramesPerBatch != 0)
                return;
            // The counts of the next batch of paths change, as a stats reply brings them.
            for (int i = 0; i < kBatch; ++i, ++next) {
                if (CRscCountInfo* counter =
                        CRscCountMsg::Get()->GetCounter(PathOf(next % (kGroups * kPerGroup)).c_str()))
                    counter->SetCounts(counter->downloads + 1, counter->favourites + 1);
            }
        }));
        list->removeFromParent();
        harness.step(kFrame);
        return figures;
    }
    Figures Plain() {
        Figures figures;
        const Clock::time_point start = Clock::now();
        CListView* list = CListView::create();
        list->InitWithViewSize(kView, 1, 0);
        list->SetDelegate(&cells);
        scene()->addChild(list);
        for (int i = 0; i < kGroups * kPerGroup; ++i)
            list->AddCell(vqListViewCellNodeData::createWithId(i));
        list->Reload();
        figures.buildMs = MsSince(start);
        figures.p99 = P99(Scroll(list, [](int) {}));
        list->removeFromParent();
        harness.step(kFrame);
        return figures;
    }

private:
    static CCScene* scene() { return CCDirector::sharedDirector()->getRunningScene(); }

    PlainCells cells;
};

// The median of each figure over the rounds.
PickerStage::Figures Median(std::vector<PickerStage::Figures> rounds) {
    PickerStage::Figures out;
    if (rounds.empty())
        return out;
    auto middle = [&](double PickerStage::Figures::*figure) {
        std::sort(rounds.begin(), rounds.end(),
                  [&](const auto& a, const auto& b) { return a.*figure < b.*figure; });
        return rounds[rounds.size() / 2].*figure;
    };
    out.buildMs = middle(&PickerStage::Figures::buildMs);
    out.p99 = middle(&PickerStage::Figures::p99);
    return out;
}

void BM_SelectionTabAgainstPlainList(benchmark::State& state) {
    PickerStage stage;
    stage.Start();
    CBookKPRscFromKV* selection = Selection();
    selection->retain();
    CBookInfo* book = CBookInfo::create();
    book->retain();
    std::vector<PickerStage::Figures> ours, plain;
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst)
            ours.push_back(stage.Tab(selection, book));
        plain.push_back(stage.Plain());
        if (!oursFirst)
            ours.push_back(stage.Tab(selection, book));
        oursFirst = !oursFirst;
    }
    selection->release();
    book->release();
    const PickerStage::Figures tab = Median(ours), bare = Median(plain);
    state.counters["build_ms"] = tab.buildMs;
    state.counters["plain_build_ms"] = bare.buildMs;
    state.counters["p99_ms"] = tab.p99;
    state.counters["plain_p99_ms"] = bare.p99;
    state.counters["x_plain"] = bare.p99 > 0 ? tab.p99 / bare.p99 : 0;
}

BENCHMARK(BM_SelectionTabAgainstPlainList)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

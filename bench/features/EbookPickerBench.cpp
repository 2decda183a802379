// The textbook resource picker's selection tab holding 2,000 resources in 8 groups, beside the widget
// library's list of 2,000 plain image cells, in the same run:
//
// BM_SelectionTabAgainstPlainList: building the list (the rows of every group and their tile grids, as the
// tab's reload builds them), then scrolling it from top to bottom at 60 frames a second of simulated time
// while the platform's counters arrive in batches of 100 every tenth frame, so that the tab's counter
// check reloads it as it would on screen. The plain side lists the same rows of the same tiles, pictures
// and label texts as plain cells and scrolls them the same way.
//
// Rounds alternate which goes first. `build_ms` is the tab's build, `p99_ms` its 99th percentile frame
// (the aim is under 16), `x_plain` that frame over the plain list's (the aim is at most 1.5).
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "base/vqJson.h"
#include "bench/FrameTimes.h"
#include "bench/SignedInStage.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/picker/CBookRscSelectLayer.h"
#include "features/ebook/picker/CBookRscSelectListView.h"
#include "features/ebook/picker/CLCBookRscCell.h"
#include "features/ebook/rsc/CBookKPRscFromKV.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqScreenStateServices.h"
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

// The peer: the same rows of the same tiles, each row a cell of the widget library's list, made whole when
// it comes into view: each tile's ground, kind picture, name, favourite mark, counts, download mark and
// tick, with the same label texts. It hears no counters.
class PlainTiles : public vqListViewCellDelegate {
public:
    void SetRows(CBookKPRscFromKV* selection, float width) {
        m_fWidth = width;
        m_rows.clear();
        m_heights.clear();
        const size_t columns = static_cast<size_t>(CLCBookRscCell::ColumnsFor(width));
        for (CBookKPRscGroup* group : selection->GetGroups()) {
            const std::vector<CBookRscBase*>& all = group->GetResources();
            for (size_t first = 0; first < all.size(); first += columns) {
                std::vector<CBookRscBase*> row(
                    all.begin() + static_cast<std::ptrdiff_t>(first),
                    all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), first + columns)));
                // The tab's own row height.
                CLCBookRscCell* layout = CLCBookRscCell::create();
                layout->InitWithResources(row, false, true, width);
                m_heights.push_back(layout->getContentSize().height);
                m_rows.push_back(std::move(row));
            }
        }
    }
    size_t RowCount() const { return m_rows.size(); }
    float GetCellHeight(vqListViewCellNodeData* data) override {
        return m_heights[static_cast<size_t>(data->GetId())];
    }
    CCNode* CreateCellNode(vqListViewCellNodeData* data) override {
        const size_t index = static_cast<size_t>(data->GetId());
        const std::vector<CBookRscBase*>& row = m_rows[index];
        const float columns = static_cast<float>(CLCBookRscCell::ColumnsFor(m_fWidth));
        const float itemWidth = (m_fWidth - 0.4f * 1.8f * Font(35) - (columns - 1) * kGap) / columns;
        CCNode* cell = CCNode::create();
        cell->setContentSize(CCSize(m_fWidth, m_heights[index]));
        float x = 0;
        for (CBookRscBase* rsc : row) {
            CCNode* tile = Tile(rsc, itemWidth);
            tile->setPosition(ccp(x, 0));
            cell->addChild(tile);
            if (CCSprite* tick = CCSprite::create("images/checkbox/xlnormal.png")) {
                tick->setPosition(ccp(x + itemWidth, tile->getContentSize().height));
                cell->addChild(tick, 1);
            }
            x += itemWidth + kGap;
        }
        return cell;
    }
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

private:
    static constexpr float kGap = 20;
    // Letters as large as the tab's, at the screen's font scale.
    static float Font(float points) { return points * GetScreenStateServices().GetFontScale(); }

    static CCSprite* Picture(const char* path, float height, float x, float y) {
        CCSprite* picture = CCSprite::create(path);
        if (picture && picture->getContentSize().height > 0) {
            picture->setScale(height / picture->getContentSize().height);
            picture->setPosition(ccp(x, y));
        }
        return picture;
    }
    static void Add(CCNode* parent, CCNode* child) {
        if (child)
            parent->addChild(child);
    }
    static std::string Counts(CBookRscBase* rsc) {
        CRscCountInfo* counter = CRscCountMsg::Get()->GetCounter(rsc->GetPath());
        std::string counts;
        if (counter && counter->favourites > 0)
            counts = "\u2605" + FormatRscCount(counter->favourites);
        if (counter && counter->downloads > 0)
            counts += "  \u2193" + FormatRscCount(counter->downloads);
        return counts;
    }
    static CCNode* Tile(CBookRscBase* rsc, float width) {
        const float height = 0.8f * width, nameHeight = 1.6f * Font(24);
        CCLayerColor* item = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height + nameHeight);
        CCLayerColor* ground = CCLayerColor::create(ccc4(236, 236, 236, 255), width, height);
        ground->setPosition(ccp(0, nameHeight));
        item->addChild(ground);
        std::string icon;
        GetDocIconPath(&icon, rsc->GetPath(), false);
        Add(item, Picture(icon.c_str(), height / 2, width / 2, nameHeight + height / 2));
        CCLabelTTF* name = CCLabelTTF::create(rsc->GetShownName().c_str(), "宋体", Font(24));
        name->setPosition(ccp(width / 2, nameHeight / 2));
        item->addChild(name);
        const float mark = 0.8f * nameHeight;
        Add(item, Picture("images/ico/favorite1.png", mark, 4 + mark / 2, nameHeight + nameHeight / 2));
        const std::string counts = Counts(rsc);
        if (!counts.empty()) {
            CCLabelTTF* label = CCLabelTTF::create(counts.c_str(), "宋体", Font(20));
            label->setAnchorPoint(ccp(0, 0.5f));
            label->setPosition(ccp(8 + mark, nameHeight + nameHeight / 2));
            item->addChild(label);
        }
        Add(item, Picture("ui/teachtool/ico/download1.png", mark, width - 4 - mark / 2,
                          nameHeight + nameHeight / 2));
        return item;
    }

    float m_fWidth = 0;
    std::vector<std::vector<CBookRscBase*>> m_rows;
    std::vector<float> m_heights;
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
    Figures Plain(CBookKPRscFromKV* selection) {
        Figures figures;
        const Clock::time_point start = Clock::now();
        CListView* list = CListView::create();
        list->InitWithViewSize(kView, 1, 0);
        cells.SetRows(selection, kView.width);
        list->SetDelegate(&cells);
        scene()->addChild(list);
        for (size_t i = 0; i < cells.RowCount(); ++i)
            list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(i)));
        list->Reload();
        figures.buildMs = MsSince(start);
        figures.p99 = P99(Scroll(list, [](int) {}));
        list->removeFromParent();
        harness.step(kFrame);
        return figures;
    }

private:
    static CCScene* scene() { return CCDirector::sharedDirector()->getRunningScene(); }

    PlainTiles cells;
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
        plain.push_back(stage.Plain(selection));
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

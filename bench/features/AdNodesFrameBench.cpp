// The frame (visit and tick) of a screen holding 30 shown native ad nodes of mixed arrangements, beside the
// same screen holding 30 plain layouts with the same pictures and texts, in the same run.
#include "base/vqJson.h"
#include "bench/EngineStage.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqADViewNode.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Thirty cells make three columns by ten rows, both here and in PlainScreen. The two builders must
// keep the same count, pictures and text, or the ratio compares different screens.
constexpr int kAds = 30;
// Picked with i % 9, so 30 slots go round three times with three left over: types 0, 2 and 3
// appear four times and the others three. A changed length needs the 9 in AdScreen changed with
// it.
constexpr int kShowTypes[] = {0, 2, 3, 4, 5, 6, 7, 8, 9};
const cocos2d::CCSize kCell(600, 300);

// Each slot is made with new and handed back through `slots` with that reference still held, so
// the caller must release them all.
cocos2d::CCScene* AdScreen(std::vector<AD::vqADSlot*>* slots) {
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    for (int i = 0; i < kAds; ++i) {
        vqJson zone;
        // For i = 10 the text carries ZoneID 110 and ShowType 2, since 10 % 9 picks the second
        // entry.
        zone.parse((R"({"ZoneID":)" + std::to_string(100 + i) + R"(,"ShowType":)" +
                    std::to_string(kShowTypes[i % 9]) +
                    R"(,"providers":[{"ProviderType":0,"ProviderID":1,"ApiQueryUrl":"/ad/q"}]})")
                       .c_str());
        auto* slot = new AD::vqADSlot();
        slot->parse(&zone);
        slots->push_back(slot);
        CLCLayout* cell = CLCLayout::create();
        // The integer division must come before the product with the float: i = 4 lands at (610,
        // 310), leaving 10 points between cells of 600 by 300.
        cell->InitWithSize(kCell, cocos2d::CCPoint((i % 3) * 610.0f, (i / 3) * 310.0f), cocos2d::ccc3(250, 250, 250));
        scene->addChild(cell);
        AD::vqADViewNode* view = AD::vqADViewNode::createForSlot(slot, cell);
        auto* item = new AD::vqADViewItemInfo(slot->zoneId, view->nodeId(), 1);
        item->mainImage = "images/add.png";
        item->middleImage = "images/addimage.png";
        item->lastImage = "images/addshare.png";
        item->content = "Summer reading camp: two weeks of stories, plays and a library visit.";
        view->startQuery({item});
        // The reply is delivered by hand: the item that startQuery was given gets its result and
        // goes straight to onItemResult, so the node has its answer before the scene is returned.
        item->result = 0;
        view->onItemResult(item);
        item->release();
    }
    return scene;
}

cocos2d::CCScene* PlainScreen() {
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    for (int i = 0; i < kAds; ++i) {
        CLCLayout* cell = CLCLayout::create();
        cell->InitWithSize(kCell, cocos2d::CCPoint((i % 3) * 610.0f, (i / 3) * 310.0f), cocos2d::ccc3(250, 250, 250));
        scene->addChild(cell);
        for (const char* path : {"images/add.png", "images/addimage.png", "images/addshare.png"}) {
            CLCImage* picture = CLCImage::create();
            picture->InitWithRect(cocos2d::CCSize(180, 180), cocos2d::CCPointZero, cocos2d::ccc3(255, 255, 255));
            picture->SetImageURL(path);
            cell->addChild(picture);
        }
        CLCText* text = CLCText::create();
        text->multiLine = true;
        text->InitText("Summer reading camp: two weeks of stories, plays and a library visit.", 35, 0,
                       cocos2d::ccc3(0, 0, 0), 580);
        cell->addChild(text);
    }
    return scene;
}

using Clock = std::chrono::steady_clock;

void BM_AdNodesFrame(benchmark::State& state) {
    bench::EngineStage stage;
    std::vector<AD::vqADSlot*> slots;
    cocos2d::CCScene* ads = AdScreen(&slots);
    cocos2d::CCScene* plain = PlainScreen();
    // The scenes are swapped every round. These references keep the one that is off stage alive,
    // as the director lets go of a scene it replaces.
    ads->retain();
    plain->retain();
    stage.push(ads);
    double ours = 0, peer = 0;
    for (auto _ : state) {
        stage.harness.director().replaceScene(ads);
        // replaceScene only takes effect in the next frame, so this untimed step absorbs the
        // switch and the timed one below measures a settled screen.
        stage.harness.step();
        Clock::time_point start = Clock::now();
        stage.harness.step();
        ours += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        stage.harness.director().replaceScene(plain);
        stage.harness.step();
        start = Clock::now();
        stage.harness.step();
        peer += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        bench::EngineStage::endFrame();
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["ms_ours"] = ours / rounds;
    state.counters["peer_ms"] = peer / rounds;
    // Both sums cover the same rounds, so they divide without being averaged first. Above 1, the
    // ad nodes cost more than the plain layouts.
    state.counters["x_peer"] = peer > 0 ? ours / peer : 0;
    ads->release();
    plain->release();
    for (AD::vqADSlot* slot : slots)
        slot->release();
}
BENCHMARK(BM_AdNodesFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

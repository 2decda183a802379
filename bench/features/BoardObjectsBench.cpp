// A board of 500 whiteboard objects of mixed kinds: one touch move hit-tests the touch against every object
// and rebuilds the selected one (a regular polygon of 100 sides, a sector or a cuboid, in turn), beside
// drawing the same vertices with the engine's immediate primitives alone.
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "bench/EngineStage.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/CCLayer.h"
#include "features/teachtool/board/objects/CTTDrawInfoBase.h"
#include "features/teachtool/board/objects/CTTDrawObjectBase.h"
#include "features/teachtool/board/objects/vqDrawObjectFactory.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The grid below has 25 columns, so 500 objects fill 20 rows, the last at (1680, 950). The three
// selected objects are added on top, so each move hit-tests 503 children.
constexpr int kObjects = 500;
// Both sides do this many steps a round, which is why both medians are divided by it.
constexpr int kMovesPerRound = 50;

const char* const kRecords[] = {
    R"({"type":101,"pts":[0,0,120,40],"w":120,"h":40})",
    R"({"type":300,"pts":[0,0,100,0,50,80],"w":100,"h":80,"f":1,"fc":6004})",
    R"({"type":402,"pts":[0,0,0,60,100,60,100,0],"w":100,"h":60})",
    R"({"type":600,"pts":[0,0,100,0],"w":100,"h":100,"ox":50,"oy":50,"r":50})",
    R"({"type":701,"pts":[0,0,0,90,120,90,120,0],"w":120,"h":90})",
};

const char* const kSelected[] = {
    R"({"type":501,"pts":[0,0,1,1,2,0],"w":300,"h":300,"firstx":0,"firsty":150,"lastx":300,"lasty":150,"ox":150,"oy":150,"r":150,"side":100})",
    R"({"type":604,"pts":[0,0,200,0,0,200],"w":200,"h":200,"ox":0,"oy":0,"r":200,"lbx":0,"lby":0,"rtx":200,"rty":200,"f":1,"fc":6005})",
    R"({"type":701,"pts":[0,0,0,200,300,200,300,0],"w":300,"h":200})",
};

CTTDrawObjectBase* readObject(const char* text) {
    vqJson record;
    record.parse(text);
    return ReadDrawObject(&record, 1, 1);
}

// The bare peer: the primitives' own vertices drawn straight through the immediate calls.
void drawBare(cocos2d::CCArray* primitives) {
    // Primitives that are neither lines nor polygons are passed over, so they add a failed cast or
    // two but no drawing.
    for (unsigned i = 0; i < primitives->count(); ++i) {
        auto* primitive = primitives->objectAtIndex(i);
        if (auto* line = dynamic_cast<CTTDrawLineInfo*>(primitive)) {
            cocos2d::ccDrawLine(line->from, line->to);
        } else if (auto* polygon = dynamic_cast<CTTDrawPolygonInfo*>(primitive)) {
            cocos2d::ccDrawPoly(polygon->outline.data(), static_cast<unsigned>(polygon->outline.size()),
                                polygon->closed);
        }
    }
}

void BM_TouchMoveOnABoardOf500(benchmark::State& state) {
    bench::EngineStage stage;
    cocos2d::CCLayer* board = cocos2d::CCLayer::create();
    stage.harness.director().getRunningScene()->addChild(board);
    for (int i = 0; i < kObjects; ++i) {
        // Cycling through five records gives 100 objects of each kind, mixed along every row.
        CTTDrawObjectBase* object = readObject(kRecords[i % 5]);
        object->setPosition(
            cocos2d::CCPoint(static_cast<float>(i % 25) * 70, static_cast<float>(i / 25) * 50));
        board->addChild(object);
    }
    std::vector<CTTDrawObjectBase*> selected;
    for (const char* text : kSelected) {
        CTTDrawObjectBase* object = readObject(text);
        object->setPosition(cocos2d::CCPoint(900, 500));
        board->addChild(object);
        object->SetSelected(true);
        // Builds the primitives before any round, so drawBare has vertices to read whether or not
        // a move has run yet.
        object->RebuildNow();
        selected.push_back(object);
    }
    // Lives outside the lambda, so touches and selection carry on from one round to the next
    // instead of repeating the same 50 moves.
    int move = 0;
    int hits = 0;
    auto ours = [&] {
        for (int m = 0; m < kMovesPerRound; ++m, ++move) {
            // The two ranges span the whole grid. Move 150, for example, touches (150, 50), since
            // 1050 wraps at 1000.
            cocos2d::CCPoint touch(static_cast<float>(move % 1700), static_cast<float>((move * 7) % 1000));
            cocos2d::CCArray* children = board->getChildren();
            for (unsigned i = 0; i < children->count(); ++i) {
                // The cast is unchecked, so nothing but draw objects may be added to board.
                // Summing the results gives every hit test a use.
                hits += static_cast<CTTDrawObjectBase*>(children->objectAtIndex(i))->HitTest(touch);
            }
            CTTDrawObjectBase* object = selected[move % selected.size()];
            // The x offset runs from 0 to 9, so the object rebuilt never stands where the previous
            // move put its own.
            object->setPosition(cocos2d::CCPoint(900 + static_cast<float>(move % 10), 500));
            object->Redraw(true);
        }
    };
    auto theirs = [&] {
        for (int m = 0; m < kMovesPerRound; ++m) {
            // Starting from 0 each round, 50 draws give the polygon 17, the sector 17 and the
            // cuboid 16.
            drawBare(selected[m % selected.size()]->primitives);
        }
    };
    bench::RoundMedians medians =
        bench::runAlternatingRounds(state, ours, theirs, {bench::RoundClock::ThreadCpu});
    // Medians are seconds per round: 0.005 s over 50 moves would be reported as 100 microseconds.
    state.counters["us_per_move"] = medians.ours / kMovesPerRound * 1e6;
    state.counters["bare_us_per_move"] = medians.theirs / kMovesPerRound * 1e6;
    state.counters["times_bare"] = medians.theirs > 0 ? medians.ours / medians.theirs : 0;
    // Keeps the compiler from discarding the hit tests, whose sum is used nowhere else.
    benchmark::DoNotOptimize(hits);
}

}  // namespace

BENCHMARK(BM_TouchMoveOnABoardOf500)->Iterations(40)->Unit(benchmark::kMicrosecond);

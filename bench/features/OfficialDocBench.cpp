// A document sent to 3,000 institutions and passed on to 2,000 readers: its detail scene (the read list's
// reply and the header's id lists) and both sign lists (the flow layout of their tags) on the headless
// engine, beside making and laying out the same number of labels with the engine alone; and the time
// from opening the detail scene to its first frame.
#include "base/vqHttpResponse.h"
#include "bench/AlternatingRounds.h"
#include "bench/CannedReply.h"
#include "bench/EngineStage.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/notices/officialdoc/vqOfficialDocDetailScene.h"
#include "features/notices/officialdoc/vqOfficialDocSignScene.h"
#include "testing/EngineHarness.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Both the document and the canned read-list reply are generated from these two counts, and the
// label side makes as many labels as there are receivers. One benchmark alternates the full set of
// scenes with the plain labels and reports medians; the other times the building of a document and
// its detail scene up to the push. Whatever a round pushes it also pops, so the next starts from
// the same scene stack.
constexpr int kInstitutions = 3000;
constexpr int kReaders = 2000;

std::shared_ptr<vqOfficialDocInfo> SentDocument() {
    auto doc = std::make_shared<vqOfficialDocInfo>();
    doc->listKind = vqOfficialDocInfo::kSent;
    doc->docId = 1;
    doc->scopeMode = vqOfficialDocScope::kBureau;
    doc->standAreaId = 440100;
    doc->title = "A document for every school";
    // Receivers get ids 10000 to 14999, schools first and users from 13000 on. ReadListReply
    // repeats the ids, the split and the every-third rule for signers, so the two loops must
    // change together or the reply no longer fits the document.
    for (int i = 0; i < kInstitutions + kReaders; ++i) {
        vqOfficialDocScope receiver;
        receiver.scopeId = 10000 + i;
        receiver.scopeMode = i < kInstitutions ? vqOfficialDocScope::kSchool : vqOfficialDocScope::kUser;
        receiver.signer = i % 3 == 0 ? 1 : 0;
        doc->scope.push_back(receiver);
    }
    return doc;
}

std::unique_ptr<vqHttpResponse> ReadListReply() {
    std::string body = R"({"result":0,"data":[)";
    for (int i = 0; i < kInstitutions + kReaders; ++i)
        body += (i ? "," : "") + std::string(R"({"inst":{"id":)") + std::to_string(10000 + i) +
                R"(,"type":)" + (i < kInstitutions ? "2" : "4") + R"(},"check_user":)" +
                (i % 3 == 0 ? "7" : "0") + "}";
    body += "]}";
    return bench::jsonReply(body);
}

void OpenDetailAndLists(bench::EngineStage& stage, std::unique_ptr<vqHttpResponse>& reply) {
    std::shared_ptr<vqOfficialDocInfo> doc = SentDocument();
    cocos2d::CCScene* scene =
        vqOfficialDocDetailScene::scene(doc, false, nullptr, vqOfficialDocDetailScene::kView);
    auto* detail = scene ? dynamic_cast<vqOfficialDocDetailScene*>(scene->getUserObject()) : nullptr;
    if (!detail)
        return;
    stage.push(scene);
    // The reply goes straight to the handler, so no network time enters the round.
    detail->OnReadListReply(200, reply.get(), nullptr);
    stage.push(vqOfficialDocSignScene::scene(doc, false));
    stage.push(vqOfficialDocSignScene::scene(doc, true));
    // Matches the three pushes above; a further scene needs a higher count.
    stage.pop(3);
}

void LabelsAlone(bench::EngineStage& stage) {
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    for (int i = 0; i < kInstitutions + kReaders; ++i) {
        cocos2d::CCLabelTTF* label =
            cocos2d::CCLabelTTF::create(("School " + std::to_string(i)).c_str(), "Microsoft YaHei", 32);
        // Ten labels to a row: label 4999 lands at x 900, y 19960. The row comes from integer
        // division, made before the cast.
        label->setPosition(
            cocos2d::CCPoint(static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 40));
        scene->addChild(label);
    }
    stage.push(scene);
    stage.pop(1);
}

void BM_DetailAndSignListsAgainstLabels(benchmark::State& state) {
    bench::EngineStage stage;
    std::unique_ptr<vqHttpResponse> reply;
    // The first lambda is reported as ours and the second as theirs. The reply text is built in
    // prepare, not in the measured lambda.
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state, [&] { OpenDetailAndLists(stage, reply); }, [&] { LabelsAlone(stage); },
        {.clock = bench::RoundClock::ThreadCpu, .prepare = [&reply] { reply = ReadListReply(); }});
    state.counters["ms_ours"] = medians.ours * 1e3;
    state.counters["ms_labels"] = medians.theirs * 1e3;
    // Turns the speedup round: 0.5 means twice the labels' time.
    state.counters["times_the_labels"] = 1 / medians.speedup;
}
BENCHMARK(BM_DetailAndSignListsAgainstLabels)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DetailToFirstFrame(benchmark::State& state) {
    bench::EngineStage stage;
    for (auto _ : state) {
        cocos2d::CCScene* scene =
            vqOfficialDocDetailScene::scene(SentDocument(), false, nullptr, vqOfficialDocDetailScene::kView);
        stage.push(scene);
        // Popping the scene is kept out of the figure; the timer must run again before the next
        // iteration.
        state.PauseTiming();
        stage.pop(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DetailToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

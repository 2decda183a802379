// A teacher's check of one homework in a class of 300 (all eight status lists full, 200 late ids) for an
// online homework of 100 questions with all four correctness bands: the check list built from its reply;
// and the per-question content of a question 300 pupils answered, in 50 wrong groups. Each beside parsing
// the same replies with vqJson alone, in the same run; `times_bare_json` is ours over theirs, aimed at 3.
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "bench/CannedReply.h"
#include "bench/EngineStage.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/homework/checking/vqHWCheckScene.h"
#include "features/homework/checking/vqHWCheckTopicScene.h"
#include "features/homework/record/vqHomework.h"
#include "testing/EngineHarness.h"
#include "ui/scene/CEasyScene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two splits depend on this count: the four bands take a quarter each, and the pupils after the
// first 100 are shared evenly among kWrongGroups. Both are integer divisions, so a count that does
// not divide leaves the last pupils out of a band or a group.
constexpr int kStudents = 300;
constexpr int kLate = 200;
constexpr int kQuestions = 100;
constexpr int kWrongGroups = 50;
constexpr int kQuestionId = 5000;

// Writes consecutive ids as a JSON array: Ids(101, 4) gives [101,102,103,104], and a count of 0
// gives [].
std::string Ids(int from, int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + std::to_string(from + i);
    return text + "]";
}

// Returns a bare "hwstu" member without enclosing braces, so callers must splice it into an
// object. The late ids 1 to 200 also stand in the normal lists, so those pupils appear in both.
std::string Status() {
    const std::string all = Ids(1, kStudents);
    const std::string late = Ids(1, kLate);
    return R"("hwstu":{"stuArray":)" + all + R"(,"readArray":)" + all + R"(,"ReadNotSubmit":)" + all +
           R"(,"submitArray":)" + all + R"(,"normalreadArray":)" + all + R"(,"normalsubmitArray":)" + all +
           R"(,"overduereadArray":)" + late + R"(,"overduesubmitArray":)" + late + "}";
}

// item_context is a JSON document held inside a JSON string. The raw literals keep the
// backslashes, so its inner quotes stay escaped until that string is parsed by itself.
std::string Question(int id) {
    return R"({"item_type":4,"item_id":)" + std::to_string(id) +
           R"(,"options_count":4,"correct_answer":"1","cnt_right":120,"cnt_answer":300,)"
           R"("item_context":"{\"list\":[{\"type\":10,\"content\":\"Question )" +
           std::to_string(id) + R"(\"}]}"})";
}

std::string InfoText() {
    std::string items;
    for (int i = 0; i < kQuestions; ++i)
        items += (i ? "," : "") + Question(kQuestionId + i);
    // With 300 pupils a band is 75 ids: 1-75, 76-150, 151-225 and 226-300, so no pupil is in two
    // bands.
    const int band = kStudents / 4;
    return R"({"result":0,"data":{"hwmain":{"hw_id":"7","hw_name":"Sums","hw_type":5,"owner_user":1,)"
           R"("start_time":1798444800,"expire_time":4102444800},"hwitems":[)" +
           items + "]," + Status() + R"(,"correct":{"100":)" + Ids(1, band) + R"(,"80":)" +
           Ids(1 + band, band) + R"(,"60":)" + Ids(1 + 2 * band, band) + R"(,"59":)" +
           Ids(1 + 3 * band, band) + "}}}";
}

std::string StatisticsText() {
    std::string wrong;
    // 200 pupils over 50 groups makes 4 each: group 0 holds 101-104 and group 49 holds 297-300,
    // which together are exactly the cnt_wrong ids. Answers repeat every six groups, so groups 0
    // and 6 both carry "0" with different pupils.
    const int perGroup = (kStudents - 100) / kWrongGroups;
    for (int g = 0; g < kWrongGroups; ++g)
        wrong += (g ? "," : "") + std::string(R"({"answer":")") + std::to_string(g % 6) + R"(","uid":)" +
                 Ids(101 + g * perGroup, perGroup) + "}";
    return R"({"result":0,"data":{"cnt_right":)" + Ids(1, 100) + R"(,"cnt_wrong":)" +
           Ids(101, kStudents - 100) + R"(,"WrongUser":[)" + wrong + "]}}";
}

void Parse(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        vqJson json;
        benchmark::DoNotOptimize(json.parse(text.c_str()));
    }
}

// The scene is made and shown untimed; the round is its reply.
void BM_CheckListAgainstBareJson(benchmark::State& state) {
    bench::EngineStage stage;
    const std::string info = InfoText();
    std::unique_ptr<vqHttpResponse> reply;
    vqHWCheckScene* check = nullptr;
    // Captures by reference because each call replaces check and reply, and the timed lambda must
    // see the current pair. The first call has no scene to pop; later ones pop the old scene
    // before its reply is freed by the assignment.
    auto prepare = [&] {
        if (check)
            stage.pop();
        check = vqHWCheckScene::createWithHomeworkId("7", 0, 601, 0);
        stage.push(CEasyScene::SceneHolding(check));
        reply = bench::jsonReply(info);
    };
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state, [&] { check->OnHomeworkInfoReply(200, reply.get(), nullptr); }, [&] { Parse({info}); },
        {.clock = bench::RoundClock::ThreadCpu, .prepare = prepare});
    // Removes the scene of the last round, which no further prepare call pops.
    stage.pop();
    state.counters["ms_ours"] = medians.ours * 1e3;
    state.counters["ms_bare"] = medians.theirs * 1e3;
    // speedup is theirs over ours, so its inverse is the cost ratio: 0.5 there is reported as 2.
    state.counters["times_bare_json"] = 1 / medians.speedup;
}
BENCHMARK(BM_CheckListAgainstBareJson)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QuestionContentAgainstBareJson(benchmark::State& state) {
    bench::EngineStage stage;
    const std::string statistics = StatisticsText();
    // Only the status lists are sent here; the homework itself comes from the record built below.
    const std::string info = R"({"result":0,"data":{)" + Status() + "}}";
    vqJson main;
    main.parse((R"({"hw_id":"7","hw_name":"Sums","hw_type":5,"item_array":[)" + Question(kQuestionId) + "]}")
                   .c_str());
    vqHomework* homework = vqHomework::create(vqHomework::kOnline);
    // One record serves all rounds, so this reference keeps it alive while topic scenes come and
    // go.
    homework->retain();
    homework->fromJson(&main);
    std::unique_ptr<vqHttpResponse> statisticsReply;
    std::unique_ptr<vqHttpResponse> infoReply;
    vqHWCheckTopicScene* topic = nullptr;
    auto prepare = [&] {
        if (topic)
            stage.pop();
        topic = vqHWCheckTopicScene::create(homework, homework->items, 0);
        topic->SetClassId(601);
        topic->SetHomeworkId("7");
        stage.push(CEasyScene::SceneHolding(topic));
        statisticsReply = bench::jsonReply(statistics);
        infoReply = bench::jsonReply(info);
    };
    // The question id itself travels in the pointer argument; it is no address and must not be
    // dereferenced. It equals the item_id of the homework's single question.
    void* item = reinterpret_cast<void*>(static_cast<intptr_t>(kQuestionId));
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state,
        [&] {
            // Both replies are handled within one timed round, matching the bare side, which
            // parses the same two texts.
            topic->OnStatisticsReply(200, statisticsReply.get(), item);
            topic->OnClassInfoReply(200, infoReply.get(), item);
        },
        [&] {
            Parse({statistics, info});
        },
        {.clock = bench::RoundClock::ThreadCpu, .prepare = prepare});
    // The last scene goes before the homework it was created with is released.
    stage.pop();
    homework->release();
    state.counters["ms_ours"] = medians.ours * 1e3;
    state.counters["ms_bare"] = medians.theirs * 1e3;
    state.counters["times_bare_json"] = 1 / medians.speedup;
}
BENCHMARK(BM_QuestionContentAgainstBareJson)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

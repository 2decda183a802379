// The first-design homework's item results:
//
// BM_AnswerGroupsAgainstParse: the answers of 10,000 pupils to a multiple choice of 6 options (every pupil a
// different answer text or one of a few common ones) read from their reply into answer records, grouped by
// answer text, ordered largest group first and counted into the chart's bars, beside vqJson::parse of the
// same reply. `times_parse` is the median of ours over the parse alone (the aim is at most 4: ours parses
// too, then reads a record per pupil); `ours_ms` the time.
#include "bench/AlternatingRounds.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/teacher/HWAnswerGroups.h"
#include "features/homework_v1/teacher/HWReplyRows.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Answers(int pupils) {
    std::string text = R"({"result":0,"stu_array":[)";
    for (int i = 0; i < pupils; ++i) {
        std::string answer;
        // Half give one of four common answers, the rest their own.
        for (int rest = i % 2 == 0 ? i % 4 + 1 : i; rest > 0; rest /= 6)
            answer += static_cast<char>('0' + rest % 6);
        text += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(i + 1) + R"(,"answer_options":")" +
                answer + R"("})";
    }
    return text + "]}";
}

void BM_AnswerGroupsAgainstParse(benchmark::State& state) {
    const std::string reply = Answers(10000);
    CHWItemInfo* item = CHWItemInfo::create();
    item->retain();
    item->item_type = 5;
    item->options_count = 6;
    item->correct_answer = "01";
    size_t sink = 0;
    const auto ours = [&] {
        vqJson json;
        json.parse(reply.c_str());
        cocos2d::CCArray* answers = cocos2d::CCArray::create();
        HWReplyRows::ReadAnswers(&json, answers);
        const HWAnswerGroups groups(*item, answers);
        sink += groups.MultiChoiceGroups().size() + groups.ChoiceChart().bars.size();
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    };
    const auto theirs = [&] {
        vqJson json;
        sink += json.parse(reply.c_str()) ? 1 : 0;
    };
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, ours, theirs, {bench::RoundClock::ThreadCpu, nullptr});
    benchmark::DoNotOptimize(sink);
    item->release();
    state.counters["ours_ms"] = medians.ours * 1e3;
    state.counters["parse_ms"] = medians.theirs * 1e3;
    state.counters["times_parse"] = 1 / medians.speedup;
}
BENCHMARK(BM_AnswerGroupsAgainstParse)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

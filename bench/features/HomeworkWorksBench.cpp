// The classmates' works page and the online question page's saved answers:
//
// BM_WorksOrderAgainstPresortedKeys: 2,000 works sorted by name (three-character CJK display names through
// their pinyin initials), by percent and by submit time with vqHWWorksOrder::Sort, beside a stable sort of
// the same works on keys computed once beforehand. `times_keys` is the median of ours over theirs (the aim
// is at most 2: each key is computed once per sort, not once per comparison).
// BM_TopicProgressSaveAndRestore/300: one "topic.json" entry of a 300-question homework written and read
// back through vqTopicProgressFile, with other homework's entries in the file; `save_ms` and `restore_ms`
// are medians.
#include "bench/AlternatingRounds.h"
#include "features/homework/answering/vqHWWorksOrder.h"
#include "features/homework/answering/vqTopicProgressFile.h"
#include "testing/RecordingNames.h"
#include "testing/ScopedService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWorks = 2000;
constexpr int kFirstUid = 100000;

// Family and given names of the class lists, each character three UTF-8 bytes.
const char* const kFamily[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟"};

struct Class {
    vqtest::RecordingNames names;
    std::vector<vqHWWorksOrder::Work> works;
    Class() {
        for (int i = 0; i < kWorks; ++i) {
            vqHWWorksOrder::Work work;
            work.uid = kFirstUid + i;
            // Spread without order, with ties, as a class's results come.
            work.percent = static_cast<float>((i * 37) % 101);
            work.submitTime = 1798000000 + (i * 7919) % 86400;
            works.push_back(work);
            names.NameArrived(work.uid, false,
                              std::string(kFamily[i % 14]) + kGiven[(i / 14) % 14] + kGiven[(i * 5) % 14]);
        }
    }
};

// The peer: keys computed once, outside the timing, and a stable sort of indices on them.
struct Keys {
    std::vector<std::string> initials;
    std::vector<float> percent;
    std::vector<int64_t> submitTime;
};

template <typename Key>
std::vector<size_t> StableOrder(const std::vector<Key>& keys) {
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    return order;
}

void BM_WorksOrderAgainstPresortedKeys(benchmark::State& state) {
    Class cls;
    vqtest::ScopedService<vqNameServices> named{cls.names};
    Keys keys;
    for (const vqHWWorksOrder::Work& work : cls.works) {
        keys.initials.push_back(vqHWWorksOrder::InitialsOf(work.uid));
        keys.percent.push_back(work.percent);
        keys.submitTime.push_back(work.submitTime);
    }
    size_t sink = 0;
    const auto ours = [&] {
        std::vector<vqHWWorksOrder::Work> works = cls.works;
        for (int key : {vqHWWorksOrder::kName, vqHWWorksOrder::kPercent, vqHWWorksOrder::kSubmitTime})
            sink += vqHWWorksOrder::Sort(works, key, true).front();
    };
    const auto theirs = [&] {
        std::vector<vqHWWorksOrder::Work> works = cls.works;
        sink += StableOrder(keys.initials).front() + StableOrder(keys.percent).front() +
                StableOrder(keys.submitTime).front() + works.size();
    };
    const bench::RoundMedians medians =
        bench::runAlternatingRounds(state, ours, theirs, {bench::RoundClock::ThreadCpu, nullptr});
    benchmark::DoNotOptimize(sink);
    state.counters["ours_ms"] = medians.ours * 1e3;
    state.counters["keys_ms"] = medians.theirs * 1e3;
    state.counters["times_keys"] = 1 / medians.speedup;
}
BENCHMARK(BM_WorksOrderAgainstPresortedKeys)->Unit(benchmark::kMillisecond)->Iterations(30);

vqTopicProgressFile::Progress Answers(int questions) {
    vqTopicProgressFile::Progress progress;
    progress.index = questions / 2;
    for (int i = 0; i < questions; ++i) {
        vqTopicProgressFile::Topic topic;
        topic.itemId = 500000 + i;
        topic.state = i % 3 == 0 ? 0 : 1;
        topic.answer = i % 3 == 0 ? "" : i % 3 == 1 ? "2" : "Because the sum of the angles is 180 degrees.";
        progress.topics.push_back(topic);
    }
    return progress;
}

void BM_TopicProgressSaveAndRestore(benchmark::State& state) {
    const int questions = static_cast<int>(state.range(0));
    char folder[] = "/tmp/vq-topic-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/topic.json";
    vqTopicProgressFile file(path);
    const vqTopicProgressFile::Progress progress = Answers(questions);
    // Other homework left open beside it.
    for (int other = 0; other < 5; ++other)
        file.Write("hw-other-" + std::to_string(other), Answers(20));
    std::vector<double> saves;
    std::vector<double> restores;
    for (auto _ : state) {
        saves.push_back(bench::secondsOf([&] { file.Write("hw-300", progress); }));
        vqTopicProgressFile::Progress read;
        restores.push_back(bench::secondsOf([&] { file.Read("hw-300", questions, &read); }));
        if (read.topics.size() != progress.topics.size())
            state.SkipWithError("the entry did not read back");
    }
    unlink(path.c_str());
    rmdir(folder);
    state.counters["save_ms"] = bench::median(saves) * 1e3;
    state.counters["restore_ms"] = bench::median(restores) * 1e3;
}
BENCHMARK(BM_TopicProgressSaveAndRestore)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

// vqJson against RapidJSON's own DOM on the same bytes: parse and write at reply sizes from 10 KB to
// 10 MB, and look-up in a wide object. Every line gives both times (`ours_us`, `rapidjson_us`, medians of
// rounds taken in turn) and `x_rapidjson`, our time over theirs (the median of the rounds' ratios).
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 15;
// Small sizes repeat their work within a round so that every round lasts long enough to time.
constexpr size_t kBytesPerRound = 2'000'000;

// A server reply of about `size` bytes: a list of records with numbers, flags, short and long texts, CJK
// text and nested arrays and objects.
const std::string& serverReply(size_t size) {
    static std::map<size_t, std::string> made;
    std::string& out = made[size];
    if (!out.empty()) {
        return out;
    }
    out = R"({"result":0,"msg":"操作成功","ver":"20231104","data":{"total":2600,"list":[)";
    for (int i = 0; out.size() < size; ++i) {
        if (i > 0) {
            out += ',';
        }
        out +=
            R"({"id":)" + std::to_string(100000 + i) + R"(,"uid":)" + std::to_string(9000000000LL + i) +
            R"(,"name":"学生)" + std::to_string(i) + R"(","score":)" + std::to_string(i % 100) + ".5" +
            R"(,"vip":)" + (i % 2 ? "true" : "false") + R"(,"avatar":"https://img.example.invalid/u/)" +
            std::to_string(i) + R"(.jpg")" +
            R"(,"remark":"这是一段比较长的说明文字，用来模拟服务器返回的通知内容。This is a longer remark text.")" +
            R"(,"tags":[1,2,3,)" + std::to_string(i) + R"(],"class":{"cid":)" + std::to_string(i % 40) +
            R"(,"cname":"三年级二班"}})";
    }
    out += "]}}";
    return out;
}

template <typename Work>
auto repeated(size_t bytes, Work work) {
    const size_t times = bytes >= kBytesPerRound ? 1 : kBytesPerRound / bytes;
    return [times, work] {
        for (size_t i = 0; i < times; ++i) {
            work();
        }
    };
}

void report(benchmark::State& state, const bench::RoundMedians& rounds, size_t bytes) {
    const size_t times = bytes >= kBytesPerRound ? 1 : kBytesPerRound / bytes;
    state.counters["ours_us"] = rounds.ours / static_cast<double>(times) * 1e6;
    state.counters["rapidjson_us"] = rounds.theirs / static_cast<double>(times) * 1e6;
    state.counters["x_rapidjson"] = 1 / rounds.speedup;
    state.counters["ours_MBps"] = static_cast<double>(bytes * times) / rounds.ours / 1e6;
}

// Both sides read the text, build their tree and drop it.
void BM_JsonParse(benchmark::State& state) {
    const std::string& text = serverReply(static_cast<size_t>(state.range(0)));
    const auto ours = [&text] {
        vqJson json;
        benchmark::DoNotOptimize(json.parse(text.c_str()));
    };
    const auto theirs = [&text] {
        rapidjson::Document document;
        document.Parse(text.c_str());
        benchmark::DoNotOptimize(document.IsObject());
    };
    report(state,
           bench::runAlternatingRounds(state, repeated(text.size(), ours), repeated(text.size(), theirs)),
           text.size());
}
BENCHMARK(BM_JsonParse)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Iterations(kRounds);

// Both sides write the tree of the same text into a new compact text.
void BM_JsonWrite(benchmark::State& state) {
    const std::string& text = serverReply(static_cast<size_t>(state.range(0)));
    vqJson json;
    json.parse(text.c_str());
    rapidjson::Document document;
    document.Parse(text.c_str());
    const auto ours = [&json] {
        std::string out;
        json.toString(&out);
        benchmark::DoNotOptimize(out.size());
    };
    const auto theirs = [&document] {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetSize());
    };
    report(state,
           bench::runAlternatingRounds(state, repeated(text.size(), ours), repeated(text.size(), theirs)),
           text.size());
}
BENCHMARK(BM_JsonWrite)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Iterations(kRounds);

constexpr int kWideMembers = 10'000;

std::string wideObject() {
    std::string text = "{";
    for (int i = 0; i < kWideMembers; ++i) {
        text += (i ? ",\"member" : "\"member") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

// Repeated look-ups of one key of an object of 10,000 members (ours ignores case, RapidJSON's does not).
void BM_JsonLookupWideObject(benchmark::State& state) {
    const std::string text = wideObject();
    vqJson json;
    json.parse(text.c_str());
    rapidjson::Document document;
    document.Parse(text.c_str());
    const std::string key = "member" + std::to_string(state.range(0));
    constexpr int kLookups = 1000;
    const auto ours = [&] {
        for (int i = 0; i < kLookups; ++i) {
            benchmark::DoNotOptimize(json.getInt64(key.c_str(), -1));
        }
    };
    const auto theirs = [&] {
        for (int i = 0; i < kLookups; ++i) {
            benchmark::DoNotOptimize(document.FindMember(key.c_str()));
        }
    };
    const bench::RoundMedians rounds = bench::runAlternatingRounds(state, ours, theirs);
    state.counters["ours_us"] = rounds.ours / kLookups * 1e6;
    state.counters["rapidjson_us"] = rounds.theirs / kLookups * 1e6;
    state.counters["x_rapidjson"] = 1 / rounds.speedup;
}
BENCHMARK(BM_JsonLookupWideObject)->Arg(0)->Arg(kWideMembers / 2)->Arg(kWideMembers - 1)->Iterations(kRounds);

// The first look-up of the last member in a freshly read wide object, which pays for anything built on
// first use, against one RapidJSON look-up.
void BM_JsonFirstLookupWideObject(benchmark::State& state) {
    const std::string text = wideObject();
    const std::string key = "member" + std::to_string(kWideMembers - 1);
    vqJson* json = nullptr;
    rapidjson::Document document;
    document.Parse(text.c_str());
    const auto ours = [&] { benchmark::DoNotOptimize(json->getInt64(key.c_str(), -1)); };
    const auto theirs = [&] { benchmark::DoNotOptimize(document.FindMember(key.c_str())); };
    std::vector<double> oursTimes;
    std::vector<double> theirsTimes;
    for (auto _ : state) {
        state.PauseTiming();
        delete json;
        json = new vqJson();
        json->parse(text.c_str());
        state.ResumeTiming();
        oursTimes.push_back(bench::secondsOf(ours));
        theirsTimes.push_back(bench::secondsOf(theirs));
    }
    delete json;
    state.counters["ours_us"] = bench::median(oursTimes) * 1e6;
    state.counters["rapidjson_us"] = bench::median(theirsTimes) * 1e6;
    state.counters["x_rapidjson"] = bench::median(oursTimes) / bench::median(theirsTimes);
}
BENCHMARK(BM_JsonFirstLookupWideObject)->Iterations(kRounds);

}  // namespace

BENCHMARK_MAIN();

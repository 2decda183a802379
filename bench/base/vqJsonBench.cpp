// vqJson against RapidJSON's own DOM on the same bytes: parse, write, and look-up in a wide object.
// Each vqJson benchmark also reports `x_rapidjson`, its time divided by RapidJSON's for the same work.
#include "base/vqJson.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <string>

namespace {

// A server reply of about 1 MB: a list of records with numbers, flags, short and long texts, CJK text
// and nested arrays and objects.
const std::string& serverReply() {
    static const std::string text = [] {
        std::string out = R"({"result":0,"msg":"操作成功","ver":"20231104","data":{"total":2600,"list":[)";
        for (int i = 0; out.size() < 1'000'000; ++i) {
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
    }();
    return text;
}

template <typename Work>
double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Our time over theirs, from batches taken in turn so that both see the same machine load.
template <typename Ours, typename Theirs>
double ratio(Ours ours, Theirs theirs, int rounds) {
    constexpr int kBatch = 10;
    const auto batch = [](auto work) {
        for (int i = 0; i < kBatch; ++i) {
            work();
        }
    };
    double oursTotal = 0;
    double theirsTotal = 0;
    for (int i = 0; i < rounds; ++i) {
        oursTotal += secondsOf([&] { batch(ours); });
        theirsTotal += secondsOf([&] { batch(theirs); });
    }
    return oursTotal / theirsTotal;
}

void rapidParse() {
    rapidjson::Document document;
    document.Parse(serverReply().c_str());
    benchmark::DoNotOptimize(document.IsObject());
}

void vqParse() {
    vqJson json;
    benchmark::DoNotOptimize(json.parse(serverReply().c_str()));
}

void reportRatio(benchmark::State& state, double oursOverTheirs) {
    state.counters["x_rapidjson"] = oursOverTheirs;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * serverReply().size()));
}

void BM_RapidJsonDomParse(benchmark::State& state) {
    for (auto _ : state) {
        rapidParse();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * serverReply().size()));
}
BENCHMARK(BM_RapidJsonDomParse)->Unit(benchmark::kMillisecond);

void BM_VqJsonParse(benchmark::State& state) {
    for (auto _ : state) {
        vqParse();
    }
    reportRatio(state, ratio(vqParse, rapidParse, 5));
}
BENCHMARK(BM_VqJsonParse)->Unit(benchmark::kMillisecond);

void BM_RapidJsonWrite(benchmark::State& state) {
    rapidjson::Document document;
    document.Parse(serverReply().c_str());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * serverReply().size()));
}
BENCHMARK(BM_RapidJsonWrite)->Unit(benchmark::kMillisecond);

void BM_VqJsonWrite(benchmark::State& state) {
    vqJson json;
    json.parse(serverReply().c_str());
    rapidjson::Document document;
    document.Parse(serverReply().c_str());
    const auto ours = [&] {
        std::string out;
        json.toString(&out);
        benchmark::DoNotOptimize(out.size());
    };
    const auto theirs = [&] {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetSize());
    };
    for (auto _ : state) {
        ours();
    }
    reportRatio(state, ratio(ours, theirs, 5));
}
BENCHMARK(BM_VqJsonWrite)->Unit(benchmark::kMillisecond);

// Look-ups by key in an object of 10,000 members (the member scan is linear by design).
std::string wideObject() {
    std::string text = "{";
    for (int i = 0; i < 10000; ++i) {
        text += (i ? ",\"member" : "\"member") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

void BM_VqJsonLookupWideObject(benchmark::State& state) {
    vqJson json;
    json.parse(wideObject().c_str());
    rapidjson::Document document;
    document.Parse(wideObject().c_str());
    const std::string key = "member" + std::to_string(state.range(0));
    const auto ours = [&] {
        for (int i = 0; i < 100; ++i) {
            benchmark::DoNotOptimize(json.getInt64(key.c_str(), -1));
        }
    };
    const auto theirs = [&] {
        for (int i = 0; i < 100; ++i) {
            benchmark::DoNotOptimize(document.FindMember(key.c_str()));
        }
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(json.getInt64(key.c_str(), -1));
    }
    state.counters["x_rapidjson"] = ratio(ours, theirs, 5);
}
BENCHMARK(BM_VqJsonLookupWideObject)->Arg(0)->Arg(5000)->Arg(9999);

}  // namespace

BENCHMARK_MAIN();

// Page bridge calls through the registry (text parsed, dispatched by module and method name to a test
// method, its result written back as text for the page) against parsing and writing the same texts with
// vqJson alone; and the longest frame while 10,000 queued page messages are handled.

#include "bench/AlternatingRounds.h"
#include "base/vqJson.h"
#include "browser/vqExportJSBaseObject.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kCalls = 100000;
constexpr int kCallsPerFrame = 1000;
constexpr int kDrained = 10000;
constexpr int kRounds = 7;
constexpr const char* kPage = "https://school.example.com/app/index.html";

class EchoModule : public vqExportJSBaseObject {
public:
    using vqExportJSBaseObject::vqExportJSBaseObject;
    const vqJSMethodMap& GetJSMap() const override {
        static const vqJSMethodMap map{"benchModule", {{"echo", vqJSMethod<EchoModule, &EchoModule::Echo>}}};
        return map;
    }
    vqJson* Echo(vqJson* params, const char*) { return params ? params->clone() : new vqJson(); }
};

const bool kRegistered = vqRegisterExportClass("EchoModule", [](vqWebViewContext* context) -> vqExportJSBaseObject* {
    return new EchoModule(context);
});

std::vector<std::string> callTexts(int count) {
    std::vector<std::string> texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
        texts.push_back(R"({"type":1,"callback":")" + std::to_string(i + 1) +
                        R"(","module":"benchModule","method":"echo","params":{"id":)" + std::to_string(i) +
                        R"(,"name":"lesson \"7\"","tags":["a","b"],"score":97.5}})");
    return texts;
}

// One web view of a trusted, committed page, with the platform's windows and the application recorded.
struct Bridge {
    Bridge() {
        app.trusted.origins = {"school.example.com"};
        id = manager.OpenWebView(0, kPage, nullptr, true, true, 0, true, false, 0, 0)->GetBrowserId();
        manager.OnPageText(id, nullptr, (std::string(R"({"type":5,"url":")") + kPage + "\"}").c_str());
    }
    std::vector<std::string>& sent() { return windows.windows[id].pageTexts; }

    vqtest::RecordingWebWindows windows;
    vqtest::RecordingWebPageApp app;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    vqWebViewManager manager;
    int64_t id = 0;
};

void BM_BridgeCalls(benchmark::State& state) {
    benchmark::DoNotOptimize(kRegistered);
    Bridge bridge;
    const std::vector<std::string> texts = callTexts(kCalls);
    const auto ours = [&] {
        bridge.sent().clear();
        for (int i = 0; i < kCalls; ++i) {
            bridge.manager.OnPageText(bridge.id, kPage, texts[i].c_str());
            if ((i + 1) % kCallsPerFrame == 0)
                bridge.manager.Update();
        }
        while (bridge.manager.HasWaitingMessages())
            bridge.manager.Update();
    };
    std::string written;
    const auto theirs = [&] {
        for (const std::string& text : texts) {
            vqJson call;
            call.parse(text.c_str());
            vqJson answer;
            answer.setInt("type", 2);
            answer.setString("callback", call.getString("callback", ""));
            answer.setObject("params", call.getObject("params", false)->clone(), true);
            written.clear();
            answer.toString(&written);
            benchmark::DoNotOptimize(written);
        }
    };
    const bench::RoundMedians rounds = bench::runAlternatingRounds(state, ours, theirs);
    if (bridge.sent().size() != static_cast<size_t>(kCalls))
        state.SkipWithError("not every call was answered");
    state.counters["calls_per_s"] = kCalls / rounds.ours;
    state.counters["json_only_per_s"] = kCalls / rounds.theirs;
    state.counters["x_json_only"] = 1 / rounds.speedup;
}
BENCHMARK(BM_BridgeCalls)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

// 10,000 page messages queued from the library at once, handled over as many frames as their share of
// each frame takes: the longest of those frames (the goal: under 16 ms) and how many it took.
void BM_DrainQueuedMessages(benchmark::State& state) {
    Bridge bridge;
    const std::vector<std::string> texts = callTexts(kDrained);
    std::vector<double> longest;
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        bridge.sent().clear();
        for (const std::string& text : texts)
            bridge.manager.OnPageText(bridge.id, kPage, text.c_str());
        state.ResumeTiming();
        double worst = 0;
        int count = 0;
        while (bridge.manager.HasWaitingMessages()) {
            worst = std::max(worst, bench::secondsOf([&] { bridge.manager.Update(); }));
            ++count;
        }
        longest.push_back(worst);
        frames.push_back(count);
    }
    if (bridge.sent().size() != static_cast<size_t>(kDrained))
        state.SkipWithError("not every message was answered");
    state.counters["longest_frame_ms"] = bench::median(longest) * 1e3;
    state.counters["frames"] = bench::median(frames);
}
BENCHMARK(BM_DrainQueuedMessages)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

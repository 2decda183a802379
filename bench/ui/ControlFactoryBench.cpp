// The widget library's conversions against what they stand on, in the same run: a 500-widget layout
// (nested panels of labels, buttons and text fields) converted into controls against the engine's UI reader
// loading the same text, and 1,000 captioned content texts made and built against parsing their document.
// Goal: converting a layout takes no more than 3 times the reader's load (x_layout at most 3), so opening a
// screen stays well inside a frame.
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/ui/GUIReader.h"
#include "engine/core/ui/Widget.h"
#include "testing/EngineHarness.h"
#include "ui/widgets/base/CLCBase.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kPanels = 50;  // each a panel with 9 widgets: 500 widgets with the root
constexpr int kItems = 1000;

std::string LayoutText() {
    std::string children;
    for (int p = 0; p < kPanels; ++p) {
        std::string inner;
        for (int w = 0; w < 9; ++w) {
            const char* kind = w % 3 == 0 ? "Label" : w % 3 == 1 ? "Button" : "TextField";
            if (!inner.empty())
                inner += ",";
            inner += std::string(R"({"kind":")") + kind + R"(","name":"w)" + std::to_string(w) + "&" +
                     std::to_string(w) + R"(","pos":[10,)" + std::to_string(w * 20) +
                     R"(],"size":[200,18],"text":"Text )" + std::to_string(w) + R"(","fontSize":30})";
        }
        if (!children.empty())
            children += ",";
        children += R"({"kind":"Layout","name":"panel)" + std::to_string(p) + R"(","pos":[0,)" +
                    std::to_string(p * 200) + R"(],"size":[1080,200],"children":[)" + inner + "]}";
    }
    return R"({"version":1,"designSize":[1080,1920],"root":{"kind":"Layout","name":"root","size":[1080,1920],)"
           R"("children":[)" +
           children + "]}}";
}

std::string ContentText() {
    std::string list;
    for (int i = 0; i < kItems; ++i) {
        if (!list.empty())
            list += ",";
        list +=
            R"({"type":1,"text":"Homework item )" + std::to_string(i) +
            R"( with a text long enough to wrap over a line or two","name":{"text":"Caption","sepline":1}})";
    }
    return R"({"list":[)" + list + "]}";
}

void BM_LayoutToControls(benchmark::State& state) {
    vqtest::EngineHarness harness;
    const std::string text = LayoutText();
    auto* reader = ui::GUIReader::shareReader();
    ui::Widget* tree = reader->widgetFromJsonText(text);
    tree->retain();
    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            benchmark::DoNotOptimize(CLCBase::CreateFromWidget(CCPoint(0, 0), tree));
            CCPoolManager::sharedPoolManager()->pop();
        },
        [&] {
            benchmark::DoNotOptimize(reader->widgetFromJsonText(text));
            CCPoolManager::sharedPoolManager()->pop();
        });
    tree->release();
    state.counters["ours_ms"] = medians.ours * 1e3;
    state.counters["reader_ms"] = medians.theirs * 1e3;
    state.counters["x_layout"] = medians.ours / medians.theirs;
}

void BM_ContentToControls(benchmark::State& state) {
    vqtest::EngineHarness harness;
    const std::string text = ContentText();
    vqJson document;
    document.parse(text.c_str());
    std::vector<vqJsonNode*>* list = document.getArray("list");
    const int count = list ? static_cast<int>(list->size()) : 0;
    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            for (int i = 0; i < count; ++i) {
                CLCBase* control = CLCBase::CreateFromJson((*list)[i]->getObject(), 1080);
                if (control)
                    control->Build();
            }
            CCPoolManager::sharedPoolManager()->pop();
        },
        [&] {
            vqJson parsed;
            benchmark::DoNotOptimize(parsed.parse(text.c_str()));
        });
    state.counters["ours_ms"] = medians.ours * 1e3;
    state.counters["parse_ms"] = medians.theirs * 1e3;
    state.counters["x_content"] = medians.ours / medians.theirs;
}

}  // namespace

BENCHMARK(BM_LayoutToControls)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentToControls)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// The mixed-content editor against RapidJSON on the same documents, in the same run: opening a document
// of 100 or 1,000 items (texts, pictures and votes) into the editor's list against a DOM parse of its text,
// saving it back to text against the DOM's writer, and inserting an item before the first of 1,000.
// Reported per item and as ratios (x_init, x_save: ours over RapidJSON's).
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "testing/EngineHarness.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

using namespace cocos2d;

namespace {

// Times the editor's opening, saving and inserting on generated documents. DocumentText() cycles
// through text, picture and vote by i % 3, so 100 items hold 34, 33 and 33 of them. Setup starts
// the engine and parses that text once; opening and saving then take turns with RapidJSON on the
// same text, while inserting is timed alone. An editor that must outlast a pool pop is retained,
// the others go with the pop.
std::string DocumentText(int items) {
    std::string list;
    for (int i = 0; i < items; ++i) {
        if (!list.empty())
            list += ",";
        switch (i % 3) {
            case 0:
                list += R"({"type":10,"text":"Paragraph )" + std::to_string(i) +
                        R"( of the class report, long enough to wrap over a line or two"})";
                break;
            case 1:
                list += R"({"type":23,"image":"pic)" + std::to_string(i) + R"(.jpg","w":800,"h":600,"note":"n"})";
                break;
            default:
                list += R"({"type":53,"id":")" + std::to_string(i) +
                        R"(","title":"Trip day","options":[{"text":"Monday"},{"text":"Friday"}]})";
                break;
        }
    }
    return R"({"title":"Report","list":[)" + list + "]}";
}

CListView* NewList() {
    CListView* list = CListView::create();
    list->InitWithViewSize(CCSize(1080, 1920), CListView::kDirectionVertical, -1);
    return list;
}

// The engine with the program's pictures, and the document of that many items.
struct Setup {
    explicit Setup(int items) : text(DocumentText(items)) {
        CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
        document.parse(text.c_str());
    }
    // Declared first, so the engine is up before the constructor's body uses it and is torn down
    // only after the document and text are gone.
    vqtest::EngineHarness harness;
    std::string text;
    vqJson document;
};

// The JSON is already parsed in Setup, so x_init sets building the editor from a ready vqJson
// against RapidJSON's parse of the text.
void BM_Open(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    Setup setup(items);
    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            CMultiContentEdit* editor = CMultiContentEdit::create();
            editor->Init(11, NewList(), 1, &setup.document, CMultiContentEdit::kAllKinds);
            // Releases the editor and list of this round, which nothing here retains, so that they
            // do not pile up over the rounds. This is part of the measured work, as is the
            // destruction of the parsed DOM on the other side.
            CCPoolManager::sharedPoolManager()->pop();
        },
        [&] {
            rapidjson::Document parsed;
            benchmark::DoNotOptimize(parsed.Parse(setup.text.c_str()).HasParseError());
        });
    // The medians are in seconds: 0.002 s for 1,000 items comes to 2 microseconds an item.
    state.counters["init_us_per_item"] = medians.ours * 1e6 / items;
    state.counters["parse_us_per_item"] = medians.theirs * 1e6 / items;
    state.counters["x_init"] = medians.ours / medians.theirs;
}

void BM_Save(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    Setup setup(items);
    CMultiContentEdit* editor = CMultiContentEdit::create();
    editor->retain();
    editor->Init(11, NewList(), 1, &setup.document, CMultiContentEdit::kAllKinds);
    rapidjson::Document dom;
    dom.Parse(setup.text.c_str());
    auto medians = bench::runAlternatingRounds(
        state,
        [&] {
            // A new target for each save, so nothing written in the round before is left in it.
            vqJson out;
            editor->SaveToJson(&out, false);
            std::string written;
            out.toString(&written);
            benchmark::DoNotOptimize(written.size());
        },
        [&] {
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            dom.Accept(writer);
            benchmark::DoNotOptimize(buffer.GetSize());
        });
    // Gives up the retain taken above before the pool drops its own reference. The editor was
    // given setup.document by address, and that lives until the function returns.
    editor->release();
    CCPoolManager::sharedPoolManager()->pop();
    state.counters["save_us_per_item"] = medians.ours * 1e6 / items;
    state.counters["write_us_per_item"] = medians.theirs * 1e6 / items;
    state.counters["x_save"] = medians.ours / medians.theirs;
}

void BM_InsertBeforeTheFirst(benchmark::State& state) {
    Setup setup(1000);
    CMultiContentEdit* editor = CMultiContentEdit::create();
    editor->retain();
    editor->Init(11, NewList(), 1, &setup.document, CMultiContentEdit::kAllKinds);
    vqJson item;
    item.parse(R"({"type":10,"text":"A new first paragraph"})");
    for (auto _ : state) {
        // Looked up anew each time, because the insertion before has put another item in front.
        // Nothing is removed, so the list grows from 1,000 towards 1,020 items over the 20
        // iterations.
        auto* first = static_cast<CLCBase*>(editor->items->objectAtIndex(0));
        benchmark::DoNotOptimize(editor->AddItemFromJson(first, &item, true));
    }
    editor->release();
    CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace

// The two sizes show how the cost grows: equal figures per item at 100 and at 1,000 mean that it
// is linear.
BENCHMARK(BM_Open)->Arg(100)->Arg(1000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(100)->Arg(1000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertBeforeTheFirst)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

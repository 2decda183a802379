// Homework records and question objects beside vqJson alone, in the same run:
//
// BM_OnlineHomeworkAgainstBareJson: an online homework of 300 questions (single choice, fill-in and
// subjective with a picture, each answered) and a list page of 10 homework are read with
// vqHomework::createFromJson and written with toJson, getItemsJsonText and getAnswersJsonText; the bare side
// parses the same texts (the homework and every question's content text) and writes them once.
// BM_QuestionItemsAgainstBareJson: 1,000 question items of the six kinds loaded with CreateFromJson and saved
// with SaveToJson, beside parsing and writing the item and its content texts alone.
// BM_PreviewViews/100: the preview views (mode 7) of a homework of 100 questions built on the headless
// engine.
//
// Rounds alternate which goes first and are timed on the thread's CPU clock; `ours_ms` and `bare_ms` are
// medians, `times_bare_json` the median of ours over theirs (the aim is at most 3).
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "bench/AlternatingRounds.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "testing/EngineHarness.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The content text of a question: its words and, for subjective ones, a picture.
std::string Context(int index, bool picture) {
    vqJson content;
    auto* text = new vqJson();
    text->setInt("type", 10);
    text->setStdString("content", "<type=\"text\",size=34>Question " + std::to_string(index) +
                                      ": how many apples are left when four of nine are eaten?");
    content.appendObjectToArray("list", text, true);
    if (picture) {
        auto* image = new vqJson();
        image->setInt("type", 23);
        image->setStdString("image", "image:hw/apples-" + std::to_string(index) + ".jpg");
        image->setInt("w", 800);
        image->setInt("h", 600);
        content.appendObjectToArray("list", image, true);
    }
    std::string written;
    content.toString(&written);
    return written;
}

// One question item of the kind (1 to 6), answered where the kind takes an answer.
vqJson* Item(int kind, int index) {
    auto* item = new vqJson();
    item->setInt("item_type", kind);
    item->setInt("item_id", 100000 + index);
    item->setStdString("item_md5", "md5-" + std::to_string(index));
    item->setStdString("item_context", Context(index, kind == 2));
    item->setStdString("explain", Context(index + 1, false));
    switch (kind) {
        case 3:
            item->setString("correct_answer", "1");
            item->setString("answer_options", "0");
            break;
        case 4:
        case 5:
            item->setInt("options_count", 4);
            item->setString("correct_answer", kind == 4 ? "2" : "13");
            item->setString("answer_options", "1");
            break;
        case 6:
            item->setInt("options_count", 2);
            item->setString("correct_answer", "five|5");
            item->setString("answer_body", "five|5");
            break;
        case 2:
            item->setString("answer_body", R"({"list":[{"type":10,"content":"Five apples"}]})");
            break;
        default:
            break;
    }
    return item;
}

std::string Text(vqJson* json) {
    std::string text;
    json->toString(&text);
    return text;
}

std::string Homework(int id, int questions) {
    vqJson homework;
    homework.setInt("hw_type", 5);
    homework.setStdString("hw_id", std::to_string(id));
    homework.setStdString("hw_name", "Fractions, week " + std::to_string(id));
    homework.setInt64("start_time", 1767225600);
    homework.setInt64("expire_time", 1767830400);
    homework.setInt("tag_behf", 41);
    homework.setInt("hw_submit_type", 3);
    const int kinds[] = {4, 6, 2};
    for (int i = 0; i < questions; ++i)
        homework.appendObjectToArray("item_array", Item(kinds[i % 3], id * 1000 + i), true);
    return Text(&homework);
}

struct Texts {
    std::vector<std::string> homework;
    std::vector<std::string> items;
    Texts() {
        homework.push_back(Homework(1, 300));
        for (int page = 0; page < 10; ++page)
            homework.push_back(Homework(2 + page, 3));
        for (int i = 0; i < 1000; ++i) {
            std::unique_ptr<vqJson> item(Item(1 + i % 6, i));
            items.push_back(Text(item.get()));
        }
    }
};

const Texts& texts() {
    static const Texts shared;
    return shared;
}

// The JSON tree alone: the text and every question's content texts parsed, and all written once.
void BareRound(const std::vector<std::string>& documents, const char* itemsKey) {
    for (const std::string& document : documents) {
        vqJson json;
        json.parse(document.c_str());
        std::vector<vqJsonNode*>* items = itemsKey ? json.getArray(itemsKey) : nullptr;
        std::vector<vqJson*> elements;
        if (items) {
            for (vqJsonNode* node : *items)
                elements.push_back(node->getObject());
        } else {
            elements.push_back(&json);
        }
        for (vqJson* element : elements) {
            for (const char* key : {"item_context", "explain"}) {
                vqJson context;
                context.parse(element->getString(key, "{}"));
                benchmark::DoNotOptimize(Text(&context));
            }
        }
        benchmark::DoNotOptimize(Text(&json));
    }
}

void ReadAndWriteHomework() {
    for (const std::string& document : texts().homework) {
        vqJson json;
        json.parse(document.c_str());
        vqHomework* record = vqHomework::createFromJson(&json);
        benchmark::DoNotOptimize(Text(record->toJson()));
        benchmark::DoNotOptimize(record->getItemsJsonText());
        std::string answers;
        benchmark::DoNotOptimize(record->getAnswersJsonText(&answers));
    }
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

void LoadAndSaveItems() {
    for (const std::string& text : texts().items) {
        vqJson json;
        json.parse(text.c_str());
        vqTopicObject* question = vqTopicObject::CreateFromJson(&json);
        benchmark::DoNotOptimize(Text(question->SaveToJson()));
    }
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

void Report(benchmark::State& state, const bench::RoundMedians& medians) {
    state.counters["ours_ms"] = medians.ours * 1e3;
    state.counters["bare_ms"] = medians.theirs * 1e3;
    state.counters["times_bare_json"] = 1 / medians.speedup;
}

void BM_OnlineHomeworkAgainstBareJson(benchmark::State& state) {
    texts();
    Report(state, bench::runAlternatingRounds(state, ReadAndWriteHomework,
                                              [] { BareRound(texts().homework, "item_array"); },
                                              {.clock = bench::RoundClock::ThreadCpu}));
}
BENCHMARK(BM_OnlineHomeworkAgainstBareJson)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_QuestionItemsAgainstBareJson(benchmark::State& state) {
    texts();
    Report(state,
           bench::runAlternatingRounds(state, LoadAndSaveItems, [] { BareRound(texts().items, nullptr); },
                                       {.clock = bench::RoundClock::ThreadCpu}));
}
BENCHMARK(BM_QuestionItemsAgainstBareJson)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_PreviewViews(benchmark::State& state) {
    vqtest::EngineHarness harness;
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    vqJson json;
    json.parse(Homework(1, static_cast<int>(state.range(0))).c_str());
    vqHomework* record = vqHomework::createFromJson(&json);
    record->retain();
    for (auto _ : state) {
        for (int i = 0; i < record->getItemCount(); ++i)
            benchmark::DoNotOptimize(record->getItemAt(i)->CreateView(1000, vqTopicObject::kModePreview));
        state.PauseTiming();
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
    record->release();
}
BENCHMARK(BM_PreviewViews)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

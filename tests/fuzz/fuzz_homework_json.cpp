// Homework and question JSON comes from the homework service and from teaching resources: any text read
// into a homework of any kind, a flip-class sub-item or a question must be written back as texts that parse.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "tests/fuzz/ControlFuzzing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void MustParse(const std::string& text) {
    vqJson json;
    if (!json.parse(text.c_str()))
        std::abort();
}

void MustWrite(vqJson* json) {
    std::string text;
    if (json && json->toString(&text))
        MustParse(text);
}

// The record's three texts: itself, its items (an array) and its answers (elements of an array).
void WriteBack(vqHomework* record) {
    MustWrite(record->toJson());
    MustParse("{\"a\":" + record->getItemsJsonText() + "}");
    std::string answers;
    if (record->getAnswersJsonText(&answers))
        MustParse("{\"a\":[" + answers + "]}");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    vqJson json;
    if (!json.parse(text.c_str()))
        return 0;
    switch (data[0] % 3) {
        case 0:
            if (vqHomework* record = vqHomework::createFromJson(&json))
                WriteBack(record);
            break;
        case 1:
            if (vqFlipClassItem* item = vqFlipClassItem::createFromJson(&json)) {
                WriteBack(item);
                MustWrite(item->toJson(true));
            }
            break;
        default:
            if (vqTopicObject* question = vqTopicObject::CreateFromJson(&json)) {
                MustWrite(question->SaveToJson());
                MustWrite(question->SaveToJsonWithDraft());
                std::string answer;
                question->WriteAnswerJson(&answer);
                if (!answer.empty())
                    MustParse(answer);
            }
            break;
    }
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}

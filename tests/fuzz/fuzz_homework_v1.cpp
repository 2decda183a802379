// The first-design homework readers on arbitrary bytes: the bytes as an item, an answer, a sent and a
// received summary and a detail reply, and as the texts an item shows and encodes (content, key, answer).
// Counts stay within their bounds and every display text is made without reading past what was given.
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/homework_v1/public/CHWAnswerText.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/records/CRHWInfo.h"
#include "features/homework_v1/records/CSHWInfo.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void readItem(CHWItemInfo* item) {
    check(item->GetBlankCount() >= 1 && item->GetBlankCount() <= CHWAnswerText::kMaxBlanks);
    check(item->GetOptionCount() >= 0 && item->GetOptionCount() <= CHWAnswerText::kMaxOptions);
    item->GetCorrectAnswerText();
    item->GetMyAnswerText();
    item->HasCorrectAnswer();
    vqJson saved;
    item->SaveJson(&saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson json;
    if (json.parse(text.c_str())) {
        CHWItemInfo* item = CHWItemInfo::create();
        item->ParseJson(&json);
        CHWItemAnswer* answer = CHWItemAnswer::create();
        answer->ParseJson(&json);
        item->myAnswer = answer;
        readItem(item);
        CSHWInfo::create()->ParseSummary(&json, size % 2 == 0);
        CRHWInfo* received = CRHWInfo::create();
        received->ParseSummary(&json);
        check(received->correct_rate >= 0);
        if (received->ParseDetail(&json, true)) {
            for (cocos2d::CCObject* object : *received->items)
                readItem(static_cast<CHWItemInfo*>(object));
            received->CountKeyedItems();
        }
        bool missing = false;
        received->GetProgressText(&missing);
        CSHWInfo* sent = CSHWInfo::create();
        if (sent->ParseDetail(&json, false))
            sent->SelectClass(0);
    }
    for (int type : {3, 4, 5, 6, 9, 2}) {
        CHWItemInfo* item = CHWItemInfo::create();
        item->item_type = type;
        item->correct_answer = text;
        item->answerText = text;
        item->item_context = text;
        readItem(item);
    }
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}

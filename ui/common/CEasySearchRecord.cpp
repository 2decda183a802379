#include "ui/common/CEasySearchRecord.h"

#include "base/vqText.h"
#include "engine/core/CCArray.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Whether the word stands in the text at a character boundary: UTF-8 texts are stepped by whole characters,
// so a word never matches across the bytes of two characters.
bool HoldsWord(std::string_view text, std::string_view word) {
    for (size_t at = 0; at + word.size() <= text.size();) {
        if (text.compare(at, word.size(), word) == 0)
            return true;
        const int size = vq_utf8_char_size(text.data() + at);
        at += size > 0 ? static_cast<size_t>(size) : 1;
    }
    return false;
}

std::vector<std::string> SplitWords(const char* query) {
    std::vector<std::string> words;
    std::string_view rest(query);
    while (!rest.empty()) {
        const size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        const size_t end = std::min(rest.find(' '), rest.size());
        words.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return words;
}

}  // namespace

CEasySearchRecord* CEasySearchRecord::create(void* target) {
    auto* record = new CEasySearchRecord();
    record->m_target = target;
    record->autorelease();
    return record;
}

bool CEasySearchRecord::AddText(const char* text) {
    m_texts.emplace_back(text ? text : "");
    return true;
}

int CEasySearchRecord::Score(const std::vector<std::string>& words) {
    m_score = 0;
    for (const std::string& text : m_texts) {
        const auto held = std::count_if(words.begin(), words.end(),
                                        [&text](const std::string& word) { return HoldsWord(text, word); });
        m_score = std::max(m_score, static_cast<int>(held));
        if (m_score == static_cast<int>(words.size()))
            break;
    }
    return m_score;
}

bool AddSearchRecord(cocos2d::CCArray* records, const char* text, void* target) {
    if (!records)
        return false;
    CEasySearchRecord* record = CEasySearchRecord::create(target);
    record->AddText(text);
    records->addObject(record);
    return true;
}

std::unique_ptr<std::vector<void*>> SearchRecords(cocos2d::CCArray* records, const char* query) {
    if (!records || records->count() == 0 || !query || !*query)
        return nullptr;
    const std::vector<std::string> words = SplitWords(query);
    for (cocos2d::CCObject* object : *records)
        static_cast<CEasySearchRecord*>(object)->Score(words);
    std::stable_sort(records->data(), records->data() + records->count(),
                     [](cocos2d::CCObject* a, cocos2d::CCObject* b) {
                         return static_cast<CEasySearchRecord*>(a)->GetScore() >
                                static_cast<CEasySearchRecord*>(b)->GetScore();
                     });
    auto targets = std::make_unique<std::vector<void*>>();
    for (cocos2d::CCObject* object : *records) {
        auto* record = static_cast<CEasySearchRecord*>(object);
        if (record->GetScore() == 0)
            break;
        targets->push_back(record->GetTarget());
    }
    if (targets->empty())
        return nullptr;
    return targets;
}

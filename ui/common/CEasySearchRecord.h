#pragma once

#include "engine/core/CCObject.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}

// One record of a keyword search over a list: the texts searched and what the search returns for it.
class CEasySearchRecord : public cocos2d::CCObject {
public:
    static CEasySearchRecord* create(void* target);

    bool AddText(const char* text);
    // How many of the words the best of the texts holds; kept as the record's score.
    int Score(const std::vector<std::string>& words);
    int GetScore() const { return m_score; }
    void* GetTarget() const { return m_target; }

private:
    void* m_target = nullptr;
    std::vector<std::string> m_texts;
    int m_score = 0;
};

// Appends a record of the target with one text to the array.
bool AddSearchRecord(cocos2d::CCArray* records, const char* text, void* target);
// The targets of the records that hold any of the space-separated words of the query, those that hold most
// first; the records are left sorted so. Null when the array or the query is empty or nothing matches.
std::unique_ptr<std::vector<void*>> SearchRecords(cocos2d::CCArray* records, const char* query);

#pragma once

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace demo {

// The answers to single questions in what a pupil handed in. The client sends one element per homework or
// section holding its "answer_items"; an element that is an answer itself (its own "item_id") counts as
// one. At most limit answers; text that is no array of objects gives none. The answers belong to holder.
inline std::vector<vqJson*> HandedInAnswerItems(vqJson* holder, const std::string& stored, size_t limit) {
    std::vector<vqJson*> found;
    if (!holder->parse(("{\"a\":" + stored + "}").c_str()))
        return found;
    const std::vector<vqJsonNode*>* elements = holder->getArray("a");
    auto take = [&](vqJsonNode* node) {
        vqJson* answer = node ? node->getObject() : nullptr;
        if (answer && found.size() < limit)
            found.push_back(answer);
    };
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        vqJson* element = (*elements)[i] ? (*elements)[i]->getObject() : nullptr;
        if (!element)
            continue;
        if (const std::vector<vqJsonNode*>* items = element->getArray("answer_items")) {
            for (vqJsonNode* item : *items)
                take(item);
        } else if (element->findNode("item_id", false)) {
            take((*elements)[i]);
        }
    }
    return found;
}

// What an answer gave: the options chosen, else the text written.
inline std::string GivenAnswerOf(vqJson* answer) {
    const std::string options = answer->getString("answer_options", "");
    return options.empty() ? answer->getString("answer_body", "") : options;
}

// The key of every question of a homework's stored items that has one, by item id.
inline std::map<int64_t, std::string> AnswerKeys(const std::string& storedItems) {
    std::map<int64_t, std::string> keys;
    vqJson items;
    if (!items.parse(("{\"a\":" + storedItems + "}").c_str()) || !items.getArray("a"))
        return keys;
    for (vqJsonNode* node : *items.getArray("a")) {
        vqJson* item = node ? node->getObject() : nullptr;
        const std::string key = item ? item->getString("correct_answer", "") : "";
        if (!key.empty())
            keys[item->getInt64("item_id", 0)] = key;
    }
    return keys;
}

}  // namespace demo

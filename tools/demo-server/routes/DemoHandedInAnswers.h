#pragma once

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <cstddef>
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

}  // namespace demo

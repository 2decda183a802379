#pragma once

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <vector>

// One part of the teaching resources a user is master of; 0 at a level means every item of it.
struct CRscMasterInfo {
    int user_id = 0;
    int course = 0;
    int version = 0;
    int volume = 0;
    int chapter = 0;
    int section = 0;

    // How deep into the textbook the mastery reaches: the course counts 1, a version 1 more, and each of
    // volume, chapter and section 1 more while the levels before it are set.
    int ScopeLevel() const {
        int level = 1 + (version != 0 ? 1 : 0);
        for (int part : {volume, chapter, section}) {
            if (part == 0)
                break;
            ++level;
        }
        return level;
    }

    // The records of the reply's "data" that name a user, in their order.
    static std::vector<CRscMasterInfo> ReadList(vqJson* reply) {
        std::vector<CRscMasterInfo> masters;
        std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
        for (vqJsonNode* element : elements ? *elements : std::vector<vqJsonNode*>{}) {
            vqJson* object = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
            if (!object || object->getInt("user_id", 0) == 0)
                continue;
            masters.push_back({object->getInt("user_id", 0), object->getInt("course", 0),
                               object->getInt("version", 0), object->getInt("volume", 0),
                               object->getInt("chapter", 0), object->getInt("section", 0)});
        }
        return masters;
    }
};

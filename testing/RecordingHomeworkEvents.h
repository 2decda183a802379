#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vqtest {

// The completion events of a homework record, in order: (event id, 1 success or 0 failure).
class RecordingHomeworkEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* success, void*, void*) {
        events.emplace_back(id, static_cast<int>(reinterpret_cast<intptr_t>(success)));
        return true;
    }
    std::vector<std::pair<int, int>> events;
};

}  // namespace vqtest

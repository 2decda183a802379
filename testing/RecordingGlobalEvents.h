#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CGlobalEvent.h"

#include <cstdint>
#include <vector>

namespace vqtest {

// Listens to one event of the global bus while it lives and keeps the first value (p1) of each.
class RecordingGlobalEvents : public cocos2d::CCObject {
public:
    explicit RecordingGlobalEvents(int id) {
        CGlobalEvent::AddListener(id, 0, this, globalevent_selector(RecordingGlobalEvents::OnEvent), nullptr);
    }
    ~RecordingGlobalEvents() override { CGlobalEvent::RemoveListenersOf(this); }
    RecordingGlobalEvents(const RecordingGlobalEvents&) = delete;
    RecordingGlobalEvents& operator=(const RecordingGlobalEvents&) = delete;

    void OnEvent(int, void* p1, void*, void*) { values.push_back(reinterpret_cast<intptr_t>(p1)); }

    std::vector<intptr_t> values;
};

}  // namespace vqtest

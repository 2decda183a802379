#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqNameServices.h"
#include "testing/RecordingComments.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// Names set by the test; every request for a name is recorded, and a target is answered when the test
// calls answer().
class NoticeNames : public vqNameServices {
public:
    ~NoticeNames() override {
        for (auto& fetch : waiting)
            fetch.target->release();
    }
    std::string GetDisplayName(int id, bool isGroup, bool, bool* outStale) override {
        auto found = names.find({id, isGroup});
        if (outStale)
            *outStale = found == names.end();
        return found == names.end() ? std::string() : found->second;
    }
    void FetchIdInfo(int id, bool isGroup, cocos2d::CCObject* target, SEL_vqNameFetched callback,
                     cocos2d::CCObject*) override {
        fetched.push_back({id, isGroup});
        if (target) {
            target->retain();
            waiting.push_back({target, callback});
        }
    }
    // The names have come: every waiting target hears 200.
    void answer() {
        std::vector<Waiting> now;
        now.swap(waiting);
        for (auto& fetch : now) {
            if (fetch.callback && !fetch.target->isSingleReference())
                (fetch.target->*fetch.callback)(200, nullptr);
            fetch.target->release();
        }
    }

    struct Waiting {
        cocos2d::CCObject* target;
        SEL_vqNameFetched callback;
    };
    std::map<std::pair<int, bool>, std::string> names;
    std::vector<std::pair<int, bool>> fetched;
    std::vector<Waiting> waiting;
};

}  // namespace vqtest

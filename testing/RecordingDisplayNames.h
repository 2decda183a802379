#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqDisplayNameServices.h"
#include "testing/ScopedService.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// Stands in for the display names: a name table and the user store's update times set by the test, and
// fetches that wait until the test answers them, holding their holder as the real request does.
class RecordingDisplayNames : public vqDisplayNameServices {
public:
    struct Fetch {
        int id;
        bool isGroup;
        cocos2d::CCObject* holder;  // retained until answered
        std::function<void(bool)> done;
    };

    ~RecordingDisplayNames() override {
        for (Fetch& fetch : fetches)
            fetch.holder->release();
    }

    Name GetDisplayName(int id, bool isGroup) override {
        ++reads;
        auto it = names.find(Key(id, isGroup));
        if (it == names.end())
            return {std::string(), true};
        return {it->second, stale.count(Key(id, isGroup)) != 0};
    }
    void FetchIdInfo(int id, bool isGroup, cocos2d::CCObject* holder,
                     std::function<void(bool)> done) override {
        holder->retain();
        fetches.push_back({id, isGroup, holder, std::move(done)});
    }
    int64_t GetUserUpdateTime(int id) override {
        auto it = updateTimes.find(id);
        return it == updateTimes.end() ? 0 : it->second;
    }

    // Answers the oldest fetch: on success the id's name becomes `name` first.
    void AnswerFetch(bool ok, const std::string& name = std::string()) {
        Fetch fetch = std::move(fetches.front());
        fetches.erase(fetches.begin());
        if (ok) {
            names[Key(fetch.id, fetch.isGroup)] = name;
            stale.erase(Key(fetch.id, fetch.isGroup));
        }
        fetch.done(ok);
        fetch.holder->release();
    }

    static int64_t Key(int id, bool isGroup) { return isGroup ? -static_cast<int64_t>(id) : id; }

    std::map<int64_t, std::string> names;
    std::map<int64_t, bool> stale;
    std::map<int, int64_t> updateTimes;
    std::vector<Fetch> fetches;
    int reads = 0;

private:
    ScopedService<vqDisplayNameServices> registration_{this};
};

}  // namespace vqtest

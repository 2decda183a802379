#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqNameServices.h"
#include "testing/ScopedService.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vqtest {

// Stands in for the display names: a name table and the user store's update times set by the test, and
// name requests that wait until the test answers them, holding their target as the real request does.
class RecordingNames : public vqNameServices {
public:
    struct Fetch {
        int id;
        bool isGroup;
        cocos2d::CCObject* target;  // retained until answered; null for a fetch nobody waits for
        SEL_vqNameFetched callback;
        cocos2d::CCObject* userData;
    };

    // A list's request, holding the list as the real request layer does.
    struct ListRequest {
        std::vector<int> ids;
        bool isGroup;
        cocos2d::CCObject* list;  // retained
        SEL_vqListNames callback;
    };

    ~RecordingNames() override {
        for (Fetch& fetch : fetches)
            if (fetch.target)
                fetch.target->release();
        for (ListRequest& request : listRequests)
            request.list->release();
    }

    std::string GetDisplayName(int id, bool isGroup, bool, bool* outStale) override {
        auto it = names.find(Key(id, isGroup));
        if (outStale)
            *outStale = it == names.end() || stale.count(Key(id, isGroup)) != 0;
        return it == names.end() ? std::string() : it->second;
    }
    void FetchIdInfo(int id, bool isGroup, cocos2d::CCObject* target, SEL_vqNameFetched callback,
                     cocos2d::CCObject* userData) override {
        if (target)
            target->retain();
        fetches.push_back({id, isGroup, target, callback, userData});
    }
    // Hears -1 at once while a name is missing or stale, else 0, as the real one does.
    bool FetchNamesForList(const std::vector<int>& ids, bool isGroup, cocos2d::CCObject* list,
                           SEL_vqListNames callback) override {
        bool missing = false;
        for (int id : ids)
            missing = missing || names.count(Key(id, isGroup)) == 0 || stale.count(Key(id, isGroup)) != 0;
        list->retain();
        listRequests.push_back({ids, isGroup, list, callback});
        if (!list->isSingleReference())
            (list->*callback)(missing ? -1 : 0);
        return true;
    }
    // The id's name arrives: every list that asked for it and is still held elsewhere hears the id.
    void NameArrived(int id, bool isGroup, const std::string& name) {
        names[Key(id, isGroup)] = name;
        stale.erase(Key(id, isGroup));
        for (ListRequest& request : listRequests) {
            const bool asked = std::find(request.ids.begin(), request.ids.end(), id) != request.ids.end();
            if (asked && request.isGroup == isGroup && !request.list->isSingleReference())
                (request.list->*request.callback)(id);
        }
    }
    void GetUserVipKinds(int id, std::vector<int>* kinds, bool* outStale) override {
        auto it = vipKinds.find(id);
        *kinds = it == vipKinds.end() ? std::vector<int>() : it->second;
        if (outStale)
            *outStale = stale.count(Key(id, false)) != 0;
    }
    bool TakeUserUpdateMark(int id) override { return updateMarks.erase(id) != 0; }
    int64_t GetUserUpdateTime(int id) override {
        auto it = updateTimes.find(id);
        return it == updateTimes.end() ? 0 : it->second;
    }

    // Answers the oldest request: on success (200) the id's name becomes `name` first.
    void AnswerFetch(bool ok, const std::string& name = std::string()) {
        Fetch fetch = fetches.front();
        fetches.erase(fetches.begin());
        if (ok) {
            names[Key(fetch.id, fetch.isGroup)] = name;
            stale.erase(Key(fetch.id, fetch.isGroup));
        }
        // As the name service does: a target nobody else holds any more is not called.
        if (fetch.target) {
            if (!fetch.target->isSingleReference())
                (fetch.target->*fetch.callback)(ok ? 200 : 400, fetch.userData);
            fetch.target->release();
        }
    }

    static int64_t Key(int id, bool isGroup) { return isGroup ? -static_cast<int64_t>(id) : id; }

    std::map<int64_t, std::string> names;
    std::map<int64_t, bool> stale;
    std::map<int, int64_t> updateTimes;
    std::map<int, std::vector<int>> vipKinds;
    std::set<int> updateMarks;
    std::vector<Fetch> fetches;
    std::vector<ListRequest> listRequests;

private:
    ScopedService<vqNameServices> registration_{this};
};

}  // namespace vqtest

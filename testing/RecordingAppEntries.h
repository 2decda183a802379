#pragma once

#include "app/public/vqAppEntry.h"
#include "engine/core/CCScene.h"
#include "runtime/CURI.h"
#include "runtime/vqGlobalParams.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vqtest {

// Stands in for the features' entry factories of the given app ids: records each entry asked for, with
// the named parameters set while it was built, and answers a new empty scene (or null when told to).
class RecordingAppEntries {
public:
    struct Call {
        vqAppEntry entry;
        bool hadParams = false;
        std::string query;
        // The named numbers and the item URI as the factory saw them; absent names are left out.
        std::map<std::string, intptr_t> numbers;
        std::string itemUri;
    };

    explicit RecordingAppEntries(const std::vector<int>& appIds) {
        for (int appId : appIds)
            registrations_.push_back(std::make_unique<vqAppEntryRegistration>(
                appId, [this](const vqAppEntry& entry) { return record(entry); }));
    }

    std::vector<Call> calls;
    bool answersNull = false;

private:
    cocos2d::CCScene* record(const vqAppEntry& entry) {
        static const char* const kNames[] = {
            "special_area_id",     "special_school_id", "special_class_id",    "special_user_id",
            "special_item_id",     "wrong_id",          "RscSpecialType",      "RscLimitType",
            "campaignid",          "campaignworksid",   "ClassMomentsClassID", "ClassMomentsContentID",
            "NEW.HOMEWORK.ENABLED"};
        Call call;
        call.entry = entry;
        call.entry.params = nullptr;
        call.hadParams = entry.params != nullptr;
        if (entry.params)
            call.query = entry.params->GetQuery();
        for (const char* name : kNames) {
            if (void* value = GetGlobalParam(name))
                call.numbers[name] = reinterpret_cast<intptr_t>(value);
        }
        if (void* uri = GetGlobalParam("special_item_uri"))
            call.itemUri = static_cast<const char*>(uri);
        calls.push_back(call);
        return answersNull ? nullptr : cocos2d::CCScene::create();
    }

    std::vector<std::unique_ptr<vqAppEntryRegistration>> registrations_;
};

}  // namespace vqtest

#pragma once

#include "app/public/vqUserDatabaseServices.h"
#include "base/vqJson.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// Stands in for the user database: records what is opened, stored and cleared, and always succeeds. It
// keeps the names of stored users and groups, stamped with storeTime, and answers them like the real one.
class RecordingUserList : public vqUserDatabaseServices {
public:
    struct Row {
        std::string name;
        int64_t lastUpdate = 0;
        int64_t updateTime = 0;
    };

    bool Open(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    void Close() override { ++closed; }
    bool AddUser(vqJson* user) override {
        storedUids.push_back(user->getInt("uid", 0));
        rows[{user->getInt("uid", 0), false}] = {user->getString("uname", ""), storeTime,
                                                 user->getInt64("update_time", 0)};
        return true;
    }
    bool AddGroup(vqJson* group) override {
        storedGroupIds.push_back(group->getInt("zone_id", 0));
        rows[{group->getInt("zone_id", 0), true}] = {group->getString("zone_name", ""), storeTime, 0};
        return true;
    }
    bool GetName(int id, bool isGroup, std::string* name, int64_t* lastUpdate, int64_t* updateTime) override {
        ++nameReads;
        auto row = rows.find({id, isGroup});
        if (row == rows.end())
            return false;
        *name = row->second.name;
        *lastUpdate = row->second.lastUpdate;
        *updateTime = row->second.updateTime;
        return true;
    }
    // A rename made here: the stored row takes the name, as the real one writes it.
    bool SetUserName(int userId, const std::string& name) override {
        rows[{userId, false}].name = name;
        return true;
    }
    bool ClearGroups() override {
        ++groupClears;
        return true;
    }

    std::vector<std::string> opened;
    int closed = 0;
    std::vector<int> storedUids;
    std::vector<int> storedGroupIds;
    int groupClears = 0;
    int nameReads = 0;
    int64_t storeTime = 1;
    std::map<std::pair<int, bool>, Row> rows;
};

}  // namespace vqtest

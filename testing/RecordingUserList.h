#pragma once

#include "app/services/vqUserDatabaseServices.h"
#include "base/vqJson.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the user database: records what is opened, stored and cleared, and always succeeds.
class RecordingUserList : public vqUserDatabaseServices {
public:
    bool Open(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    void Close() override { ++closed; }
    bool AddUser(vqJson* user) override {
        storedUids.push_back(user->getInt("uid", 0));
        return true;
    }
    bool ClearGroups() override {
        ++groupClears;
        return true;
    }

    std::vector<std::string> opened;
    int closed = 0;
    std::vector<int> storedUids;
    int groupClears = 0;
};

}  // namespace vqtest

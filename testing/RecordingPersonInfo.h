#pragma once

#include "runtime/vqPersonInfoServices.h"

#include <vector>

namespace vqtest {

// Records the person and group pages asked for; each opens.
class RecordingPersonInfo : public vqPersonInfoServices {
public:
    bool OpenPersonInfo(int userId) override {
        opened.push_back(userId);
        return true;
    }
    bool OpenGroupInfo(int groupId) override {
        openedGroups.push_back(groupId);
        return true;
    }
    std::vector<int> opened;
    std::vector<int> openedGroups;
};

}  // namespace vqtest

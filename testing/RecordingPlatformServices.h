#pragma once

#include "runtime/vqPlatformServices.h"

#include <vector>

namespace vqtest {

// Stands in for the platform services: answers the network and pointer questions from its fields and
// records the launcher tasks it is given.
class RecordingPlatformServices : public vqPlatformServices {
public:
    int GetNetworkType() override { return networkType; }
    bool IsMobileNetwork() override { return mobile; }
    cocos2d::CCPoint GetCursorClientPosition() override { return cursor; }
    cocos2d::CCPoint GetViewOffset() override { return viewOffset; }
    bool ReplaceJumpListTasks(const std::vector<vqJumpListTask>& given) override;

    int networkType = 0;
    bool mobile = false;
    cocos2d::CCPoint cursor{0, 0};
    cocos2d::CCPoint viewOffset{0, 0};

    std::vector<vqJumpListTask> tasks;  // the last list given
    int published = 0;                  // how many lists were given
};

}  // namespace vqtest

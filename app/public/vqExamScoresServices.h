#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}

// One user the picker offers.
struct vqUserPickCandidate {
    std::string name;
    uint32_t uid = 0;
    std::string initials;
    int flag = 0;
};

// The exam scores feature's picker of users and groups that other features open. The feature registers it;
// until then none can be made.
class vqExamScoresServices {
public:
    static constexpr const char* kServiceName = "vqExamScoresServices";
    // The chat's forwarding: the picker confirms with "@relay_title" itself.
    static constexpr int kForwardRequest = 1001;
    using PickedCallback =
        std::function<void(const std::vector<uint32_t>& userIds, const std::vector<uint32_t>& groupIds)>;

    virtual ~vqExamScoresServices() = default;

    // The picker for that request over the candidates, in a new scene (autoreleased), or null; once the
    // user confirmed it calls onPicked with the picked user ids and group ids.
    virtual cocos2d::CCScene* CreateSelectUserScene(int /*requestKind*/,
                                                    const std::vector<vqUserPickCandidate>& /*candidates*/,
                                                    PickedCallback /*onPicked*/) {
        return nullptr;
    }
};

inline vqExamScoresServices& GetExamScoresServices() {
    return vqServiceSlot<vqExamScoresServices>::get();
}

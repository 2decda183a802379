#pragma once

#include "app/services/vqSessionDataServices.h"

#include <utility>
#include <vector>

namespace vqtest {

// The session's zone and friend lists as a test holds them: while `holding`, each read waits until the
// test answers it; otherwise a read says that nothing was sent, so no answer will come.
class HeldSessionData : public vqSessionDataServices {
public:
    bool ReadZoneListFor(cocos2d::CCObject* target, SEL_vqCallBack callback) override {
        return hold(target, callback);
    }
    bool ReadFriendListFor(cocos2d::CCObject* target, SEL_vqCallBack callback) override {
        return hold(target, callback);
    }
    // Answers every waiting read as the stores do when their list arrived.
    void answerAll() {
        for (auto& [target, callback] : std::exchange(waiting, {}))
            (target->*callback)(0, 0);
    }

    bool holding = false;
    std::vector<std::pair<cocos2d::CCObject*, SEL_vqCallBack>> waiting;

private:
    bool hold(cocos2d::CCObject* target, SEL_vqCallBack callback) {
        if (holding)
            waiting.push_back({target, callback});
        return holding;
    }
};

}  // namespace vqtest

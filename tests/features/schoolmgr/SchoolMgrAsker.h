#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CallbackInfo.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vqtest {

// A page that asked the request object: the answers (status, user value) it heard. The log outlives the
// page, so a test can look after the page went.
class SchoolMgrAsker : public cocos2d::CCObject {
public:
    using Answers = std::vector<std::pair<int, intptr_t>>;
    void OnAnswer(int status, void* userValue) {
        log->emplace_back(status, reinterpret_cast<intptr_t>(userValue));
    }
    static SEL_CallbackInfo callback() { return (SEL_CallbackInfo)(&SchoolMgrAsker::OnAnswer); }
    std::shared_ptr<Answers> log = std::make_shared<Answers>();
};

}  // namespace vqtest

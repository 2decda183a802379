#pragma once

#include <functional>

namespace cocos2d {
class CCObject;
}

// The answer of a class-management request to the screen that asked: the screen is held while the request
// is on its way and hears the answer only while someone besides the request still holds it, so a reply
// after the screen closed reaches nobody. A later request replaces the earlier one's screen.
class vqClassMgrPendingAnswer {
public:
    vqClassMgrPendingAnswer() = default;
    vqClassMgrPendingAnswer(const vqClassMgrPendingAnswer&) = delete;
    vqClassMgrPendingAnswer& operator=(const vqClassMgrPendingAnswer&) = delete;
    ~vqClassMgrPendingAnswer();

    void Set(cocos2d::CCObject* owner, std::function<void(bool loaded)> done);
    void Answer(bool loaded);

private:
    cocos2d::CCObject* m_owner = nullptr;  // retained while pending
    std::function<void(bool)> m_done;
};

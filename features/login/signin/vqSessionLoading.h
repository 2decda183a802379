#pragma once

#include "engine/core/CCObject.h"

#include <functional>

// What a sign-in loads before the home page shows: the zone list, the friend list and, for staff, the
// policies. The loading keeps itself until every part answered and then tells the caller once: true when
// all of them loaded for the sign-in that was installed when it started.
class vqSessionLoading : public cocos2d::CCObject {
public:
    using Done = std::function<void(bool loaded)>;
    // False when nothing could be asked (no sign-in); done is not called then.
    static bool Start(Done done);

private:
    explicit vqSessionLoading(Done done) : m_done(std::move(done)) {}
    bool Run();
    void OnStep(int result, int userData);
    void Finish(bool loaded);

    Done m_done;
    int m_nPending = 0;
    int m_nSession = 0;
    bool m_bFinished = false;
};

#include "app/public/vqMembersWhenRead.h"

#include "app/public/CGroupInfo.h"

#include <utility>

// The target of the read; the read's record holds it past the screen, so it forgets the screen's callback
// once it has called it or been cancelled.
class vqMembersWhenRead::Ear : public cocos2d::CCObject {
public:
    explicit Ear(std::function<void(int)> done) : m_done(std::move(done)) {}

    void onRead(int result, int) {
        std::function<void(int)> done = std::exchange(m_done, nullptr);
        // The callback may start the next read, which lets this ear go.
        retain();
        if (done)
            done(result);
        release();
    }
    void drop() { m_done = nullptr; }
    bool waiting() const { return m_done != nullptr; }

private:
    std::function<void(int)> m_done;
};

vqMembersWhenRead::~vqMembersWhenRead() {
    cancel();
}

bool vqMembersWhenRead::read(CGroupInfo* zone, std::function<void(int)> done, bool showWaiting, bool force) {
    cancel();
    if (zone == nullptr)
        return false;
    m_pEar = new Ear(std::move(done));
    const auto heard = (SEL_vqCallBack)(&Ear::onRead);
    if (!zone->ReadMembers(m_pEar, heard, 0, 0, showWaiting, force))
        zone->JoinMembersRead(m_pEar, heard, 0);
    return true;
}

void vqMembersWhenRead::cancel() {
    if (m_pEar == nullptr)
        return;
    m_pEar->drop();
    m_pEar->release();
    m_pEar = nullptr;
}

bool vqMembersWhenRead::waiting() const {
    return m_pEar != nullptr && m_pEar->waiting();
}

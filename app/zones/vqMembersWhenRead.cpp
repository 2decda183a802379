#include "app/public/vqMembersWhenRead.h"

#include "app/public/CGroupInfo.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"

#include <cstdint>
#include <utility>

// The target of the read and of the members event; the read's completion record may hold it past the
// screen, so it forgets the screen's callback once it has called it or been cancelled.
class vqMembersWhenRead::Ear : public cocos2d::CCObject {
public:
    Ear(int zoneId, std::function<void(int)> done) : m_nZoneId(zoneId), m_done(std::move(done)) {}
    ~Ear() override { CGlobalEvent::RemoveListenersOf(this); }

    void listen() {
        CGlobalEvent::AddListener(vqEvents::kMembersChanged, 0, this,
                                  globalevent_selector(Ear::onMembersChanged), nullptr);
    }
    void onRead(int result, int) { finish(result); }
    void onMembersChanged(int, void* p1, void*, void*) {
        if (static_cast<int>(reinterpret_cast<intptr_t>(p1)) == m_nZoneId)
            finish(0);
    }
    void finish(int result) {
        CGlobalEvent::RemoveListenersOf(this);
        std::function<void(int)> done = std::move(m_done);
        m_done = nullptr;
        // The callback may start the next read, which lets this ear go.
        retain();
        if (done)
            done(result);
        release();
    }
    void drop() {
        CGlobalEvent::RemoveListenersOf(this);
        m_done = nullptr;
    }
    bool waiting() const { return m_done != nullptr; }

private:
    int m_nZoneId;
    std::function<void(int)> m_done;
};

vqMembersWhenRead::~vqMembersWhenRead() {
    cancel();
}

bool vqMembersWhenRead::read(CGroupInfo* zone, std::function<void(int)> done, bool showWaiting, bool force) {
    cancel();
    if (zone == nullptr)
        return false;
    m_pEar = new Ear(zone->m_nZoneId, std::move(done));
    if (!zone->ReadMembers(m_pEar, (SEL_vqCallBack)(&Ear::onRead), 0, 0, showWaiting, force))
        m_pEar->listen();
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

#include "SyncScreenSvr/core/vqRefObject.h"

#include "SyncScreenSvr/core/vqRollRegistry.h"

vqRefObject::~vqRefObject() {
    vqRollRegistry::removeRoll(this);
    liveObjects_.fetch_sub(1);
}

void vqRefObject::release() {
    if (count_.fetch_sub(1) == 1) {
        // Leave the roll before any destructor runs, so a roll step never steps a half-destroyed object.
        vqRollRegistry::removeRoll(this);
        delete this;
    }
}

void vqRefObject::retain() { count_.fetch_add(1); }

bool vqRefObject::retainIfAlive() {
    int count = count_.load();
    while (count > 0) {
        if (count_.compare_exchange_weak(count, count + 1)) {
            return true;
        }
    }
    return false;
}

int vqRefObject::onRollStep(float) { return 100; }

void vqRefObject::onRollStop(float) {}

void vqRefObject::autorelease() { vqRollRegistry::addAutorelease(this); }

void vqRefObject::startRoll() { vqRollRegistry::addRoll(this); }

void vqRefObject::removeFromRoll() { vqRollRegistry::removeRoll(this); }

void vqRefObject::stopRoll() { vqRollRegistry::addStop(this); }

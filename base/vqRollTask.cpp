#include "base/vqRollTask.h"

#include "base/vqRollTaskRegistry.h"

vqRollTask::~vqRollTask() {
    vqRollTaskRegistry::removeTask(this);
}

void vqRollTask::release() {
    if (m_count.fetch_sub(1) == 1) {
        // Leave the list before any destructor runs, so a step never calls a half-destroyed object.
        vqRollTaskRegistry::removeTask(this);
        delete this;
    }
}

void vqRollTask::retain() {
    m_count.fetch_add(1);
}

bool vqRollTask::retainIfAlive() {
    int count = m_count.load();
    while (count > 0) {
        if (m_count.compare_exchange_weak(count, count + 1))
            return true;
    }
    return false;
}

int vqRollTask::onRollStep(float) {
    return 100;
}

void vqRollTask::onRollStop(float) {}

void vqRollTask::autorelease() {
    vqRollTaskRegistry::addRelease(this);
}

void vqRollTask::startRoll() {
    vqRollTaskRegistry::addTask(this);
}

void vqRollTask::removeFromRoll() {
    vqRollTaskRegistry::removeTask(this);
}

void vqRollTask::stopRoll() {
    vqRollTaskRegistry::addStop(this);
}

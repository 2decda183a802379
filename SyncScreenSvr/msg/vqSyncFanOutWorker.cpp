#include "SyncScreenSvr/msg/vqSyncFanOutWorker.h"

#include "SyncScreenSvr/msg/vqSyncMsgSvr.h"

namespace {

// Idle, a worker sleeps until the relay gives it work; the wait only bounds how long a missed wake lasts.
constexpr int kIdleWaitMs = 1000;

}  // namespace

vqSyncFanOutWorker::~vqSyncFanOutWorker() {
    onEnd();
}

void vqSyncFanOutWorker::add(vqSyncMsgSvrClient* receiver, vqMsgSocket::vqBaseMsg* frame) {
    receiver->retain();
    frame->retain();
    {
        std::lock_guard guard(queueLock_);
        pending_.emplace_back(receiver, frame);
    }
    wake();
}

std::deque<vqSyncFanOutWorker::Task> vqSyncFanOutWorker::takeAll() {
    std::deque<Task> taken;
    std::lock_guard guard(queueLock_);
    taken.swap(pending_);
    return taken;
}

int vqSyncFanOutWorker::onStep() {
    std::deque<Task> tasks = takeAll();
    for (auto& [receiver, frame] : tasks) {
        receiver->sendFrame(frame);
        frame->release();
        receiver->release();
    }
    return tasks.empty() ? kIdleWaitMs : 0;
}

void vqSyncFanOutWorker::onEnd() {
    for (auto& [receiver, frame] : takeAll()) {
        frame->release();
        receiver->release();
    }
}

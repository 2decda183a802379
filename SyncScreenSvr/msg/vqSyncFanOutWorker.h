#pragma once

#include "SyncScreenSvr/core/vqBaseThread.h"
#include "SyncScreenSvr/net/vqMsgSocket.h"

#include <deque>
#include <mutex>
#include <utility>

class vqSyncMsgSvrClient;

// One of the threaded relay's fan-out workers: writes relayed frames to the receivers given to it, so a
// message to a whole class is written on several threads at once. The relay gives a receiver always to
// the same worker, whose queue keeps order, so every receiver gets its frames in the order they came.
class vqSyncFanOutWorker : public vqBaseThread {
public:
    // Queues frame for receiver; both are held until written.
    void add(vqSyncMsgSvrClient* receiver, vqMsgSocket::vqBaseMsg* frame);

protected:
    ~vqSyncFanOutWorker() override;
    int onStep() override;
    void onEnd() override;

private:
    using Task = std::pair<vqSyncMsgSvrClient*, vqMsgSocket::vqBaseMsg*>;  // one reference each
    std::deque<Task> takeAll();

    std::mutex queueLock_;
    std::deque<Task> pending_;
};

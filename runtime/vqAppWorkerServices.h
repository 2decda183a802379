#pragma once

#include "runtime/vqServiceSlot.h"

class CBSDSocket;

// The application object's count of live worker threads and sockets, so that an exit or a logout can end
// their work. Any thread.
class vqAppWorkerServices {
public:
    static constexpr const char* kServiceName = "vqAppWorkerServices";
    virtual ~vqAppWorkerServices() = default;

    // Counts a worker thread in (+1) or out (-1) of the application's live worker total.
    virtual void CountLiveWorker(int /*delta*/) {}
    virtual bool IsExiting() { return false; }
    // A socket's worker lists its socket while it runs, so that a logout or a pause can end its traffic.
    virtual void RegisterSocket(CBSDSocket* /*socket*/) {}
    virtual void UnregisterSocket(CBSDSocket* /*socket*/) {}
};

inline vqAppWorkerServices& GetAppWorkerServices() {
    return vqServiceSlot<vqAppWorkerServices>::get();
}

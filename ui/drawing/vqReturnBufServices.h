#pragma once

#include "runtime/vqReturnRecord.h"
#include "runtime/vqServiceSlot.h"

#include <functional>

namespace cocos2d {
class CCObject;
}

// The application object's return buffers: results handed to the UI thread, drained at the start of each
// frame, and those waiting for them. Nothing is posted or watched until a provider is registered.
class vqReturnBufServices {
public:
    static constexpr const char* kServiceName = "vqReturnBufServices";
    virtual ~vqReturnBufServices() = default;

    // Any thread: hands a result to the UI thread as a return buffer (the data is copied).
    virtual void PostReturnBuf(int /*type*/, int /*id*/, int /*code*/, int /*value*/, int /*length*/,
                               const void* /*data*/) {}
    // Calls done(code) on the UI thread once the platform delivers the return buffer of this type and id;
    // false when nobody can wait for it.
    virtual bool WaitForReturn(int /*type*/, int /*id*/, std::function<void(int code)> /*done*/) {
        return false;
    }
    // Takes the first result with the request id that nobody took (any kind); false when none came yet.
    virtual bool TakeReturnRecord(int /*id*/, vqReturnRecord* /*out*/) { return false; }
    // Hands every return buffer of the type (id 0: of any id) to take, on the UI thread, until the owner
    // stops watching; the owner is held meanwhile. False when nobody can watch for them.
    virtual bool WatchReturnRecords(int /*type*/, int /*id*/, cocos2d::CCObject* /*owner*/,
                                    std::function<void(const vqReturnRecord&)> /*take*/) {
        return false;
    }
    // False when the owner did not watch for them.
    virtual bool StopWatchingReturnRecords(int /*type*/, int /*id*/, cocos2d::CCObject* /*owner*/) {
        return false;
    }
};

inline vqReturnBufServices& GetReturnBufServices() {
    return vqServiceSlot<vqReturnBufServices>::get();
}
